# Searching a scanned catalogue in a real terminal: a disk catalogued with F9
# and "Alles übernehmen", then Alt-S with TYPE PCX and Alt-N until the
# message. Each match is read back with F1 ("Informationen" shows the
# focused entry): the matches come in table order (scan order), not in the
# order of the list.
source "$2/tests/support/e2e-lib.sh"
export LC_ALL=C.UTF-8  # bash counts characters, not bytes, in ${var:offset:length}

work="$E2E_TMP/work"
disk="$E2E_TMP/stick"
pictures="$E2E_SRC/tests/fixtures/pictures"
mkdir -p "$work" "$disk/zoo"
cp "$pictures/G89_256.GIF" "$disk/FOTO.GIF"
cp "$pictures/P8X1.PCX" "$disk/HAUS.PCX"
cp "$pictures/P1X4.PCX" "$disk/ZEBRA.PCX"
cp "$pictures/P8X3.PCX" "$disk/zoo/AFFE.PCX"
cp "$pictures/T8.TGA" "$disk/zoo/MEER.TGA"
echo "ZOO1" > "$disk/.volume-label"

fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }
row() { e2e_screen | sed -n "$(($1 + 1))p"; }
# The 14 cells from column 30 of line 6, blanks trimmed: the name line of the
# record dialog and of "Informationen".
name_cells() {
  local cells
  cells=$(row 6)
  cells="${cells:30:14}"
  cells="${cells%"${cells##*[! ]}"}"
  echo "${cells#"${cells%%[! ]*}"}"
}
wait_name() {
  local i
  for i in $(seq 1 100); do
    [ "$(name_cells)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the name line reads '$(name_cells)', not '$1'"
}
# F1 on the focused entry: its name must be $1.
expect_focused() {
  e2e_keys F1
  e2e_wait_for "Informationen"
  wait_name "$1"
  e2e_keys Enter
  for i in $(seq 1 100); do
    e2e_screen | grep -qF "Informationen" || return 0
    sleep 0.1
  done
  fail "Informationen did not close"
}

e2e_start "$work" "GRDEX_DRIVES='C=$work;A=$disk'"
e2e_wait_for "Keine Datenbank geladen."

# A new catalogue, then the disk scanned into it.
e2e_keys M-d
e2e_wait_for "Neue Datenbank"
e2e_keys n
e2e_wait_for "Neue Datei anlegen"
e2e_keys "ZOO" Enter
e2e_wait_for "0 Dateien in der Datenbank."
e2e_keys F9
e2e_wait_for "Dateiliste einlesen"
e2e_keys "A" Enter
e2e_wait_for "Gefundene Dateien"
e2e_keys M-a
for name in FOTO.GIF HAUS.PCX ZEBRA.PCX AFFE.PCX MEER.TGA; do
  wait_name "$name"
  e2e_expect "Neuer Datensatz"
  e2e_keys Enter
done
e2e_wait_for "5 Dateien in der Datenbank."

# Alt-S: the record dialog titled "Datensatz suchen", PCX as Grafiktyp.
e2e_keys M-s
e2e_wait_for "Datensatz suchen"
e2e_keys M-g "PCX" Enter
for i in $(seq 1 100); do
  e2e_screen | grep -qF "Datensatz suchen" || break
  sleep 0.1
done
expect_focused HAUS.PCX
e2e_keys M-n
expect_focused ZEBRA.PCX
e2e_keys M-n
expect_focused AFFE.PCX
for try in 1 2; do
  e2e_keys M-n
  e2e_wait_for "Keine weiteren"
  e2e_expect "gefunden !"
  e2e_keys Enter
  for i in $(seq 1 100); do
    e2e_screen | grep -qF "Keine weiteren" || break
    sleep 0.1
  done
done
expect_focused AFFE.PCX

e2e_keys M-x
code=$(e2e_exit_code)
[ "$code" = "0" ] || fail "exit code $code"
e2e_terminal_restored
echo "ok"
