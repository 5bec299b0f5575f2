#!/usr/bin/env bash
# Pictures of every input page and sub-tab and of the dialogs, taken under a virtual X display.
#   scripts/page-shots.sh [project.vk3] [output folder] [--trial]
# Defaults: the sample quay wall, build/page-shots. Needs a build (scripts/bootstrap.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
project="${1:-$root/data/samples/sample_quay_wall.vk3}"
out="${2:-$root/build/page-shots}"
cmake --build "$root/build" --target page_shots >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/tests/page_shots" "$project" "$out" "${3:-}"
