#!/usr/bin/env bash
# Configures and builds everything (program, library, tests) into $SKV_BUILD;
# SKV_TARGET names one target (or several, space-separated) to build instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cmake -S "$SKV_ROOT" -B "$SKV_BUILD/cmake" \
  -DCMAKE_TOOLCHAIN_FILE="$SKV_ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE="${SKV_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$SKV_BUILD/cmake" --parallel "$(nproc)" ${SKV_TARGET:+--target $SKV_TARGET}
