# Every project target builds warning-free under these flags.
add_library(cinderwatch_warnings INTERFACE)
if(MSVC)
  target_compile_options(cinderwatch_warnings INTERFACE /W4 /permissive-)
else()
  target_compile_options(cinderwatch_warnings INTERFACE -Wall -Wextra -Wpedantic)
endif()
