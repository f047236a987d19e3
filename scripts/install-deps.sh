#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the 32-bit build need.
# Idempotent: installs only what is missing. Run as root (or through sudo).
# scripts/install-deps.sh [package...]: the packages named are installed along with the
# lists below (scripts/fuzz.sh names its compiler). KADRELLO_NO_I386=1 leaves out the
# 32-bit packages.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

native=(
  g++ cmake ninja-build pkg-config file
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-image-formats-plugins
  libqt6svg6 qt6-svg-dev
  libexiv2-dev libopenjp2-7-dev libsqlite3-dev liblcms2-dev
  libemf2svg-dev libwmf-dev libraw-dev fonts-urw-base35 libjpeg62-turbo-dev
  libexpat1-dev # libwmf's link line names -lexpat, which libwmf-dev does not pull in
  libzstd-dev
  libgtest-dev libgmock-dev
  xvfb xauth fonts-dejavu-core fonts-liberation desktop-file-utils
  libimage-exiftool-perl imagemagick poppler-utils
  qt6-translations-l10n
  colord-data # the sRGB profile the image tests convert their references to
  libcups2-dev cups printer-driver-cups-pdf
)
# The 32-bit build: the same libraries for i386, compiled by the i686 cross compiler.
# libwmf-dev exists for one architecture at a time: the 32-bit build unpacks the i386 one
# into its build folder (scripts/fetch-i386-libwmf.sh) and runs with the i386 libraries here;
# libwmf's headers include FreeType's.
# libtiff6 serves the TIFF plugin that scripts/fetch-i386-plugins.sh unpacks.
i386=(
  g++-i686-linux-gnu qemu-user
  qt6-base-dev:i386 qt6-svg-dev:i386
  libexiv2-dev:i386 libopenjp2-7-dev:i386 libsqlite3-dev:i386 liblcms2-dev:i386
  libemf2svg-dev:i386 libjpeg62-turbo-dev:i386
  libwmf-0.2-7:i386 libfreetype-dev:i386 libraw-dev:i386
  libtiff6:i386
  libzstd-dev:i386
  libgtest-dev:i386 libgmock-dev:i386
  libcups2-dev:i386
)

missing() {
  local out=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      out+=("$p")
    fi
  done
  echo "${out[@]:-}"
}

if [ "${KADRELLO_NO_I386:-}" = "" ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  updated=""
fi

want=("${native[@]}" "$@")
if [ "${KADRELLO_NO_I386:-}" = "" ]; then want+=("${i386[@]}"); fi
todo=$(missing "${want[@]}")
if [ -n "$todo" ]; then
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $todo
fi
