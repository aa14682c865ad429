#!/usr/bin/env bash
# The real program in a real window, which needs a display: ctest gives it one with xvfb-run.
# Usage: window_test.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
log=$work/log
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# The graphics driver keeps caches to the end. The game's own leaks show in the other tests.
export ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

fail() {
  echo "FAILED: $1"
  cat "$log"
  exit 1
}

# expect_exit CODE MESSAGE COMMAND...
expect_exit() {
  local code=0
  timeout 60 "${@:3}" --save-dir "$work" >"$log" 2>&1 || code=$?
  [[ $code == "$1" ]] && grep -q "$2" "$log" || fail "${*:3} gave $code"
}

# await LINE [COMMAND...]: repeats the command until the log has the line.
await() {
  local deadline=$((SECONDS + 120))
  until grep -q "$1" "$log"; do
    ((SECONDS < deadline)) || fail "never saw: $1"
    "${@:2}"
    sleep 0.2
  done
}

# click X Y, in stage pixels.
click() {
  xdotool mousemove --window "$window" $((2 * $1)) $((2 * $2)) click 1
  sleep 0.5
}

# One spot closes the help pages and lies on both MISSIONS and LAUNCH, so this is safe to repeat.
head_for_mission_1() {
  for _ in 1 2 3 4 5; do click 460 262; done
  click 315 185 # The first marker.
  click 460 262
}

expect_exit 0 "iron-sortie [0-9]" "$program" --version
expect_exit 2 "not expected" "$program" --no-such-option
expect_exit 2 "all three" "$program" --ad-app local-1234567890123456/1234567890
expect_exit 1 "no display" env -u DISPLAY -u XDG_RUNTIME_DIR "$program"

# Only a battle would ever miss this file, and yet the start must name it.
cp -rL "$program" "$(dirname "$program")/assets" "$work"
rm "$work/assets/clips/battle/shots.toml"
expect_exit 1 "clips/battle/shots.toml: missing" "$work/$(basename "$program")"

(cd / && exec "$program" --verbose --save-dir "$work") >"$log" 2>&1 &
game=$!
await "Playing mu_title01"
window=$(xdotool search --name "Iron Sortie")
xdotool windowfocus "$window"
await "Showing ui_mainmenu" click 300 150

# Leaving and coming back resumes the tune at its place.
await "Playing mu_inter01 from 0 ms"
sleep 1
xdotool windowfocus "$(xdotool search --maxdepth 0 --name "")"
sleep 1
xdotool windowfocus "$window"
await "Playing mu_inter01 from [1-9]"

await "Showing root_main1" head_for_mission_1
await "Playing mu_vntr01"
kill -TERM "$game"
wait "$game" || fail "it did not close cleanly"
grep -q "read_tutorial = \[0, 1, 0, 1," "$work/vntr_sp_save.toml" || fail "the progress was not saved"

# Without an audio device the game says so in one line and plays on, and closing it saves.
rm "$work/vntr_sp_save.toml"
SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device "$program" --verbose --save-dir "$work" >"$log" 2>&1 &
game=$!
await "Showing title_main"
window=$(xdotool search --name "Iron Sortie")
await "Showing ui_mainmenu" click 300 150
for _ in 1 2 3; do click 460 262; done
kill -TERM "$game"
wait "$game" || fail "it did not close cleanly"
[[ $(grep -ci "audio\|alsa" "$log") == 1 ]] || fail "expected one warning about the audio device"
grep -q "read_tutorial = \[0, 1," "$work/vntr_sp_save.toml" || fail "closing did not save"
