# Cross build for 64-bit Windows from Debian: the MinGW-w64 compiler (posix threads variant,
# as the Qt it links was built with), the Qt that tools/windows/build-qt-mingw.sh makes, and
# GoogleTest built with the same compiler by tools/windows/build-googletest-mingw.sh.
#
# Where those two live: CINDERWATCH_WINDOWS_DEPS in the environment, else the per-user
# cache folder that the tools build them into.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   /usr/bin/${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${_triple}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${_triple}-windres)
set(CMAKE_AR           /usr/bin/${_triple}-ar)
set(CMAKE_RANLIB       /usr/bin/${_triple}-ranlib)

if(DEFINED ENV{CINDERWATCH_WINDOWS_DEPS})
  set(_deps "$ENV{CINDERWATCH_WINDOWS_DEPS}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(_deps "$ENV{XDG_CACHE_HOME}/cinderwatch")
else()
  set(_deps "$ENV{HOME}/.cache/cinderwatch")
endif()
set(CINDERWATCH_QT_MINGW "${_deps}/qt-6.4.2-mingw")
set(CINDERWATCH_GTEST_MINGW "${_deps}/googletest-mingw")

# Libraries and packages come from the MinGW sysroot and the cross-built Qt and GoogleTest;
# programs from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_triple} "${CINDERWATCH_QT_MINGW}" "${CINDERWATCH_GTEST_MINGW}")
list(APPEND CMAKE_PREFIX_PATH "${CINDERWATCH_QT_MINGW}" "${CINDERWATCH_GTEST_MINGW}")
# Debian's header-only nlohmann-json, through a package file that suits a cross build.
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/windows/nlohmann_json")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's moc, rcc and uic run on this machine: the host's Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Tests and test discovery run the Windows programs under wine. The folder is passed on
# because tests run with a HOME of their own.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env "CINDERWATCH_WINDOWS_DEPS=${_deps}"
    "${CMAKE_CURRENT_LIST_DIR}/../tools/windows/wine-run.sh")

# The DLLs a program imports are read with the MinGW objdump; those of the system are not
# found here and are left to Windows.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "windows+pe")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND /usr/bin/${_triple}-objdump)
# Where the MinGW runtime DLLs (libstdc++, libgcc_s_seh, libwinpthread) lie, as the
# compiler itself finds them.
set(CINDERWATCH_MINGW_RUNTIME_DIRS "")
foreach(_dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${_dll}
                  OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_dir "${_path}" DIRECTORY)
  get_filename_component(_dir "${_dir}" REALPATH)
  list(APPEND CINDERWATCH_MINGW_RUNTIME_DIRS "${_dir}")
endforeach()
