#!/usr/bin/env bash
# Installs what building and testing Cinderwatch needs on Debian or Ubuntu: the one place
# that names packages. Runs apt-get directly as root, through sudo otherwise; installs
# nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl1-mesa-dev libxcb1-dev libxcb-keysyms1-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  iputils-ping  # the stats box runs ping; without it the box shows "-- ms"
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xdotool x11-utils clang g++-mingw-w64-x86-64 python3)
  # Tests under a real window manager, and the screenshot gallery (tools/gallery.sh).
  packages+=(openbox xcompmgr imagemagick x11-xserver-utils)
fi
# The Windows cross build and its run under wine (tools/windows.sh): the MinGW-w64 compiler
# (posix threads, as the cross-built Qt), what tools/windows/build-qt-mingw.sh needs to fetch
# and unpack Qt's source, GoogleTest's source, wine, and the X tools the checks drive it with.
if [[ "${1:-}" == "--windows" ]]; then
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
             mingw-w64-x86-64-dev qt6-base-dev-tools dpkg-dev perl xz-utils googletest
             wine64 wine xvfb openbox xdotool x11-utils imagemagick python3)
fi
# Checking the Linux package (tools/check-deb.sh): Debian's linters for the package, its
# desktop entry, metainfo and man pages; debootstrap for a clean tree to install it into;
# an X server, X tools and OCR to read the installed program's ping box off the screen.
if [[ "${1:-}" == "--package" ]]; then
  packages+=(lintian desktop-file-utils appstream man-db debootstrap
             xvfb xdotool x11-utils imagemagick tesseract-ocr tesseract-ocr-eng python3)
fi
# Redrawing the icons and images (tools/icongen) and regenerating the game data (tools/datagen).
if [[ "${1:-}" == "--assets" ]]; then
  packages+=(fonts-dejavu-core qt6-svg-dev python3)
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing: ${missing[*]}"
  # A machine just started often has apt busy (unattended upgrades, another set-up): wait
  # for its lock instead of failing at once.
  local apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"
# The fuzz targets link clang's libFuzzer and sanitizer runtimes, packaged per clang version
# (libclang-rt-14-dev on Debian 12, -19- on Debian 13, -18- on Ubuntu 24.04): the one of
# the clang the release installed.
if [[ "${1:-}" == "--test" ]]; then
  install_missing "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
