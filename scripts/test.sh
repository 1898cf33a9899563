#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With --sanitize: a second build under ASan and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
if [ "${1:-}" = "--sanitize" ]; then
  dir=$root/build-asan
  bash "$root/scripts/build.sh" "$dir" -DCATGAME_WERROR=ON -DCATGAME_SANITIZE=ON -DCATGAME_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The JVM's own signal handling and memory tricks trip the sanitizers; its tests run in the plain build.
  export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
else
  dir=$root/build
  bash "$root/scripts/build.sh" "$dir" -DCATGAME_WERROR=ON
fi
ctest --test-dir "$dir" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" ${CTEST_EXTRA:-}
