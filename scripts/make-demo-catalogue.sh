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
export LC_ALL=C.UTF-8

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

fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }
# Waits until the record dialog's name line (screen line 6, columns 30-43)
# reads the name.
wait_name() {
  local cells i
  for i in $(seq 1 100); do
    cells=$(e2e_screen | sed -n 7p)
    cells=${cells:30:14}
    cells=${cells#"${cells%%[! ]*}"}
    [ "${cells%% *}" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the record dialog does not show $1"
}

work="$E2E_TMP/work"
mkdir -p "$work"
e2e_start "$work" "GRDEX_DRIVES='C=$work;A=$root/examples/disk'"
e2e_wait_for "Keine Datenbank geladen."
e2e_keys M-d
e2e_wait_for "Neue Datenbank"
e2e_keys n
e2e_wait_for "Neue Datei anlegen"
e2e_keys BILDER Enter
e2e_wait_for "0 Dateien in der Datenbank."
e2e_keys F9
e2e_wait_for "Dateiliste einlesen"
e2e_keys A Enter
e2e_wait_for "Gefundene Dateien"
e2e_keys M-a
for entry in "${entries[@]}"; do
  wait_name "${entry%%|*}"
  e2e_keys M-b 1 M-m "${entry#*|}" Enter
done
e2e_wait_for "${#entries[@]} Dateien in der Datenbank."
e2e_keys M-x
code=$(e2e_exit_code)
[ "$code" = 0 ] || fail "grafidex ended with $code"
cp "$work/BILDER.DBF" "$root/examples/BILDER.DBF"
/usr/bin/python3 "$root/tests/dbf/dbfread_dump.py" "$root/examples/BILDER.DBF"
