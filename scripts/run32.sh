#!/usr/bin/env bash
# Installs what is missing, builds the 32-bit program and starts it.
# Where the kernel runs no 32-bit programs, qemu-user runs it with the system's own i386
# loader and libraries. Give qemu no -L /usr/i686-linux-gnu (nor QEMU_LD_PREFIX): that
# folder holds the cross compiler's copy of the C library, whose loader does not match
# the system's i386 libc.so.6; the first new thread (the X11 platform's event reader)
# then never starts and the program spins without showing a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh ci32 kadrello32
export QT_PLUGIN_PATH="$PWD/build/i386-plugins/usr/lib/i386-linux-gnu/qt6/plugins"
program=build/ci32/bin/kadrello32
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  exec "$program" "$@"
fi
unset QEMU_LD_PREFIX
exec qemu-i386 "$program" "$@"
