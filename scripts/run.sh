#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
KADRELLO_NO_I386=1 scripts/install-deps.sh
scripts/build.sh dev kadrello64
exec build/dev/bin/kadrello64 "$@"
