#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the 64-bit program with
# warnings as errors, the 32-bit program, and the sanitizer build.
# scripts/test.sh [preset...]   (default: ci ci32 asan)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then presets=(ci ci32 asan); fi
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "=== $preset: build"
  scripts/build.sh "$preset"
  echo "=== $preset: test"
  if [ "$preset" = "ci32" ]; then export QT_PLUGIN_PATH="$PWD/build/i386-plugins/usr/lib/i386-linux-gnu/qt6/plugins"; fi
  ctest --preset "$preset" -j "$jobs"
  unset QT_PLUGIN_PATH
done
