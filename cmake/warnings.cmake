# Every project target builds warning-free under these flags; CI makes any warning an error.
option(CINDERWATCH_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_library(cinderwatch_warnings INTERFACE)
if(MSVC)
  target_compile_options(cinderwatch_warnings INTERFACE /W4 /permissive- $<$<BOOL:${CINDERWATCH_WARNINGS_AS_ERRORS}>:/WX>)
else()
  target_compile_options(cinderwatch_warnings INTERFACE -Wall -Wextra -Wpedantic
                         $<$<BOOL:${CINDERWATCH_WARNINGS_AS_ERRORS}>:-Werror>)
endif()
