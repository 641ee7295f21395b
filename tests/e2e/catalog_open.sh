# Opening and closing a catalogue in a real terminal: F3, the catalogue's name,
# Enter: the loader's message, then the list and the count; F2 closes it with
# the notice. The catalogue is written by an independent writer (python3-dbf).
source "$2/tests/support/e2e-lib.sh"

disk=$(e2e_temp_dir disk)
e2e_write_catalogue "$disk/katalog.dbf" <<'PY'
for name in ('SONNE.GIF', 'MOND.GIF', 'ALT.PCX', 'STRAND.BMP'):
    table.append((name, '\\BILDER', 'URLAUB92', 'K1', '1234', '320x200', '256', 'GIF', ''))
dbf.delete(table[2])
PY

e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk"

e2e_keys F3
e2e_wait_for "Datei laden"
e2e_expect "KATALOG.DBF"
e2e_keys "KATALOG" Enter
e2e_wait_for "Datensätze."
e2e_expect "Information"
e2e_expect "Die Datei C:\\KATALOG.DBF"
e2e_expect "3 Datensätze."  # the box wraps the text after "enthält"
e2e_keys Enter
e2e_wait_for "3 Dateien in der Datenbank."
for name in MOND.GIF SONNE.GIF STRAND.BMP; do e2e_expect "$name"; done
if e2e_screen | grep -qF "ALT.PCX"; then e2e_fail "the deleted record is listed"; fi

# Sorted by name: MOND above SONNE above STRAND in the first column.
line_of() { e2e_screen | grep -nF "$1" | head -1 | cut -d: -f1; }
[ "$(line_of MOND.GIF)" -lt "$(line_of SONNE.GIF)" ] || e2e_fail "the list is not sorted"
[ "$(line_of SONNE.GIF)" -lt "$(line_of STRAND.BMP)" ] || e2e_fail "the list is not sorted"

e2e_keys F2
e2e_wait_for "geschlossen !"
e2e_expect "Die aktuelle Datenbank wird"
e2e_wait_for "Keine Datenbank geladen."
if e2e_screen | grep -qF "MOND.GIF"; then e2e_fail "the list is still shown after closing"; fi

e2e_quit
echo "ok"
