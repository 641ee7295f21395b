# Searching a scanned catalogue in a real terminal: a disk catalogued with F9
# and "Alles übernehmen", then Alt-S with TYPE PCX and Alt-N until the
# message. Each match is read back with F1 ("Informationen" shows the
# focused entry): the matches come in table order (scan order), not in the
# order of the list.
source "$2/tests/support/e2e-lib.sh"

work=$(e2e_temp_dir work)
disk="$E2E_TMP/stick"
mkdir -p "$disk/zoo"
cp "$E2E_PICTURES/G89_256.GIF" "$disk/FOTO.GIF"
cp "$E2E_PICTURES/P8X1.PCX" "$disk/HAUS.PCX"
cp "$E2E_PICTURES/P1X4.PCX" "$disk/ZEBRA.PCX"
cp "$E2E_PICTURES/P8X3.PCX" "$disk/zoo/AFFE.PCX"
cp "$E2E_PICTURES/T8.TGA" "$disk/zoo/MEER.TGA"
echo "ZOO1" > "$disk/.volume-label"

e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$disk'"

# A new catalogue, then the disk scanned into it.
e2e_new_catalogue ZOO
e2e_scan_drive A
e2e_take_all FOTO.GIF HAUS.PCX ZEBRA.PCX AFFE.PCX MEER.TGA
e2e_wait_for "5 Dateien in der Datenbank."

# Alt-S: the record dialog titled "Datensatz suchen", PCX as Grafiktyp.
e2e_keys M-s
e2e_wait_for "Datensatz suchen"
e2e_keys M-g "PCX" Enter
e2e_wait_gone "Datensatz suchen"
e2e_expect_focused HAUS.PCX
e2e_keys M-n
e2e_expect_focused ZEBRA.PCX
e2e_keys M-n
e2e_expect_focused AFFE.PCX
for try in 1 2; do
  e2e_keys M-n
  e2e_wait_for "Keine weiteren"
  e2e_expect "gefunden !"
  e2e_keys Enter
  e2e_wait_gone "Keine weiteren"
done
e2e_expect_focused AFFE.PCX

e2e_quit
echo "ok"
