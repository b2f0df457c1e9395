#!/usr/bin/env bash
# Builds the benchmarks (bench/*_bench.cpp) and runs each under Wine inside Xvfb.
# They print ratios measured in one run; nothing here fails on a slow result.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
bash "$here/setup.sh"
source "$here/env.sh"
benches=()
for source in "$SKV_ROOT"/bench/*_bench.cpp; do
  benches+=("$(basename "$source" .cpp)")
done
SKV_TARGET="${benches[*]}" bash "$here/build.sh" -DSKV_BUILD_BENCH=ON
bash "$here/wine_prefix.sh"
# startup_bench starts Skelvane.exe on the demo game folder.
bash "$here/make_demo_game.sh" >/dev/null
cd "$SKV_BUILD/cmake/bin"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  for bench in "$@"; do
    echo "== $bench"
    wine "./$bench.exe" </dev/null
  done
  wineserver -k || true' bench "${benches[@]}"
