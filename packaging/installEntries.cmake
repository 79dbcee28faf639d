# Runs at install time (from install.cmake): the bin/gamehost link and the desktop entry,
# which both depend on the prefix given to `cmake --install`. Expects GAMEHOST_INSTALL_DIR,
# GAMEHOST_DESKTOP_TEMPLATE and GAMEHOST_DESKTOP_STAGE.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

file(MAKE_DIRECTORY "${root}/bin")
file(REMOVE "${root}/bin/gamehost")
file(CREATE_LINK "../${GAMEHOST_INSTALL_DIR}/gamehost" "${root}/bin/gamehost" SYMBOLIC)
message(STATUS "Installing: ${root}/bin/gamehost -> ../${GAMEHOST_INSTALL_DIR}/gamehost")

set(GAMEHOST_TRYEXEC "${CMAKE_INSTALL_PREFIX}/bin/gamehost")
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
file(INSTALL "${GAMEHOST_DESKTOP_STAGE}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
