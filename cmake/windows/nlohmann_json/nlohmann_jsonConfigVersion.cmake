# The version of the headers installed from Debian's nlohmann-json3-dev.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
