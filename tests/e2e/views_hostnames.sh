# A card scanned into a catalogue with host paths by `grafidex scan`, then
# loaded on the full screen in a real terminal: the database window fills
# it and lists the host names in byte order, one a line, a name too wide for
# the column cut with », at 80 x 25 and again after a resize to 132 x 43.
source "$2/tests/support/e2e-lib.sh"
command -v convert >/dev/null || { echo "skipped: no ImageMagick here"; exit 77; }

work=$(e2e_temp_dir work)
card=$(e2e_temp_dir card)
long="Sehr langer Name eines Bildes aus dem Sommerurlaub am Meer 2026.jpg"
mkdir -p "$card/DCIM/Camera" "$card/WhatsApp/Media" "$card/Pictures/Screenshots"
convert -size 64x48 xc:red "$card/DCIM/Camera/PXL_20260612_183012345.jpg"
convert -size 32x32 xc:blue "$card/WhatsApp/Media/WhatsApp Image 2026-06-12 at 18.30.12.jpeg"
convert -size 20x10 xc:green "$card/Pictures/Screenshots/Bildschirmfoto Größen.png"
convert -size 8x8 xc:white "$card/DCIM/$long"

(cd "$work" && env GRDEX_DRIVES="A=$card" GRDEX_FIELDS=extended GRDEX_TYPES="JPG PNG" \
  "$E2E_BIN" scan A: KARTE.DBF) || e2e_die "scan failed"

e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$card'" GRDEX_FIELDS=extended "GRDEX_TYPES='JPG PNG'"
e2e_open_catalogue KARTE 4

# The list's names from column 6 of line 4 on (window at the desktop's top
# left, the desktop from line 1); at 80 columns 48 cells of them.
expect_list() {
  local width=$1 third=$2 row=4 name
  for name in "Bildschirmfoto Größen.png" "PXL_20260612_183012345.jpg" "$third" \
              "WhatsApp Image 2026-06-12 at 18.30.12.jpeg"; do
    e2e_wait_cells 6 "$row" "$width" "$name"
    row=$((row + 1))
  done
}
expect_list 48 "${long:0:47}»"
e2e_row 4 | grep -q "Anzeigen" || e2e_fail "no button at the right edge"

tmux -L "$E2E_SOCK" resize-window -t "$E2E_SESSION" -x 132 -y 43
expect_list 100 "$long"
e2e_wait_for "4 Dateien in der Datenbank."
[ "$(e2e_screen | wc -l)" -ge 43 ] || e2e_fail "the terminal did not grow"
e2e_row 4 | grep -q "Anzeigen" || e2e_fail "no button at the right edge"

e2e_quit
echo "ok"
