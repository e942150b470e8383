#!/usr/bin/env bash
# The whole companion on the real bundle, copied to a folder of its own, under Wine in an Xvfb of
# its own, above a window of another program that fills the screen below Wine's tray window:
#   - the window appears at 300 x 300, top-most, layered and without a taskbar button, with the
#     character drawn on a transparent background;
#   - a press on the bubble, and one outside the interactive rectangle, reach the other program;
#   - a press inside the rectangle starts a greeting (bubble pixels appear), also on an empty
#     pixel of it, and presses on the character go through a dialogue's lines;
#   - a drag moves the window;
#   - the tray icon's menu, opened with a press in Wine's tray window, switches the character,
#     and its quit item ends the program with code 0, leaving the stored state in the preferences
#     file;
#   - a second start puts the window where the first one left it.
# The screen is 440 pixels wide, so that the centred window has too little room for a walk and
# stays where the presses go.
#   companion_e2e_test.sh BUNDLE DESKTOP_PROBE WORK_FOLDER
set -euo pipefail
source "$(dirname "$0")/../../scripts/wine_desktop.sh"
bundle_source=$1
desktop_probe=$2
work=$3

enter_own_desktop "$work" 440x800 "$@"

bundle=$work/pimlet
log=$work/pimlet.log
events=$work/target.log
watch_bundle_test
step() { echo "e2e: $*"; }

# The companion's window, "x y width height", when it is shown.
window_geometry() {
  xwininfo -name Pimlet 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } /Map State: IsViewable/ { shown = 1 }
    END { if (shown) print x, y, w, h }'
}
window_is() { [ "$(window_geometry)" = "$1" ]; }
# How many pixels of the window's area (x, y, width, height in window points) have colour $5
# (hex, e.g. F4E5C6).
colour_count() {
  import -window root -crop "$3x$4+$((wx + $1))+$((wy + $2))" -depth 8 txt:- | grep -ci "#$5" || true
}
# The bubble lies above the character view, 8 from the window's left edge; the band at x 20 to 75,
# y 110 to 140 is the bubble's while it shows and the other program's white otherwise.
# Whether the character of body colour $1 is drawn: more than 200 pixels of it in the view's area.
character_drawn() { [ "$(colour_count 80 90 140 210 "$1")" -gt 200 ]; }
bubble_shown() { [ "$(colour_count 20 110 56 31 FFFFFF)" -lt 1500 ]; }
bubble_gone() { [ "$(colour_count 20 110 56 31 FFFFFF)" -eq 1736 ]; }
press_window() { press_at $((wx + $1)) $((wy + $2)); }
# Presses reaching the other program, whose window starts at (0, 100).
target_got() { grep -q "target: press at $((wx + $1)) $((wy + $2 - 100))" "$events"; }
# Ends the dialogue on show by pressing the character: a press shows a line whole, the next goes
# on to the next line or ends the dialogue after the last.
end_dialogue() {
  local presses
  for ((presses = 0; presses < 16; presses++)); do
    if bubble_gone; then
      # Presses within 100 ms of a dialogue's end are ignored; these come later than that.
      sleep 0.3
      return 0
    fi
    press_window 150 250
    sleep 0.3
  done
  fail "$1: the dialogue did not end after 16 presses on the character"
}
preferences_file() {
  find "$WINEPREFIX/drive_c/users" -path '*/Pimlet Makers/Pimlet/preferences.json' 2>/dev/null | head -n 1
}
start_companion() {
  (cd "$bundle" && exec wine ./pimlet.exe) >>"$log" 2>&1 &
  companion=$!
}
menu="isiiisi"
fusto_body=F4E5C6
oblin_body=8FA2E2

rm -rf "$bundle"
cp -r "$bundle_source" "$bundle"
: >"$log"
wineboot --init >/dev/null 2>&1 || true
wineserver --wait
stale=$(preferences_file)
if [ -n "$stale" ]; then rm -f "$stale"; fi

# The other program's window, white, below Wine's tray window and under wherever the companion goes.
wine "$desktop_probe" target 0 100 440 700 >"$events" 2>&1 &
underneath=$!
wait_for 60 grep -q "target: shown" "$events" || fail "the window underneath did not start"
wait_for 10 pixel_is 220 400 255,255,255 || fail "the window underneath did not show"

step "first start"
start_companion
wait_for 90 bash -c "xwininfo -name Pimlet 2>/dev/null | grep -q 'Width: 300'" ||
  fail "no 300 x 300 window named Pimlet"
window_shown() { [ -n "$(window_geometry)" ]; }
wait_for 10 window_shown || fail "the window is not shown"
read -r wx wy width height <<<"$(window_geometry)"
[ "$width" = 300 ] && [ "$height" = 300 ] || fail "the window is $width x $height, not 300 x 300"
step "window at ($wx, $wy)"

wait_for 30 character_drawn $fusto_body ||
  fail "Fusto is not drawn in the character's area"
for point in "10 200" "290 200" "10 295" "290 295"; do
  # shellcheck disable=SC2086
  set -- $point
  pixel_is $((wx + $1)) $((wy + $2)) 255,255,255 ||
    fail "the background at window point ($1, $2) is not transparent: $(pixel $((wx + $1)) $((wy + $2)))"
done
facts=$(wine "$desktop_probe" facts | tr -d '\r')
case "$facts" in
  *"found=1 visible=1 topmost=1 layered=1"*) ;;
  *) fail "the window is not shown top-most and layered: $facts" ;;
esac
xprop -id "$(xdotool search --name '^Pimlet$' | head -n 1)" _NET_WM_STATE |
  grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the window has a taskbar button"

step "the intro greeting; a press on its bubble reaches the program underneath"
wait_for 20 bubble_shown || fail "no intro greeting after the first frame"
press_window 40 125
wait_for 5 target_got 40 125 || fail "the press on the bubble did not reach the program underneath"
end_dialogue "the intro"

step "a press outside the interactive rectangle reaches the program underneath"
press_window 250 200
wait_for 5 target_got 250 200 || fail "the press beside the character did not reach the program underneath"
sleep 1
bubble_gone || fail "a press beside the character started a greeting"

step "a press on the character starts a greeting"
press_window 150 250
wait_for 5 bubble_shown || fail "the press on the character started no greeting"
target_got 150 250 && fail "the press on the character reached the program underneath"
end_dialogue "the first greeting"

step "a press on an empty pixel inside the rectangle starts a greeting"
# Inside the rectangle the empty pixels carry alpha 1: without a compositing manager Wine draws
# them opaque (black) instead of letting the other program's white through.
[ "$(pixel $((wx + 103)) $((wy + 156)))" != 255,255,255 ] ||
  fail "the rectangle's empty pixel at (103, 156) lets the program underneath show through"
[ "$(colour_count 100 153 8 8 $fusto_body)" -eq 0 ] || fail "the pixel at (103, 156) is not empty"
press_window 103 156
wait_for 5 bubble_shown || fail "the press on an empty pixel inside the rectangle started no greeting"
target_got 103 156 && fail "the press on an empty pixel inside the rectangle reached the program underneath"
end_dialogue "the second greeting"

step "a drag moves the window"
xdotool mousemove $((wx + 150)) $((wy + 250))
sleep 0.4
xdotool mousedown 1
for ((moved = 10; moved <= 100; moved += 10)); do
  xdotool mousemove $((wx + 150)) $((wy + 250 - moved))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
# The move follows the pointer from where the drag began, past the press's slop.
moved_up() {
  local x y
  read -r x y _ <<<"$(window_geometry)"
  [ "$x" = "$wx" ] && [ "$y" -le $((wy - 60)) ] && [ "$y" -ge $((wy - 100)) ]
}
wait_for 5 moved_up || fail "the drag 100 pixels up left the window at $(window_geometry), from ($wx, $wy)"
read -r wx wy _ <<<"$(window_geometry)"
step "window at ($wx, $wy)"
sleep 1
if bubble_shown; then end_dialogue "the drag"; fi

step "the tray menu switches the character"
open_tray_menu pimlet.exe || fail "no menu after a press on the tray icon"
click_menu_entry pimlet.exe 4 "$menu"
wait_for 10 character_drawn $oblin_body || fail "the menu's Oblin did not switch to Oblin"
[ "$(colour_count 80 90 140 210 $fusto_body)" -eq 0 ] || fail "Fusto is still drawn after the switch"

step "the tray menu's quit ends the program with code 0 and leaves the stored state"
open_tray_menu pimlet.exe || fail "no menu after a second press on the tray icon"
click_menu_entry pimlet.exe 7 "$menu"
status=0
wait "$companion" || status=$?
companion=
[ "$status" -eq 0 ] || fail "quitting ended the program with exit code $status, not 0"
preferences=$(preferences_file)
[ -n "$preferences" ] || fail "no preferences file after quitting"
stored=$(tr -d ' \n\r\t' <"$preferences")
expect_stored() {
  grep -Eq "$1" <<<"$stored" || fail "the preferences file lacks $2: $stored"
}
expect_stored '"pimlet\.companion_character_type":"oblin"' 'the character "oblin"'
expect_stored '"pimlet\.companion_variant_index":0[,}]' 'the variant index 0'
expect_stored "\"pimlet\\.companion_window_x\":$wx(\\.0+)?[,}]" "the window's left edge $wx"
expect_stored "\"pimlet\\.companion_window_y\":$wy(\\.0+)?[,}]" "the window's top edge $wy"
grep -q 'companion_character_index' <<<"$stored" && fail "the preferences file keeps companion_character_index"

step "a second start restores the position and the character"
start_companion
wait_for 90 window_is "$wx $wy 300 300" || fail "the second start put the window at '$(window_geometry)', not ($wx, $wy)"
wait_for 30 character_drawn $oblin_body || fail "the second start does not show Oblin"
echo "e2e: every check passed"
