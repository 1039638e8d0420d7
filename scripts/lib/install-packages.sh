#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs those of the named package lists' packages that are missing, all in one apt-get call,
# with apt's and dpkg's output in build/packages.log; says nothing when all are present.
# Installing needs root or sudo. sudo is asked only when it needs no password, or when there is
# a terminal to type the password on; otherwise, and when sudo refuses, the one line printed
# names the missing packages and the command that installs them as root, and the script fails.
# Usage: install-packages.sh LIST...
set -euo pipefail

wanted=()
for list in "$@"; do
    # The last line counts even without a newline at its end.
    while read -r name _ || [[ -n "${name:-}" ]]; do
        [[ -z "$name" || "$name" == \#* || " ${wanted[*]} " == *" $name "* ]] && continue
        wanted+=("$name")
    done <"$list"
done
[[ ${#wanted[@]} -eq 0 ]] && exit 0

# One question to dpkg for every package; it names only those it knows.
declare -A installed=()
while read -r name status; do
    [[ $status == installed ]] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for name in "${wanted[@]}"; do
    [[ -n ${installed[$name]:-} ]] || missing+=("$name")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
count="${#missing[@]} package"
[[ ${#missing[@]} -eq 1 ]] || count+=s

cannotInstall() {
    echo "Missing packages: ${missing[*]}; as root, run:" \
        "apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
}
hasTerminal() { { : </dev/tty; } 2>/dev/null; }

asRoot=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || cannotInstall
    if ! sudo -n true 2>/dev/null; then
        hasTerminal || cannotInstall
        # sudo asks on the terminal, and says so itself when it refuses.
        echo "Installing $count needs root: asking sudo, which may ask for your password."
        sudo -v || cannotInstall
    fi
    asRoot=(sudo)
fi

cd "$(dirname "$0")/../.."
log=build/packages.log
mkdir -p build
echo "Installing $count with apt-get (its output: $log)"
# One command as root, so that sudo asks at most once.
if ! "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive sh -c \
    'apt-get update -q && apt-get install -y -q --no-install-recommends "$@"' sh \
    "${missing[@]}" >"$log" 2>&1; then
    tail -n 15 "$log" >&2
    echo "install-packages: installing failed; apt-get's whole output is in $log" >&2
    exit 1
fi
