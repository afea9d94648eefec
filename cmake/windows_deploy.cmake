# The Windows program folder: cinderwatch.exe with its icon and version resource, and
# beside it every DLL it loads: the Qt libraries, the Qt plugins in their type folders
# (platforms/qwindows.dll, imageformats/, styles/) and the compiler's runtime (MinGW's
# libstdc++, libgcc_s_seh and libwinpthread, or MSVC's redistributable DLLs).
#
# The DLLs are found the same way for every kit: CMake reads the import tables of the
# programs and plugins (file(GET_RUNTIME_DEPENDENCIES)) and looks each DLL up in Qt's bin
# folder and the compiler's runtime folders. Qt's own deploy script is not used: Qt 6.4 has
# no OUTPUT_SCRIPT form and cross-built Qt has no windeployqt.

enable_language(RC)
set(CINDERWATCH_ICO "${PROJECT_SOURCE_DIR}/packaging/cinderwatch.ico")
configure_file("${PROJECT_SOURCE_DIR}/packaging/cinderwatch.rc.in" "${CMAKE_BINARY_DIR}/cinderwatch.rc" @ONLY)
target_sources(cinderwatch PRIVATE "${CMAKE_BINARY_DIR}/cinderwatch.rc")

install(TARGETS cinderwatch RUNTIME DESTINATION .)

# Plugins are loaded at run time, so no import table names them. Qt looks for them in
# folders named by their type beside the executable.
if(NOT TARGET Qt6::QWindowsIntegrationPlugin)
  message(FATAL_ERROR "This Qt has no Windows platform plugin (qwindows), without which no window opens.")
endif()
set(_plugin_files "")
foreach(plugin IN ITEMS Qt6::QWindowsIntegrationPlugin
                        Qt6::QWindowsVistaStylePlugin Qt6::QModernWindowsStylePlugin
                        Qt6::QGifPlugin Qt6::QICOPlugin Qt6::QJpegPlugin)
  if(TARGET ${plugin})
    get_target_property(_type ${plugin} QT_PLUGIN_TYPE)
    install(IMPORTED_RUNTIME_ARTIFACTS ${plugin} LIBRARY DESTINATION "${_type}" RUNTIME DESTINATION "${_type}")
    string(APPEND _plugin_files " \"$<TARGET_FILE:${plugin}>\"")
  endif()
endforeach()

# Folders where the DLLs the programs import are looked for.
set(_dll_dirs "$<TARGET_FILE_DIR:Qt6::Core>" ${CINDERWATCH_MINGW_RUNTIME_DIRS})
if(MINGW AND NOT CMAKE_CROSSCOMPILING)
  get_filename_component(_compiler_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
  list(APPEND _dll_dirs "${_compiler_dir}")
endif()
set(_quoted_dll_dirs "")
foreach(dir IN LISTS _dll_dirs)
  string(APPEND _quoted_dll_dirs " \"${dir}\"")
endforeach()

# A cross build cannot see Windows' own DLLs (kernel32, user32...), so those it cannot find
# are left to Windows; on Windows every DLL must be found, and those of the system folder
# are not shipped.
set(_lookup_settings "")
foreach(variable IN ITEMS CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL
                          CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND)
  if(DEFINED ${variable})
    string(APPEND _lookup_settings "set(${variable} \"${${variable}}\")\n")
  endif()
endforeach()
set(_lookup_dirs "${_quoted_dll_dirs}")
set(_on_unresolved "message(FATAL_ERROR \"DLLs the program loads that were not found: \${unresolved}\")")
if(CMAKE_CROSSCOMPILING)
  # CMake looks a DLL up by its lower-cased name, as Windows would find it whatever its
  # case; on this file system a folder of lower-case links to the DLLs stands in for that.
  set(_links "${CMAKE_BINARY_DIR}/dll-lookup")
  string(APPEND _lookup_settings "
file(REMOVE_RECURSE \"${_links}\")
file(MAKE_DIRECTORY \"${_links}\")
foreach(dir${_quoted_dll_dirs})
  file(GLOB dlls \"\${dir}/*.dll\")
  foreach(dll IN LISTS dlls)
    get_filename_component(name \"\${dll}\" NAME)
    string(TOLOWER \"\${name}\" name)
    if(NOT EXISTS \"${_links}/\${name}\")
      file(CREATE_LINK \"\${dll}\" \"${_links}/\${name}\" SYMBOLIC)
    endif()
  endforeach()
endforeach()
")
  set(_lookup_dirs " \"${_links}\"")
  set(_on_unresolved "")
endif()
install(CODE "
${_lookup_settings}
file(GET_RUNTIME_DEPENDENCIES
     EXECUTABLES \"$<TARGET_FILE:cinderwatch>\" \"$<TARGET_FILE:cinderwatch-calc>\"
     MODULES${_plugin_files}
     DIRECTORIES${_lookup_dirs}
     PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
     POST_EXCLUDE_REGEXES \"[Ss][Yy][Ss][Tt][Ee][Mm]32\"
     RESOLVED_DEPENDENCIES_VAR resolved
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(unresolved)
  ${_on_unresolved}
endif()
foreach(dll IN LISTS resolved)
  file(REAL_PATH \"\${dll}\" dll)
  file(INSTALL \"\${dll}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
endforeach()
")

if(MSVC)
  set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
  include(InstallRequiredSystemLibraries)
endif()
