#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/run with no desktop: one line that says so, and a failing exit status.
# Usage: run_without_display.sh PATH_TO_SCRIPTS_RUN
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -eq 0 ]; then
    echo "expected a failing exit status" >&2
    exit 1
fi
lines=$(printf '%s\n' "$out" | wc -l)
if [ "$lines" -ne 1 ]; then
    echo "expected one line, got $lines" >&2
    exit 1
fi
case "$out" in
*DISPLAY*) ;;
*) echo "the line does not name what is missing" >&2; exit 1 ;;
esac
