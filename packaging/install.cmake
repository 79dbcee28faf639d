# Installs the launcher as a product: `cmake --install <build> --prefix P` gives
#   P/lib/gamehost/gamehost                    the launcher
#   P/lib/gamehost/games/korvath/              the plug-in, its datafile, icon and attract demo
#   P/bin/gamehost                             a link to the launcher (it finds its games
#                                              beside its real self through /proc/self/exe)
#   P/share/applications/korvath.desktop       the desktop entry
#   P/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/korvath.png
set(GAMEHOST_INSTALL_DIR lib/gamehost)
set(KORVATH_INSTALL_DIR ${GAMEHOST_INSTALL_DIR}/games/korvath)

# The desktop icons: the generator draws the icon at each size (KORVATH_ICON_SIZES), and
# each becomes the PNG desktops read, pixel for pixel.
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
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME korvath.png)
endforeach()
add_custom_target(korvath_icons ALL DEPENDS ${KORVATH_ICON_PNGS})
add_dependencies(korvath_icons korvath_datafile)

install(TARGETS gamehost RUNTIME DESTINATION ${GAMEHOST_INSTALL_DIR})
install(TARGETS korvath LIBRARY DESTINATION ${KORVATH_INSTALL_DIR})
install(FILES ${KORVATH_GAME_DIR}/korvath.dat ${KORVATH_GAME_DIR}/korvath.bmp ${KORVATH_GAME_DIR}/howtoplay.txt
        DESTINATION ${KORVATH_INSTALL_DIR})
# The attract demo is recorded by another step; a build without it still installs.
install(FILES ${KORVATH_GAME_DIR}/demo.rec DESTINATION ${KORVATH_INSTALL_DIR} OPTIONAL)

# The link and the desktop entry name the prefix given at install time, not at configure time.
install(CODE "
  set(GAMEHOST_INSTALL_DIR \"${GAMEHOST_INSTALL_DIR}\")
  set(GAMEHOST_DESKTOP_TEMPLATE \"${CMAKE_CURRENT_SOURCE_DIR}/korvath.desktop.in\")
  set(GAMEHOST_DESKTOP_STAGE \"${CMAKE_CURRENT_BINARY_DIR}/korvath.desktop\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/installEntries.cmake\")
")
