# Data exchange in a real terminal: a scanned catalogue exported as text,
# the text imported into a new catalogue, two entries deleted and the new
# catalogue packed; then both tables as an independent reader (Debian's
# python3-dbfread) sees them, against the exported lines.
source "$2/tests/support/e2e-lib.sh"

work=$(e2e_temp_dir work)
disk="$E2E_TMP/stick"
e2e_make_stick "$disk"

e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$disk'"

# A catalogue of the four pictures on drive A.
e2e_new_catalogue KATALOG
e2e_scan_drive A
e2e_take_all FOTO.GIF HAUS.PCX BLUMEN.BMP MEER.TGA
e2e_wait_for "4 Dateien in der Datenbank."

# Import/Export, ASCII-Export: a name without extension gets ".TXT".
e2e_keys M-p
e2e_wait_for "ASCII-Export"
e2e_keys x
e2e_wait_for "Dateiname"
e2e_keys "ALLE" Enter
e2e_wait_file "$work/ALLE.TXT" || e2e_fail "no ALLE.TXT in $work"
e2e_wait_for "4 Dateien in der Datenbank."
[ "$(grep -c $'\r$' "$work/ALLE.TXT")" = 4 ] || e2e_fail "ALLE.TXT has not four CR LF lines"

# A new catalogue, and the file imported into it.
e2e_new_catalogue NEU
e2e_keys M-p
e2e_wait_for "ASCII-Import"
e2e_keys i
e2e_wait_for "Datei laden"
e2e_keys "ALLE.TXT" Enter
e2e_wait_for "Datensätze."
e2e_expect "Die Datei enthält jetzt    4"  # the box wraps before "Datensätze."
e2e_keys Enter
e2e_wait_for "4 Dateien in der Datenbank."
for name in FOTO.GIF HAUS.PCX BLUMEN.BMP MEER.TGA; do e2e_expect "$name"; done

# Two entries deleted (the first of the sorted list, twice): BLUMEN, FOTO.
for name in BLUMEN.BMP FOTO.GIF; do
  e2e_keys DC
  e2e_wait_for "wirklich"
  e2e_expect "$name"
  e2e_keys y
done
e2e_wait_for "2 Dateien in der Datenbank."

# Datei, Datei packen: the catalogue closed and loaded again.
e2e_keys M-d
e2e_wait_for "packen"
e2e_keys d
e2e_wait_for "Datensätze."
e2e_expect "Die Datei C:\\NEU.DBF enthält     2"
e2e_keys Enter
e2e_wait_for "2 Dateien in der Datenbank."
e2e_expect "HAUS.PCX"
e2e_expect "MEER.TGA"

e2e_quit
[ ! -e "$work/GRDEX\$\$\$.DBF" ] || e2e_fail "the work table is left"

# The exported lines in the table's field order (SIZE moves behind BOX).
as_table_order() { tr -d '\r' | awk -F, -v OFS=, '{ s = $3; $3 = $4; $4 = $5; $5 = s; print "LIVE " $0 }'; }

expected_catalogue=$( (echo "COUNT 4"; as_table_order < "$work/ALLE.TXT") )
actual=$(e2e_dbf_dump "$work/KATALOG.DBF")
e2e_same KATALOG.DBF "$actual" "$expected_catalogue"

expected_new=$( (echo "COUNT 2"; grep -E '^(HAUS|MEER)' "$work/ALLE.TXT" | as_table_order) )
actual=$(e2e_dbf_dump "$work/NEU.DBF")
e2e_same NEU.DBF "$actual" "$expected_new"
echo "ok"
