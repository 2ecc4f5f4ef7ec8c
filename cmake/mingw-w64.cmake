# Windows with mingw-w64 for the processor the including toolchain file names in
# lx36_mingw_processor (i686 or x86_64); the posix-thread compilers, since GoogleTest needs
# std::mutex. Tests run under Wine, which runs 64-bit programs in a 64-bit prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${lx36_mingw_processor})
set(CMAKE_C_COMPILER ${lx36_mingw_processor}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${lx36_mingw_processor}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${lx36_mingw_processor}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${lx36_mingw_processor}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
