# Factory bank images: generated at build time from the description in resources/ by our own
# generator, then embedded with the assembler's .incbin (no generated data in the repository).

# Record and bank-image builders, shared by the generator and the tests.
add_library (nv8records STATIC "${CMAKE_SOURCE_DIR}/tools/RecordBuilders.cpp")
target_include_directories (nv8records PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
target_compile_options (nv8records PRIVATE ${NV8_WARNINGS})
set_target_properties (nv8records PROPERTIES CXX_STANDARD 17)

add_executable (nv8bankgen "${CMAKE_SOURCE_DIR}/tools/FactoryBankGenerator.cpp")
target_link_libraries (nv8bankgen PRIVATE nv8records)
target_compile_options (nv8bankgen PRIVATE ${NV8_WARNINGS})

set (NV8_FACTORY_DIR "${CMAKE_BINARY_DIR}/factory")
set (NV8_FACTORY_DESCRIPTION "${CMAKE_SOURCE_DIR}/resources/FactoryBanks.txt")
set (NV8_FACTORY_IMAGES
    "${NV8_FACTORY_DIR}/programs.bin"
    "${NV8_FACTORY_DIR}/fxchains.bin"
    "${NV8_FACTORY_DIR}/setups_a.bin"
    "${NV8_FACTORY_DIR}/setups_b.bin")

add_custom_command (OUTPUT ${NV8_FACTORY_IMAGES}
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${NV8_FACTORY_DIR}"
    COMMAND nv8bankgen "${NV8_FACTORY_DESCRIPTION}" "${NV8_FACTORY_DIR}"
    DEPENDS nv8bankgen "${NV8_FACTORY_DESCRIPTION}"
    COMMENT "Generating the factory bank images"
    VERBATIM)
add_custom_target (nv8factoryimages DEPENDS ${NV8_FACTORY_IMAGES})

# One symbol and one size per image; hidden so that the plug-in exports nothing new. The two
# setup pieces follow each other with nothing between, so the joined image is read in place.
set (NV8_FACTORY_ASM "${CMAKE_BINARY_DIR}/factory/FactoryBankImages.S")
set (_asm "#ifdef _WIN32\n    .section .rdata,\"dr\"\n#else\n    .section .rodata.nv8factory,\"a\"\n#endif\n")
set (_images "nv8FactoryProgramImage=programs" "nv8FactoryFxChainImage=fxchains"
             "nv8FactorySetupImageA=setups_a" "nv8FactorySetupImageB=setups_b")
foreach (_pair ${_images})
    string (REGEX REPLACE "=.*" "" _sym "${_pair}")
    string (REGEX REPLACE ".*=" "" _file "${_pair}")
    if (NOT _sym STREQUAL "nv8FactorySetupImageB")
        string (APPEND _asm "    .balign 16\n")
    endif()
    string (APPEND _asm
        "    .global ${_sym}\n#ifndef _WIN32\n    .hidden ${_sym}\n#endif\n${_sym}:\n"
        "    .incbin \"${NV8_FACTORY_DIR}/${_file}.bin\"\n${_sym}End:\n")
endforeach()
foreach (_pair ${_images})
    string (REGEX REPLACE "=.*" "" _sym "${_pair}")
    string (APPEND _asm
        "    .global ${_sym}Size\n#ifndef _WIN32\n    .hidden ${_sym}Size\n#endif\n    .balign 8\n${_sym}Size:\n"
        "    .quad ${_sym}End - ${_sym}\n")
endforeach()
string (APPEND _asm "#ifndef _WIN32\n    .section .note.GNU-stack,\"\",@progbits\n#endif\n")
file (GENERATE OUTPUT "${NV8_FACTORY_ASM}" CONTENT "${_asm}")

target_sources (NV8SE PRIVATE "${NV8_FACTORY_ASM}")
set_source_files_properties ("${NV8_FACTORY_ASM}" PROPERTIES
    LANGUAGE ASM GENERATED TRUE OBJECT_DEPENDS "${NV8_FACTORY_IMAGES}")
add_dependencies (NV8SE nv8factoryimages)


# The tests and benchmarks are added after this file; give them the builders once they exist.
function (nv8_link_record_builders)
    foreach (_target nv8testsupport nv8bench)
        if (TARGET ${_target})
            target_link_libraries (${_target} PUBLIC nv8records)
        endif()
    endforeach()
endfunction()
cmake_language (DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL nv8_link_record_builders)
