#!/usr/bin/env bash
# Sets up, builds the Windows bundle and starts the companion under Wine.
#
#   scripts/run.sh                 on the current display, until the companion quits
#   scripts/run.sh --headless      (also what happens with no display) in Xvfb for a while, then a
#                                  screenshot is saved and the companion is ended
# Options for the headless run: --seconds N (default 20) and --screenshot FILE (default
# build/windows/run-screenshot.png). The companion runs in a Wine prefix of its own,
# build/windows/run-wineprefix, so its stored state stays apart from the tests'.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
screenshot=build/windows/run-screenshot.png
headless=
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    --screenshot) screenshot=$2; shift 2 ;;
    -h | --help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ]; then
  headless=1
fi

scripts/setup.sh
if [ ! -f build/windows/CMakeCache.txt ]; then
  cmake --preset windows >/dev/null
fi
cmake --build --preset windows --target pimlet_bundle -j3

export WINEPREFIX=${PIMLET_RUN_WINEPREFIX:-$PWD/build/windows/run-wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
mkdir -p "$WINEPREFIX"
program=$PWD/build/windows/bundle/pimlet/pimlet.exe

if [ -z "$headless" ]; then
  echo "run: starting the companion on $DISPLAY (quit it from its tray menu)"
  exec wine "$program"
fi

mkdir -p "$(dirname "$screenshot")"
screenshot=$(cd "$(dirname "$screenshot")" && pwd)/$(basename "$screenshot")
echo "run: no display; running the companion in Xvfb for $seconds s"
exec xvfb-run -a -s "-screen 0 1280x800x24" scripts/run_headless.sh "$program" "$seconds" "$screenshot"
