#!/usr/bin/env bash
# Builds the .deb, installs it with apt-get into a fresh Debian bookworm tree made by
# debootstrap, and starts the installed programs there: the check that the package's
# declared dependencies are enough on a machine that never built Cinderwatch.
# Needs root and the network to Debian's mirror. Usage: tools/check-deb.sh [tree-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-/var/tmp/cinderwatch-deb-check}
tools/install-deps.sh
command -v debootstrap >/dev/null || env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

# Builds made here ping only the loopback address.
cmake --preset local >/dev/null
cmake --build --preset local -j"$(nproc)"
rm -f build/local/cinderwatch_*.deb
(cd build/local && cpack -G DEB >/dev/null)
deb=$(ls build/local/cinderwatch_*.deb)
echo "package: $deb"
dpkg-deb --field "$deb" Depends

if [[ ! -x $tree/usr/bin/apt-get ]]; then
  debootstrap --variant=minbase bookworm "$tree" http://deb.debian.org/debian
fi
cp "$deb" "$tree/tmp/cinderwatch.deb"
# The programs find their shipped files through /proc/self/exe.
mountpoint -q "$tree/proc" || mount -t proc proc "$tree/proc"
trap 'umount "$tree/proc" 2>/dev/null || true' EXIT
chroot "$tree" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
chroot "$tree" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/cinderwatch.deb

chroot "$tree" cinderwatch-calc --version
chroot "$tree" sh -c 'cd / && cinderwatch-calc rocket 2' | head -n 5
# The window program keeps running once its data is found; a bad-data start ends at once.
set +e
chroot "$tree" env -i HOME=/tmp/home PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen \
  timeout 5 cinderwatch
status=$?
set -e
if [[ $status -ne 124 ]]; then
  echo "check-deb: the installed program ended with status $status instead of running" >&2
  exit 1
fi
echo "check-deb: installed with apt-get and started"
