#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the 64-bit program with
# warnings as errors, the 32-bit program, and the sanitizer build.
# scripts/test.sh [preset...]   (default: ci ci32 asan)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# The tests run with an empty home of their own, which must stay empty: every test
# program keeps what it and Qt write in a private home.
home=$(mktemp -d)
queue_started=""
cleanup() {
  rm -rf "$home"
  if [ -n "$queue_started" ]; then scripts/cups-pdf-queue.sh stop; fi
}
trap cleanup EXIT
# The print queue the printing tests print through; what is started here stops at the end.
# Tests that need it say why they skip when it cannot be set up.
if scripts/cups-pdf-queue.sh start; then
  queue_started=1
elif [ -n "${KADRELLO_REQUIRE_PDF_QUEUE:-}" ]; then
  echo "=== the CUPS PDF queue could not be set up" >&2
  exit 1
else
  echo "=== the CUPS PDF queue could not be set up; the printing tests skip" >&2
fi
presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then presets=(ci ci32 asan); fi
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "=== $preset: build"
  scripts/build.sh "$preset"
  if [ "$preset" = "ci" ]; then
    # The program brings its templates: built alone, it makes them again.
    rm -rf build/ci/bin/Schablonen
    cmake --build --preset ci --target kadrello64 >/dev/null
    if [ ! -f build/ci/bin/Schablonen/MaskList.qjx ]; then
      echo "=== the program was built without its templates" >&2
      exit 1
    fi
  fi
  echo "=== $preset: test"
  if [ "$preset" = "ci32" ]; then export QT_PLUGIN_PATH="$PWD/build/i386-plugins/usr/lib/i386-linux-gnu/qt6/plugins"; fi
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$home" \
    ctest --preset "$preset" -j "$jobs"
  unset QT_PLUGIN_PATH
  if [ -n "$(ls -A "$home")" ]; then
    echo "=== the $preset tests wrote into the home:" >&2
    find "$home" >&2
    exit 1
  fi
  # How the tests started the programs of ours they kill (through qemu-user in ci32).
  grep -h "starts as:" "build/$preset/Testing/Temporary/LastTest.log" || true
done
