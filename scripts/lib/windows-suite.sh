#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Tombwright and its tests for Windows with MinGW-w64 and runs them under Wine, in
# the build tree's Wine prefix (and those that tests make for themselves), on a display of its
# own (Xvfb) unless one is given in DISPLAY. Run as root, it runs the tests labelled
# unprivileged (the engine's and the file listings' tests and the read-only window tests) once
# more as an unprivileged user. Stops the Wine servers and the display it started on every way
# out.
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
rm -rf "$build/tests/ui/win32/pictures/wine-prefix"*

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
# set attributes too, so that none passes only for root: the tests labelled unprivileged. That
# user has a prefix of its own, in a folder it can reach.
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

# The tests labelled unprivileged, as ctest lists them: each runs the program that its command
# runs under wine-run, selected by its filter, with the files it requires beside that program and
# the desktop holder its environment names.
labelled=$(ctest --preset windows -L '^unprivileged$' --show-only=json-v1)
tests='[.tests[] | select((.properties // []) | any(.name == "DISABLED" and .value) | not)]'
programOf='(.command | map(select(endswith(".exe"))) | first)'
ofProgram() { # PROGRAM JQ-FILTER: the filter over that program's labelled tests
    jq -r --arg program "$1" "$tests | map(select($programOf == \$program)) | $2" <<<"$labelled"
}
propertyValues() { # PROPERTY: the values that the tests' PROPERTY holds, each once
    echo "[.[] | (.properties // [])[] | select(.name == \"$1\") | .value[]] | unique[]"
}
mapfile -t programs < <(jq -r "$tests | map($programOf) | unique[]" <<<"$labelled")
if [[ ${#programs[@]} -eq 0 ]]; then
    echo "windows-suite: ctest lists no test labelled unprivileged" >&2
    exit 1
fi

runAsNobody() { # PROGRAM: copied, since that user may not be able to reach the work tree
    local program=$1 name folder count holder status=0 output required=() environment=()
    name=$(basename "$program")
    folder=$unprivileged/${name%.exe}
    mkdir -p "$folder"
    mapfile -t required < <(ofProgram "$program" "$(propertyValues REQUIRED_FILES)")
    cp "$program" "${required[@]}" "$folder/"
    holder=$(ofProgram "$program" "$(propertyValues ENVIRONMENT)" |
        sed -n 's/^WINE_RUN_DESKTOP_HOLDER=//p')
    if [[ -n $holder ]]; then
        cp "$holder" "$folder/"
        environment=(WINE_RUN_DESKTOP_HOLDER="$folder/$(basename "$holder")")
    fi
    # The filter in a file of flags: a program's filters together outgrow a command line.
    count=$(ofProgram "$program" 'length')
    ofProgram "$program" \
        '"--gtest_filter=" + (map(.command[] | select(startswith("--gtest_filter=")) |
            ltrimstr("--gtest_filter=")) | join(":"))' >"$folder/flags"
    chown -R 65534:65534 "$folder"
    output=$(asNobody env "${environment[@]}" bash "$unprivileged/wine-run" \
        "$unprivileged/wine-prefix" "$folder/$name" "--gtest_flagfile=Z:${folder//\//\\}\\flags" \
        2>&1) || status=$?
    if [[ $status -ne 0 ]] || ! grep -Eq "^\[  PASSED  \] $count tests?\." <<<"$output" ||
        grep -q '^\[  SKIPPED \]' <<<"$output"; then
        echo "$output"
        echo "windows-suite: $name did not pass all its $count labelled tests as an" \
            "unprivileged user" >&2
        exit 1
    fi
    echo "windows-suite: $name: $(grep -E '^\[  PASSED  \]' <<<"$output")"
}
echo "windows-suite: the tests labelled unprivileged (the engine's, the file listings' and the" \
    "read-only window tests) as an unprivileged user"
for program in "${programs[@]}"; do
    runAsNobody "$program"
done
echo "windows-suite: passed"
