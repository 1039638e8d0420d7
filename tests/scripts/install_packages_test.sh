#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One row of install-packages.sh's table: who the user is, what sudo does, and what the script
# must then print and ask apt-get for. sudo, dpkg-query, apt-get and id are stand-ins on PATH
# that write down how they were called, so nothing is ever installed.
#   install_packages_test.sh INSTALL_PACKAGES_SH ROW
set -uo pipefail
script=$1 row=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/scripts/lib"
cp "$script" "$scratch/scripts/lib/install-packages.sh"
for tool in bash cat dirname env mkdir sh tail touch; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
calls=$scratch/calls
touch "$calls"

# Two lists, as scripts/test passes them: comments, a blank line, a package in both lists, a last
# line without its newline, and one package dpkg knows only by its configuration files.
printf '# the first list\nbash\ntombwright-missing-a\n\ncmake\n' >"$scratch/first.txt"
printf 'cmake\ntombwright-missing-a\ntombwright-config-only\ntombwright-missing-b' \
    >"$scratch/second.txt"
missing="tombwright-missing-a tombwright-config-only tombwright-missing-b"
rootCommand="as root, run: apt-get update && apt-get install --no-install-recommends $missing"

standIn() { # NAME BODY
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n%s\n' "$1" "$calls" "$2" >"$scratch/bin/$1"
    chmod +x "$scratch/bin/$1"
}
uid=1000
everythingInstalled=false
aptStatus=0
sudo=none
terminal=false
case $row in
everythingPresent) everythingInstalled=true sudo=withoutPassword ;;
noSudo) ;;
sudoRefuses) sudo=refusing ;;
sudoNeedsAPasswordWithoutATerminal) sudo=withPassword ;;
sudoNeedsAPasswordAtATerminal) sudo=withPassword terminal=true ;;
sudoWithoutAPassword) sudo=withoutPassword ;;
root) uid=0 ;;
aptGetFails) uid=0 aptStatus=100 ;;
*)
    echo "no row $row" >&2
    exit 2
    ;;
esac

standIn id "echo $uid"
if $everythingInstalled; then
    standIn dpkg-query 'for name; do case $name in -*) ;; *) echo "$name installed" ;; esac; done'
else
    standIn dpkg-query 'status=0
for name; do
    case $name in
    -*) ;;
    bash | cmake) echo "$name installed" ;;
    tombwright-config-only) echo "$name config-files" ;;
    *) echo "dpkg-query: no packages found matching $name" >&2; status=1 ;;
    esac
done
exit $status'
fi
standIn apt-get "echo 'Reading package lists...'; echo 'Setting up something (1.0) ...'
[ \"\$1\" = update ] || { echo 'E: Unable to locate package tombwright-missing-a' >&2; exit $aptStatus; }"
# A sudo that, once it lets the user in, runs the command as this stand-in's caller.
letIn='[ "$1" = -n ] && shift
[ "$1" = true ] || [ "$1" = -v ] && exit 0
exec "$@"'
case $sudo in
withoutPassword) standIn sudo "$letIn" ;;
refusing) standIn sudo 'echo "dev is not in the sudoers file." >&2; exit 1' ;;
withPassword)
    # Asks on the terminal, and then lets the user in for a while without asking again.
    standIn sudo 'if [ ! -e '"$scratch/let-in"' ]; then
    if [ "$1" = -n ]; then echo "sudo: a password is required" >&2; exit 1; fi
    if ! { : </dev/tty; } 2>/dev/null; then echo "sudo: a terminal is required" >&2; exit 1; fi
    echo "[sudo] password for dev: (typed)" >/dev/tty
    touch '"$scratch/let-in"'
fi
'"$letIn"
    ;;
esac

command=(env -i PATH="$scratch/bin" bash "$scratch/scripts/lib/install-packages.sh"
         "$scratch/first.txt" "$scratch/second.txt")
if $terminal; then
    # A terminal of its own, as a developer's shell gives it.
    printf -v line '%q ' "${command[@]}"
    out=$(script -qec "$line" /dev/null </dev/null 2>&1 | tr -d '\r')
else
    # Away from any terminal the test itself may have been started from.
    out=$(setsid -w "${command[@]}" </dev/null 2>&1)
fi
status=$?
printf 'output:\n%s\ncalls:\n%s\n' "$out" "$(cat "$calls")"

failures=0
expect() { # WHAT CONDITION...
    local what=$1
    shift
    if ! "$@"; then
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}
has() { grep -qF -- "$1" <<<"$out"; }
lacks() { ! grep -qE -- "$1" <<<"$out"; }
lines() { [[ $(grep -c '' <<<"$out") -eq $1 ]]; }
called() { grep -qxF -- "$1" "$calls"; }
callsOf() { grep -c -- "^$1" "$calls"; }
is() { [[ $1 == "$2" ]]; }

case $row in
everythingPresent)
    expect "success" test "$status" -eq 0
    expect "nothing said" test -z "$out"
    expect "sudo not called" is "$(callsOf sudo)" 0
    expect "apt-get not called" is "$(callsOf apt-get)" 0
    ;;
noSudo | sudoRefuses | sudoNeedsAPasswordWithoutATerminal)
    expect "failure" test "$status" -ne 0
    expect "one line" lines 1
    expect "the line names every missing package and the root command" has "$rootCommand"
    expect "installed packages not named" lacks '\<(bash|cmake)\>'
    expect "apt-get not called" is "$(callsOf apt-get)" 0
    if [[ $row != noSudo ]]; then
        expect "sudo only asked whether it lets the user in" is "$(grep '^sudo' "$calls")" \
            "sudo -n true"
    fi
    ;;
sudoNeedsAPasswordAtATerminal | sudoWithoutAPassword | root)
    expect "success" test "$status" -eq 0
    expect "the install said" has "Installing 3 packages with apt-get (its output: build/packages.log)"
    expect "apt-get's own output kept out" lacks 'Reading package lists|Setting up'
    expect "apt-get's own output in the log" grep -q 'Setting up' "$scratch/build/packages.log"
    expect "the lists updated" called "apt-get update -q"
    expect "every missing package of both lists in one call" \
        called "apt-get install -y -q --no-install-recommends $missing"
    expect "apt-get install called once" is "$(callsOf 'apt-get install')" 1
    case $row in
    root)
        expect "sudo not called" is "$(callsOf sudo)" 0
        expect "one line" lines 1
        ;;
    sudoWithoutAPassword)
        expect "root asked once, for both apt-get calls" is "$(callsOf 'sudo env')" 1
        expect "one line" lines 1
        ;;
    sudoNeedsAPasswordAtATerminal)
        expect "sudo asked for the password" called "sudo -v"
        expect "root asked once, for both apt-get calls" is "$(callsOf 'sudo env')" 1
        expect "the password asked for after saying why" has "Installing 3 packages needs root: asking sudo"
        expect "the password asked for once" is "$(grep -c '(typed)' <<<"$out")" 1
        ;;
    esac
    ;;
aptGetFails)
    expect "failure" test "$status" -ne 0
    expect "apt-get's error shown" has "E: Unable to locate package"
    expect "the log named" has "apt-get's whole output is in build/packages.log"
    ;;
esac
[[ $failures -eq 0 ]]
