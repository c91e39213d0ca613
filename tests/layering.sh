#!/usr/bin/env bash
# Fails when the engine core includes a game header or the SDL backend, or the game includes the backend.
# Every folder is walked: the engine is src/platform/ (its backend src/platform/sdl/), the game is the rest.
set -uo pipefail
src="$1"
# The game's areas: those planned and any folder beside platform/.
game_areas=$( (echo flow quests dialogue cast player homes work economy gifts text audio periphery content | tr ' ' '\n';
              find "$src" -mindepth 1 -maxdepth 1 -type d ! -name platform -printf '%f\n') | sort -u | paste -sd'|')
game_includes="#include \"($game_areas|GameClasses)[/.]"
core_files=$(find "$src/platform" -path "$src/platform/sdl" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print)
sdl_files=$(find "$src/platform/sdl" -type f 2>/dev/null)
game_files=$(find "$src" -path "$src/platform" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print)
bad=""
[ -n "$core_files" ] && bad+=$(grep -nE "$game_includes|#include \"platform/sdl/|#include <SDL" $core_files)
[ -n "$sdl_files" ] && bad+=$(grep -nE "$game_includes" $sdl_files)
[ -n "$game_files" ] && bad+=$(grep -nE "#include \"platform/sdl/|#include <SDL" $game_files)
if [ -n "$bad" ]; then echo "layering broken:"; echo "$bad"; exit 1; fi
echo "layering ok"
