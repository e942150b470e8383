#!/usr/bin/env bash
# Measures the Windows engine under Wine beside a bare Win32 program doing the same work: a
# 300 x 300 layered window whose frame changes three times a second. Both run in one Wine prefix
# and one X server, one after the other, for the same time; for each the script counts the CPU
# time of the program's process and of wineserver. Then it runs the engine at 100 % and 150 %
# scale and reports the time from a frame request to the present (the pixels handed to the
# window system) and to the pixels on screen (read back from the screen, in runs of their own:
# the reading costs CPU). Not a test: the figures depend on the machine and its load.
#
#   scripts/measure_windows_engine.sh [seconds]      (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a "$0" "$@"
fi
seconds=${1:-30}
build=build/windows

scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target bare_presenter engine_presenter >/dev/null
bin=$build/bench/engine/windows

export WINEPREFIX=$PWD/$build/wineprefix-measure
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The processes of this prefix (other Wine prefixes may run beside it) whose command line starts
# with $1.
prefix_processes() {
  for candidate in $(pgrep -f "^$1" || true); do
    if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$candidate"
    fi
  done
}

set_scale() {
  wineserver -k 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
  # One wineserver for the runs that follow, started before them.
  wineserver -p
  wine cmd /c exit >/dev/null 2>&1 || true
}

# Runs the Windows program $1 of $bin for $2 seconds (its argument; further arguments follow it),
# prints "program-cpu-ms wineserver-cpu-ms" over all but its first and last 2 s.
measure() {
  local program=$1 duration=$2
  shift 2
  (cd "$bin" && exec wine "$program" "$duration" "$@") >"$log_dir/$program.out" 2>&1 &
  local launcher=$!
  local pid=""
  for _ in $(seq 600); do
    pid=$(prefix_processes "$program" | head -n 1)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  if [ -z "$pid" ]; then
    echo "measure: $program did not start" >&2
    echo "0 0"
    return
  fi
  # Start-up and shutdown are not part of the figure: the window starts 2 s after the start and
  # ends 2 s before the program does.
  sleep 2
  local server
  server=$(prefix_processes /usr/lib/wine/wineserver | head -n 1)
  local program_start server_start program_end server_end
  program_start=$(cpu_ticks "$pid")
  server_start=$(cpu_ticks "$server")
  sleep $((duration - 4))
  program_end=$(cpu_ticks "$pid")
  server_end=$(cpu_ticks "$server")
  wait "$launcher" || true
  echo "$(((program_end - program_start) * 1000 / ticks)) $(((server_end - server_start) * 1000 / ticks))"
}

run() {
  log_dir=$(mktemp -d)
  set_scale 96
  read -r bare_cpu bare_server < <(measure bare_presenter.exe "$seconds")
  read -r engine_cpu engine_server < <(measure engine_presenter.exe "$seconds")
  measure engine_presenter.exe 10 readback >/dev/null
  local latency100
  latency100=$(grep -h "PresentingApp:" "$log_dir/engine_presenter.exe.out" || echo "no figure")
  set_scale 144
  measure engine_presenter.exe 10 readback >/dev/null
  local latency150
  latency150=$(grep -h "PresentingApp:" "$log_dir/engine_presenter.exe.out" || echo "no figure")
  set_scale 96
  wineserver -k 2>/dev/null || true
  local measured=$((seconds - 4))
  echo "CPU over ${measured} s (program + wineserver, ms of CPU; % of one core):"
  printf '  bare Win32 program  %6d + %6d ms  (%s %% + %s %%)\n' "$bare_cpu" "$bare_server" \
    "$(awk "BEGIN { printf \"%.2f\", $bare_cpu / ($measured * 10) }")" \
    "$(awk "BEGIN { printf \"%.2f\", $bare_server / ($measured * 10) }")"
  printf '  engine and app      %6d + %6d ms  (%s %% + %s %%)\n' "$engine_cpu" "$engine_server" \
    "$(awk "BEGIN { printf \"%.2f\", $engine_cpu / ($measured * 10) }")" \
    "$(awk "BEGIN { printf \"%.2f\", $engine_server / ($measured * 10) }")"
  local total_bare=$((bare_cpu + bare_server)) total_engine=$((engine_cpu + engine_server))
  echo "  engine / bare: $(awk "BEGIN { printf \"%.2f\", $total_engine / ($total_bare > 0 ? $total_bare : 1) }")"
  echo "Frame request to present, and to the pixels on screen:"
  echo "  100 %: ${latency100#*PresentingApp: }"
  echo "  150 %: ${latency150#*PresentingApp: }"
  rm -rf "$log_dir"
}

run
