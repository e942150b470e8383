# Shell functions for driving Windows programs under Wine on an X server without a window manager
# (Xvfb), as a hand would: read screen pixels, move the pointer and click, open the tray icon's
# menu in Wine's own tray window and click its items. Sourced by the bundle tests and
# scripts/measure.sh; they set DISPLAY and WINEPREFIX.

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      return 1
    fi
    sleep 0.2
  done
}

# The colour at screen point (x, y) as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n '2s/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

# A press of the left button at screen point (x, y), after the pointer has come to rest there.
press_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.4
  xdotool click 1
}

# With no tray of a desktop, Wine shows the icons in its own "Wine System Tray" window at the
# screen's top left; the first icon's centre lies 10 pixels into it.
tray_icon_point() {
  xwininfo -root -children | sed -n 's/.*"Wine System Tray":.* [0-9]*x[0-9]*+\([0-9-]*\)+\([0-9-]*\) .*/\1 \2/p' |
    head -n 1 | {
    read -r x y || return 1
    echo "$((x + 10)) $((y + 10))"
  }
}

# The geometry "x y width height" of the pop-up menu that program $1 (e.g. pimlet.exe) shows: its
# only unnamed top-level window larger than a few pixels.
menu_geometry() {
  xwininfo -root -children |
    sed -n "s/.*(has no name): (\"$1\" .*  \([0-9]*\)x\([0-9]*\)+\([0-9-]*\)+\([0-9-]*\) .*/\3 \4 \1 \2/p" |
    awk '$3 > 20 && $4 > 20' | head -n 1
}
menu_is_up() { [ -n "$(menu_geometry "$1")" ]; }
menu_is_gone() { [ -z "$(menu_geometry "$1")" ]; }

# Opens program $1's tray menu with a left press on its icon; fails when no menu comes up.
open_tray_menu() {
  local point
  point=$(tray_icon_point) || return 1
  # shellcheck disable=SC2086
  press_at $point
  wait_for 10 menu_is_up "$1"
}

# Clicks entry $2 (from 1 at the top) of program $1's open menu. $3 lists the entries from the
# top as "i" (an item) and "s" (a separator), e.g. "isiiisi". Wine draws an item 17 pixels high
# and a separator 9, inside a border of 3; the item height is taken from the menu's height.
click_menu_entry() {
  local geometry entries=$3 items separators item_height y index
  geometry=$(menu_geometry "$1")
  [ -n "$geometry" ] || return 1
  set -- "$1" "$2" $geometry
  items=$(tr -cd i <<<"$entries" | wc -c)
  separators=$(tr -cd s <<<"$entries" | wc -c)
  item_height=$(((${6} - 6 - 9 * separators) / items))
  y=$((${4} + 3))
  for ((index = 1; index < $2; index++)); do
    if [ "${entries:index-1:1}" = s ]; then
      y=$((y + 9))
    else
      y=$((y + item_height))
    fi
  done
  press_at $((${3} + ${5} / 2)) $((y + item_height / 2))
}

# For the bundle tests: reruns the calling script with its arguments ($3 on) in an X server of its
# own with screen size $2 (e.g. 800x600) and a Wine prefix of its own in folder $1, unless it
# already runs there; the Wine services (the desktop, the tray) then use that X server.
enter_own_desktop() {
  local work=$1 screen=$2
  shift 2
  if [ -n "${PIMLET_OWN_DESKTOP:-}" ]; then
    return 0
  fi
  mkdir -p "$work"
  export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export PIMLET_OWN_DESKTOP=1
  exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
}

# The end of a bundle test, whatever its outcome: the programs it started, whose process ids it
# keeps in $companion and $underneath, and the Wine server. Installed by watch_bundle_test.
end_bundle_test() {
  if [ -n "${companion:-}" ]; then kill "$companion" 2>/dev/null || true; fi
  if [ -n "${underneath:-}" ]; then kill "$underneath" 2>/dev/null || true; fi
  wineserver --kill 2>/dev/null || true
}
watch_bundle_test() {
  companion=
  underneath=
  trap end_bundle_test EXIT
}

# Fails a bundle test with its reason, the program's output (kept in $log) and a screenshot in
# $work.
fail() {
  echo "FAIL: $*" >&2
  echo "--- pimlet's output:" >&2
  cat "$log" >&2 || true
  import -window root "$work/failure.png" 2>/dev/null && echo "screen: $work/failure.png" >&2
  exit 1
}
