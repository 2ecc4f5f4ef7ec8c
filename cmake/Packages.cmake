# Packages made with CPack from the install rules: a .deb on Linux, a zip on Windows
# (`cpack` in the build folder). tests/packaging checks what they hold.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(NOT WIN32)
  # A Debian package states its licence in the doc folder's copyright file.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
endif()

set(CPACK_PACKAGE_NAME lx36ether)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the lx36ether developers")
set(CPACK_PACKAGE_CONTACT "the lx36ether developers <lx36ether@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Communication unit driver for the LX36 Ethernet interface module, with modules, simulator and lx36ctl")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES OFF)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  # The dependencies are what dpkg-shlibdeps finds the libraries and programs link, with their
  # versions (the C and C++ runtimes, cpp-httplib for lx36web and lx36gate, libmosquitto for
  # lx36gate); the package's own libraries it finds in the build's bin folder.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
  # lx36web's trend plots use Debian's Chart.js.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjs-chart.js")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "The driver liblx36ether.so and the client library liblx36client.so with their headers,\nCMake package and pkg-config files, the reference port and CPU-support modules (loaded by\nname from /usr/${LX36_INSTALL_MODULEDIR}), the controller simulator lx36sim, the command-line\nhost lx36ctl and the page lx36web.")
endif()
include(CPack)
