#!/usr/bin/env bash
# Catalogues the demo disk (examples/disk) with the program itself, driven in
# tmux as a user would: a new catalogue BILDER, F9 on drive A:, "Alles
# übernehmen", and for every proposal box 1 and a remark. Writes
# examples/BILDER.DBF; run it after changing the demo pictures.
# Usage: scripts/make-demo-catalogue.sh path/to/grafidex
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
set -- "$bin" "$root"
source "$root/tests/support/e2e-lib.sh"

# The found files in the order the dialog proposes them, with their remarks.
entries=(
  "KATZE.TGA|Unsere Katze Minka"
  "MOND.GIF|Mondsichel am Nachthimmel"
  "SKIZZE.PCX|Skizze: Gartenhaus"
  "SONNE.GIF|Sonnenuntergang am See"
  "STRAND.GIF|Strand mit Palme"
  "BERGE.BMP|Berge im Schnee"
  "HAFEN.PCX|Hafen am Abend mit Segelboot"
  "LE8TE8~1.GIF|Leuchtturm bei Nacht"
)

work=$(e2e_temp_dir work)
e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$root/examples/disk'"
e2e_new_catalogue BILDER
e2e_scan_drive A
e2e_keys M-a
for entry in "${entries[@]}"; do
  e2e_wait_name "${entry%%|*}"
  e2e_keys M-b 1 M-m "${entry#*|}" Enter
done
e2e_wait_for "${#entries[@]} Dateien in der Datenbank."
e2e_keys M-x
code=$(e2e_exit_code)
[ "$code" = 0 ] || e2e_fail "grafidex ended with $code"
cp "$work/BILDER.DBF" "$root/examples/BILDER.DBF"
/usr/bin/python3 "$root/tests/dbf/dbfread_dump.py" "$root/examples/BILDER.DBF"
