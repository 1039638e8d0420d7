#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the players' packages with scripts/package-windows and checks what a player gets.
#   packaging_test.sh SOURCE_DIR WORK_DIR package|zip
#   packaging_test.sh SOURCE_DIR WORK_DIR install|start-installed|uninstall WINE_RUN HELPER_EXE
#   packaging_test.sh SOURCE_DIR WORK_DIR fresh-prefix WINE_RUN none PREFIX
#   packaging_test.sh SOURCE_DIR WORK_DIR finish-page WINE_RUN DRIVER_EXE PREFIX run|unticked
#
# package runs scripts/package-windows with its build tree and output folder under WORK_DIR and
# checks that it made a Release program and an installer whose last page offers to start it;
# the other steps check those packages. The installer's three steps are three tests on one
# Wine prefix of their own under WORK_DIR: install installs silently and checks that nothing
# was started (HELPER_EXE counts a prefix's processes by name); start-installed starts the
# installed program until its window shows (HELPER_EXE waits for it); uninstall removes it
# again, and then the prefix. An installer's exit code says nothing under Wine (a
# 32-bit one exits 0 having installed nothing), so only the results are checked.
# finish-page installs through the installer's pages in PREFIX, made afresh by fresh-prefix
# beforehand (DRIVER_EXE presses the buttons, and with run or unticked finds that Finish starts
# the installed program or nothing), then uninstalls silently and removes PREFIX.
set -euo pipefail

source=$1 work=$2 mode=$3
build=$work/build
dist=$work/dist
program=$build/ui/win32/tombwright.exe
fail() {
    echo "packaging_test: $*" >&2
    exit 1
}

# What a player finds beside the program, in the zip and in the installation folder.
shipped=(LICENSE README.txt tombwright.exe)
expectFiles() { # FOLDER NAME...: FOLDER holds exactly the NAMEs
    local folder=$1 listing expected
    shift
    listing=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | sort)
    expected=$(printf '%s\n' "$@" | sort)
    [[ $listing == "$expected" ]] ||
        fail "$folder holds"$'\n'"$listing"$'\n'"instead of"$'\n'"$expected"
}
expectShippedTexts() { # FOLDER
    cmp -s "$1/LICENSE" "$source/LICENSE" || fail "$1/LICENSE is not the project's licence"
    cmp -s "$1/README.txt" "$source/ui/win32/PLAYERS.txt" ||
        fail "$1/README.txt is not the players' text"
}

# Whether FILE is the package build's program as stripped by that build's own strip, as cpack
# does. Strip writes the time into the PE header, and the header's checksum with it; those two
# fields may differ.
isThePackagedProgram() {
    local stripped verdict=0
    # A copy of each caller's own: the steps that ask run side by side.
    stripped=$(mktemp "$work/stripped.XXXXXX")
    strippedMatches "$stripped" "$1" || verdict=1
    rm -f "$stripped"
    return $verdict
}
strippedMatches() { # STRIPPED FILE
    local strip pe offset at
    strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
    "$strip" -o "$1" "$program"
    [[ $(stat -c %s "$1") == $(stat -c %s "$2") ]] || return 1
    pe=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    while read -r offset _; do
        at=$((offset - 1 - pe))
        ((at >= 8 && at < 12)) || ((at >= 88 && at < 92)) || return 1
    done < <(cmp -l "$1" "$2" || true)
}

cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version() { sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake"; }

case $mode in
package)
    rm -rf "$dist"
    "$source/scripts/package-windows" "$dist" "$build" >"$work.log" 2>&1 ||
        { cat "$work.log" >&2; fail "scripts/package-windows failed"; }
    top=tombwright-$(version)-win64
    expectFiles "$dist" "$top.zip" "$top.exe"

    # A player's build: optimised, without assertions, tests or the project's debug
    # information (the unstripped program keeps only the MinGW runtime's, which cpack strips).
    [[ $(cached CMAKE_BUILD_TYPE) == Release ]] ||
        fail "the packages were built as $(cached CMAKE_BUILD_TYPE), not Release"
    [[ " $(cached CMAKE_CXX_FLAGS_RELEASE) " == *" -DNDEBUG "* ]] ||
        fail "the Release flags lack -DNDEBUG: $(cached CMAKE_CXX_FLAGS_RELEASE)"
    [[ $(cached TOMBWRIGHT_BUILD_TESTS) == OFF && ! -e $build/tests ]] ||
        fail "the package build built the tests"
    objdump=$(cached CMAKE_OBJDUMP)
    ownUnits=$("$objdump" --dwarf=info "$program" 2>/dev/null |
        grep -A8 DW_TAG_compile_unit | grep DW_AT_name | grep -E '(engine|graves|windows)/' || true)
    [[ -z $ownUnits ]] || fail "the program carries debug information of its sources:"$'\n'"$ownUnits"

    # The finish page with its "Run Tombwright" box, which starts the installed program.
    script=$build/packages/_CPack_Packages/win64/NSIS/project.nsi
    grep -qxF '!define MUI_FINISHPAGE_RUN "$INSTDIR\.\tombwright.exe"' "$script" ||
        fail "the installer's script offers no run of the installed program: $(grep -n FINISHPAGE "$script")"
    grep -q '^ *!insertmacro MUI_PAGE_FINISH$' "$script" || fail "the installer has no finish page"
    echo "packaging_test: scripts/package-windows made $top.zip and $top.exe from a Release build"
    ;;
zip)
    top=tombwright-$(version)-win64
    unpacked=$work/zip
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    (cd "$unpacked" && cmake -E tar xf "$dist/$top.zip")
    expectFiles "$unpacked" "$top" "${shipped[@]/#/$top/}"
    isThePackagedProgram "$unpacked/$top/tombwright.exe" ||
        fail "the zip's tombwright.exe is not the package build's"
    expectShippedTexts "$unpacked/$top"
    echo "packaging_test: the zip holds the program, the players' README.txt and the licence"
    ;;
install | start-installed | uninstall | fresh-prefix | finish-page)
    wineRun=$4 helper=$5
    prefix=${6:-$work/wine-prefix}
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
    running() { [[ $(inPrefix "$helper" "$1" | tr -d '\r') != 0 ]]; }
    notRunning() { ! running "$1"; }
    stopPrefix() { "$wineRun" --stop "$prefix"; }
    uninstallSilently() {
        inPrefix 'C:\Program Files\Tombwright\uninstall.exe' /S || true
        waitFor "the uninstaller left tombwright.exe behind" notThere "$programs/tombwright.exe"
        waitFor "the uninstaller left the installation folder behind" notThere "$programs"
        waitFor "the uninstaller left the Start menu shortcut behind" notThere "$shortcut"
        waitFor "the uninstaller left the uninstall key behind" keyGone
    }
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac

case $mode in
install)
    installer=$dist/tombwright-$(version)-win64.exe
    [[ -f $installer ]] || fail "no installer $installer"
    # Said plainly here; a 32-bit installer would only show as nothing installed.
    objdump=$(cached CMAKE_OBJDUMP)
    "$objdump" -f "$installer" | grep -q 'file format pei-x86-64' ||
        fail "the installer is not a 64-bit program: $("$objdump" -f "$installer" | grep format)"
    # A prefix set up afresh, without the server of an earlier run that did not uninstall.
    "$wineRun" --remove "$prefix"
    # A program the installer started would hold wine-run's output, and wine-run with it, for
    # as long as it ran; the install goes on in the background, and a failure here ends what
    # it started.
    trap '[[ $? -eq 0 ]] || stopPrefix' EXIT
    inPrefix "$installer" /S >"$work/installer.log" 2>&1 &
    waitFor "the installer put no uninstaller into Program Files" test -f "$programs/uninstall.exe"
    waitFor "the installer did not end" notRunning "$(basename "$installer")"
    ! running tombwright.exe || fail "the silent install started Tombwright"
    expectFiles "$programs" "${shipped[@]}" uninstall.exe
    isThePackagedProgram "$programs/tombwright.exe" ||
        fail "the installed tombwright.exe is not the package build's"
    expectShippedTexts "$programs"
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
    wait
    echo "packaging_test: installed silently, nothing started, with its shortcut and its entry in Apps & features"
    ;;
start-installed)
    inPrefix "$helper" 'C:\Program Files\Tombwright\tombwright.exe' ||
        fail "the installed program did not show its window"
    ;;
uninstall)
    trap '"$wineRun" --remove "$prefix"' EXIT
    # The install step has reported why already.
    if [[ ! -f $programs/uninstall.exe ]]; then
        echo "packaging_test: nothing installed to uninstall"
        exit 77
    fi
    uninstallSilently
    echo "packaging_test: uninstalled"
    ;;
fresh-prefix)
    "$wineRun" --remove "$prefix"
    inPrefix wineboot
    ;;
finish-page)
    choice=$7
    installer=$dist/tombwright-$(version)-win64.exe
    trap '"$wineRun" --remove "$prefix"' EXIT
    # Drive Z: is the Linux root.
    inPrefix "$helper" "Z:${installer//\//\\}" 'C:\Program Files\Tombwright' "$choice" ||
        fail "the walk through the installer's pages failed"
    [[ -f $programs/tombwright.exe && -f $programs/uninstall.exe ]] ||
        fail "the installer's pages installed no tombwright.exe and uninstall.exe"
    isThePackagedProgram "$programs/tombwright.exe" ||
        fail "the installed tombwright.exe is not the package build's"
    uninstallSilently
    [[ $choice == run ]] && box=ticked || box=unticked
    echo "packaging_test: installed through the installer's pages, pressed Finish with its box" \
        "$box, and uninstalled"
    ;;
esac
