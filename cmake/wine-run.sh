#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: ctest's emulator for the cross build.
# The Wine prefix lives in the build folder, so a fresh clone never touches ~/.wine.
set -euo pipefail
build_dir=${PIMLET_WINE_BUILD_DIR:-$(pwd)}
while [ ! -f "$build_dir/CMakeCache.txt" ] && [ "$build_dir" != / ]; do
  build_dir=$(dirname "$build_dir")
done
export WINEPREFIX=${WINEPREFIX:-$build_dir/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
mkdir -p "$WINEPREFIX"

# Tests start in parallel: the first one creates the prefix while the others wait, and the
# server stays up between programs, so no program connects to a server that is shutting down.
(
  flock 9
  if [ ! -f "$WINEPREFIX/.initialised" ]; then
    wineboot -i >/dev/null 2>&1 9>&- && touch "$WINEPREFIX/.initialised"
  fi
  wineserver -p60 9>&- >/dev/null 2>&1 || true
  # Wine's own services start with the first program and keep its output streams open; started
  # here, they hold none of a test's streams (ctest waits for those to close).
  wine wineboot 9>&- >/dev/null 2>&1 || true
) 9>"$WINEPREFIX.lock"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a wine "$@"
fi
exec wine "$@"
