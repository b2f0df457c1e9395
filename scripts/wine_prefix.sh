#!/usr/bin/env bash
# Makes the project's Wine prefix once: Chinese font replacements for 宋体/SimSun.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
if [ ! -f "$WINEPREFIX/.skv_ready" ]; then
  wineboot -i >/dev/null 2>&1 || true
  # A UTF-16 .reg keeps the Chinese value name intact.
  reg_utf8="$SKV_BUILD/fonts.reg.txt"
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"宋体"="WenQuanYi Micro Hei"\r\n"SimSun"="WenQuanYi Micro Hei"\r\n"新宋体"="WenQuanYi Micro Hei"\r\n' > "$reg_utf8"
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg_utf8"; } > "$SKV_BUILD/fonts.reg"
  wine regedit /s "$(winepath -w "$SKV_BUILD/fonts.reg")" >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.skv_ready"
fi
