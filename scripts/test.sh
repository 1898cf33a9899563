#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   --sanitize        a second build under ASan and UBSan
#   --tsan            the platform tests under ThreadSanitizer
#   --fuzz [SECONDS]  every fuzz target: its regression files, then SECONDS of fuzzing each (default 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
case "${1:-}" in
  --sanitize)
    dir=$root/build-asan
    bash "$root/scripts/build.sh" "$dir" -DCATGAME_WERROR=ON -DCATGAME_SANITIZE=ON -DCATGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # The JVM's own signal handling and memory tricks trip the sanitizers; its tests run in the plain build.
    export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
    ;;
  --tsan)
    dir=$root/build-tsan
    bash "$root/scripts/build.sh" "$dir" -DCATGAME_WERROR=ON -DCATGAME_TSAN=ON -DCATGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    # The engine's threads meet in the platform layer: its tests are the ones that exercise them.
    CTEST_EXTRA="${CTEST_EXTRA:-} -L platform"
    ;;
  --fuzz)
    exec bash "$root/scripts/fuzz.sh" "${2:-30}"
    ;;
  *)
    dir=$root/build
    bash "$root/scripts/build.sh"
    ;;
esac
ctest --test-dir "$dir" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" ${CTEST_EXTRA:-}
