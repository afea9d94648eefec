# Copy the shipped files next to the built programs, so a program started from the
# build tree finds them through the resource-folder lookup.
set(CINDERWATCH_SHIPPED_DIRS data rust_icons)
set(CINDERWATCH_SHIPPED_FILES background.png wizard_small.png)

set(_stamp "${CMAKE_BINARY_DIR}/shipped_files.stamp")
set(_deps "")
foreach(dir IN LISTS CINDERWATCH_SHIPPED_DIRS)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(APPEND _deps ${_files})
endforeach()
set(_copy_commands "")
foreach(dir IN LISTS CINDERWATCH_SHIPPED_DIRS)
  list(APPEND _copy_commands COMMAND ${CMAKE_COMMAND} -E copy_directory
       "${CMAKE_SOURCE_DIR}/${dir}" "${CINDERWATCH_RESOURCE_OUTPUT}/${dir}")
endforeach()
foreach(f IN LISTS CINDERWATCH_SHIPPED_FILES)
  if(EXISTS "${CMAKE_SOURCE_DIR}/${f}")
    list(APPEND _deps "${CMAKE_SOURCE_DIR}/${f}")
    list(APPEND _copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different
         "${CMAKE_SOURCE_DIR}/${f}" "${CINDERWATCH_RESOURCE_OUTPUT}/${f}")
  endif()
endforeach()
add_custom_command(OUTPUT "${_stamp}" ${_copy_commands}
                   COMMAND ${CMAKE_COMMAND} -E touch "${_stamp}"
                   DEPENDS ${_deps} COMMENT "Copying shipped data, icons and images")
add_custom_target(cinderwatch_shipped_files ALL DEPENDS "${_stamp}")
