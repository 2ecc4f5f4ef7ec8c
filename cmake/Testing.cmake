# lx36_add_test(NAME name SOURCES ... [LIBS ...]): a GoogleTest program and its CTest entry.
# In a cross build the entry runs through CMAKE_CROSSCOMPILING_EMULATOR (Wine), and the
# programs find the fixture modules beside them in the bin folder.
function(lx36_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  lx36_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} lx36_gtest)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "LX36_MODULE_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()
