#!/usr/bin/env bash
# Runs each libFuzzer target of a build directory for a while; seeds come from
# fuzz/corpus/<name> and fuzz/regressions/<name> when present. FUZZ_JOBS targets
# run at once (1 unless set). Any finding fails the run; its reproducer is moved
# to <build>/findings/<name>. Each target works in a scratch directory below the
# build directory (its TMPDIR too), removed afterwards: nothing stays in /tmp.
set -euo pipefail
dir=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-30}
jobs=${FUZZ_JOBS:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
runs=$(mktemp -d "$dir/fuzz-runs.XXXXXX")
trap 'rm -rf "$runs"' EXIT

# Runs one target; its last lines go to $runs/<name>.result, and a finding
# leaves $runs/<name>.failed.
fuzz_one() {
  local f=$1 name work
  name=$(basename "$f"); name=${name#fuzz_}
  work="$runs/$name"; mkdir -p "$work/corpus"
  local seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  # Inputs that once failed are read first, every run.
  [ -d "$root/fuzz/regressions/$name" ] && seeds+=("$root/fuzz/regressions/$name")
  if (cd "$work" && TMPDIR="$work" ASAN_OPTIONS=detect_leaks=1 "$f" -max_total_time="$seconds" \
      -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "${seeds[@]}" \
      >"$work/log" 2>&1); then
    echo "== fuzz $name ($seconds s): $(grep -a 'stat::number_of_executed_units' "$work/log" | awk '{print $2}') runs, no finding" \
      >"$runs/$name.result"
  else
    {
      echo "== fuzz $name ($seconds s): FAILED"
      grep -av '^#' "$work/log" | tail -n 40
    } >"$runs/$name.result"
    mkdir -p "$dir/findings/$name"
    find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' \) -exec mv {} "$dir/findings/$name/" \;
    echo "reproducer in $dir/findings/$name" >>"$runs/$name.result"
    touch "$runs/$name.failed"
  fi
  rm -rf "$work"
}

for f in "$dir"/fuzz_*; do
  [ -x "$f" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$f" &
done
wait
cat "$runs"/*.result
if compgen -G "$runs/*.failed" >/dev/null; then
  echo "fuzzing found faults"
  exit 1
fi
