#!/usr/bin/env bash
# Runs a Windows program under Wine on the current (virtual) display for a number of seconds,
# saves a screenshot of the whole screen and ends the program. scripts/run.sh calls it inside Xvfb.
#   scripts/run_headless.sh PROGRAM SECONDS SCREENSHOT
set -euo pipefail
program=$1
seconds=$2
screenshot=$3

# A fresh prefix takes a while to set up; that must not count against the companion's time.
wineboot --init >/dev/null 2>&1 || true
wineserver --wait

wine "$program" &
companion=$!
for ((elapsed = 0; elapsed < seconds; elapsed++)); do
  sleep 1
  if ! kill -0 "$companion" 2>/dev/null; then
    break
  fi
done
import -window root "$screenshot"

status=0
if kill -0 "$companion" 2>/dev/null; then
  kill "$companion"
  wait "$companion" 2>/dev/null || true
  echo "run: saved a screenshot to $screenshot"
else
  wait "$companion" || status=$?
  echo "run: the companion ended after $elapsed s with exit code $status; screenshot: $screenshot"
fi
# The prefix's Wine server and services go with the companion.
wineserver --kill
exit "$status"
