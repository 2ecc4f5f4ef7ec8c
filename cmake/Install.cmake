# What `cmake --install` puts under the prefix:
#   driver        lib/liblx36ether.so.<version> with its soname link (Windows: bin/lx36ether.dll,
#                 lib/liblx36ether.dll.a and lib/lx36ether.def)
#   headers       include/lx36ether/, the reference modules' host headers include/lx36port/ and
#                 include/lx36cpu/, and the client's header-only result describer
#                 include/lx36results/ (the end-code list it reads is include/lx36ether/end_codes.h)
#   modules       LX36_INSTALL_MODULEDIR: lib/lx36ether/ (Windows: bin/, beside the DLL); hosts
#                 load them by file name from there and never link them
#   client        lib/liblx36client.so.<version> with its soname and link name, include/lx36client/
#                 (Windows: bin/lx36client.dll, lib/liblx36client.dll.a, lib/lx36client.def and
#                 lib/lx36client.lib for MSVC)
#   programs      bin/lx36ctl, bin/lx36sim, bin/lx36web
#   for builds    lib/cmake/lx36ether/ (targets lx36ether::lx36ether and lx36ether::lx36client),
#                 lib/pkgconfig/lx36ether.pc (the driver alone; tells the module folder) and
#                 lib/pkgconfig/lx36client.pc
# where lib is Debian's multiarch folder (lib/x86_64-linux-gnu) on Linux.
include(CMakePackageConfigHelpers)
set(lx36_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/lx36ether)

install(TARGETS lx36ether EXPORT lx36etherTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/lx36ether DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/modules/port-tcp/include/lx36port DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/modules/cpu-support/include/lx36cpu/refusal_codes.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lx36cpu)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/client/include/lx36results DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  install(FILES $<TARGET_PROPERTY:lx36ether,LX36_DEF_FILE> DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

# The modules carry entries named like the driver's (Open, Close, Connect, ...), so they get no
# import library, no soname and no place in the package files: linking one would bind the
# host's calls to the wrong Open.
install(TARGETS lx36port lx36cpu
        RUNTIME DESTINATION ${LX36_INSTALL_MODULEDIR}
        LIBRARY DESTINATION ${LX36_INSTALL_MODULEDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT unused EXCLUDE_FROM_ALL)
# The client library goes beside the driver, which it loads by name, with its headers, its link
# name and its own package files (target lx36ether::lx36client, lx36client.pc); Windows adds
# the .def and the MSVC import library made from it.
install(TARGETS lx36client EXPORT lx36etherTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/client/include/lx36client DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  install(FILES $<TARGET_PROPERTY:lx36client,LX36_MSVC_FILES> DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
# The programs find the libraries relative to their own folder. lx36web serves its page from
# copies compiled into it and Chart.js from Debian's libjs-chart.js (--chart-js names another).
set(lx36_programs lx36ctl lx36sim)
if(TARGET lx36web)
  list(APPEND lx36_programs lx36web)
endif()
if(NOT WIN32)
  file(RELATIVE_PATH lx36_bin_to_lib /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LIBDIR})
  foreach(program lx36ctl lx36web lx36gate)
    if(TARGET ${program})
      set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${lx36_bin_to_lib}")
    endif()
  endforeach()
endif()
install(TARGETS ${lx36_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT lx36etherTargets NAMESPACE lx36ether:: DESTINATION ${lx36_cmakedir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/lx36etherConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/lx36etherConfig.cmake
                              INSTALL_DESTINATION ${lx36_cmakedir}
                              PATH_VARS LX36_INSTALL_MODULEDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/lx36etherConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lx36etherConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/lx36etherConfigVersion.cmake
        DESTINATION ${lx36_cmakedir})

# The .pc files find the prefix from their own place, so they hold wherever the tree is unpacked.
file(RELATIVE_PATH lx36_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
foreach(pc lx36ether lx36client)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
