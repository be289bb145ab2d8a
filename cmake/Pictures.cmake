# Pictures: drawn at build time by our own generator from the descriptions in resources/pictures/
# (one line per picture), written in our embedded form (widgets/PictureFormat.h) and embedded with
# the assembler's .incbin; PNG files of them are left beside, to look at. The generator also
# writes the table that lists them (widgets/EmbeddedPictures.h) and PictureNames.h, a constant
# for each picture's name, which the sources include from the same folder.

# Each file of tools/pictures/ registers the drawing styles it adds.
file (GLOB NV8_PICTURE_STYLES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/pictures/*.cpp")
add_executable (nv8picgen "${CMAKE_SOURCE_DIR}/tools/PictureGenerator.cpp" ${NV8_PICTURE_STYLES})
target_include_directories (nv8picgen PRIVATE "${CMAKE_SOURCE_DIR}/tools" "${CMAKE_SOURCE_DIR}/src")
target_compile_options (nv8picgen PRIVATE ${NV8_WARNINGS})
set_target_properties (nv8picgen PROPERTIES CXX_STANDARD 17)

file (GLOB NV8_PICTURE_DESCRIPTIONS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/pictures/*.txt")
list (SORT NV8_PICTURE_DESCRIPTIONS)

set (NV8_PICTURE_DIR "${CMAKE_BINARY_DIR}/pictures")
set (NV8_PICTURE_ASM "${NV8_PICTURE_DIR}/EmbeddedPictureData.S")
set (NV8_PICTURE_TABLE "${NV8_PICTURE_DIR}/EmbeddedPictureTable.cpp")
set (NV8_PICTURE_NAMES "${NV8_PICTURE_DIR}/PictureNames.h")

add_custom_command (OUTPUT "${NV8_PICTURE_ASM}" "${NV8_PICTURE_TABLE}" "${NV8_PICTURE_NAMES}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${NV8_PICTURE_DIR}"
    COMMAND nv8picgen "${NV8_PICTURE_DIR}" ${NV8_PICTURE_DESCRIPTIONS}
    DEPENDS nv8picgen ${NV8_PICTURE_DESCRIPTIONS}
    COMMENT "Drawing the pictures"
    VERBATIM)
add_custom_target (nv8pictures DEPENDS "${NV8_PICTURE_ASM}" "${NV8_PICTURE_TABLE}" "${NV8_PICTURE_NAMES}")

target_sources (NV8SE PRIVATE "${NV8_PICTURE_ASM}" "${NV8_PICTURE_TABLE}")
set_source_files_properties ("${NV8_PICTURE_ASM}" PROPERTIES LANGUAGE ASM GENERATED TRUE)
set_source_files_properties ("${NV8_PICTURE_TABLE}" PROPERTIES GENERATED TRUE)
target_include_directories (NV8SE PUBLIC "${NV8_PICTURE_DIR}")
add_dependencies (NV8SE nv8pictures)
