# lx36_json: nlohmann-json (Debian's nlohmann-json3-dev), header-only. The cross compilers do
# not search the build machine's /usr/include, and must not, so every build sees a folder that
# holds nothing but the library.
find_path(LX36_NLOHMANN_JSON_ROOT nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(lx36_json_include ${CMAKE_BINARY_DIR}/third-party/json)
file(MAKE_DIRECTORY ${lx36_json_include})
file(CREATE_LINK ${LX36_NLOHMANN_JSON_ROOT}/nlohmann ${lx36_json_include}/nlohmann SYMBOLIC)
add_library(lx36_json INTERFACE)
target_include_directories(lx36_json SYSTEM INTERFACE ${lx36_json_include})
