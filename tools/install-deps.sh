#!/usr/bin/env bash
# Installs what building and testing Cinderwatch needs on Debian or Ubuntu: the one place
# that names packages. Runs apt-get directly as root, through sudo otherwise; installs
# nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl1-mesa-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xdotool x11-utils clang libclang-rt-14-dev g++-mingw-w64-x86-64 python3)
fi
# Redrawing the icons and images (tools/icongen) and regenerating the game data (tools/datagen).
if [[ "${1:-}" == "--assets" ]]; then
  packages+=(fonts-dejavu-core python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
