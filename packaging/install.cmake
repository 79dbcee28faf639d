# Installs the game as a distribution ships it (packaging/installDirs.cmake names the places):
#   P/games/korvath, gamehost, korvath-lab     korvath is a link to gamehost, the launcher,
#                                              which starts this game by default
#   P/lib/games/korvath/korvath.so             the plug-in
#   P/share/games/korvath/                     datafile, window icon, attract demo, how-to
#                                              text, the lab's chart scripts in lab/
#   P/share/applications/korvath.desktop       the desktop entry
#   P/share/metainfo/korvath.metainfo.xml      what software centres show
#   P/share/icons/hicolor/{32x32,...,256x256}/apps/korvath.png, scalable/apps/korvath.svg
#   P/share/man/man6/{korvath,gamehost,korvath-lab}.6.gz
#   P/share/doc/korvath/                       README.md, copyright, changelog.gz

# The desktop icons: the generator draws the icon at each size (KORVATH_ICON_SIZES), and
# each becomes the PNG desktops read, pixel for pixel, clear around the plate; the 128-pixel
# drawing becomes the scalable icon too (a quarter of the 256-pixel one's 900 kB of squares,
# with the same picture).
set(KORVATH_ICON_PNGS)
foreach(size ${KORVATH_ICON_SIZES})
  set(bmp ${KORVATH_DESKTOP_ICON_DIR}/korvath-${size}.bmp)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/korvath-${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND iconPicture ${bmp} ${png} ${size}
    DEPENDS iconPicture ${bmp}
    COMMENT "Making the ${size}x${size} desktop icon"
    VERBATIM)
  list(APPEND KORVATH_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvath.png)
endforeach()
set(scalable 128)
set(KORVATH_ICON_SVG ${CMAKE_CURRENT_BINARY_DIR}/icons/korvath.svg)
add_custom_command(
  OUTPUT ${KORVATH_ICON_SVG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
  COMMAND iconPicture ${KORVATH_DESKTOP_ICON_DIR}/korvath-${scalable}.bmp ${KORVATH_ICON_SVG}
  DEPENDS iconPicture ${KORVATH_DESKTOP_ICON_DIR}/korvath-${scalable}.bmp
  COMMENT "Making the scalable desktop icon"
  VERBATIM)
install(FILES ${KORVATH_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(korvath_icons ALL DEPENDS ${KORVATH_ICON_PNGS} ${KORVATH_ICON_SVG})
add_dependencies(korvath_icons korvath_datafile)

install(TARGETS gamehost korvath-lab RUNTIME DESTINATION ${KORVATH_INSTALL_GAMESDIR})
install(TARGETS korvath LIBRARY DESTINATION ${KORVATH_INSTALL_PLUGINDIR})
install(TARGETS gamehost-video LIBRARY DESTINATION ${KORVATH_INSTALL_HOSTLIBDIR})
install(FILES ${KORVATH_GAME_DIR}/korvath.dat ${KORVATH_GAME_DIR}/korvath.bmp ${KORVATH_GAME_DIR}/howtoplay.txt
        DESTINATION ${KORVATH_INSTALL_DATADIR})
# The attract demo is recorded by another step; a build without it still installs.
install(FILES ${KORVATH_GAME_DIR}/demo.rec DESTINATION ${KORVATH_INSTALL_DATADIR} OPTIONAL)
install(FILES ${KORVATH_RUN_DIR}/lab/survival.gp ${KORVATH_RUN_DIR}/lab/scores.gp ${KORVATH_RUN_DIR}/lab/waves.gp
        DESTINATION ${KORVATH_INSTALL_DATADIR}/lab)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/korvath.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KORVATH_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The links and the desktop entry name the prefix given at install time, not at configure time.
install(CODE "
  set(KORVATH_INSTALL_GAMESDIR \"${KORVATH_INSTALL_GAMESDIR}\")
  set(KORVATH_INSTALL_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(KORVATH_INSTALL_SHAREDIR \"${CMAKE_INSTALL_DATADIR}\")
  set(GAMEHOST_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_SOURCE_DIR}/korvath.desktop.in\")
  set(GAMEHOST_DESKTOP_STAGE \"${CMAKE_CURRENT_BINARY_DIR}/korvath.desktop\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/installEntries.cmake\")
")
