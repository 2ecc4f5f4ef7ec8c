#!/usr/bin/env bash
# scripts/demo with a build package that is not installed (through a list of its own) and told
# not to install: it names the package, prints the exact command and stops with 2 before it
# configures anything. Then scripts/deps on a list whose packages are all there, and on lists
# and arguments it must refuse.
#   deps_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/tree/scripts"
# A tree with the two scripts only: a demo that went on to configure would leave build/ behind.
cp "$source/scripts/demo" "$source/scripts/deps" "$scratch/tree/scripts/"
failed() {
  echo "FAILED: $*"
  exit 1
}

printf '# a list of its own\n[build]\ncmake\nlx36-no-such-package\n[test]\nlx36-nor-this-one\n' >"$scratch/missing.txt"
set +e
LX36_PACKAGES="$scratch/missing.txt" LX36_DEPS_INSTALL=no "$scratch/tree/scripts/demo" read D100 1 \
  </dev/null >"$scratch/out" 2>"$scratch/err"
rc=$?
set -e
cat "$scratch/err"
[[ $rc -eq 2 ]] || failed "scripts/demo exited $rc, not 2"
sudo=""
[[ "$(id -u)" -eq 0 ]] || sudo="sudo "
expected="  ${sudo}apt-get update && ${sudo}apt-get install -y --no-install-recommends lx36-no-such-package"
grep -qxF -- "$expected" "$scratch/err" || failed "the command printed is not '$expected'"
grep -q "not installed: lx36-no-such-package$" "$scratch/err" || failed "the missing package is not named"
[[ ! -e "$scratch/tree/build" && ! -s "$scratch/out" ]] || failed "scripts/demo went on past the dependency step"

printf '[build]\ncmake\n' >"$scratch/present.txt"
[[ -z "$(LX36_PACKAGES="$scratch/present.txt" "$source/scripts/deps" build 2>&1 </dev/null)" ]] ||
  failed "scripts/deps speaks although every package is there"
[[ "$(LX36_PACKAGES="$scratch/missing.txt" "$source/scripts/deps" --list test build | tr '\n' ' ')" == \
  "cmake lx36-no-such-package lx36-nor-this-one " ]] || failed "--list does not print the groups' packages in order"

# Refusals: each names the input and the rule and exits 2.
printf 'cmake\n' >"$scratch/headless.txt"
printf '[build]\ncmake extra\n' >"$scratch/two-names.txt"
while IFS='|' read -r list args message; do
  set +e
  # shellcheck disable=SC2086 # the arguments are split on purpose
  error="$(LX36_PACKAGES="$scratch/$list" "$source/scripts/deps" $args 2>&1 </dev/null)"
  rc=$?
  set -e
  [[ $rc -eq 2 && "$error" == *"$message"* ]] || failed "deps $args on $list: rc $rc, '$error'"
done <<'CASES'
present.txt|build runtime|unknown group 'runtime' (the list
present.txt|--quick build|unknown option '--quick'
present.txt||name at least one group
headless.txt|build|headless.txt:1: 'cmake' stands before any [group] heading
two-names.txt|build|two-names.txt:2: 'cmake extra' is not a Debian package name (one package a line)
no-such-list.txt|build|cannot read the package list
CASES
echo "== the dependency step stops before configuring and says what to run"
