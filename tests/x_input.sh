#!/usr/bin/env bash
# Real window input under Xvfb: a click on the menu's play control loads "Gameplay", then the keyboard and a
# pointer drag on the joystick each move the player. Reads the game's --trace; skips where Xvfb is missing.
# Usage: x_input.sh ZARN_BINARY ASSETS_DIR
# PLAY_AT="x y" (reference pixels, 1280x720) says where the play control sits.
set -euo pipefail
zarn="$1"
assets="$2"
read -r play_x play_y <<<"${PLAY_AT:-640 400}"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "x_input: $tool not installed, skipping"; exit 0; }
done

work="$(mktemp -d)"
display=":$((RANDOM % 400 + 100))"
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A headless run first plays the home intro and its greeting, so the window enters a town the player can walk.
{ echo "4 click Canvas/PlayButton"; for i in $(seq 70 2 160); do echo "$((i / 10)).$((i % 10)) tap"; done; } >"$work/intro.txt"
"$zarn" --headless --assets "$assets" --data-dir "$work/data" --script "$work/intro.txt" --until 17 >/dev/null 2>&1 ||
  { echo "x_input: the headless intro run failed" >&2; exit 1; }

trace="$work/trace.jsonl"
"$zarn" --assets "$assets" --data-dir "$work/data" --trace "$trace" >"$work/out.log" 2>&1 &
game_pid=$!

fail() {
  echo "x_input: $*" >&2
  tail -n 20 "$work/out.log" >&2 || true
  exit 1
}
# Waits up to $2 seconds for a trace line matching the pattern $1.
await() {
  for _ in $(seq $(($2 * 10))); do
    grep -q "$1" "$trace" 2>/dev/null && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited while waiting for $1"
    sleep 0.1
  done
  fail "no $1 in the trace after $2 s"
}
# The last position the trace gives for the player, as "x z".
player_at() {
  grep '"ev":"player"' "$trace" | tail -n 1 | sed -E 's/.*"pos":\[([^,]+),[^,]+,([^]]+)\].*/\1 \2/'
}
moved() {
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, p, " "); split(b, q, " "); d = (p[1]-q[1])^2 + (p[2]-q[2])^2; exit !(d > 0.25) }'
}

window="$(xdotool search --sync --name Zarn | head -n 1)" || fail "no window"
await '"scene":"Menu"' 20
sleep 1
xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
await '"scene":"Gameplay"' 20
await '"ev":"player"' 10
sleep 1

start="$(player_at)"
xdotool keydown --window "$window" d
sleep 1.5
xdotool keyup --window "$window" d
sleep 0.5
after_keys="$(player_at)"
moved "$start" "$after_keys" || fail "keys did not move the player ($start -> $after_keys)"

xdotool mousemove --window "$window" 320 560 mousedown 1
sleep 0.2
xdotool mousemove --window "$window" 420 560
sleep 1.5
xdotool mouseup 1
sleep 0.5
after_drag="$(player_at)"
moved "$after_keys" "$after_drag" || fail "a drag did not move the player ($after_keys -> $after_drag)"
echo "x_input: play click loaded Gameplay; keys moved $start -> $after_keys; drag moved -> $after_drag"
