#!/usr/bin/env bash
# Measures what the running companion costs the machine under Wine in Xvfb, beside a bare Win32
# program that presents as often and two native X11 desktop pets (oneko, xpenguins), all in one
# run and the same way: CPU time and resident memory of each process over a minute, read from
# /proc. Not a test; it prints a table and writes it to build/windows/measure/figures.md.
#
#   scripts/measure.sh [--seconds N]     N seconds per phase (default 60)
#
# Phases: the companion animating; the companion hidden (its tray menu's first item); the bare
# presenter of bench/engine/windows at the companion's measured present rate; oneko; xpenguins.
# In every phase the pointer moves between two points far from the companion every 4 seconds,
# which keeps oneko awake.
# pimlet.exe's own figures are counted apart from wineserver and Wine's own services (explorer,
# services, winedevice, ...), which Windows has of its own; the X server's CPU is given too, as
# drawing costs land there. The present rate comes from a run of its own that counts the calls of
# UpdateLayeredWindow through Wine's relay trace.
set -euo pipefail
cd "$(dirname "$0")/.."
repository=$PWD

seconds=60
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    -h | --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

work=$repository/build/windows/measure
if [ -z "${PIMLET_MEASURE_INSIDE_X:-}" ]; then
  scripts/setup.sh
  if [ ! -f build/windows/CMakeCache.txt ]; then
    cmake --preset windows >/dev/null
  fi
  cmake --build --preset windows --target pimlet_bundle bare_presenter -j3
  if [ ! -f build/windows/bundle/pimlet/data/app.so ]; then
    echo "measure: the bundle has no data/app.so; there is no companion to measure" >&2
    exit 1
  fi
  mkdir -p "$work"
  export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export PIMLET_MEASURE_INSIDE_X=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --seconds "$seconds"
fi

source scripts/wine_desktop.sh
export PATH=$PATH:/usr/games
bundle=$repository/build/windows/bundle/pimlet
presenter=$repository/build/windows/bench/engine/windows/bare_presenter.exe
figures=$work/figures.md
ticks_per_second=$(getconf CLK_TCK)
x_server=$(pgrep -P "$PPID" -x Xvfb | head -n 1 || true)
menu="isiiisi"

started=
finish() {
  if [ -n "$started" ]; then kill "$started" 2>/dev/null || true; fi
  wineserver --kill 2>/dev/null || true
}
trap finish EXIT

# The CPU time of a process so far, in clock ticks (user + system), 0 once it is gone.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo $((${12} + ${13}))
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

# The Wine processes of this run's prefix (this script shares the prefix's environment, but not
# Wine's executables), as "pid name" lines.
wine_processes() {
  local file pid
  for file in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in
      */wine*) echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null)" ;;
    esac
  done
}

# The processes of program $1 (Linux keeps the first 15 characters of a name) that are this run's:
# for a Wine program ($2 "wine") those of this run's prefix, for a native one those this script
# started. Other runs on the machine (a test of the bundle, say) have processes of the same names.
own_processes() {
  if [ "$2" = wine ]; then
    wine_processes | awk -v name="$1" '$2 == name { print $1 }'
  else
    pgrep -x -P $$ "$1" || true
  fi
}

# Moves the pointer back and forth between two points away from the companion until killed.
move_pointer() {
  while true; do
    xdotool mousemove 100 740
    sleep 4
    xdotool mousemove 1180 740
    sleep 4
  done
}

# Measures one phase of $seconds: $1 its label, $2 the program whose processes count as "own"
# (Linux keeps the first 15 characters of a process's name), $3 its present rate or "-". Wine's
# processes other than it and wineserver count as Wine's services.
measure_phase() {
  local label=$1 own=${2:0:15} rate=$3 kind=native
  if [ "$2" = pimlet.exe ] || [ "$2" = bare_presenter.exe ]; then
    kind=wine
  fi
  declare -A start_ticks=()
  local pid name x_start x_end sample own_rss_sum=0 own_rss_max=0 samples=0 services_rss=0
  while read -r pid name; do start_ticks[$pid]=$(cpu_ticks "$pid"); done < <(wine_processes)
  for pid in $(own_processes "$own" "$kind"); do start_ticks[$pid]=$(cpu_ticks "$pid"); done
  x_start=$(cpu_ticks "$x_server")
  move_pointer &
  local mover=$!
  for ((sample = 0; sample < seconds; sample++)); do
    sleep 1
    local rss=0 pid_rss
    for pid in $(own_processes "$own" "$kind"); do
      pid_rss=$(rss_kb "$pid")
      rss=$((rss + ${pid_rss:-0}))
    done
    own_rss_sum=$((own_rss_sum + rss))
    [ "$rss" -gt "$own_rss_max" ] && own_rss_max=$rss
    samples=$((samples + 1))
  done
  kill "$mover"
  wait "$mover" 2>/dev/null || true
  x_end=$(cpu_ticks "$x_server")

  local own_ticks=0 server_ticks=0 services_ticks=0 ticks kb
  declare -A seen=()
  local breakdown=$work/processes-${label//[^A-Za-z0-9]/_}.txt
  : >"$breakdown"
  while read -r pid name; do
    seen[$pid]=1
    ticks=$(($(cpu_ticks "$pid") - ${start_ticks[$pid]:-0}))
    echo "$pid $name $ticks ticks, $(rss_kb "$pid") kB" >>"$breakdown"
    case "$name" in
      "$own") own_ticks=$((own_ticks + ticks)) ;;
      wineserver*) server_ticks=$((server_ticks + ticks)) ;;
      *)
        services_ticks=$((services_ticks + ticks))
        kb=$(rss_kb "$pid")
        services_rss=$((services_rss + ${kb:-0}))
        ;;
    esac
  done < <(wine_processes)
  for pid in $(own_processes "$own" "$kind"); do
    if [ -z "${seen[$pid]:-}" ]; then
      own_ticks=$((own_ticks + $(cpu_ticks "$pid") - ${start_ticks[$pid]:-0}))
    fi
  done
  percent() { awk -v t="$1" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }'; }
  megabytes() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
  local services_cell="-" server_cell="-"
  if [ "$kind" = wine ]; then
    services_cell="$(percent "$services_ticks") % / $(megabytes "$services_rss") MB"
    server_cell="$(percent "$server_ticks") %"
  fi
  printf '| %s | %s | %s %% | %s / %s MB | %s | %s | %s %% |\n' "$label" "$rate" \
    "$(percent "$own_ticks")" "$(megabytes $((own_rss_sum / (samples > 0 ? samples : 1))))" \
    "$(megabytes "$own_rss_max")" "$services_cell" "$server_cell" \
    "$(percent $((x_end - x_start)))" | tee -a "$figures"
}

# Presents a second of program $1 (a path), counted over 20 s after 10 s of settling, through
# Wine's relay trace of UpdateLayeredWindow alone.
present_rate() {
  local trace=$work/relay.log
  WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ \
    /d user32.UpdateLayeredWindow /f >/dev/null 2>&1
  wineserver --wait
  (cd "$(dirname "$1")" && WINEDEBUG=+timestamp,+relay exec wine "$1" "${@:2}") 2>"$trace" &
  started=$!
  sleep 30
  kill "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
  started=
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
  WINEDEBUG=-all wine reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f >/dev/null 2>&1
  wineserver --wait
  # Lines look like "1234.567:0024:Call user32.UpdateLayeredWindow(...)"; the time is seconds.
  awk -F: '/Call user32.UpdateLayeredWindow/ { t = $1 + 0; if (!first) first = t; if (t - first >= 10 && t - first < 30) n++ }
           END { printf "%.1f", n / 20 }' "$trace"
}

forget_companion_state() {
  find "$WINEPREFIX/drive_c/users" -path '*Pimlet Makers/Pimlet/preferences.json' -delete 2>/dev/null || true
}

wineboot --init >/dev/null 2>&1 || true
wineserver --wait
: >"$figures"
{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, $(wine --version 2>/dev/null), Xvfb 1280 x 800, $seconds s a phase."
  echo
  echo "| program | presents / s | own CPU | own resident memory (mean / max) | Wine's services CPU / memory | wineserver CPU | X server CPU |"
  echo "|---|---|---|---|---|---|---|"
} | tee -a "$figures"

echo "measure: counting the companion's presents" >&2
forget_companion_state
rate=$(present_rate "$bundle/pimlet.exe")

echo "measure: the companion, animating and then hidden" >&2
forget_companion_state
(cd "$bundle" && exec wine ./pimlet.exe) >"$work/pimlet.log" 2>&1 &
started=$!
sleep 10
measure_phase "pimlet.exe, animating" pimlet.exe "$rate"
open_tray_menu pimlet.exe && click_menu_entry pimlet.exe 1 "$menu" || echo "measure: could not hide the companion" >&2
sleep 3
measure_phase "pimlet.exe, hidden" pimlet.exe "-"
open_tray_menu pimlet.exe && click_menu_entry pimlet.exe 7 "$menu" || true
wait "$started" 2>/dev/null || true
started=
wineserver --kill 2>/dev/null || true
wineserver --wait 2>/dev/null || true

echo "measure: the bare presenter at $rate presents a second" >&2
presenter_rate=$(awk -v r="$rate" 'BEGIN { r = int(r + 0.5); print (r < 1 ? 1 : r) }')
wine "$presenter" $((seconds + 30)) "$presenter_rate" &
started=$!
sleep 10
measure_phase "bare Win32 presenter" bare_presenter.exe "$presenter_rate"
kill "$started" 2>/dev/null || true
wait "$started" 2>/dev/null || true
started=
wineserver --kill 2>/dev/null || true

for pet in oneko xpenguins; do
  echo "measure: $pet" >&2
  "$pet" >/dev/null 2>&1 &
  started=$!
  sleep 3
  measure_phase "$pet (native X11)" "$pet" "-"
  kill "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
  started=
done
echo
echo "measure: written to $figures"
