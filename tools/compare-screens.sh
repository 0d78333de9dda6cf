#!/usr/bin/env bash
# Compares two folders of screens from tools/render-screens.sh pixel by pixel; fails when a pixel of any
# screen differs by more than TOLERANCE (default 3 of 255 per channel: the rounding of a tinted edge).
# Usage: tools/compare-screens.sh BEFORE AFTER [TOLERANCE]
set -uo pipefail
cd "$(dirname "$0")/.."
before=${1:?usage: tools/compare-screens.sh BEFORE AFTER [TOLERANCE]}
after=${2:?usage: tools/compare-screens.sh BEFORE AFTER [TOLERANCE]}
diff_tool=build/default/lumatile_screen_diff
status=0
for shot in "$before"/*.png; do
    "$diff_tool" "$shot" "$after/$(basename "$shot")" "${3:-3}" || status=1
done
exit $status
