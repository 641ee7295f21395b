#!/usr/bin/env bash
# Runs every benchmark program of a build directory, one after the other.
set -euo pipefail
dir=${1:-build-bench}
status=0
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
