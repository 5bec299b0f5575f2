#!/usr/bin/env bash
# Pictures of the result summary and of the anchor-slab result dialog, taken under
# a virtual X display.
#   scripts/result-shots.sh [folder with NEIRE.TRL, HIKAE.TRL, TAIHARA.TRL] [output folder]
# Default: the trial results of the coupled-pile sample's golden runs. Needs a build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${2:-$root/build/result-shots}"
trl="${1:-}"
if [ -z "$trl" ]; then
  trl="$(mktemp -d)"
  trap 'rm -rf "$trl"' EXIT
  cases="$root/tests/golden/cases"
  cp "$cases/sample_quay_wall_neire/out/NEIRE.TRL" "$trl/"
  cp "$cases/sample_coupled_piles_hikae/out/HIKAE.TRL" "$cases/sample_coupled_piles_hikae/out/TAIHARA.TRL" "$trl/"
fi
cmake --build "$root/build" --target result_shots >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/tests/result_shots" "$trl" "$out"
