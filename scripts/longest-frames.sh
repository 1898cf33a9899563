#!/usr/bin/env bash
# Plays every screen's script (and its _again) as CTest does and prints each run's longest single frame.
#   scripts/longest-frames.sh [BUILD_DIR]   (a Release build gives the figures that count)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
plays=$root/tests/host
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The plays of the phone's flows run with its hosts, as CTest runs them.
sed -nE 's/^catgame_(phone_)?play\(([a-z_]+) ([0-9]+) ([0-9]+)\)/\2 \3 \4 \1/p' "$plays/CMakeLists.txt" |
while read -r name now again phone; do
  hosts=()
  [ -n "$phone" ] && hosts=(--hosts)
  for run in "$name:$now" "${name}_again:$again"; do
    script=${run%%:*}
    report=$("$build/catgame" --longest-frame "${hosts[@]}" --save "$tmp/$name" --now "${run##*:}" --script "$plays/play_$script.txt" |
             grep '^catgame: longest frame' | sed 's/^catgame: longest frame //' | paste -sd '|' || true)
    printf '%-24s %s\n' "$script" "$report"
  done
done
