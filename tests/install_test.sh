#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs a short scripted session of each
# installed program from an empty folder holding only the installed sample data.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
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
}

# Rigid: the first aircraft at its standard load, 1200 departures; new pavement, no frost,
# k 200, no bases, 650 psi, no steel; stop at the review menu.
check_session KTZ412M RCRAFT.OKT '\n1\n0\n1200\n0\n1\n2\n200\n0\n0\n650\n0\n22\n'
# Flexible: the dual at its gross load, 1200 departures; no frost, CBR 6, no subbase, P-209;
# stop at the review menu.
check_session KTZ413M FCRAFT.OKT '\n3\n0\n1200\n0\n2\n6\n0\n1\n17\n'
