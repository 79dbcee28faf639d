# Runs at install time (from install.cmake): the korvath command and the gamehost page's
# links, and the desktop entry, which names the prefix given to `cmake --install`. Expects
# KORVATH_INSTALL_GAMESDIR, KORVATH_INSTALL_MANDIR, KORVATH_INSTALL_SHAREDIR,
# GAMEHOST_DESKTOP_TEMPLATE and GAMEHOST_DESKTOP_STAGE.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Relative links, so that the install can move: korvath is the launcher under the name
# players type, and gamehost's page is korvath's.
foreach(link "${KORVATH_INSTALL_GAMESDIR}/korvath=gamehost" "${KORVATH_INSTALL_MANDIR}/man6/gamehost.6.gz=korvath.6.gz")
  string(REPLACE "=" ";" parts "${link}")
  list(GET parts 0 name)
  list(GET parts 1 target)
  get_filename_component(folder "${root}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(REMOVE "${root}/${name}")
  file(CREATE_LINK "${target}" "${root}/${name}" SYMBOLIC)
  message(STATUS "Installing: ${root}/${name} -> ${target}")
endforeach()

set(GAMEHOST_TRYEXEC "${CMAKE_INSTALL_PREFIX}/${KORVATH_INSTALL_GAMESDIR}/korvath")
# Exec needs the path in double quotes, with \ " ` $ escaped by a backslash, as soon as it
# holds anything but plain characters, and % doubled; the file format then doubles every
# backslash.
if(GAMEHOST_TRYEXEC MATCHES "^[A-Za-z0-9/._+-]+$")
  set(GAMEHOST_EXEC "${GAMEHOST_TRYEXEC}")
else()
  set(quoted "${GAMEHOST_TRYEXEC}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  string(REPLACE "%" "%%" quoted "${quoted}")
  string(REPLACE "\\" "\\\\" quoted "${quoted}")
  set(GAMEHOST_EXEC "\"${quoted}\"")
  string(REPLACE "\\" "\\\\" GAMEHOST_TRYEXEC "${GAMEHOST_TRYEXEC}")
endif()
configure_file("${GAMEHOST_DESKTOP_TEMPLATE}" "${GAMEHOST_DESKTOP_STAGE}" @ONLY)
# file(INSTALL) puts DESTDIR in front by itself.
file(INSTALL "${GAMEHOST_DESKTOP_STAGE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${KORVATH_INSTALL_SHAREDIR}/applications")
