# Debian's nlohmann-json headers for a cross build. Debian's own package file would put
# /usr/include on the include path, where the cross compiler would find the host's C
# library headers before its own; this puts only the library's folder there.
set(_cinderwatch_json_root "${CMAKE_BINARY_DIR}/cross-include")
if(NOT EXISTS "${_cinderwatch_json_root}/nlohmann/json.hpp")
  file(MAKE_DIRECTORY "${_cinderwatch_json_root}")
  file(CREATE_LINK /usr/include/nlohmann "${_cinderwatch_json_root}/nlohmann" SYMBOLIC)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                        INTERFACE_INCLUDE_DIRECTORIES "${_cinderwatch_json_root}")
endif()
