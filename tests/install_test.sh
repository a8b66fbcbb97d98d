#!/usr/bin/env bash
# Installs the build into a temporary prefix (not the configured one) and runs a short
# scripted session of each installed program from an empty folder holding only the installed
# sample data; checks the installed --version, that --help and the missing-data-file line
# name the sample folder of that prefix, and that the manual pages render without a warning.
# Without man or groff on the machine the pages are not checked and the test reports itself
# skipped (77).   install_test.sh BUILD_DIR study|no-study
set -euo pipefail
build=$1
with_study=$2
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
# The programs find their folder through the kernel, which names it without symbolic links.
prefix=$(cd "$prefix" && pwd -P)
data="$prefix/share/ktz-pavement"

check_session() {  # program, data file, answers
  local program=$1 file=$2 input=$3
  [ -x "$prefix/bin/$program" ] || { echo "$program not installed"; exit 1; }
  [ -f "$prefix/share/man/man1/$program.1" ] || { echo "$program manual page not installed"; exit 1; }
  rm -rf "$work"/* && cp "$data/$file" "$work/"
  local screen
  screen=$(cd "$work" && printf '%b' "$input" | "$prefix/bin/$program")
  [ "$(printf '%s\n' "$screen" | tail -n 1)" = "Stop - Program terminated." ] ||
    { echo "$program: no normal stop"; printf '%s\n' "$screen" | tail -n 20; exit 1; }
  [ -f "$work/LPT1" ] || { echo "$program: no printer file"; exit 1; }
  echo "$program: installed session ran to its stop"

  local version
  version=$(cd "$work" && "$prefix/bin/$program" --version)
  case "$version" in
    "$program "[0-9]*) echo "$program: $version" ;;
    *) echo "$program --version: unexpected \"$version\""; exit 1 ;;
  esac

  # The help and the line of a start without a data file name this prefix's sample folder,
  # not the configured one, and not scripts/run, which an installed program has no use for.
  local help status=0 line
  help=$("$prefix/bin/$program" --help)
  printf '%s\n' "$help" | grep -Fqx "  $file   aircraft data, read at start; a sample is installed in" &&
    printf '%s\n' "$help" | grep -Fqx "               $data" ||
    { echo "$program --help does not name $data:"; printf '%s\n' "$help"; exit 1; }
  rm -rf "$work"/*
  line=$(cd "$work" && "$prefix/bin/$program" </dev/null 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] &&
    [ "$line" = "$program: $file: cannot open the aircraft data file: No such file or directory (a sample is installed in $data)" ] ||
    { echo "$program without $file: status $status, \"$line\""; exit 1; }
  [ -z "$(ls -A "$work")" ] || { echo "$program: a failed start left files"; exit 1; }
  echo "$program: --help and the missing-data-file line name $data"
}

skipped=0
check_manual_page() {  # program
  local page="$prefix/share/man/man1/$1.1" warnings text
  if ! command -v man >/dev/null || ! command -v groff >/dev/null; then
    echo "$1: manual page not checked (no man or groff)"
    skipped=1
    return
  fi
  warnings=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$1.1: groff: $warnings"; exit 1; }
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$1.1: man: $warnings"; exit 1; }
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  # The stop line exactly as the programs print it, and every section a user looks for.
  printf '%s\n' "$text" | grep -qx ' *Stop - Program terminated\.' ||
    { echo "$1.1: the stop line is not shown as printed"; exit 1; }
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES NOTES "SEE ALSO"; do
    printf '%s\n' "$text" | grep -qx "$section" || { echo "$1.1: no $section section"; exit 1; }
  done
  echo "$1: manual page renders cleanly"
}

# Rigid: the first aircraft at its standard load, 1200 departures; new pavement, no frost,
# k 200, no bases, 650 psi, no steel; stop at the review menu.
check_session KTZ412M RCRAFT.OKT '\n1\n0\n1200\n0\n1\n2\n200\n0\n0\n650\n0\n22\n'
# Flexible: the dual at its gross load, 1200 departures; no frost, CBR 6, no subbase, P-209;
# stop at the review menu.
check_session KTZ413M FCRAFT.OKT '\n3\n0\n1200\n0\n2\n6\n0\n1\n17\n'

# ktz-study: the installed example from an empty folder with the installed sample data, as
# the README runs it; its manual page renders without a warning.
check_study() {
  local program="$prefix/bin/ktz-study" rows page="$prefix/share/man/man1/ktz-study.1"
  [ -x "$program" ] || { echo "ktz-study not installed"; exit 1; }
  [ -f "$page" ] || { echo "ktz-study manual page not installed"; exit 1; }
  rm -rf "$work"/* && cp "$data"/* "$work/"
  rows=$(cd "$work" && "$program" run airport-study.toml | wc -l)
  [ "$rows" -eq 16 ] || { echo "ktz-study: $rows lines from the example, not 16"; exit 1; }
  (cd "$work" && "$program" curves -o charts airport-study.toml >/dev/null)
  # From a folder without the data: the study file's folder holds it.
  rows=$(cd / && "$program" run "$data/airport-study.toml" | wc -l)
  [ "$rows" -eq 16 ] || { echo "ktz-study: $rows lines from the installed example, not 16"; exit 1; }
  [ "$(ls "$work"/charts/*.svg | wc -l)" -eq 3 ] || { echo "ktz-study: not 3 charts"; exit 1; }
  echo "ktz-study: the installed example ran and drew its charts"
  "$program" --help | grep -Fqx "a sample is installed in $data," ||
    { echo "ktz-study --help does not name $data"; "$program" --help; exit 1; }
  echo "ktz-study: --help names $data"
  if command -v man >/dev/null && command -v groff >/dev/null; then
    [ -z "$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)" ] ||
      { echo "ktz-study.1: groff warnings"; exit 1; }
    [ -z "$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)" ] ||
      { echo "ktz-study.1: man warnings"; exit 1; }
    echo "ktz-study: manual page renders cleanly"
  fi
}

check_manual_page KTZ412M
check_manual_page KTZ413M
if [ "$with_study" = study ]; then check_study; fi
[ "$skipped" -eq 0 ] || exit 77
