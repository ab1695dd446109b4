# Cross build for Windows with mingw-w64 (Debian's posix-thread compilers), x86_64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(K72058_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
