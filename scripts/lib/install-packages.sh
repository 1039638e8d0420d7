#!/usr/bin/env bash
# Installs those of the named package lists' packages that are missing; nothing when all are
# present. Usage: install-packages.sh LIST...
set -euo pipefail

wanted=()
for list in "$@"; do
    while read -r name _; do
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
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
