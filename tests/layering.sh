#!/usr/bin/env bash
# Fails when the engine core includes a game header or the SDL backend, or the game includes the backend.
src="$1"
areas='flow|quests|dialogue|cast|player|homes|work|economy|gifts|text|audio|periphery|content|GameClasses'
bad=$(grep -nE "#include \"($areas)[/.]|#include \"platform/sdl/" "$src"/platform/*.h "$src"/platform/*.cpp 2>/dev/null)
bad+=$(grep -nE "#include \"($areas)[/.]" "$src"/platform/sdl/* 2>/dev/null)
bad+=$(grep -rnE "#include \"platform/sdl/|#include <SDL" "$src"/{flow,quests,dialogue,cast,player,homes,work,economy,gifts,text,audio,periphery,content} 2>/dev/null)
if [ -n "$bad" ]; then echo "layering broken:"; echo "$bad"; exit 1; fi
echo "layering ok"
