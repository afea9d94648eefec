# What Linux desktops and Debian look for beside the programs: the desktop entry, the
# AppStream metainfo and the icons, all named by the application id; the man pages; the
# copyright file and the changelog in share/doc/cinderwatch. Debian wants man pages and
# changelogs compressed with gzip -9n (no name, no time stamp), so every build of one
# source gives the same bytes.

include(cmake/release_date.cmake)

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
