#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers)
# and runs each for a while, one core each.
# scripts/fuzz.sh [-j targets at once] [seconds per target] [target...]
#   (default: one target per core, 600 s, every target)
# The stored corpus (fuzz/corpus/<target>) and the sample folders seed each run (files
# longer than -max_len are read cut off at it, so the camera raw samples seed the raw
# reader's handling of damaged data); new inputs collect in build/fuzz/work/<target>.
# A crash is minimised (for a bounded time) and kept as fuzz/regressions/<target>/<name>,
# which every test build replays from then on. A slow input (libFuzzer reports one over
# 10 s; one over the timeout ends the target's run) is reported as slow and left in
# build/fuzz/artifacts/<target>: it is no crash to replay.
# Exit status: 1 when a crash was kept, 2 when only slow inputs were found, 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
parallel=$(nproc)
if [ "${1:-}" = "-j" ]; then
  parallel=${2:?"-j needs the number of targets to run at once"}
  shift 2
fi
seconds=${1:-600}
shift || true
# Seconds one input may take before the target's run ends on it; seconds a crash's
# minimisation may take in all.
timeout=20
minimise=300

# The fuzzers need clang and its runtime; nothing else builds with them. The 32-bit
# packages serve no fuzz build.
KADRELLO_NO_I386=1 scripts/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$parallel" --target kadrello_fuzz_targets

samples=../shared/samples
declare -A seeds=(
  [jpeg_structure]="$samples/broken $samples/metadata"
  [image_load]="$samples/broken $samples/formats $samples/metadata $samples/raw"
  [curve_preset]="$samples/acv"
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
  # No more than `parallel` targets at once.
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  work=build/fuzz/work/$t
  art=build/fuzz/artifacts/$t/
  rm -rf "$art" # what an earlier run found was filed or reported then
  mkdir -p "$work" "$art"
  dirs=("$work" "fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  for s in ${seeds[$t]:-}; do [ -d "$s" ] && dirs+=("$s"); done
  echo "fuzzing $t for $seconds s"
  (build/fuzz/bin/fuzz_"$t" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 -max_len=262144 \
    -print_final_stats=1 -artifact_prefix="$art" "${dirs[@]}" >"$out/$t.log" 2>&1 || true) &
done
wait

# The seconds libFuzzer gave for each slow input it wrote, "path seconds" per line.
slow_inputs() {
  awk '/Slowest unit: [0-9]+ s/ { for (i = 1; i < NF; ++i) if ($i == "unit:") s = $(i + 1) }
       /ALARM: working on the last Unit for [0-9]+ seconds/ { s = $(NF - 1) }
       /Test unit written to .*(slow-unit|timeout)-/ { print $NF, s }' "$1"
}

crashes=0
slow=0
for t in "${targets[@]}"; do
  stats=$(grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|cov: ' "$out/$t.log" | tail -4 | tr '\n' ' ')
  echo "$t: $stats"
  while read -r input secs; do
    slow=1
    echo "  slow input (${secs:-?} s; not a crash, not kept): $input"
  done < <(slow_inputs "$out/$t.log")
  for crash in build/fuzz/artifacts/"$t"/{crash,leak,oom}-*; do
    [ -e "$crash" ] || continue
    crashes=1
    name=$(basename "$crash")
    kept=fuzz/regressions/$t/$name
    mkdir -p "fuzz/regressions/$t"
    # libFuzzer bounds each step of the minimisation; `timeout` bounds them all, the
    # smallest input so far staying at the kept path.
    timeout "$minimise" build/fuzz/bin/fuzz_"$t" -minimize_crash=1 -max_total_time=60 -timeout="$timeout" -rss_limit_mb=4096 \
      -exact_artifact_path="$kept" "$crash" >"$out/$t.minimise.log" 2>&1 || true
    [ -s "$kept" ] || cp "$crash" "$kept"
    echo "  finding kept: $kept"
  done
done
if [ $crashes -ne 0 ]; then exit 1; fi
if [ $slow -ne 0 ]; then exit 2; fi
exit 0
