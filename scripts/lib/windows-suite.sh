#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Tombwright and its tests for Windows with MinGW-w64 and runs them under Wine, in
# Wine prefixes of the build tree's own, on a display of its own (Xvfb) unless one is given in
# DISPLAY. Stops the Wine servers and the display it started on every way out.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/lib/install-packages.sh scripts/lib/packages-windows.txt

build=build/windows
prefixes=("$PWD/$build/wine-prefix" "$PWD/$build/wine-prefix-144dpi")
unprivileged=""
display=""

asNobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$unprivileged" "$@"
}
stopAll() {
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    if [[ -n $unprivileged ]]; then
        asNobody env WINEPREFIX="$unprivileged/wine-prefix" wineserver -k >/dev/null 2>&1 || true
        rm -rf "$unprivileged"
    fi
    if [[ -n $display ]]; then
        kill "$display" 2>/dev/null || true
        wait "$display" 2>/dev/null || true
    fi
}
trap stopAll EXIT
trap 'exit 130' INT TERM
# Servers left from an earlier run would keep that run's display.
stopAll

# The window tests need a display; without one, an Xvfb of our own on the first free number.
if [[ -z ${DISPLAY:-} ]]; then
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    display=$!
    for _ in $(seq 100); do
        [[ -s $numberFile ]] && break
        sleep 0.05
    done
    if [[ ! -s $numberFile ]]; then
        echo "windows-suite: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$numberFile")"
    rm -f "$numberFile"
fi

jobs=$(nproc)
cmake --preset windows
# Setting up the prefix takes a while; the build's test discovery should not wait for it.
cmake/wine-run "${prefixes[0]}" wineboot
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"

# The read-only cases ran as root above, whom Wine lets write to a read-only file as Linux lets
# root write to any; run them once more as an unprivileged user, whom the system refuses too,
# where each must neither fail nor skip.
runAsNobody() { # PROGRAM FILTER: the program and the holder beside it, copied with wine-run
    local program=$1 filter=$2 status=0 output
    local name
    name=$(basename "$program")
    echo "windows-suite: $name $filter as an unprivileged user"
    output=$(asNobody env WINE_RUN_DESKTOP_HOLDER="$unprivileged/tombwright_desktop_holder.exe" \
        bash "$unprivileged/wine-run" "$unprivileged/wine-prefix" "$unprivileged/$name" \
        --gtest_filter="$filter" 2>&1) || status=$?
    if [[ $status -ne 0 ]] || ! grep -q '^\[  PASSED  \] [1-9][0-9]* test' <<<"$output" ||
        grep -q '^\[  SKIPPED \]' <<<"$output"; then
        echo "$output"
        echo "windows-suite: $filter did not pass as an unprivileged user" >&2
        exit 1
    fi
    grep -E '^\[ +(OK|PASSED) +\]' <<<"$output"
}
if [[ $(id -u) -eq 0 ]]; then
    unprivileged=$(mktemp -d "${TMPDIR:-/tmp}/tombwright-windows-XXXXXX")
    # Copied, since that user may not be able to reach the work tree.
    cp cmake/wine-run "$build/tests/engine/tombwright_engine_tests.exe" \
        "$build/tests/engine/tombwright_file_holder.exe" \
        "$build/tests/windows/win32/tombwright_grave_run_tests.exe" \
        "$build/tests/windows/win32/support/tombwright_desktop_holder.exe" "$unprivileged/"
    chown -R 65534:65534 "$unprivileged"
    chmod 755 "$unprivileged"
    runAsNobody "$build/tests/engine/tombwright_engine_tests.exe" 'ReadOnlyTeamFile.*'
    runAsNobody "$build/tests/windows/win32/tombwright_grave_run_tests.exe" '*ReadOnly*'
fi
echo "windows-suite: passed"
