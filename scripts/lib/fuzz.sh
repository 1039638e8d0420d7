#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the search's fuzz target with clang and runs it over a bounded number of inputs.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found, skipped"
    exit 0
fi
# A fixed number of inputs from a fixed seed, the same work on every machine: 3 to 7 s here.
runs=${TOMBWRIGHT_FUZZ_RUNS:-6000}
echo "fuzz: building the search's fuzz target with clang and running it over $runs inputs"
build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
corpus=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$corpus" "$log"' EXIT
if ! "$build/fuzz/tombwright_fuzz_find_team_record" -runs="$runs" -max_len=600 \
    -seed=1 -detect_leaks=0 -artifact_prefix="$build/" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: the search disagreed with the reference scan or crashed"
    exit 1
fi
grep -E '^Done' "$log" || true
echo "fuzz: search agreed with the reference scan on every input"
