#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The program ignores SIGIO, by which a lease on the team file is broken, and SIGXFSZ, which a
# write past the file-size limit raises: the default action of either would end it. Started
# with both at their defaults, as a shell starts a program; a plain `sleep` started the same way
# shows that the defaults were in place.
# Usage: ignored_signals.sh PATH_TO_PROGRAM
sigxfsz=25
sigio=29

# Whether the running process ignores the signal: its bit in SigIgn of /proc/PID/status.
ignores() {
    mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
    [ -n "$mask" ] && [ $(((0x$mask >> ($2 - 1)) & 1)) -eq 1 ]
}

start() {
    env --default-signal=XFSZ --default-signal=IO "$@" &
    pid=$!
}

start sleep 30
sleep 0.2
if ignores "$pid" $sigxfsz || ignores "$pid" $sigio; then
    kill "$pid"
    echo "the signals could not be put back to their defaults here" >&2
    exit 1
fi
kill "$pid"

start "$1"
# The program prepares its process first thing; give it a moment to start.
tries=0
until ignores "$pid" $sigxfsz && ignores "$pid" $sigio; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null
        echo "the program does not ignore SIGXFSZ and SIGIO" >&2
        exit 1
    fi
    sleep 0.05
done
kill "$pid"
wait "$pid" 2>/dev/null
echo "the program ignores SIGXFSZ and SIGIO"
