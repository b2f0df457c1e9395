#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test under Wine inside Xvfb.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
bash "$here/setup.sh"
source "$here/env.sh"
bash "$here/build.sh"
bash "$here/wine_prefix.sh"
cd "$SKV_BUILD/cmake"
# One display and one wineserver for the whole run: Wine starts once.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wineserver -p 60
  # Start the Wine session (services, desktop) outside CTest'"'"'s output pipes:
  # they outlive the first test and would hold its output open.
  wine "$SKV_BUILD/cmake/bin/toolkit_records_tests.exe" --gtest_filter=WindowListFixture.IndicesAndLookups </dev/null >/dev/null 2>&1 || true
  ctest --output-on-failure --no-tests=error --timeout 600 -j "${SKV_TEST_JOBS:-1}" "$@"
  status=$?
  wineserver -k || true
  exit $status' ctest "$@"
