#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the whole desktop suite again in a locale that writes decimal commas
# (de_DE.UTF-8): the form, the files and the log must still read and write
# "144.25". When the machine lacks the locale it is made with localedef into
# a folder of the build (LOCPATH), leaving the system's locales alone; the
# test is skipped (77) only when it cannot be made at all.
#   run_in_decimal_comma_locale.sh SHELL_TESTS WORK_FOLDER
set -uo pipefail
program=$1 work=$2
locale_name=de_DE.UTF-8

has_decimal_comma() { [ "$(LC_ALL=$locale_name locale decimal_point 2>/dev/null)" = "," ]; }

if ! has_decimal_comma; then
  mkdir -p "$work"
  export LOCPATH=$work
  if ! has_decimal_comma; then
    localedef -c -i de_DE -f UTF-8 "$work/$locale_name" >"$work/localedef.log" 2>&1
  fi
  if ! has_decimal_comma; then
    echo "SKIPPED: the $locale_name locale is not installed and localedef could not make it"
    cat "$work/localedef.log" 2>/dev/null
    exit 77
  fi
fi
echo "running the desktop suite with LC_ALL=$locale_name${LOCPATH:+ (LOCPATH=$LOCPATH)}"
LC_ALL=$locale_name exec "$program"
