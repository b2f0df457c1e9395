# Sourced by the other scripts: the build folder, the project's own Wine prefix
# and the locale that gives Wine the GBK code page.
SKV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export SKV_ROOT
export SKV_BUILD="${SKV_BUILD:-$SKV_ROOT/build}"
export WINEPREFIX="$SKV_BUILD/wineprefix"
# In a fresh prefix the Desktop is a link to $HOME: keep it inside the build folder.
export HOME="$SKV_BUILD/home"
export LANG=zh_CN.UTF-8
export LC_ALL=zh_CN.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
mkdir -p "$SKV_BUILD" "$HOME"
