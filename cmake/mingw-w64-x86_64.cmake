# 64-bit Windows with mingw-w64.
set(lx36_mingw_processor x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
