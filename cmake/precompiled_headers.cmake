# Precompiled headers: the JSON library, the test framework and Qt are parsed once per
# target instead of once per file, which roughly halves a build on a two-core machine.
# The platform files (*_win32.cpp, *_posix.cpp) keep to their own includes.
function(cinderwatch_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "_(win32|posix)\\.cpp$")
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
