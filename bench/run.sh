#!/usr/bin/env bash
# Builds the benchmark (release, `bench` preset), makes its pictures and runs it.
# libvips is the benchmark's reference only, so it is installed here and not by
# scripts/install-deps.sh. See bench/README.md for how the pictures are made.
# bench/run.sh [work folder [open]]   (default: build/bench/pictures; "open": the opening lines alone)
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
need=(libvips-dev libvips-tools mate-backgrounds colord-data libimage-exiftool-perl)
todo=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || todo+=("$p")
done
if [ ${#todo[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${todo[@]}"
fi

cmake --preset bench >/dev/null
cmake --build --preset bench --target kadrello_bench

work="${1:-build/bench/pictures}"
mkdir -p "$work"
src=/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg
icc=/usr/share/color/icc/colord/AdobeRGB1998.icc
if [ ! -f "$work/camera24.jpg" ]; then
  # 5640 x 3172 stretched to 6000 x 4000 (24 MP), saved as a camera would: quality 92,
  # turned by the EXIF orientation 6 (upright is 4000 x 6000) and an Adobe RGB profile.
  vips resize "$src" "$work/plain24.v" 1.0638297872340425 --vscale 1.2610340479192939 --kernel lanczos3
  vips crop "$work/plain24.v" "$work/crop24.v" 0 0 6000 4000
  vips jpegsave "$work/crop24.v" "$work/camera24.jpg" --Q 92 --strip
  exiftool -q -overwrite_original -Orientation#=6 "-ICC_Profile<=$icc" "$work/camera24.jpg"
  # 12 MP for the curve table: the same photo at 4243 x 2828.
  vips resize "$work/crop24.v" "$work/crop12.v" 0.70716666666
  vips jpegsave "$work/crop12.v" "$work/photo12.jpg" --Q 92 --strip
  rm -f "$work/plain24.v" "$work/crop24.v" "$work/crop12.v"
fi
if [ -z "$(exiftool -s3 -ThumbnailLength "$work/camera24.jpg")" ]; then
  # The 160 x 120 EXIF thumbnail a camera writes, the 3:2 photo between black bars;
  # and a copy without it, for the preview that decodes the photo.
  vips thumbnail "$work/camera24.jpg" "$work/thumb.v" 160 --no-rotate
  vips embed "$work/thumb.v" "$work/thumb.jpg" 0 6 160 120 --extend black
  exiftool -q -overwrite_original "-ThumbnailImage<=$work/thumb.jpg" "$work/camera24.jpg"
  rm -f "$work/thumb.v" "$work/thumb.jpg" "$work/camera24-nothumb.jpg"
fi
if [ ! -f "$work/camera24-nothumb.jpg" ]; then
  exiftool -q -ThumbnailImage= -o "$work/camera24-nothumb.jpg" "$work/camera24.jpg"
fi
exec build/bench/bin/kadrello_bench "$work/camera24.jpg" "$work/photo12.jpg" "${@:2}"
