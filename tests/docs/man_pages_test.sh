#!/usr/bin/env bash
# The manual pages as man shows them: each renders without a warning, carries its name with what it
# is, a synopsis, a description and its neighbours, and lx36ctl's has a section for every subcommand its --help lists.
#   man_pages_test.sh BIN_DIR PAGE...
set -euo pipefail
bin=$1
shift
for page in "$@"; do
  program="$(basename "$page" .1)"
  warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
  [[ -z "$warnings" ]] || {
    echo "$page: groff warns: $warnings"
    exit 1
  }
  text="$(groff -man -Tascii -P-c -P-b -P-u "$page" 2>/dev/null)"
  for heading in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    grep -qF -- "$heading" <<<"$text" || {
      echo "$page lacks '$heading'"
      exit 1
    }
  done
  grep -qE "^ +$program +- +[a-z]" <<<"$text" || {
    echo "$page names no '$program - what it is'"
    exit 1
  }
  echo "== $program.1: $(wc -l <<<"$text") lines"
done
if [[ " $* " == *"/lx36ctl.1 "* ]]; then
  page="$(dirname "$1")/lx36ctl.1"
  listed="$("$bin/lx36ctl" --help | sed -n '/^subcommands/,/^[^ ]/p' | awk '/^  [a-z]/{print $1}')"
  missing=""
  for subcommand in $listed; do
    grep -qx "\.SS $subcommand" "$page" || missing+=" $subcommand"
  done
  [[ -n "$listed" && -z "$missing" ]] || {
    echo "lx36ctl.1 lacks the subcommands:${missing:- (none listed)}"
    exit 1
  }
  echo "== lx36ctl.1: $(wc -w <<<"$listed") subcommands"
fi
