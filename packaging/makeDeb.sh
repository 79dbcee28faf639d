#!/usr/bin/env bash
# Makes the Debian package: configures a build of its own in FOLDER (build-deb/ by default)
# with Debian's build flags, hardening on, and prefix /usr, builds it, and runs
# `cpack -G DEB` there. Prints the path of korvath_VERSION_ARCH.deb on its last line.
# Usage: packaging/makeDeb.sh [FOLDER]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-deb}

# The project's own maths flags come after these on every compile line, so the packager's
# optimisation cannot change how a game goes (see the top-level CMakeLists.txt).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
mkdir -p "$build"
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DKORVATH_TESTS=OFF -DKORVATH_BENCHMARKS=OFF "-DCMAKE_STRIP=$source_dir/packaging/debStrip.sh" \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j4
rm -f "$build"/korvath_*.deb
(cd "$build" && cpack -G DEB)
ls "$build"/korvath_*.deb
