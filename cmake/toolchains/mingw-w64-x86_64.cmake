# Cross build for 64-bit Windows with Debian's MinGW-w64 (POSIX threads variant).
set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (NV8_MINGW_TRIPLE x86_64-w64-mingw32)
set (CMAKE_C_COMPILER   ${NV8_MINGW_TRIPLE}-gcc-posix)
set (CMAKE_CXX_COMPILER ${NV8_MINGW_TRIPLE}-g++-posix)
set (CMAKE_ASM_COMPILER ${NV8_MINGW_TRIPLE}-gcc-posix)
set (CMAKE_RC_COMPILER  ${NV8_MINGW_TRIPLE}-windres)

# Libraries and headers for the target come from the MinGW sysroot (zlib among them); programs
# run at build time are the host's.
set (CMAKE_FIND_ROOT_PATH /usr/${NV8_MINGW_TRIPLE})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
