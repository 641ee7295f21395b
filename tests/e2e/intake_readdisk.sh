# Cataloguing a disk in a real terminal: a new catalogue, F9 on drive A:,
# "Alles übernehmen", every proposal confirmed; then the table file as an
# independent reader (Debian's python3-dbfread) sees it, against the pictures'
# sizes (stat) and resolutions (ImageMagick's identify).
source "$2/tests/support/e2e-lib.sh"
export LC_ALL=C.UTF-8  # bash counts characters, not bytes, in ${var:offset:length}

work="$E2E_TMP/work"
disk="$E2E_TMP/stick"
pictures="$E2E_SRC/tests/fixtures/pictures"
mkdir -p "$work" "$disk/Urlaub 92"
# Host names as a desktop leaves them: lower case, a long directory name.
cp "$pictures/G89_256.GIF" "$disk/foto.gif"
cp "$pictures/P8X1.PCX" "$disk/HAUS.PCX"
cp "$pictures/B4.BMP" "$disk/Urlaub 92/blumen.bmp"
cp "$pictures/T8.TGA" "$disk/Urlaub 92/MEER.TGA"
echo "kein Bild" > "$disk/LIESMICH.TXT"
echo "URLAUB92001" > "$disk/.volume-label"

fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
# Waits until width cells from column x of line y read text (blanks trimmed).
wait_cells() {
  local x=$1 y=$2 width=$3 text=$4 line cells i
  for i in $(seq 1 100); do
    line=$(row "$y")
    cells="${line:$x:$width}"
    cells="${cells%"${cells##*[! ]}"}"
    cells="${cells#"${cells%%[! ]*}"}"
    [ "$cells" = "$text" ] && return 0
    sleep 0.1
  done
  fail "line $y, columns $x-$((x + width - 1)) read '$cells', not '$text'"
}

e2e_start "$work" "GRDEX_DRIVES='C=$work;A=$disk'"
e2e_wait_for "Keine Datenbank geladen."

# Datei, Neue Datenbank: KATALOG in the current directory.
e2e_keys M-d
e2e_wait_for "Neue Datenbank"
e2e_keys n
e2e_wait_for "Neue Datei anlegen"
e2e_keys "KATALOG" Enter
e2e_wait_for "0 Dateien in der Datenbank."
[ -f "$work/KATALOG.DBF" ] || fail "no KATALOG.DBF in $work"

# F9: drive A, the start directory and the sub-directory box as offered.
e2e_keys F9
e2e_wait_for "Dateiliste einlesen"
e2e_keys "A" Enter
e2e_wait_for "Gefundene Dateien"
for path in 'A:\FOTO.GIF' 'A:\HAUS.PCX' 'A:\URLAUB~1\BLUMEN.BMP' 'A:\URLAUB~1\MEER.TGA'; do
  e2e_expect "$path"
done
if e2e_screen | grep -qF "LIESMICH"; then fail "a text file was found"; fi

# Alles übernehmen: the record dialog once per file, in list order. Its name
# line is at screen line 6, columns 30-43.
e2e_keys M-a
for name in FOTO.GIF HAUS.PCX BLUMEN.BMP MEER.TGA; do
  wait_cells 30 6 14 "$name"
  e2e_expect "Neuer Datensatz"
  e2e_expect "URLAUB92001"
  e2e_keys Enter
done
e2e_wait_for "4 Dateien in der Datenbank."
if e2e_screen | grep -qF "Gefundene Dateien"; then fail "the found-files dialog is still open"; fi
for name in FOTO.GIF HAUS.PCX BLUMEN.BMP MEER.TGA; do e2e_expect "$name"; done

e2e_keys M-x
code=$(e2e_exit_code)
[ "$code" = "0" ] || fail "exit code $code"
e2e_terminal_restored

# The table, by dbfread; the expected values from the pictures themselves.
actual=$(/usr/bin/python3 - "$work/KATALOG.DBF" <<'PY'
import sys
from dbfread import DBF
for record in DBF(sys.argv[1], encoding='cp437', char_decode_errors='strict'):
    print('|'.join(str(v) for v in record.values()))
PY
)
expect_record() {  # name dir host-file colours type
  local size res
  size=$(stat -c %s "$3")
  res=$(identify -format '%wx%h' "$3[0]")
  printf '%s|%s|URLAUB92001||%s|%s|%s|%s|\n' "$1" "$2" "$size" "$res" "$4" "$5"
}
expected=$(
  expect_record FOTO.GIF 'A:\' "$disk/foto.gif" 256 GIF89a
  expect_record HAUS.PCX 'A:\' "$disk/HAUS.PCX" 256 "PCX 5"
  expect_record BLUMEN.BMP 'A:\URLAUB~1\' "$disk/Urlaub 92/blumen.bmp" 16 Bitmap
  expect_record MEER.TGA 'A:\URLAUB~1\' "$disk/Urlaub 92/MEER.TGA" 256 TGA
)
if [ "$actual" != "$expected" ]; then
  echo "table records:"; echo "$actual"; echo "expected:"; echo "$expected"; exit 1
fi
echo "ok"
