#!/usr/bin/env bash
# Runs a copy of .ci/run (given as $1) in a scratch tree whose bootstrap, ctest and
# fuzz stage are stand-ins that fail on demand and note that they ran. With the
# README given as $2, checks instead that .ci/run runs the README's test command,
# with ctest told to fail when it finds no test (--no-tests=error).
set -uo pipefail
script=$1
readme=${2:-}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/.ci" "$tree/scripts" "$tree/bin"
cp "$script" "$tree/.ci/run"
for step in bootstrap fuzz; do
  printf '#!/bin/sh\necho %s >>"$STEPS"\n[ "$FAIL" != %s ]\n' "$step" "$step" >"$tree/scripts/$step.sh"
done
printf '#!/bin/sh\necho ctest >>"$STEPS"\necho "$*" >"$STEPS.ctest"\n[ "$FAIL" != ctest ]\n' >"$tree/bin/ctest"
chmod +x "$tree/scripts/"*.sh "$tree/bin/ctest"

failures=0
# FAIL  expected exit  steps that ran
check() {
  local fail=$1 want=$2 steps=$3
  : >"$tree/steps"
  STEPS=$tree/steps FAIL=$fail PATH="$tree/bin:$PATH" bash "$tree/.ci/run" >/dev/null 2>&1
  local status=$?
  local ran
  ran=$(tr '\n' ' ' <"$tree/steps")
  if { [ "$want" = 0 ] && [ $status -ne 0 ]; } || { [ "$want" = 1 ] && [ $status -eq 0 ]; } || [ "$ran" != "$steps" ]; then
    echo "FAIL=$fail: exit $status, steps '$ran' (want exit $want, steps '$steps')"
    failures=1
  fi
}
if [ -n "$readme" ]; then
  check none 0 "bootstrap ctest fuzz "
  wanted=$(sed -n 's/^.*&& ctest \(.*\)$/\1/p' "$readme" | head -1)
  given=$(cat "$tree/steps.ctest")
  if [ -z "$wanted" ] || [ "$given" != "$wanted" ]; then
    echo ".ci/run runs 'ctest $given', the README 'ctest $wanted'"
    failures=1
  fi
  case " $given " in
    *" --no-tests=error "*) ;;
    *) echo "ctest without --no-tests=error passes a run that finds no test"; failures=1 ;;
  esac
  exit $failures
fi
check none 0 "bootstrap ctest fuzz "
check bootstrap 1 "bootstrap "
check ctest 1 "bootstrap ctest "
check fuzz 1 "bootstrap ctest fuzz "
exit $failures
