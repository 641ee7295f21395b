#!/usr/bin/env bash
# Runs every benchmark program of a build directory, one after the other.
set -euo pipefail
dir=${1:-build-bench}
status=0
out=$(mktemp)
summary=$(mktemp)
trap 'rm -f "$out" "$summary"' EXIT
for b in "$dir"/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" 2>&1 | tee "$out" || status=1
  grep -E '\((goal|limit) ' "$out" | sed -E "s/^ */$name: /" >> "$summary" || true
done
# Every comparison with its goal or limit once more, in one place.
echo "== ratios against their goals (load average $(cut -d' ' -f1-3 /proc/loadavg))"
cat "$summary"
exit $status
