# 32-bit Windows with mingw-w64.
set(lx36_mingw_processor i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
