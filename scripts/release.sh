#!/usr/bin/env bash
# Makes build/Skelvane-<version>-win64.zip from a clean Release build: the
# program, Corvel.dll, the skin folder and the README, ready to unpack and run
# on Windows.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
bash "$here/setup.sh"
source "$here/env.sh"
version="$(sed -n 's/^project(Skelvane VERSION \([0-9.]*\).*/\1/p' "$SKV_ROOT/CMakeLists.txt")"
out="$SKV_BUILD/release"
rm -rf "$out"
cmake -S "$SKV_ROOT" -B "$out" \
  -DCMAKE_TOOLCHAIN_FILE="$SKV_ROOT/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DSKV_BUILD_TESTS=OFF -DSKV_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --parallel "$(nproc)" --target skv_release_zip
zip="Skelvane-$version-win64.zip"
cp "$out/$zip" "$SKV_BUILD/$zip"
echo "$SKV_BUILD/$zip"
