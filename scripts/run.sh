#!/usr/bin/env bash
# Sets up, builds and runs Skelvane on the demo game folder. With no display it
# runs under Xvfb, clicks the unofficial-files scan and saves a screenshot.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
bash "$here/setup.sh"
source "$here/env.sh"
bash "$here/build.sh"
bash "$here/wine_prefix.sh"
bash "$here/make_demo_game.sh" >/dev/null
dist="$SKV_BUILD/dist"
rm -rf "$dist" && mkdir -p "$dist"
cp "$SKV_BUILD/cmake/bin/Skelvane.exe" "$SKV_BUILD/cmake/bin/Corvel.dll" "$dist/"
cp -r "$SKV_BUILD/cmake/bin/皮肤图片" "$dist/"
if [ -n "${DISPLAY:-}" ]; then
  exec wine "$dist/Skelvane.exe"
fi
shot="$SKV_BUILD/screenshot.png"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wine "$1/Skelvane.exe" &
  sleep "${SKV_SHOT_DELAY:-10}"
  # Click 模型类型③ (the window sits at 50,50; the button at 165,387, 72 x 22)
  # and let the scan finish: the list and its result box show.
  xdotool mousemove 251 448 click 1
  sleep 4
  import -window root "$2"
  wineserver -k || true' run "$dist" "$shot"
echo "No display: Skelvane ran under Xvfb; screenshot saved to $shot"
