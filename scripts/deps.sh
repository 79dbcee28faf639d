#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, and nothing
# when they are all present already (so ./play and ./test stay fast on a warm machine).
set -euo pipefail

packages=(build-essential cmake liballegro4-dev libloadpng4-dev libx11-dev xvfb xauth xdotool x11-utils imagemagick gnuplot-nox
          libgtest-dev libbenchmark-dev desktop-file-utils parallel clang libclang-rt-14-dev
          dpkg-dev fakeroot file lintian appstream help2man man-db librsvg2-bin
          slurm-wlm munge
          libavcodec-dev libavformat-dev libswscale-dev libavutil-dev libswresample-dev pkg-config ffmpeg)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade, a second build) may hold the package lock: wait
# for it instead of failing.
lock_wait=(-o DPkg::Lock::Timeout=900)
$sudo apt-get "${lock_wait[@]}" update -qq
$sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
