#!/usr/bin/env bash
# Makes a demo game folder with official and unofficial archives of every kind
# and points the game's registry value in the project's prefix at it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
game="$SKV_BUILD/demo/DNF"
packs="$game/ImagePacks2"
rm -rf "$game"
mkdir -p "$packs" "$game/start"
make_pack() { printf 'NPK demo archive: %s\n' "$1" > "$packs/$1"; }
# Official archives: left alone by every scan but the bracket one when copied.
for name in sprite.NPK sprite_character_swordman_effect.NPK sprite_interface2_hud.NPK \
            sprite_common_etc.NPK sprite_map_cutscene.NPK "sprite_interface2_secret shop.NPK"; do
  make_pack "$name"
done
# A copy with a bracket in its name (the bracket rule).
make_pack "sprite_character_swordman_effect_blache(1).NPK"
make_pack "sprite_interface2_hud (2).NPK"
# *.npknpk archives.
make_pack "sprite_character_mage_effect.npknpk"
make_pack "sprite_character_thief_effect_darksoul.npknpk"
# Names with _a_.
make_pack "sprite_character_gunner_a_custom.NPK"
make_pack "sprite_character_priest_a_angel.npk"
# Archives that are not among the official names.
make_pack "sprite_character_fighter_equipment_weapon_anubis.NPK"
make_pack "sprite_character_gunner_effect_subweapon.NPK"
make_pack "sprite_custom_model_pack.NPK"
# Dates for the date column.
touch -d '2026-11-03 12:00' "$packs"/*
wine reg add 'HKCU\Software\Tencent\DNF' /v Path /t REG_SZ /d "$(winepath -w "$game")" /f >/dev/null 2>&1
wineserver -w
echo "$game"
