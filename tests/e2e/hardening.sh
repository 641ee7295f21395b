# Hostile input in a real terminal. A catalogue whose header claims 32768
# records for the 3 it holds is opened; a disk with a FIFO named A.GIF is
# scanned from the start directory "/" (the FIFO is not found) and every file
# taken over; the picture's entry gets the name "Grüße ☺ ← ½" typed; Alt-X. Then dbfread and the program agree on every
# record, and the typed name is stored as exactly its CP437 bytes. Also: a
# FIFO as GRDEX.INI and as the volume label does not stop the start, a
# locale without UTF-8 shows transliterated German, SIGTERM ends the program,
# TERM=dumb is refused, and stderr never gets a raw control byte.
source "$2/tests/support/e2e-lib.sh"

work=$(e2e_temp_dir work)
disk=$(e2e_temp_dir stick)
mkfifo "$disk/A.GIF"
cp "$E2E_PICTURES/G89_256.GIF" "$disk/B.GIF"
echo "URLAUB92001" > "$disk/.volume-label"

# The lying table: three records, a header count of 32768.
/usr/bin/python3 - "$work/LUEGE.DBF" <<'PY'
import struct, sys
fields = [("NAME", 12), ("DIR", 65), ("VOLUME", 11), ("BOX", 11), ("SIZE", 8),
          ("RES", 9), ("COLORS", 5), ("TYPE", 10), ("REMARK", 30)]
out = bytearray(struct.pack("<BBBBIHH20x", 3, 94, 3, 5, 32768, 321, 162))
for name, length in fields:
    out += struct.pack("<11sc4xBB14x", name.encode(), b"C", length, 0)
out += b"\x0d"
for name in ("ALT1.GIF", "ALT2.PCX", "ALT3.BMP"):
    record = bytearray(b" " * 162)
    record[1:1 + len(name)] = name.encode()
    record[13:16] = b"A:\\"
    out += record
out += b"\x1a"
open(sys.argv[1], "wb").write(out)
PY
size_before=$(stat -c %s "$work/LUEGE.DBF")

e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$disk'"
e2e_open_catalogue LUEGE.DBF 3

# F9 from "/" on drive A: the picture is found, the FIFO is not.
e2e_keys F9
e2e_wait_for "Dateiliste einlesen"
e2e_keys "A" Tab C-y "/" Enter
e2e_wait_for "Gefundene Dateien"
e2e_expect 'A:\B.GIF'
if e2e_screen | grep -qF 'A:\A.GIF'; then e2e_fail "the FIFO was found"; fi

# Alles übernehmen: the picture is proposed; a name is typed for it.
e2e_keys M-a
e2e_wait_for "Neuer Datensatz"
e2e_expect "B.GIF"
e2e_keys C-y
e2e_keys -l "Grüße ☺ ← ½"
e2e_wait_for "Grüße ☺ ← ½"
e2e_keys Enter
e2e_wait_for "4 Dateien in der Datenbank."
e2e_expect "Grüße ☺ ← ½"
e2e_quit

size_after=$(stat -c %s "$work/LUEGE.DBF")
[ "$size_after" = $((size_before + 162)) ] || e2e_fail "the table grew from $size_before to $size_after bytes"

# dbfread: header count 4, the four names; the typed one as its CP437 bytes.
dump=$(/usr/bin/python3 - "$work/LUEGE.DBF" <<'PY'
import sys
from dbfread import DBF
table = DBF(sys.argv[1], encoding='cp437', char_decode_errors='strict', raw=True)
print("COUNT", table.header.numrecords)
for record in table:
    print(record["NAME"].rstrip(b" ").hex(), record["DIR"].rstrip(b" ").decode("cp437"))
PY
)
typed_hex=$(printf 'Gr\x81\xe1e \x01 \x1b \xab' | od -An -tx1 | tr -d ' \n')
expected_dump="COUNT 4
$(printf 'ALT1.GIF' | od -An -tx1 | tr -d ' \n') A:\\
$(printf 'ALT2.PCX' | od -An -tx1 | tr -d ' \n') A:\\
$(printf 'ALT3.BMP' | od -An -tx1 | tr -d ' \n') A:\\
$typed_hex A:\\"
[ "$dump" = "$expected_dump" ] || e2e_fail "dbfread reads:
$dump
expected:
$expected_dump"

# The program reads the same four records again.
e2e_next_run
e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$disk'"
e2e_open_catalogue LUEGE.DBF 4
for name in ALT1.GIF ALT2.PCX ALT3.BMP "Grüße ☺ ← ½"; do e2e_expect "$name"; done
e2e_quit

# FIFOs as GRDEX.INI and as the volume label of C:, no UTF-8 locale: the
# program starts, speaks transliterated German, F9 reads the label without
# waiting, and SIGTERM ends it.
plain=$(e2e_temp_dir plain)
mkfifo "$plain/GRDEX.INI" "$plain/.volume-label"
e2e_next_run
e2e_start_empty "$plain" "GRDEX_DRIVES='C=$plain'" "LANG=C" "LC_ALL=C"
e2e_expect "F2 Schliesen"
if e2e_screen | grep -qF "?"; then e2e_fail "a character shows as ?"; fi
pid=$(e2e_program_pid)
kill -TERM "$pid"
code=$(e2e_exit_code)
[ "$code" = "143" ] || e2e_fail "exit code $code after SIGTERM"
e2e_terminal_restored

# No cursor addressing: refused with exit code 1 and a message. Control
# bytes of an argument or of TERM never reach stderr raw.
out=$(TERM=dumb script -qec "'$E2E_BIN'" /dev/null 2>&1 || true)
case "$out" in
  *'"dumb" cannot place the cursor'*) ;;
  *) e2e_fail "TERM=dumb said: $out" ;;
esac
TERM=dumb script -qec "'$E2E_BIN'" /dev/null >/dev/null 2>&1 && e2e_fail "TERM=dumb was not refused"
TERM=dumb script -qec "'$E2E_BIN'; echo CODE=\$?" /dev/null 2>&1 | grep -q "CODE=1" || e2e_fail "TERM=dumb did not exit 1"
err=$("$E2E_BIN" $'--\e]0;owned\a\x9b31m' 2>&1 >/dev/null || true)
[ "$err" = 'grafidex: unknown argument "--\x1B]0;owned\x07\x9B31m" (try "grafidex --help")' ] ||
  e2e_fail "argument echoed as: $(printf '%q' "$err")"
err=$(TERM=$'evil\e[2J' script -qec "'$E2E_BIN'" /dev/null 2>&1 || true)
case "$err" in
  *$'\e[2J'*) e2e_fail "TERM echoed raw: $(printf '%q' "$err")" ;;
  *'evil\x1B[2J'*) ;;
  *) e2e_fail "TERM refused as: $(printf '%q' "$err")" ;;
esac
echo "ok"
