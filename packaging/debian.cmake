# The Debian package: `cpack -G DEB` in a build configured with prefix /usr makes
# korvath_VERSION_ARCH.deb from the install rules (packaging/makeDeb.sh configures one with
# Debian's build flags and runs it). Included last, from the top-level CMakeLists.txt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvath)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvath developers")
set(CPACK_PACKAGE_CONTACT "The Korvath developers <korvath@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "missile-defence arcade game")
# Debian's extended description: paragraphs as in the control file, without the leading space.
set(CPACK_PACKAGE_DESCRIPTION "Fourteen cities stand on the ground between two launch bases while waves
of enemy missiles fall from the sky: aim with the mouse and fire from the
left or the right turret to burst interceptors in their way. Points buy
faster missiles, larger blasts, repairs and a flash bomb in the shop
between waves.

The game runs in its own launcher, gamehost, which records every game,
plays recordings back in a window or headless, and keeps the high scores.
The package also holds korvath-lab, which plays whole games with a
built-in bot on every core and writes tables and charts of the results.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works the dependencies out from what the programs and the plug-in link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
