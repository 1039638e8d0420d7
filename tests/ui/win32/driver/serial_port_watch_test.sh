#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Types a serial port's name as the team file's path into the shipped program, driven from
# outside, and watches what the port stands for: nothing may open it.
#   serial_port_watch_test.sh WORK_DIR WINE_RUN DRIVER_EXE DESKTOP_HOLDER_EXE INOTIFYWAIT
#
# Under Wine, COM1 is the prefix's dosdevices/com1, a symbolic link to a Unix device. In a
# prefix of its own, the link is pointed at a file of this test's, watched with inotify for any
# open, and the driver's row that types "COM1:" runs. A Windows program's own open of COM1:
# afterwards must show in the watch, or the watch could not have seen the run's either.
set -euo pipefail

work=$1 wineRun=$2 driver=$3 holder=$4 inotifywait=$5
prefix=$work/wine-prefix
port=$work/serial-port
opens=$work/opens.log
watchLog=$work/watch.log
watcher=""

fail() {
    echo "serial_port_watch_test: $*" >&2
    exit 1
}
stop() {
    if [[ -n $watcher ]]; then
        kill "$watcher" 2>/dev/null || true
        wait "$watcher" 2>/dev/null || true
    fi
    "$wineRun" --remove "$prefix"
}
trap stop EXIT

inPrefix() { WINE_RUN_DESKTOP_HOLDER=$holder "$wineRun" "$prefix" "$@"; }
opened() { [[ -s $opens ]]; }

# Everything afresh: a prefix left by an earlier run that was killed, too.
"$wineRun" --remove "$prefix"
mkdir -p "$work"
rm -f "$port" "$opens" "$watchLog"
# The server's device manager lays the dosdevices links as it starts (COM1 to the first serial
# port), so the link is pointed here only once the server runs, and stays so while it does.
inPrefix wineboot
printf 'not a team file\n' >"$port"
ln -sfn "$port" "$prefix/dosdevices/com1"

"$inotifywait" -m -e open --format '%e' "$port" >"$opens" 2>"$watchLog" &
watcher=$!
for _ in $(seq 100); do
    grep -q 'Watches established' "$watchLog" && break
    sleep 0.05
done
grep -q 'Watches established' "$watchLog" || fail "inotifywait did not start: $(cat "$watchLog")"

status=0
output=$(inPrefix "$driver" --gtest_filter='*/typedPathNamesASerialPort' 2>&1) || status=$?
echo "$output"
[[ $status -eq 0 ]] && grep -q '^\[  PASSED  \] 1 test' <<<"$output" ||
    fail "the driver's run with COM1: typed did not pass"
[[ $(readlink "$prefix/dosdevices/com1") == "$port" ]] ||
    fail "COM1 no longer stood for the watched file: $(readlink "$prefix/dosdevices/com1")"
! opened || fail "the run opened COM1 ($(tr '\n' ' ' <"$opens"))"

inPrefix cmd /c 'type COM1: >NUL' || fail "cmd could not read COM1 itself"
for _ in $(seq 50); do
    opened && break
    sleep 0.1
done
opened || fail "the watch saw no open of COM1 by cmd either, so it shows nothing"
echo "serial_port_watch_test: the run left COM1 unopened; cmd's open of it showed in the watch"
