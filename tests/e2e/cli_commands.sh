# The command line of the built binary: --help, GRDEX_DRIVES that cannot be
# read or gives a letter twice refused at start (full screen and commands
# alike), two sticks scanned into ~/Kataloge and found across Kataloge/*.DBF
# with a catalogue written by python3-dbf, the CSV read by Python's csv, a
# scan on a real terminal whose progress line is gone when the closing line
# is shown, and a scan refused while the full-screen program holds the
# catalogue.
source "$2/tests/support/e2e-lib.sh"
bin=$E2E_BIN
home="$E2E_TMP/home"
mkdir -p "$home/Kataloge"
stick1="$E2E_TMP/stick1"
e2e_make_stick "$stick1"
stick2="$E2E_TMP/stick2"
mkdir -p "$stick2/DCIM"
cp "$E2E_PICTURES/G87_16.GIF" "$stick2/DCIM/foto2.gif"
echo KARTE2 > "$stick2/.volume-label"

# Runs the binary; "$status" is its exit code, "$output" what it wrote.
run() {
  set +e
  output=$("$@" 2>&1 </dev/null)
  status=$?
  set -e
}

run "$bin" --help
[ "$status" = 0 ] || e2e_die "--help: exit $status"
for usage in "grafidex find [--volume V] [--box B] [--type T] [--taken PREFIX]" \
  "[--camera C] TEXT CATALOGUE..." "grafidex csv CATALOGUE [FILE]" \
  "grafidex stats [--types] CATALOGUE" "DRIVE:[\\DIR] CATALOGUE" "grafidex dups CATALOGUE..."; do
  grep -qF -- "$usage" <<<"$output" || e2e_die "--help lacks: $usage"
done

# The drive setting is checked before anything else, with or without a terminal.
refusal='grafidex: GRDEX_DRIVES: cannot read "A:/media/stick" (L=DIR pairs separated by '"';'"', DIR an absolute directory, e.g. A=/media/anna/*;D=/mnt/cdrom)'
for args in "" "stats $home/Kataloge/X.DBF"; do
  run env GRDEX_DRIVES='C=/;A:/media/stick' "$bin" $args
  [ "$status" = 2 ] || e2e_die "GRDEX_DRIVES with '$args': exit $status"
  [ "$output" = "$refusal" ] || e2e_die "GRDEX_DRIVES with '$args': $output"
done
e2e_start "$home" "GRDEX_DRIVES='A:/media/stick'"
[ "$(e2e_exit_code)" = 2 ] || e2e_die "the full screen started with GRDEX_DRIVES=A:/media/stick"
refusal='grafidex: GRDEX_DRIVES: drive letter A given twice (one L=DIR pair per letter, e.g. A=/media/anna/*;D=/mnt/cdrom)'
for args in "" "stats $home/Kataloge/X.DBF" "scan A: $home/Kataloge/X.DBF"; do
  run env GRDEX_DRIVES='A=/mnt/a;C=/;a=/mnt/b' "$bin" $args
  [ "$status" = 2 ] || e2e_die "a letter given twice with '$args': exit $status"
  [ "$output" = "$refusal" ] || e2e_die "a letter given twice with '$args': $output"
done

# Two sticks into two catalogues, one catalogue from another writer.
cd "$home"
run env GRDEX_DRIVES="A=$stick1" "$bin" scan --box 3 --remark "Sommer 92" A: Kataloge/URLAUB.DBF
[ "$status" = 0 ] && [ "$output" = "4 pictures added, 0 skipped" ] || e2e_die "scan stick 1: $status $output"
run env GRDEX_DRIVES="A=$stick2" "$bin" scan A:\\DCIM Kataloge/KARTEN.DBF
[ "$status" = 0 ] && [ "$output" = "1 picture added, 0 skipped" ] || e2e_die "scan stick 2: $status $output"
e2e_write_catalogue "$home/Kataloge/ALT.DBF" <<'PY'
table.append(("FOTOALT.GIF", "B:\\", "DISK7", "Schuhkarton", "512", "8x8", "2", "GIF87a", "Großvater"))
table.append(("HAUS.PCX", "B:\\", "DISK7", "Schuhkarton", "900", "8x8", "16", "PCX 5", ""))
PY

run "$bin" find foto "$home"/Kataloge/*.DBF
expected=$(printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' \
  DISK7 Schuhkarton 'B:\FOTOALT.GIF' 512 GIF87a Großvater '' "$home/Kataloge/ALT.DBF" \
  KARTE2 '' 'A:\DCIM\FOTO2.GIF' "$(stat -c %s "$stick2/DCIM/foto2.gif")" GIF87a '' '' "$home/Kataloge/KARTEN.DBF" \
  URLAUB92001 3 'A:\FOTO.GIF' "$(stat -c %s "$stick1/foto.gif")" GIF89a 'Sommer 92' '' "$home/Kataloge/URLAUB.DBF")
[ "$status" = 0 ] || e2e_die "find foto: exit $status"
e2e_same "find foto" "$output" "$expected"
run "$bin" find --box schuhKARTON haus Kataloge/*.DBF
[ "$status" = 0 ] && [ "$(cut -f3 <<<"$output")" = 'B:\HAUS.PCX' ] || e2e_die "find --box: $status $output"
run "$bin" find zebra Kataloge/*.DBF
[ "$status" = 1 ] && [ -z "$output" ] || e2e_die "find zebra: $status $output"
run "$bin" find foto Kataloge/FEHLT.DBF Kataloge/KARTEN.DBF
[ "$status" = 2 ] || e2e_die "find with a missing catalogue: exit $status"
grep -qF "grafidex find: cannot open Kataloge/FEHLT.DBF: no such file" <<<"$output" || e2e_die "$output"

# The CSV through a pipe, as Python's csv module reads it.
rows=$("$bin" csv Kataloge/URLAUB.DBF | /usr/bin/python3 -c '
import csv, io, sys
rows = list(csv.reader(io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", newline="")))
alias = rows[3][1].startswith("A:\\") and rows[3][1].endswith("~1\\")  # of "Urlaub 92"
print(len(rows), rows[0][0], rows[0][-1], rows[3][0], alias, rows[3][-1])')
[ "$rows" = '5 NAME REMARK BLUMEN.BMP True Sommer 92' ] || e2e_die "csv: $rows"

# On a terminal: --new-only after a new picture; the closing line stays, the
# progress line is gone.
cp "$E2E_PICTURES/T24.TGA" "$stick1/Urlaub 92/neu.tga"
e2e_next_run
e2e_run_in_terminal "$home" \
  "env LC_ALL=C.UTF-8 GRDEX_DRIVES='A=$stick1' '$bin' scan --new-only A: Kataloge/URLAUB.DBF"
e2e_wait_for "1 picture added, 4 skipped"
[ "$(e2e_exit_code)" = 0 ] || e2e_die "scan --new-only on a terminal: exit $(e2e_exit_code)"
if e2e_screen | grep -qE "Searching| of "; then e2e_fail "the progress line was left on the screen"; fi

# The catalogue open in the full-screen program: a scan leaves it alone, a
# reader still answers.
e2e_next_run
e2e_start_empty "$home" "GRDEX_DRIVES='A=$stick1'"
e2e_open_catalogue 'KATALOGE\URLAUB' 5
cp Kataloge/URLAUB.DBF "$E2E_TMP/before.dbf"
run env GRDEX_DRIVES="A=$stick1" "$bin" scan A: Kataloge/URLAUB.DBF
[ "$status" = 2 ] || e2e_die "scan of the open catalogue: exit $status"
[ "$output" = "grafidex scan: cannot write Kataloge/URLAUB.DBF: in use by another program" ] ||
  e2e_die "scan of the open catalogue: $output"
cmp -s Kataloge/URLAUB.DBF "$E2E_TMP/before.dbf" || e2e_die "the open catalogue was changed"
run "$bin" find blumen Kataloge/URLAUB.DBF
[ "$status" = 0 ] || e2e_die "find in the open catalogue: exit $status $output"
e2e_quit
echo "ok"
