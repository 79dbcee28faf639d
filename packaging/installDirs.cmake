# Where an install puts each part, from GNUInstallDirs and Debian's layout for games, and the
# paths the installed launcher and lab find the game by, relative to their own folder so
# that DESTDIR and any prefix keep working. Included before the programs are defined.
#   KORVATH_INSTALL_GAMESDIR   games              korvath, gamehost, korvath-lab
#   KORVATH_INSTALL_PLUGINDIR  lib/games/korvath  the plug-in (it is built for one machine)
#   KORVATH_INSTALL_HOSTLIBDIR lib/games/gamehost the launcher's video encoder module, loaded on demand
#   KORVATH_INSTALL_DATADIR    share/games/korvath  datafile, icon, demo, how-to, chart scripts
#   CMAKE_INSTALL_DOCDIR       share/doc/korvath  README, copyright, changelog
#   CMAKE_INSTALL_MANDIR       share/man          section 6 pages
# Debian keeps a game's own library folder in lib/games/ whatever the machine, so the
# plug-in's folder does not follow the multiarch CMAKE_INSTALL_LIBDIR.
set(CMAKE_INSTALL_DOCDIR share/doc/korvath CACHE PATH "Documentation (the README, copyright, changelog)")
include(GNUInstallDirs)
set(KORVATH_INSTALL_GAMESDIR games CACHE PATH "The commands players type, relative to the prefix")
set(KORVATH_INSTALL_PLUGINDIR lib/games/korvath CACHE PATH "The game's plug-in, relative to the prefix")
set(KORVATH_INSTALL_HOSTLIBDIR lib/games/gamehost CACHE PATH "The launcher's video encoder, relative to the prefix")
# The data root is where games/korvath/korvath.dat resolves: the game names its datafile so.
set(KORVATH_INSTALL_DATAROOT ${CMAKE_INSTALL_DATADIR})
set(KORVATH_INSTALL_DATADIR ${KORVATH_INSTALL_DATAROOT}/games/korvath)

foreach(dir KORVATH_INSTALL_GAMESDIR KORVATH_INSTALL_PLUGINDIR KORVATH_INSTALL_HOSTLIBDIR KORVATH_INSTALL_DATAROOT)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, not ${${dir}}")
  endif()
endforeach()
file(RELATIVE_PATH KORVATH_PLUGIN_FROM_PROGRAM /prefix/${KORVATH_INSTALL_GAMESDIR}
     /prefix/${KORVATH_INSTALL_PLUGINDIR}/korvath.so)
file(RELATIVE_PATH KORVATH_ENCODER_FROM_PROGRAM /prefix/${KORVATH_INSTALL_GAMESDIR}
     /prefix/${KORVATH_INSTALL_HOSTLIBDIR}/gamehost-video.so)
file(RELATIVE_PATH KORVATH_DATA_FROM_PROGRAM /prefix/${KORVATH_INSTALL_GAMESDIR} /prefix/${KORVATH_INSTALL_DATAROOT})
