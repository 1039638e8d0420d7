#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs those of the named package lists' packages that are missing; nothing when all are
# present. Installing needs root or sudo; without either it names what is missing and how to
# install it, and fails. Usage: install-packages.sh LIST...
set -euo pipefail

wanted=()
for list in "$@"; do
    # The last line counts even without a newline at its end.
    while read -r name _ || [[ -n "${name:-}" ]]; do
        [[ -z "$name" || "$name" == \#* ]] && continue
        wanted+=("$name")
    done <"$list"
done

missing=()
for name in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
    [[ "$status" == installed ]] || missing+=("$name")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        command="apt-get install --no-install-recommends ${missing[*]}"
        echo "Missing packages: ${missing[*]}; as root, run: $command" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
