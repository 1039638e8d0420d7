#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Tombwright and its tests for Windows with MinGW-w64 and runs them under Wine, in
# the build tree's Wine prefix (and those that tests make for themselves), on a display of its
# own (Xvfb) unless one is given in DISPLAY. Run as root, it runs the engine's and the file
# listings' tests and the read-only window tests once more as an unprivileged user. Stops the
# Wine servers and the display it started on every way out.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/lib/install-packages.sh scripts/lib/packages-windows.txt

build=build/windows
prefix=$PWD/$build/wine-prefix
unprivileged=""
display=""
setups=()

asNobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$unprivileged" "$@"
}
stopAll() {
    if [[ ${#setups[@]} -gt 0 ]]; then
        kill "${setups[@]}" 2>/dev/null || true
        wait "${setups[@]}" 2>/dev/null || true
    fi
    # Every prefix in the build tree, the tests' own too when a run was cut short.
    if [[ -d $build ]]; then
        find "$build" -name .initialised -path '*wine-prefix*' -printf '%h\n' |
            while read -r each; do cmake/wine-run --stop "$each"; done
    fi
    if [[ -n $unprivileged ]]; then
        asNobody bash "$unprivileged/wine-run" --stop "$unprivileged/wine-prefix" || true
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
# Earlier builds gave the pictures a prefix of their own; they share the build tree's now.
rm -rf "$build/tests/windows/win32/pictures/wine-prefix"*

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
        rm -f "$numberFile"
        echo "windows-suite: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n1 "$numberFile")"
    rm -f "$numberFile"
fi

# Wine lets root write to a read-only file as Linux lets root write to any, so the read-only
# cases run once more as an unprivileged user, whom the system refuses too, where each must
# neither fail nor skip; and so do all the tests of the engine and of the file listings, which
# set attributes too, so that none passes only for root. That user has a prefix of its own, in a folder it can
# reach.
if [[ $(id -u) -eq 0 ]]; then
    unprivileged=$(mktemp -d "${TMPDIR:-/tmp}/tombwright-windows-XXXXXX")
    cp cmake/wine-run "$unprivileged/"
    chown -R 65534:65534 "$unprivileged"
    chmod 755 "$unprivileged"
fi

jobs=$(nproc)
cmake --preset windows
# Setting the prefixes up takes a while: beside the build, which needs the build tree's only for
# the test discovery of its last steps (wine-run says when it makes one).
cmake/wine-run "$prefix" wineboot &
setups=($!)
if [[ -n $unprivileged ]]; then
    asNobody bash "$unprivileged/wine-run" "$unprivileged/wine-prefix" wineboot &
    setups+=($!)
fi
cmake --build --preset windows -j "$jobs"
for each in "${setups[@]}"; do
    if ! wait "$each"; then
        setups=()
        echo "windows-suite: a Wine prefix could not be set up" >&2
        exit 1
    fi
done
setups=()
echo "windows-suite: running the Windows tests under Wine (about 2 minutes)"
ctest --preset windows -j "$jobs"

[[ -n $unprivileged ]] || { echo "windows-suite: passed"; exit 0; }

runAsNobody() { # PROGRAM [FILTER]: the program and the holder beside it, copied with wine-run
    local program=$1 status=0 output name
    name=$(basename "$program")
    output=$(asNobody env WINE_RUN_DESKTOP_HOLDER="$unprivileged/tombwright_desktop_holder.exe" \
        bash "$unprivileged/wine-run" "$unprivileged/wine-prefix" "$unprivileged/$name" \
        ${2:+"--gtest_filter=$2"} 2>&1) || status=$?
    if [[ $status -ne 0 ]] || ! grep -q '^\[  PASSED  \] [1-9][0-9]* test' <<<"$output" ||
        grep -q '^\[  SKIPPED \]' <<<"$output"; then
        echo "$output"
        echo "windows-suite: $name ${2:-} did not pass as an unprivileged user" >&2
        exit 1
    fi
    echo "windows-suite: $name ${2:-}: $(grep -E '^\[  PASSED  \]' <<<"$output")"
}
echo "windows-suite: the engine's and the file listings' tests and the read-only window tests" \
    "as an unprivileged user"
# Copied, since that user may not be able to reach the work tree.
cp "$build/tests/engine/tombwright_engine_tests.exe" "$build/tests/engine/tombwright_file_holder.exe" \
    "$build/tests/windows/shared/tombwright_windows_shared_tests.exe" \
    "$build/tests/windows/win32/tombwright_grave_run_tests.exe" \
    "$build/tests/windows/win32/support/tombwright_desktop_holder.exe" "$unprivileged/"
chown -R 65534:65534 "$unprivileged"
runAsNobody "$build/tests/engine/tombwright_engine_tests.exe"
runAsNobody "$build/tests/windows/shared/tombwright_windows_shared_tests.exe"
runAsNobody "$build/tests/windows/win32/tombwright_grave_run_tests.exe" '*ReadOnly*'
echo "windows-suite: passed"
