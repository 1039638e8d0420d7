#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a package of the Windows program from the build tree and checks what a user gets.
#   packaging_test.sh zip BUILD_DIR WORK_DIR PROGRAM
#   packaging_test.sh install|start-installed|uninstall BUILD_DIR WORK_DIR PROGRAM WINE_RUN
#                     [WINDOW_SEEN_EXE]
# PROGRAM is the build's tombwright.exe, which the package must hold as cpack strips it.
#
# The installer's three steps are three tests on one Wine prefix of their own under WORK_DIR:
# install builds the installer, sets the prefix up afresh and installs silently; start-installed
# starts the installed program until its window shows (with WINDOW_SEEN_EXE); uninstall removes
# it again, and then the prefix. An installer's exit code says nothing under Wine (a
# 32-bit one exits 0 having installed nothing), so only the results are checked.
set -euo pipefail

mode=$1 build=$2 work=$3 program=$4
fail() {
    echo "packaging_test: $*" >&2
    exit 1
}

# Whether FILE is PROGRAM as stripped by the build's own strip, as cpack does. Strip writes the
# time into the PE header, and the header's checksum with it; those two fields may differ.
isThisBuildsProgram() {
    local strip stripped=$work/stripped.exe pe offset at
    strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
    "$strip" -o "$stripped" "$program"
    [[ $(stat -c %s "$stripped") == $(stat -c %s "$1") ]] || return 1
    pe=$(od -An -t u4 -j 60 -N 4 "$stripped" | tr -d ' ')
    while read -r offset _; do
        at=$((offset - 1 - pe))
        ((at >= 8 && at < 12)) || ((at >= 88 && at < 92)) || return 1
    done < <(cmp -l "$stripped" "$1" || true)
}

package() {
    [[ -z ${wineRun:-} ]] || "$wineRun" --remove "$prefix"
    rm -rf "$work"
    mkdir -p "$work"
    cpack -G "$1" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
}

if [[ $mode == zip ]]; then
    package ZIP
    package=$work/tombwright-$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
        "$build/CPackConfig.cmake")-win64.zip
    [[ -f $package ]] || fail "no $package; cpack made: $(ls "$work")"
    listing=$(cd "$work" && cmake -E tar tf "$package" | sort)
    top=$(basename "$package" .zip)
    expected=$(printf '%s\n' "$top/LICENSE" "$top/README.md" "$top/tombwright.exe")
    [[ $listing == "$expected" ]] ||
        fail "the zip holds"$'\n'"$listing"$'\n'"instead of"$'\n'"$expected"
    (cd "$work" && cmake -E tar xf "$package")
    isThisBuildsProgram "$work/$top/tombwright.exe" || fail "the zip's tombwright.exe is not this build's"
    cmp -s "$work/$top/LICENSE" "$(dirname "$0")/../../../../LICENSE" ||
        fail "the zip's LICENSE is not the project's"
    echo "packaging_test: the zip holds the program, the README and the licence"
    exit 0
fi

wineRun=$5
prefix=$work/wine-prefix
inPrefix() { "$wineRun" "$prefix" "$@"; }

programs=$prefix/drive_c/Program\ Files/Tombwright
shortcut=$prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Tombwright/Tombwright.lnk
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tombwright'

# Polls for up to 30 s: the uninstaller copies itself away and returns before it is done.
waitFor() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what"
}
notThere() { [[ ! -e $1 ]]; }
keyGone() { ! inPrefix reg query "$key" >/dev/null 2>&1; }

case $mode in
install)
    package NSIS
    installer=$(find "$work" -maxdepth 1 -name 'tombwright-*-win64.exe')
    [[ -f $installer ]] || fail "cpack made no installer: $(ls "$work")"
    # Said plainly here; a 32-bit installer would only show as nothing installed.
    objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
    "$objdump" -f "$installer" | grep -q 'file format pei-x86-64' ||
        fail "the installer is not a 64-bit program: $("$objdump" -f "$installer" | grep format)"
    inPrefix "$installer" /S || true
    waitFor "the installer put no tombwright.exe into Program Files" test -f "$programs/tombwright.exe"
    isThisBuildsProgram "$programs/tombwright.exe" ||
        fail "the installed tombwright.exe is not this build's"
    for file in README.md LICENSE uninstall.exe; do
        [[ -f $programs/$file ]] || fail "the installer did not install $file"
    done
    [[ -f $shortcut ]] || fail "no Start menu shortcut at ${shortcut#"$prefix"/}"
    grep -qa 'Program Files\\Tombwright\\tombwright.exe' "$shortcut" ||
        fail "the Start menu shortcut does not point at the installed program"

    entry=$(inPrefix reg query "$key" 2>&1) || fail "no uninstall key $key: $entry"
    for value in 'DisplayName +REG_SZ +Tombwright' \
        'DisplayVersion +REG_SZ +[0-9]+\.[0-9]+\.[0-9]+' \
        'UninstallString +REG_SZ +"?C:\\Program Files\\Tombwright\\uninstall.exe"?' \
        'DisplayIcon +REG_SZ +C:\\Program Files\\Tombwright\\tombwright.exe'; do
        grep -Eq "$value" <<<"$entry" || fail "the uninstall key lacks $value:"$'\n'"$entry"
    done
    echo "packaging_test: installed, with its shortcut and its entry in Apps & features"
    ;;
start-installed)
    inPrefix "$6" 'C:\Program Files\Tombwright\tombwright.exe' ||
        fail "the installed program did not show its window"
    ;;
uninstall)
    trap '"$wineRun" --remove "$prefix"' EXIT
    # The install step has reported why already.
    if [[ ! -f $programs/uninstall.exe ]]; then
        echo "packaging_test: nothing installed to uninstall"
        exit 77
    fi
    inPrefix 'C:\Program Files\Tombwright\uninstall.exe' /S || true
    waitFor "the uninstaller left tombwright.exe behind" notThere "$programs/tombwright.exe"
    waitFor "the uninstaller left the installation folder behind" notThere "$programs"
    waitFor "the uninstaller left the Start menu shortcut behind" notThere "$shortcut"
    waitFor "the uninstaller left the uninstall key behind" keyGone
    echo "packaging_test: uninstalled"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
