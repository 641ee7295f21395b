# A stick with long names, as a camera and a desktop leave them, is read into
# a catalogue; then more files arrive on it that sort before the catalogued
# ones. After a restart, Alt-F3 on each entry still shows the entry's own
# picture: the viewer gets the same host path as before the new files came.
# The aliases the scan shows are worked out here from the documented rule
# (python3), apart from the program.
source "$2/tests/support/e2e-lib.sh"

work="$E2E_TMP/work"
slot="$E2E_TMP/media"
stick="$slot/INTENSO"
mkdir -p "$work" "$stick/DCIM"
cp "$E2E_PICTURES/G89_256.GIF" "$stick/DCIM/IMG_20240101_123456.gif"
cp "$E2E_PICTURES/B4.BMP" "$stick/DCIM/IMG_20240101_130102.bmp"
cp "$E2E_PICTURES/P8X1.PCX" "$stick/DCIM/IMG_20240102_090000.pcx"
cp "$E2E_PICTURES/T8.TGA" "$stick/Urlaub am Meer.tga"
cat > "$work/view.sh" <<SH
#!/bin/sh
printf '%s\n' "\$1" >> '$E2E_TMP/viewed'
SH
chmod +x "$work/view.sh"
e2e_write_tools "$work" "$work/view.sh"

# FNV-1a of the host name's bytes, modulo 36^4 in base 36, between the first
# two characters of the base and "~1" and the extension.
alias_of() {
  /usr/bin/python3 -c '
import sys
name = sys.argv[1]
h = 2166136261
for b in name.encode():
    h = ((h ^ b) * 16777619) & 0xFFFFFFFF
v, digits = h % 36**4, ""
for _ in range(4):
    digits, v = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[v % 36] + digits, v // 36
base, _, ext = name.lstrip(".").rpartition(".")
keep = lambda s: "".join(c.upper() for c in s if c not in " .\"*+,/:;<=>?[\\]|")
print(keep(base)[:2] + digits + "~1" + ("." + keep(ext)[:3] if keep(ext) else ""))
' "$1"
}
gif=$(alias_of IMG_20240101_123456.gif)
bmp=$(alias_of IMG_20240101_130102.bmp)
pcx=$(alias_of IMG_20240102_090000.pcx)
tga=$(alias_of "Urlaub am Meer.tga")

e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$slot/*'" "COMSPEC=/bin/sh"
e2e_new_catalogue KATALOG
e2e_scan_drive A
for path in "A:\\DCIM\\$gif" "A:\\DCIM\\$bmp" "A:\\DCIM\\$pcx" "A:\\$tga"; do e2e_expect "$path"; done
# The found files come sorted by path.
mapfile -t proposed < <(printf '%s\n' "A:\\DCIM\\$gif" "A:\\DCIM\\$bmp" "A:\\DCIM\\$pcx" "A:\\$tga" |
                        LC_ALL=C sort | sed 's/.*\\//')
e2e_take_all "${proposed[@]}"
e2e_wait_for "4 Dateien in der Datenbank."

# Alt-F3 on each entry in list order; the viewer notes its argument.
view_all() {
  local i
  for i in 1 2 3 4; do
    e2e_keys M-F3
    e2e_wait_for "Confirm"
    e2e_expect "Bitte Datenträger INTENSO aus Box"
    e2e_keys Enter
    for _ in $(seq 1 50); do [ "$(wc -l 2>/dev/null < "$E2E_TMP/viewed" || echo 0)" -ge "$i" ] && break; sleep 0.1; done
    e2e_wait_for "4 Dateien in der Datenbank."
    e2e_keys Down
  done
  [ "$(wc -l < "$E2E_TMP/viewed")" = 4 ] || e2e_fail "the viewer ran $(wc -l < "$E2E_TMP/viewed") times"
}
view_all
before=$(cat "$E2E_TMP/viewed")
rm "$E2E_TMP/viewed"
# The list is sorted by name: each entry's picture, as the names sort.
expected=$(for pair in "$gif|DCIM/IMG_20240101_123456.gif" "$bmp|DCIM/IMG_20240101_130102.bmp" \
                       "$pcx|DCIM/IMG_20240102_090000.pcx" "$tga|Urlaub am Meer.tga"; do
             echo "$pair"
           done | LC_ALL=C sort | sed "s#^[^|]*|#$stick/#")
e2e_same viewed "$before" "$expected"
e2e_quit "geschlossen !"

# New files on the stick, in the same directories, sorting before the
# catalogued ones; a new directory too.
cp "$E2E_PICTURES/G87_2.GIF" "$stick/DCIM/IMG_20231231_235959.gif"
cp "$E2E_PICTURES/G87_16.GIF" "$stick/DCIM/IMG_20240101_000000.gif"
cp "$E2E_PICTURES/B8.BMP" "$stick/DCIM/IMG_20240101_130101.bmp"
cp "$E2E_PICTURES/T16.TGA" "$stick/Urlaub am Meer 1.tga"
cp "$E2E_PICTURES/T24.TGA" "$stick/Aaa erstes Bild.tga"
mkdir "$stick/Aaa Ordner"

e2e_next_run
e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$slot/*'" "COMSPEC=/bin/sh"
e2e_open_catalogue KATALOG 4
view_all
after=$(cat "$E2E_TMP/viewed")
e2e_same "viewed after the new files" "$after" "$before"
if e2e_screen | grep -qF "existiert nicht"; then e2e_fail "a picture was not found"; fi
e2e_quit "geschlossen !"
echo "ok"
