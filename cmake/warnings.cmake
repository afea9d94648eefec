# Every project target builds warning-free under these flags; CI makes any warning an error.
option(CINDERWATCH_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(cinderwatch_warnings INTERFACE)
if(MSVC)
  target_compile_options(cinderwatch_warnings INTERFACE /W4 /permissive- $<$<BOOL:${CINDERWATCH_WARNINGS_AS_ERRORS}>:/WX>)
else()
  target_compile_options(cinderwatch_warnings INTERFACE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${CINDERWATCH_WARNINGS_AS_ERRORS}>:-Werror>)
  # GCC 12 and later, at Release's -O3, warn of overlapping or oversized copies inside
  # libstdc++'s own string code that no call can reach (GCC bug 105651). They stay warnings
  # there, so a release build with warnings as errors still builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(cinderwatch_warnings INTERFACE
                           $<$<CONFIG:Release>:-Wno-error=restrict -Wno-error=stringop-overflow>)
  endif()
endif()
