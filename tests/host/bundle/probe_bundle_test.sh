#!/usr/bin/env bash
# The real bundle (pimlet.exe, engine.dll, the plug-ins) with the overlay probe app as its app
# library, under Wine in an X server of its own, above a window of another Windows program that
# lies under the companion's window. Checks what the host does for the companion: the window
# shows transparent, top-most and without a taskbar button; a press inside the interactive
# rectangle reaches the app, also on an empty pixel of it; a press outside it, also on an opaque
# pixel (the "bubble"), reaches the window underneath; a press on the tray icon in Wine's tray
# window opens the menu, whose items reach the app, the last one ending the program with code 0.
#   probe_bundle_test.sh BUNDLE DESKTOP_PROBE WORK_FOLDER
# DESKTOP_PROBE is desktop_probe.exe: the window underneath, and what Win32 says of the companion's.
set -euo pipefail
source "$(dirname "$0")/../../../scripts/wine_desktop.sh"
bundle=$1
desktop_probe=$2
work=$3

enter_own_desktop "$work" 800x600 "$@"

log=$work/pimlet.log
events=$work/target.log
watch_bundle_test
wineboot --init >/dev/null 2>&1 || true
wineserver --wait

# The other program's window, white, exactly where the companion's window goes.
wine "$desktop_probe" target >"$events" 2>&1 &
underneath=$!
wait_for 60 grep -q "target: shown" "$events" || fail "the window underneath did not start"
wait_for 10 pixel_is 250 250 255,255,255 || fail "the window underneath did not show"

(cd "$work" && exec wine "$bundle/pimlet.exe") >"$log" 2>&1 &
companion=$!
wait_for 90 grep -q "probe: presented 300x300" "$log" || fail "no frame was presented"
# Window (100, 100); the character's green inside the rectangle, the bubble's magenta outside it.
wait_for 10 pixel_is 250 360 0,255,0 || fail "the character is not drawn: $(pixel 250 360)"
pixel_is 150 150 255,0,255 || fail "the bubble is not drawn: $(pixel 150 150)"
pixel_is 350 150 255,255,255 || fail "the background is not transparent: $(pixel 350 150)"
# The rectangle's empty pixels carry alpha 1 so that they take the mouse. Without a compositing
# manager Wine draws every pixel that is not fully transparent as opaque, so they show dark here;
# on Windows they are invisible. Only the presses below are checked for them.

window=$(xdotool search --name '^Pimlet$' | head -n 1)
[ -n "$window" ] || fail "no window named Pimlet"
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the window has a taskbar button: $(xprop -id "$window" _NET_WM_STATE)"
# Without a window manager X does not learn of later state changes, so Win32 tells the rest.
facts=$(wine "$desktop_probe" facts | tr -d '\r')
case "$facts" in
  *"found=1 visible=1 topmost=1 layered=1"*) ;;
  *) fail "the window is not shown top-most and layered: $facts" ;;
esac

press_reaches_app() {  # a press at window point (x, y) reaches the app
  press_at $((100 + $1)) $((100 + $2))
  wait_for 5 grep -q "probe: press at $1 $2" "$log" || fail "$3: the press at ($1, $2) did not reach the app"
}
press_reaches_underneath() {  # a press at window point (x, y) reaches the window underneath
  press_at $((100 + $1)) $((100 + $2))
  wait_for 5 grep -q "target: press at $1 $2" "$events" ||
    fail "$3: the press at ($1, $2) did not reach the window underneath: $(tail -n 3 "$events")"
  if grep -q "probe: press at $1 $2" "$log"; then fail "$3: the app got the press as well"; fi
}

press_reaches_app 150 260 "on the character"
press_reaches_app 110 160 "on an empty pixel inside the rectangle"
press_reaches_underneath 250 50 "on an empty pixel outside the rectangle"
press_reaches_underneath 50 50 "on the bubble"
press_reaches_app 190 290 "on the rectangle's far corner, again inside"

# The tray: a press on the icon in Wine's tray window pops the menu up, a click on an item reaches
# the app, and the last item ends the program with exit code 0.
menu="isiiisi"
open_tray_menu pimlet.exe || fail "no menu after a press on the tray icon"
grep -q "probe: tray icon pressed" "$log" || fail "the tray icon's press did not reach the app"
click_menu_entry pimlet.exe 5 "$menu"
wait_for 5 grep -q "probe: menu item 5" "$log" || fail "the click on the menu's fifth entry did not reach the app"
wait_for 5 menu_is_gone pimlet.exe ||
  fail "the menu stayed up after its item was clicked"
open_tray_menu pimlet.exe || fail "no menu after a second press on the tray icon"
click_menu_entry pimlet.exe 7 "$menu"
status=0
wait "$companion" || status=$?
companion=
[ "$status" -eq 0 ] || fail "the menu's last item ended the program with exit code $status, not 0"
echo "probe bundle: every check passed"
