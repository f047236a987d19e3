#!/usr/bin/env bash
# qt6-image-formats-plugins cannot be installed for i386 beside the native one, so the
# 32-bit build unpacks it into its build folder; scripts/test.sh adds that folder to
# QT_PLUGIN_PATH (searched besides the i386 Qt's own plugin folder).
set -euo pipefail
cd "$(dirname "$0")/.."
dest=build/i386-plugins
if [ -d "$dest/usr/lib/i386-linux-gnu/qt6/plugins/imageformats" ]; then exit 0; fi
mkdir -p "$dest"
tmp=$(mktemp -d)
(cd "$tmp" && apt-get download qt6-image-formats-plugins:i386 >/dev/null)
dpkg -x "$tmp"/qt6-image-formats-plugins_*_i386.deb "$dest"
rm -rf "$tmp"
