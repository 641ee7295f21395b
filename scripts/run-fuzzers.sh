#!/usr/bin/env bash
# Runs each libFuzzer target of a build directory for a while; seeds come from
# fuzz/corpus/<name> when present. Any finding fails the run.
set -euo pipefail
dir=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
for f in "$dir"/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f"); name=${name#fuzz_}
  work=$(mktemp -d); mkdir "$work/corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "== fuzz $name ($seconds s)"
  (cd "$work" && ASAN_OPTIONS=detect_leaks=1 "$f" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -print_final_stats=0 "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1) || {
    tail -n 40 "$work/log"; echo "fuzz target $name failed"; exit 1; }
  tail -n 1 "$work/log"
  rm -rf "$work"
done
