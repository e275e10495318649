# Cross-builds the Windows tool (x86-64) on Linux with Debian's mingw-w64, POSIX thread model
# (g++-mingw-w64-x86-64-posix; its std::thread and std::mutex need it):
#
#   cmake -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DBUILD_TESTING=OFF
#
# scripts/cross-build-windows.sh builds the tool into one folder and a zip.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANE_MINGW_PREFIX x86_64-w64-mingw32)
find_program(ORVANE_MINGW_CXX NAMES ${ORVANE_MINGW_PREFIX}-g++-posix REQUIRED)
find_program(ORVANE_MINGW_CC NAMES ${ORVANE_MINGW_PREFIX}-gcc-posix REQUIRED)
set(CMAKE_C_COMPILER "${ORVANE_MINGW_CC}")
set(CMAKE_CXX_COMPILER "${ORVANE_MINGW_CXX}")
set(CMAKE_RC_COMPILER ${ORVANE_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
