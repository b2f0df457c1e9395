#!/usr/bin/env bash
# Unpacks the release zip into an empty folder and has the ReleaseZip test
# start the program from there under Wine. Arguments: python, zip, test program.
set -euo pipefail
python="$1" zip="$2" tests="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$python" -m zipfile -e "$zip" "$dir"
top="$dir/$(basename "$zip" .zip)"
[ -f "$top/Skelvane.exe" ] || { echo "no Skelvane.exe in $zip"; exit 1; }
output="$(SKV_RELEASE_DIR="$(winepath -w "$top")" wine "$tests" --gtest_filter='ReleaseZip.*' 2>&1)" || { echo "$output"; exit 1; }
echo "$output"
# A skipped test passes too: insist that it ran.
grep -q '^\[       OK \] ReleaseZip\.' <<<"$output"
