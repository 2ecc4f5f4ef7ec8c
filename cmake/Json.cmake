# lx36_json: nlohmann-json (Debian's nlohmann-json3-dev) for the programs around the driver.
# It is header-only; a cross build takes a copy of its headers alone, never the host's whole
# include folder.
if(TARGET lx36_json)
  return()
endif()
find_path(LX36_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT LX36_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
add_library(lx36_json INTERFACE)
if(CMAKE_CROSSCOMPILING)
  set(json_copy ${CMAKE_BINARY_DIR}/third_party/include)
  file(COPY ${LX36_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${json_copy})
  target_include_directories(lx36_json SYSTEM INTERFACE ${json_copy})
else()
  target_include_directories(lx36_json SYSTEM INTERFACE ${LX36_NLOHMANN_INCLUDE})
endif()
