# Cross build for Windows with mingw-w64 (Debian's posix-thread compilers), i686.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(K72058_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
# Floating point in SSE2 registers, as on x86_64: a float is a float after every operation
# (the x87 unit keeps extended precision until a value is stored), so that the numbers the
# embedded Word computes and writes are those of the Linux build.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
