#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the main window and the team file chooser of the Windows program under Wine and
# captures them from the X screen as PNG files.
#   render_pictures.sh WINE_RUN PREFIX POSER_EXE TOMBWRIGHT_EXE OUTPUT_FOLDER
# Starts an Xvfb of its own when there is no display, and then stops the prefix's server, whose
# desktop was on it, at the end.
set -euo pipefail

wineRun=$1 prefix=$2 poser=$3 tombwright=$4 output=$5
if [[ -z ${DISPLAY:-} ]]; then
    status=0
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@" || status=$?
    "$wineRun" --stop "$prefix"
    exit "$status"
fi

handover=$(mktemp -d "${TMPDIR:-/tmp}/tombwright-pictures-XXXXXX")
poserPid=""
cleanUp() {
    [[ -n $poserPid ]] && kill "$poserPid" 2>/dev/null
    rm -rf "$handover"
}
trap cleanUp EXIT
mkdir -p "$output"

# Wine maps the Linux root to drive Z:.
"$wineRun" "$prefix" "$poser" "Z:$tombwright" "Z:$handover" &
poserPid=$!

for name in main-window-win32 team-file-chooser-win32; do
    for _ in $(seq 600); do
        [[ -f $handover/$name.geometry ]] && break
        kill -0 "$poserPid" 2>/dev/null || { echo "render_pictures: the poser ended early" >&2; exit 1; }
        sleep 0.1
    done
    [[ -f $handover/$name.geometry ]] || { echo "render_pictures: no $name came" >&2; exit 1; }
    import -window root -crop "$(cat "$handover/$name.geometry")" +repage "$output/$name.png"
    echo "$output/$name.png"
    touch "$handover/$name.taken"
done
status=0
wait "$poserPid" || status=$?
poserPid=""
exit "$status"
