#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# install-packages.sh run by a user who is neither root nor has sudo: one line that names the
# missing package and the command to install it as root, a failing exit status, and nothing
# else tried. Root is stood in for by nobody. Usage: install_without_root.sh INSTALL_PACKAGES_SH
script=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# The tools the script asks for, and no sudo or apt-get among them.
for tool in dpkg-query id; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
cp "$script" "$scratch/install-packages.sh"
printf 'bash\ntombwright-no-such-package' >"$scratch/packages.txt"
chmod -R a+rX "$scratch"

as_nobody=""
if [ "$(id -u)" -eq 0 ]; then
    as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
out=$($as_nobody env -i PATH="$scratch/bin" /bin/bash "$scratch/install-packages.sh" \
    "$scratch/packages.txt" 2>&1)
status=$?
printf '%s\n' "$out"
fail() {
    echo "$1" >&2
    exit 1
}
[ "$status" -ne 0 ] || fail "expected a failing exit status"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "expected one line"
case "$out" in
*"apt-get install"*tombwright-no-such-package*) ;;
*) fail "the line does not name the package and the command to install it" ;;
esac
case "$out" in
*"bash"*) fail "the line names a package that is installed" ;;
esac
