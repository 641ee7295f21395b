#!/usr/bin/env bash
# Starts the program on a working copy of the demo, so that trying it changes
# no tracked file. The copy (build/demo unless named) is made from examples/
# when it is missing and is the current directory: GRDEX.INI, the catalogue
# BILDER.DBF and the form files LISTE.FRM and KARTE.FRM. Its disk is drive A:,
# the copy itself drive C:, the whole file system drive D:. A scan collects
# every picture type the program knows, the photos of today's cards too
# (GRDEX_TYPES), and new catalogues are extended ones (GRDEX_FIELDS), unless
# the environment says otherwise. The copy's BILDER.DBF is extended when it is
# made by a program (grafidex extend), so the demo shows the extra fields.
# Usage: scripts/run-demo.sh path/to/grafidex [demo directory]
#        scripts/run-demo.sh --reset [demo directory [path/to/grafidex]]
#                                   (make the copy afresh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# A word for the shell: the tool lines of GRDEX.INI are run as written.
quote() { printf "'%s'" "${1//\'/\'\\\'\'}"; }

make_copy() {  # directory [program]
  local demo=$1 bin=${2:-}
  # Only an earlier copy (or an empty directory) is ever removed.
  if [ -n "$(ls -A "$demo" 2>/dev/null)" ] && [ ! -f "$demo/disk/.volume-label" ]; then
    echo "run-demo: $demo is not a demo copy; not touched" >&2
    exit 1
  fi
  rm -rf "$demo"
  mkdir -p "$(dirname "$demo")"
  cp -R "$root/examples" "$demo"
  # The tools by their full path, so they are found after a change of
  # directory too.
  printf '%s\r\n%s\r\n' "$(quote "$demo/tools/show.sh")" "$(quote "$demo/tools/edit.sh")" \
    >"$demo/GRDEX.INI"
  if [ -n "$bin" ]; then
    "$bin" extend "$demo/BILDER.DBF" 2>/dev/null || echo "run-demo: BILDER.DBF stays classic" >&2
  fi
  echo "demo copy made in $demo"
}

absolute() { mkdir -p "$1" && (cd "$1" && pwd); }

if [ "${1:-}" = --reset ]; then
  program=
  [ -x "${3:-}" ] && program=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
  make_copy "$(absolute "${2:-$root/build/demo}")" "$program"
  exit 0
fi
[ -x "${1:-}" ] || { echo "run-demo: no program '${1:-}' to run" >&2; exit 1; }
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
demo=$(absolute "${2:-$root/build/demo}")
[ -f "$demo/GRDEX.INI" ] || make_copy "$demo" "$bin"
cd "$demo"
export GRDEX_DRIVES="${GRDEX_DRIVES:-A=$demo/disk;C=$demo;D=/}"
export GRDEX_TYPES="${GRDEX_TYPES:-GIF PCX BMP TGA JPG PNG TIF WEBP HEIF AVIF}"
export GRDEX_FIELDS="${GRDEX_FIELDS:-extended}"
exec "$bin"
