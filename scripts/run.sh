#!/usr/bin/env bash
# Builds if needed, then plays the desktop runner's default job. Extra arguments go to catgame.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" >/dev/null
exec "$root/build/catgame" --assets "$root/assets" "$@"
