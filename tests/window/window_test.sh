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
  if [[ -s $work/servers ]]; then
    echo "The X servers said:"
    cat "$work/servers"
  fi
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

# picture_in WIDTH HEIGHT: where the stage's 600 x 300 pixels lie in a window of that size, scaled
# to fit and centred.
picture_in() {
  picture_width=$(($1 < 2 * $2 ? $1 : 2 * $2))
  picture_left=$((($1 - picture_width) / 2))
  picture_top=$((($2 - picture_width / 2) / 2))
}
picture_in 1200 600 # The window as it opens.

# at X Y: the window's pixel of a point of the stage.
at() {
  echo $((picture_left + $1 * picture_width / 600)) $((picture_top + $2 * picture_width / 600))
}

# click X Y, in stage pixels.
click() {
  xdotool mousemove --window "$window" $(at "$1" "$2") click 1
  sleep 0.5
}

# One spot closes the help pages and lies on both MISSIONS and LAUNCH, so this is safe to repeat.
head_for_mission_1() {
  for _ in 1 2 3 4 5; do click 460 262; done
  click 315 185 # The first marker.
  click 460 262
}

# start_game [OPTION...]: the game in the background, on the title.
start_game() {
  "$program" --verbose --save-dir "$work" "$@" >"$log" 2>&1 &
  game=$!
  await "Playing mu_title01"
  window=$(xdotool search --sync --name "Iron Sortie")
  picture_in 1200 600
}

# stop_with SIGNAL SCREEN: the game must save and leave at once.
stop_with() {
  local start=${EPOCHREALTIME/./} code=0
  kill -"$1" "$game"
  wait "$game" || code=$?
  local took=$(((${EPOCHREALTIME/./} - start) / 1000))
  echo "SIG$1 on the $2: exit $code after $took ms"
  [[ $code == 0 ]] && grep -q "Stopping on SIG$1" "$log" || fail "SIG$1 on the $2 gave $code"
  ((took < 1000)) || fail "SIG$1 on the $2 took $took ms"
}

record=$work/vntr_sp_save.toml
bought="get_cp = 99982999" # The first offer of one who has cleared mission 1.

# From the title to the hangar's shop, where the first offer is bought. Nothing saves it yet.
buy_a_weapon() {
  await "Showing ui_mainmenu" click 300 150
  for _ in 1 2 3; do click 300 150; done # Closes the help pages, where there are any.
  click 378 275                           # SHOP
  click 300 150
  click 172 160 # WEAPONS
  click 300 112
  click 533 267 # YES
  ! grep -q "$bought" "$record" || fail "the purchase was saved before the test could close"
}

# pixel SCREENSHOT X Y: the colour there in an xwd file, as six hex digits.
pixel() {
  local header
  read -ra header < <(od -An -tu4 --endian=big -N100 -w100 "$1")
  local offset=$((header[0] + header[19] * 12 + $3 * header[12] + $2 * 4))
  od -An -tx1 -j "$offset" -N3 "$1" | tr -d ' \n'
}

# The title reaches the four edges of the picture, and the picture those of the window or the bars.
await_picture_to_the_edges() {
  local deadline=$((SECONDS + 60)) shot=$work/shot.xwd spot
  for spot in "5 295" "300 295" "595 295" "595 5" "5 5"; do
    until xwd -silent -id "$window" >"$shot" && [[ $(pixel "$shot" $(at $spot)) != 000000 ]]; do
      ((SECONDS < deadline)) || fail "the picture does not reach $spot"
      sleep 0.2
    done
  done
}

# place_of WINDOW: its left, top, width and height on the display, without any frame about it.
place_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
                           /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# frame_of WINDOW: how far the window manager's frame reaches out of it on the left, right, top and
# bottom; nothing without a window manager.
frame_of() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
  if [[ $extents == *=* ]]; then echo "${extents#*= }" | tr -d ,; else echo 0 0 0 0; fi
}

# await_place X Y WIDTH HEIGHT: the window comes to that place.
await_place() {
  local deadline=$((SECONDS + 30))
  until [[ $(place_of "$window") == "$*" ]]; do
    ((SECONDS < deadline)) || fail "the window is at $(place_of "$window"), not at $*"
    sleep 0.2
  done
}

# The window fills the display, and the picture and the pointer follow.
await_fullscreen() {
  local display
  read -ra display < <(xdotool getdisplaygeometry)
  await_place 0 0 "${display[@]}"
  picture_in "${display[@]}"
  await_picture_to_the_edges
}

# windowed_fault: what is wrong with the window's place out of fullscreen, if anything. Where
# 1200 x 600 fits the display, frame and all, the window keeps that size and its place of old: the
# frame's corner where the window alone would be centred. Elsewhere it is the largest window of the
# stage's shape whose frame is on the display, in the middle.
windowed_fault() {
  local display frame place
  read -ra display < <(xdotool getdisplaygeometry)
  read -ra frame < <(frame_of "$window")
  read -ra place < <(place_of "$window")
  local left=$((place[0] - frame[0])) top=$((place[1] - frame[2]))
  local right=$((display[0] - place[0] - place[2] - frame[1]))
  local bottom=$((display[1] - place[1] - place[3] - frame[3]))
  if ((display[0] - frame[0] - frame[1] >= 1200 && display[1] - frame[2] - frame[3] >= 600)); then
    local of_old=($(((display[0] - 1200) / 2 + frame[0])) $(((display[1] - 600) / 2 + frame[2])))
    [[ ${place[*]} == "${of_old[*]} 1200 600" ]] || echo "not at ${of_old[*]} 1200 600"
  elif ((left < 0 || top < 0 || right < 0 || bottom < 0)); then
    echo "off the display"
  elif ((place[2] != 2 * place[3])); then
    echo "not of the stage's shape"
  elif ((left - right > 1 || right - left > 1 || top - bottom > 1 || bottom - top > 1)); then
    echo "not in the middle"
  elif ((left + right > 1 && top + bottom > 0)); then
    echo "smaller than the display allows"
  fi
}

# The window comes to its place, and the picture and the pointer follow.
await_windowed() {
  local deadline=$((SECONDS + 30)) fault
  until fault=$(windowed_fault) && [[ -z $fault ]]; do
    ((SECONDS < deadline)) ||
      fail "the window at $(place_of "$window") in a frame of $(frame_of "$window") is $fault"
    sleep 0.2
  done
  picture_in $(place_of "$window" | cut -d " " -f 3-)
  await_picture_to_the_edges
}

# start_display WIDTHxHEIGHT: a display of its own for what follows, with no window manager.
start_display() {
  # Now and then a server names a display that no client can then open. It is started again, and
  # what it said is kept for the message of a test that fails on it all the same.
  for _ in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >>"$work/servers" 2>&1 &
    server=$!
    until [[ -s $work/display ]] || ! kill -0 "$server" 2>/dev/null; do sleep 0.1; done
    export DISPLAY=:$(cat "$work/display" 2>/dev/null)
    if xprop -root >/dev/null 2>&1; then return; fi
    kill "$server" 2>/dev/null || true
    wait "$server" || true
  done
  fail "no X server would open a display of $1"
}

# watch_display: from now on the X server's word on every window that is made, moved, framed or
# shown on the display goes to a file of its own. The root's property changes once it listens.
watch_display() {
  local deadline=$((SECONDS + 30))
  events=$(mktemp -p "$work")
  stdbuf -oL xev -root -event substructure -event property >"$events" 2>&1 &
  until grep -q "PropertyNotify" "$events"; do
    ((SECONDS < deadline)) || fail "nothing watches the display: $(cat "$events")"
    xprop -root -f WATCHED 8s -set WATCHED yes
    sleep 0.1
  done
}

# first_place_of WINDOW: its left, top, width and height as it was made and moved before it was
# first shown or handed to a window manager's frame.
first_place_of() {
  awk -v window="window $(printf 0x%x "$1")," '
    / event, serial / { event = $1 }
    index($0, window) && (event == "MapNotify" || event == "ReparentNotify") { print place; exit }
    index($0, window) && (event == "CreateNotify" || event == "ConfigureNotify") {
      sub(/.*\(/, "")
      gsub(/[^-0-9]+/, " ")
      split($0, n, " ")
      place = n[1] " " n[2] " " n[3] " " n[4]
    }' "$events"
}

# await_first_place X Y WIDTH HEIGHT: the window first showed at that place.
await_first_place() {
  local deadline=$((SECONDS + 30)) first
  until first=$(first_place_of "$window") && [[ -n $first ]]; do
    ((SECONDS < deadline)) || fail "never saw the window shown"
    sleep 0.2
  done
  [[ $first == "$*" ]] || fail "the window first showed at $first, not at $*"
}

start_window_manager() {
  openbox >/dev/null 2>&1 &
  manager=$!
  until xdotool get_num_desktops >/dev/null 2>&1; do sleep 0.1; done # It is up.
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
window=$(xdotool search --sync --name "Iron Sortie")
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
stop_with TERM battle
grep -q "read_tutorial = \[0, 1, 0, 1," "$record" || fail "the progress was not saved"

# Without an audio device the game says so in one line and plays on, and closing it saves.
rm "$work/vntr_sp_save.toml"
SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device "$program" --verbose --save-dir "$work" >"$log" 2>&1 &
game=$!
await "Showing title_main"
window=$(xdotool search --sync --name "Iron Sortie")
await "Showing ui_mainmenu" click 300 150
for _ in 1 2 3; do click 460 262; done
kill -TERM "$game"
wait "$game" || fail "it did not close cleanly"
[[ $(grep -ci "audio\|alsa" "$log") == 1 ]] || fail "expected one warning about the audio device"
grep -q "read_tutorial = \[0, 1," "$work/vntr_sp_save.toml" || fail "closing did not save"

# Each signal saves what was bought in the hangar: a closed terminal, a key, the system. One does so
# in fullscreen, where the clicks must land as well.
sed "s/^cleared_mission = \[0, 0,/cleared_mission = [0, 1,/" "$record" >"$work/cleared.toml"
for signal in HUP INT TERM; do
  cp "$work/cleared.toml" "$record"
  if [[ $signal == TERM ]]; then
    start_game --fullscreen
    await_fullscreen
  else
    start_game
  fi
  buy_a_weapon
  stop_with "$signal" hangar
  grep -q "$bought" "$record" || fail "SIG$signal lost the purchase"
done

rm "$record"
start_game
sleep 1
stop_with INT title

start_game
await "Showing root_main1" head_for_mission_1
await "Playing mu_vntr01"
click 579 21 # Pause,
click 174 246
await "Showing ui_missionresult" click 367 192 # and retire.
stop_with HUP result

# A log that nobody reads any more is dropped: a pipe that has closed, or no standard error at all.
# That the title saves shows that the game played on past the fourth line.
mkfifo "$work/pipe"
for dead_log in pipe closed; do
  cp "$work/cleared.toml" "$record"
  before=$(stat -c %i "$record")
  if [[ $dead_log == pipe ]]; then
    head -3 <"$work/pipe" >"$log" &
    timeout 60 "$program" --verbose --save-dir "$work" 2>"$work/pipe" &
  else
    timeout 60 "$program" --verbose --save-dir "$work" 2>&- &
  fi
  game=$!
  deadline=$((SECONDS + 60))
  until [[ $(stat -c %i "$record") != "$before" ]]; do
    ((SECONDS < deadline)) && kill -0 "$game" || fail "with a $dead_log log the title never came"
    sleep 0.2
  done
  kill -TERM "$game"
  wait "$game" || fail "with a $dead_log log the game did not close cleanly"
done
[[ $(wc -l <"$log") == 3 ]] || fail "the pipe had more than three lines"

# With no window manager to grant it, fullscreen still fills a display larger than the window and
# one smaller, and F11 goes back to the window in the middle and to fullscreen again.
tests_display=$DISPLAY
for size in 1920x1080 1024x768; do
  start_display "$size"
  start_game --fullscreen
  await_fullscreen
  xdotool key --window "$window" F11
  await_windowed
  xdotool key --window "$window" F11
  await_fullscreen
  await "Showing ui_mainmenu" click 300 150
  stop_with TERM hangar
  kill "$server"
  wait "$server" || true
done
export DISPLAY=$tests_display

# Under a window manager: a press that a minimise cuts short taps nothing, and once the window is
# back, its first click is a click, though the release went to another window.
start_display 1280x720
start_window_manager
start_game
await_windowed
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" $(at 300 150) mousedown 1
sleep 0.5
xdotool windowminimize --sync "$window"
xdotool mouseup 1
sleep 0.5
xdotool windowactivate --sync "$window"
sleep 1
! grep -q "Showing ui_mainmenu" "$log" || fail "the press that the minimise cut short tapped"
xdotool mousemove --window "$window" $(at 300 150) click 1
deadline=$((SECONDS + 5))
until grep -q "Showing ui_mainmenu" "$log"; do
  ((SECONDS < deadline)) || fail "the first click after the minimise was lost"
  sleep 0.2
done
stop_with TERM hangar
kill "$manager" "$server"
wait "$manager" "$server" || true
export DISPLAY=$tests_display

# A display too small for 1200 x 600 gets the largest window of the stage's shape that fits, frame
# and all, in the middle, with and without a window manager. Clicks land there, and F11 comes back
# to it. The window opens where it ends with no window manager, the most that can be known before a
# frame is drawn, rather than too large and then moved.
declare -A bare_place
for manager_runs in false true; do
  for size in 1024x768 800x600; do
    start_display "$size"
    if $manager_runs; then start_window_manager; fi
    watch_display
    start_game
    await_windowed
    windowed=$(place_of "$window")
    if ! $manager_runs; then bare_place[$size]=$windowed; fi
    await_first_place "${bare_place[$size]}"
    echo "$size, manager $manager_runs: opened at $(first_place_of "$window"), kept $windowed"
    xdotool key --window "$window" F11
    await_fullscreen
    xdotool key --window "$window" F11
    await_windowed
    [[ $(place_of "$window") == "$windowed" ]] || fail "F11 took the window from $windowed"
    await "Showing ui_mainmenu" click 300 150
    stop_with TERM hangar
    if $manager_runs; then
      # Opened in fullscreen, the window meets its frame only on the way out.
      start_game --fullscreen
      await_fullscreen
      xdotool key --window "$window" F11
      await_windowed
      [[ $(place_of "$window") == "$windowed" ]] || fail "out of fullscreen the window is elsewhere"
      stop_with TERM title
      kill "$manager" && wait "$manager" || true
    fi
    kill "$server"
    wait "$server" || true
  done
done
export DISPLAY=$tests_display

# A fault that only play can find still saves what was won first: here the hangar's help pages.
rm -rf "$work/assets"
cp -rL "$(dirname "$program")/assets" "$work"
sed -i 's/name = "btn_weps"/name = "btn_goods"/' "$work/assets/clips/hangar/shop.toml"
rm "$record"
program=$work/$(basename "$program") start_game
await "Showing ui_mainmenu" click 300 150
for _ in 1 2 3; do click 300 150; done
click 378 275 # SHOP
code=0
wait "$game" || code=$?
[[ $code == 1 ]] && grep -q "btn_weps" "$log" || fail "the broken shop gave $code"
grep -q "read_tutorial = \[0, 1," "$record" || fail "the fault lost the progress"

# So does a display that goes away.
rm "$record"
start_display 1280x720
start_game
await "Showing ui_mainmenu" click 300 150
for _ in 1 2 3; do click 300 150; done
kill "$server"
code=0
wait "$game" || code=$?
[[ $code == 1 ]] && grep -q "X connection to .* broken\|fatal IO error" "$log" || fail "losing the display gave $code"
grep -q "read_tutorial = \[0, 1," "$record" || fail "losing the display lost the progress"
