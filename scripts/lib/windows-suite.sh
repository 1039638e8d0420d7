#!/usr/bin/env bash
# Cross-builds the engine and its tests for Windows with MinGW-w64 and runs them under Wine, in
# a Wine prefix of the build tree's own. Stops the Wine servers it started on every way out.
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/lib/install-packages.sh scripts/lib/packages-windows.txt

build=build/windows
prefix=$PWD/$build/wine-prefix
unprivileged=""

asNobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$unprivileged" "$@"
}
stopWine() {
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    if [[ -n $unprivileged ]]; then
        asNobody env WINEPREFIX="$unprivileged/wine-prefix" wineserver -k >/dev/null 2>&1 || true
        rm -rf "$unprivileged"
    fi
}
trap stopWine EXIT
trap 'exit 130' INT TERM

jobs=$(nproc)
cmake --preset windows
# Setting up the prefix takes a while; the build's test discovery should not wait for it.
cmake/wine-run "$prefix" wineboot
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"

# Root writes to read-only files under Wine just as under Linux, so the read-only case skips
# itself above; run it once more as an unprivileged user, where it must neither fail nor skip.
if [[ $(id -u) -eq 0 ]]; then
    unprivileged=$(mktemp -d "${TMPDIR:-/tmp}/tombwright-windows-XXXXXX")
    # Copied, since that user may not be able to reach the work tree.
    cp cmake/wine-run "$build/tests/engine/tombwright_engine_tests.exe" \
        "$build/tests/engine/tombwright_file_holder.exe" "$unprivileged/"
    chown -R 65534:65534 "$unprivileged"
    chmod 755 "$unprivileged"
    echo "windows-suite: the read-only case as an unprivileged user"
    status=0
    output=$(asNobody bash "$unprivileged/wine-run" "$unprivileged/wine-prefix" \
        "$unprivileged/tombwright_engine_tests.exe" --gtest_filter='ReadOnlyTeamFile.*' 2>&1) ||
        status=$?
    if [[ $status -ne 0 ]] || ! grep -q '^\[  PASSED  \] 1 test' <<<"$output" ||
        grep -q '^\[  SKIPPED \]' <<<"$output"; then
        echo "$output"
        echo "windows-suite: the read-only case did not pass as an unprivileged user" >&2
        exit 1
    fi
    grep -E '^\[ +(OK|PASSED) +\]' <<<"$output"
fi
echo "windows-suite: passed"
