#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for a while, all at once, one core each.
# scripts/fuzz.sh [seconds per target] [target...]      (default: 600 s, every target)
# The stored corpus (fuzz/corpus/<target>) and the sample folders seed each run (files
# longer than -max_len are read cut off at it, so the camera raw samples seed the raw
# reader's handling of damaged data); new
# inputs collect in build/fuzz/work/<target>. A crash is minimised and kept as
# fuzz/regressions/<target>/<name>, which every test build replays from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
scripts/install-deps.sh
# The fuzzers need clang and its runtime; nothing else builds with them.
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$p"
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target kadrello_fuzz_targets

samples=../shared/samples
declare -A seeds=(
  [jpeg_structure]="$samples/broken $samples/metadata"
  [image_load]="$samples/broken $samples/formats $samples/metadata $samples/raw"
)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ls build/fuzz/bin | sed -n 's/^fuzz_//p')
fi

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
out=build/fuzz/results
mkdir -p "$out"
for t in "${targets[@]}"; do
  work=build/fuzz/work/$t
  art=build/fuzz/artifacts/$t/
  mkdir -p "$work" "$art"
  dirs=("$work" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  for s in ${seeds[$t]:-}; do [ -d "$s" ] && dirs+=("$s"); done
  ( build/fuzz/bin/fuzz_$t -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=262144 \
      -print_final_stats=1 -artifact_prefix="$art" "${dirs[@]}" >"$out/$t.log" 2>&1 || true ) &
done
wait

status=0
for t in "${targets[@]}"; do
  stats=$(grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|cov: ' "$out/$t.log" | tail -4 | tr '\n' ' ')
  echo "$t: $stats"
  for crash in build/fuzz/artifacts/$t/*; do
    [ -e "$crash" ] || continue
    status=1
    name=$(basename "$crash")
    mkdir -p "fuzz/regressions/$t"
    build/fuzz/bin/fuzz_$t -minimize_crash=1 -runs=20000 -exact_artifact_path="fuzz/regressions/$t/$name" "$crash" \
      >/dev/null 2>&1 || cp "$crash" "fuzz/regressions/$t/$name" || true
    echo "  finding kept: fuzz/regressions/$t/$name"
  done
done
exit $status
