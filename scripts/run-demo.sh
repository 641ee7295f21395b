#!/usr/bin/env bash
# Starts the program on the demo data: examples/ is the current directory
# (GRDEX.INI, the sample catalogue and form files), and the demo disk is
# drive A:.
set -euo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/examples"
export GRDEX_DRIVES="${GRDEX_DRIVES:-A=$root/examples/disk;C=/}"
exec "$bin"
