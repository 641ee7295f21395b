# Opening and closing a catalogue in a real terminal: F3, the catalogue's name,
# Enter: the loader's message, then the list and the count; F2 closes it with
# the notice. The catalogue is written by an independent writer (python3-dbf).
source "$2/tests/support/e2e-lib.sh"
export LC_ALL=C.UTF-8

disk="$E2E_TMP/disk"
mkdir -p "$disk"
/usr/bin/python3 - "$disk/katalog.dbf" <<'PY'
import sys
import dbf
table = dbf.Table(sys.argv[1], 'NAME C(12); DIR C(65); VOLUME C(11); BOX C(11); SIZE C(8); '
                  'RES C(9); COLORS C(5); TYPE C(10); REMARK C(30)', dbf_type='db3', codepage='cp437')
table.open(dbf.READ_WRITE)
for name in ('SONNE.GIF', 'MOND.GIF', 'ALT.PCX', 'STRAND.BMP'):
    table.append((name, '\\BILDER', 'URLAUB92', 'K1', '1234', '320x200', '256', 'GIF', ''))
dbf.delete(table[2])
table.close()
PY

fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }

e2e_start "$disk" "GRDEX_DRIVES=C=$disk"
e2e_wait_for "Keine Datenbank geladen."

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
if e2e_screen | grep -qF "ALT.PCX"; then fail "the deleted record is listed"; fi

# Sorted by name: MOND above SONNE above STRAND in the first column.
line_of() { e2e_screen | grep -nF "$1" | head -1 | cut -d: -f1; }
[ "$(line_of MOND.GIF)" -lt "$(line_of SONNE.GIF)" ] || fail "the list is not sorted"
[ "$(line_of SONNE.GIF)" -lt "$(line_of STRAND.BMP)" ] || fail "the list is not sorted"

e2e_keys F2
e2e_wait_for "geschlossen !"
e2e_expect "Die aktuelle Datenbank wird"
e2e_wait_for "Keine Datenbank geladen."
if e2e_screen | grep -qF "MOND.GIF"; then fail "the list is still shown after closing"; fi

e2e_keys M-x
code=$(e2e_exit_code)
[ "$code" = "0" ] || fail "exit code $code"
e2e_terminal_restored
echo "ok"
