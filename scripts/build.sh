#!/usr/bin/env bash
# Configures and builds into a build folder: scripts/build.sh [BUILD_DIR] [extra cmake args...]
# Without a folder it builds build/ with the flags the main job and the tests share, so either command
# finds the other's build up to date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- "$root/build" -DCATGAME_WERROR=ON
fi
dir=$1; shift
cmake -S "$root" -B "$dir" -G Ninja "$@"
# CMAKE_BUILD_PARALLEL_LEVEL caps the jobs on a shared machine.
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
