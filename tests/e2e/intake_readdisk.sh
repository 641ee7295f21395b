# Cataloguing a disk in a real terminal: a new catalogue, F9 on drive A:,
# "Alles übernehmen", every proposal confirmed; then the table file as an
# independent reader (Debian's python3-dbfread) sees it, against the pictures'
# sizes (stat) and resolutions (ImageMagick's identify).
source "$2/tests/support/e2e-lib.sh"

work=$(e2e_temp_dir work)
disk="$E2E_TMP/stick"
e2e_make_stick "$disk"
echo "kein Bild" > "$disk/LIESMICH.TXT"

e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$disk'"

# Datei, Neue Datenbank: KATALOG in the current directory.
e2e_new_catalogue KATALOG
[ -f "$work/KATALOG.DBF" ] || e2e_fail "no KATALOG.DBF in $work"

# F9: drive A, the start directory and the sub-directory box as offered.
e2e_scan_drive A
for path in 'A:\FOTO.GIF' 'A:\HAUS.PCX' 'A:\URO2C1~1\BLUMEN.BMP' 'A:\URO2C1~1\MEER.TGA'; do
  e2e_expect "$path"
done
if e2e_screen | grep -qF "LIESMICH"; then e2e_fail "a text file was found"; fi

# Alles übernehmen: the record dialog once per file, in list order.
e2e_keys M-a
for name in FOTO.GIF HAUS.PCX BLUMEN.BMP MEER.TGA; do
  e2e_wait_name "$name"
  e2e_expect "Neuer Datensatz"
  e2e_expect "URLAUB92001"
  e2e_keys Enter
done
e2e_wait_for "4 Dateien in der Datenbank."
if e2e_screen | grep -qF "Gefundene Dateien"; then e2e_fail "the found-files dialog is still open"; fi
for name in FOTO.GIF HAUS.PCX BLUMEN.BMP MEER.TGA; do e2e_expect "$name"; done

e2e_quit

# The table, by dbfread; the expected values from the pictures themselves.
actual=$(e2e_dbf_dump "$work/KATALOG.DBF" "|")
expect_record() {  # name dir host-file colours type
  local size res
  size=$(stat -c %s "$3")
  res=$(identify -format '%wx%h' "$3[0]")
  printf 'LIVE %s|%s|URLAUB92001||%s|%s|%s|%s|\n' "$1" "$2" "$size" "$res" "$4" "$5"
}
expected=$(
  echo "COUNT 4"
  expect_record FOTO.GIF 'A:\' "$disk/foto.gif" 256 GIF89a
  expect_record HAUS.PCX 'A:\' "$disk/HAUS.PCX" 256 "PCX 5"
  expect_record BLUMEN.BMP 'A:\URO2C1~1\' "$disk/Urlaub 92/blumen.bmp" 16 Bitmap
  expect_record MEER.TGA 'A:\URO2C1~1\' "$disk/Urlaub 92/MEER.TGA" 256 TGA
)
e2e_same "table records" "$actual" "$expected"
echo "ok"
