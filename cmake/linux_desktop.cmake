# What Linux desktops and Debian look for beside the programs: the desktop entry, the
# AppStream metainfo and the icons, all named by the application id; the man pages; the
# copyright file and the changelog in share/doc/cinderwatch. Debian wants man pages and
# changelogs compressed with gzip -9n (no name, no time stamp), so every build of one
# source gives the same bytes.

# The release is the changelog's newest entry, which must be the project's version.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/debian/changelog" _changelog)
list(GET _changelog 0 _newest)
if(NOT _newest MATCHES "^cinderwatch \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog begins with \"${_newest}\"; the project's version is "
                      "${PROJECT_VERSION}: give the release an entry at the top of the changelog.")
endif()
foreach(_line IN LISTS _changelog)
  if(_line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND _months "${CMAKE_MATCH_2}" _month)
    math(EXPR _month "${_month} + 1")
    math(EXPR _day "${CMAKE_MATCH_1}")
    set(_year "${CMAKE_MATCH_3}")
    break()
  endif()
endforeach()
if(NOT DEFINED _year OR _month EQUAL 0)
  message(FATAL_ERROR "packaging/debian/changelog: the newest entry has no \" -- name <mail>  date\" line.")
endif()
string(REGEX REPLACE "^(.)$" "0\\1" _month "${_month}")
string(REGEX REPLACE "^(.)$" "0\\1" _day "${_day}")
set(CINDERWATCH_RELEASE_DATE "${_year}-${_month}-${_day}")

# One main category (Utility), then an additional one.
set(_categories Utility Calculator)
set(CINDERWATCH_DESKTOP_CATEGORIES "")
set(CINDERWATCH_METAINFO_CATEGORIES "")
foreach(category IN LISTS _categories)
  string(APPEND CINDERWATCH_DESKTOP_CATEGORIES "${category};")
  string(APPEND CINDERWATCH_METAINFO_CATEGORIES "    <category>${category}</category>\n")
endforeach()

set(_out "${CMAKE_BINARY_DIR}/linux-desktop")
configure_file("${PROJECT_SOURCE_DIR}/packaging/cinderwatch.desktop.in"
               "${_out}/${CINDERWATCH_APP_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/cinderwatch.metainfo.xml.in"
               "${_out}/${CINDERWATCH_APP_ID}.metainfo.xml" @ONLY)
set(_compressed "")
foreach(page IN ITEMS cinderwatch cinderwatch-calc)
  configure_file("${PROJECT_SOURCE_DIR}/packaging/man/${page}.1.in" "${_out}/${page}.1" @ONLY)
  list(APPEND _compressed "${_out}/${page}.1")
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/packaging/debian/changelog" "${_out}/changelog" COPYONLY)
list(APPEND _compressed "${_out}/changelog")
find_program(CINDERWATCH_GZIP gzip REQUIRED)
set(_gz "")
foreach(file IN LISTS _compressed)
  add_custom_command(OUTPUT "${file}.gz" COMMAND "${CINDERWATCH_GZIP}" -9nkf "${file}"
                     DEPENDS "${file}" VERBATIM)
  list(APPEND _gz "${file}.gz")
endforeach()
add_custom_target(cinderwatch_linux_desktop_files ALL DEPENDS ${_gz})

install(FILES "${_out}/cinderwatch-calc.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/debian/copyright" "${_out}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/cinderwatch")
if(TARGET cinderwatch)
  install(FILES "${_out}/cinderwatch.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${_out}/${CINDERWATCH_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${_out}/${CINDERWATCH_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  foreach(size IN LISTS CINDERWATCH_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/cinderwatch-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${CINDERWATCH_APP_ID}.png")
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/cinderwatch.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${CINDERWATCH_APP_ID}.svg")
endif()
