#!/usr/bin/env bash
# Builds the fuzz targets with clang, replays each one's regression files, then fuzzes each for SECONDS
# (all targets side by side). A crash, a leak, an allocation over 2 GB or one input slower than 10 s fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
dir=$root/build-fuzz
CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$dir" -DCATGAME_FUZZ=ON -DCATGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
limits=(-rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10)

# Seeds from what the game ships, per target.
seeds_for() {
  case "$1" in
    fuzzcsv) echo "$root/assets/configs" ;;
    fuzzpropertylist) echo "$root/assets" ;;
    fuzzlayout) find "$root/assets" -name '*.csb' -printf '%h\n' | sort -u ;;
    fuzzatlas|fuzzskeleton) echo "$root/assets/animations/cat" ;;
    fuzzarmature) find "$root/assets" -name '*.ExportJson' -printf '%h\n' | sort -u ;;
    fuzzparticlesystem) echo "$root/assets/particle" ;;
    *) ;;
  esac
}

targets=()
for bin in "$dir"/tests/fuzz/fuzz*; do
  [ -x "$bin" ] && [ -f "$bin" ] && targets+=("$bin")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets built"; exit 1; }

failed=0
for bin in "${targets[@]}"; do
  name=$(basename "$bin")
  regressions=$root/tests/fuzz/regressions/$name
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$bin" "${limits[@]}" "$regressions"/* > "$dir/$name.replay.log" 2>&1; then
      echo "$name: a regression input failed"; tail -30 "$dir/$name.replay.log"; failed=1
    fi
  fi
done
[ $failed -eq 0 ] || exit 1

# A fixed seed, so a failing CI run can be replayed as it happened.
pids=()
for bin in "${targets[@]}"; do
  name=$(basename "$bin")
  corpus=$dir/corpus/$name
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  "$bin" "${limits[@]}" -seed=1 -max_total_time="$seconds" -print_final_stats=1 "$corpus" $(seeds_for "$name") \
    > "$dir/$name.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  name=$(basename "${targets[$i]}")
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$dir/$name.log" || echo done)"
  else
    echo "$name: FAILED (inputs kept in $dir)"; tail -40 "$dir/$name.log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $(( ${#targets[@]} - failed )) passed, $failed failed"
[ $failed -eq 0 ]
