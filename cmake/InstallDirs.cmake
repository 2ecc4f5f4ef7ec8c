# The install folders, known before the targets are made (lx36ctl looks for its libraries there
# relative to its own folder). LX36_INSTALL_MODULEDIR is where the reference host modules go.
# Libraries go to Debian's multiarch folder (lib/x86_64-linux-gnu) under any prefix, as in the
# .deb, where the compiler names one.
if(NOT WIN32 AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)
if(WIN32)
  set(lx36_default_moduledir ${CMAKE_INSTALL_BINDIR})
else()
  set(lx36_default_moduledir ${CMAKE_INSTALL_LIBDIR}/lx36ether)
endif()
set(LX36_INSTALL_MODULEDIR ${lx36_default_moduledir}
    CACHE STRING "Folder of the reference host modules, relative to the install prefix")
