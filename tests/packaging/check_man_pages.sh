#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Each man page formats with no warning at all from groff (-ww) and from man,
# and has the sections a reader looks for.
#   check_man_pages.sh PAGE...
set -uo pipefail
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for page in "$@"; do
  name=$(basename "$page")
  warnings=$(groff -ww -man -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: groff warns on $name:"; echo "$warnings"; failures=$((failures + 1))
  fi
  if command -v man >/dev/null; then
    rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>"$errors" | sed "s/.\x08//g")
    if [ -s "$errors" ]; then
      echo "FAIL: man warns on $name:"; cat "$errors"; failures=$((failures + 1))
    fi
  else
    rendered=$(groff -man -Tutf8 "$page" 2>/dev/null | sed "s/.\x08//g")
  fi
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^$section\$" <<<"$rendered" || {
      echo "FAIL: $name has no $section section"; failures=$((failures + 1))
    }
  done
done
[ $failures -eq 0 ] && echo "man pages OK: $#"
exit $((failures != 0))
