# Cross-compiles the calculator for 64-bit Windows with Debian's MinGW-w64,
# in its POSIX-threads variant (package g++-mingw-w64-x86-64-posix): the
# default win32 variant has no std::thread, which gravity-wall-design needs.
# Its long double is the x87 80-bit format, as on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GW_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${GW_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GW_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# One self-contained gravity-wall.exe: the C++ runtime and the threads
# library (winpthreads) are linked in, so that it needs no DLL beyond those
# of Windows itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
