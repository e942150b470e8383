#!/usr/bin/env bash
# Sets up, builds every preset and runs every test: natively, under the sanitizers (then the
# companion's soak for about two minutes), the Windows build under Wine, and the fuzz targets for a
# bounded time each. Prints each ctest summary; exits
# non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh || exit 1

presets=(linux linux-asan windows fuzz)
declare -A outcome
status=0

for preset in "${presets[@]}"; do
  echo "==> build: $preset"
  if ! cmake --preset "$preset" >"build-$preset.configure.log" 2>&1; then
    cat "build-$preset.configure.log"
    outcome[$preset]="configure failed"
    status=1
    continue
  fi
  rm -f "build-$preset.configure.log"
  if ! cmake --build --preset "$preset"; then
    outcome[$preset]="build failed"
    status=1
    continue
  fi
  echo "==> test: $preset"
  log=$(mktemp)
  if [ "$preset" = windows ]; then
    # One X server for the whole run; Wine programs need a display even when they show nothing.
    xvfb-run -a ctest --preset "$preset" 2>&1 | tee "$log"
    result=${PIPESTATUS[0]}
    WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null
  else
    ctest --preset "$preset" 2>&1 | tee "$log"
    result=${PIPESTATUS[0]}
  fi
  outcome[$preset]=$(grep -E 'tests passed|tests failed' "$log" | tail -n 1)
  rm -f "$log"
  if [ "$result" -ne 0 ]; then
    status=1
  fi
  if [ "$preset" = linux-asan ]; then
    # The companion under random use for about two minutes, leaks checked at its end.
    echo "==> soak: $preset"
    if PIMLET_SOAK_SECONDS=110 "build/$preset/tests/companion_soak"; then
      outcome[soak]="passed"
    else
      outcome[soak]="failed"
      status=1
    fi
  fi
done

echo
echo "==> summary"
for preset in "${presets[@]}" soak; do
  printf '  %-11s %s\n' "$preset" "${outcome[$preset]:-not run}"
done
exit $status
