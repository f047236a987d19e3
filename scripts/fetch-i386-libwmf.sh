#!/usr/bin/env bash
# libwmf-dev cannot be installed for i386 beside the native one (it is not multi-arch), so
# the 32-bit build unpacks the i386 development package, with the two libraries its links
# point to, into its build folder: scripts/fetch-i386-libwmf.sh DEST. The program runs
# against the i386 runtime libraries that scripts/install-deps.sh installs (the same version).
set -euo pipefail
dest=${1:?usage: $0 DEST}
if [ -f "$dest/usr/include/libwmf/api.h" ]; then exit 0; fi
mkdir -p "$dest"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && apt-get download libwmf-dev:i386 libwmf-0.2-7:i386 libwmflite-0.2-7:i386 >/dev/null)
for deb in "$tmp"/*.deb; do dpkg -x "$deb" "$dest"; done
