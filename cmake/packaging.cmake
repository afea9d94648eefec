# Installed layout, Windows resources and packages.
#
# Linux and other Unix-like systems: the programs in bin/, the shipped files in
# share/cinderwatch/ (which the resource-folder lookup finds from bin/); on Linux also the
# desktop files, man pages and docs (cmake/linux_desktop.cmake). Windows: everything beside
# the executable, with the Qt libraries deployed next to it (cmake/windows_deploy.cmake).

if(WIN32)
  set(CINDERWATCH_BIN_DIR ".")
  set(CINDERWATCH_SHARE_DIR ".")
else()
  include(GNUInstallDirs)
  set(CINDERWATCH_BIN_DIR "${CMAKE_INSTALL_BINDIR}")
  set(CINDERWATCH_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/cinderwatch")
endif()

install(TARGETS cinderwatch-calc RUNTIME DESTINATION "${CINDERWATCH_BIN_DIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${CINDERWATCH_SHARE_DIR}/data"
        FILES_MATCHING PATTERN "*.json")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/rust_icons/" DESTINATION "${CINDERWATCH_SHARE_DIR}/rust_icons"
        FILES_MATCHING PATTERN "*.png")
install(FILES "${PROJECT_SOURCE_DIR}/background.png" "${PROJECT_SOURCE_DIR}/wizard_small.png"
        DESTINATION "${CINDERWATCH_SHARE_DIR}")

if(TARGET cinderwatch)
  if(WIN32)
    include(cmake/windows_deploy.cmake)
    install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
  else()
    install(TARGETS cinderwatch RUNTIME DESTINATION "${CINDERWATCH_BIN_DIR}")
  endif()
endif()
if(UNIX AND NOT APPLE)
  include(cmake/linux_desktop.cmake)
endif()

set(CPACK_PACKAGE_NAME "cinderwatch")
set(CPACK_PACKAGE_VENDOR "Cinderwatch")
set(CPACK_PACKAGE_CONTACT "Cinderwatch developers <dev@cinderwatch.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "crafting and raid calculator over a survival-crafting game")
set(CPACK_PACKAGE_DESCRIPTION "\
Cinderwatch is one frameless, translucent window that stays above the game.
Type an item or building piece, optionally followed by an amount as in
rocket 4, and it shows the recipe, the raw-material cost, the recycle yield
and the damage; for a building piece also its health, the explosives that
destroy it, an eco raid and the cheapest mix of explosives by sulfur.

Around the calculator: a click-through crosshair, a draggable FPS / ping box
that runs ping every two seconds, sticky notes, a countdown timer and five
themes. cinderwatch-calc answers the same questions on the command line.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Cinderwatch")
if(WIN32)
  set(CPACK_GENERATOR "ZIP")
else()
  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
  # Debian wants the programs stripped; their symbols stay in the build tree.
  set(CPACK_STRIP_FILES ON)
  # dpkg-shlibdeps reads the library dependencies off the built programs; Qt's platform
  # plugins are loaded at run time, so they are named here.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # The ping box runs ping; without it the box shows "-- ms" and everything else works.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "iputils-ping")
endif()
include(CPack)
