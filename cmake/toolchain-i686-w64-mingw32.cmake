# Cross build for Windows with mingw-w64 (Debian's posix-thread compilers), i686.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(K72058_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
