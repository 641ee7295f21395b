# A memory card as today's cameras and phones fill it, made here by
# ImageMagick and netpbm: long and deep names, a panorama wider than 9,999
# pixels, a sparse TIFF of 120,000,000 bytes behind a valid header, a PNG of
# 70000 pixels' width, and the hidden folders and files of cameras and
# desktops. The built binary scans it with every picture type into an
# extended and into a classic catalogue; dbfread reads both back against
# stat and identify: the extended one holds every value exactly, the classic
# one no cut value and names the deep file it leaves out, hidden files are in
# neither. Then the full screen shows the deep picture through the viewer of
# GRDEX.INI with its whole host path.
source "$2/tests/support/e2e-lib.sh"

command -v convert >/dev/null && command -v identify >/dev/null && command -v pnmtopng >/dev/null ||
  { echo "ImageMagick or netpbm is not installed"; exit 77; }

work=$(e2e_temp_dir work)
card="$E2E_TMP/card"
deep="Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/WhatsApp/Media/WhatsApp Images/Sent/IMG-20260612-WA0001.jpg"
mkdir -p "$card"
echo "KARTE" > "$card/.volume-label"

# An RGB picture of SIZE at the card's RELATIVE path (a PNG kept at 24 bits:
# ImageMagick would store one colour as a palette).
make() {
  local format=
  case "$1" in *.png) format=PNG24: ;; esac
  mkdir -p "$(dirname "$card/$1")"
  convert -size "$2" xc:'#336699' -type TrueColor "$format$card/$1"
}
make "DCIM/100CANON/IMG_0001.JPG" 64x48
make "DCIM/Camera/PXL_20260612_183012345.jpg" 40x30
make "DCIM/Panorama.jpg" 16000x2000
make "Pictures/Screenshots/Größen Übersicht.png" 30x20
make "$deep" 20x10
make "DCIM/Gross.tif" 10x10
truncate -s 120000000 "$card/DCIM/Gross.tif"
# ImageMagick's resource policy stops at 16K pixels: this PNG is netpbm's.
{ printf 'P6 70000 1 255\n'; head -c 210000 /dev/zero | tr '\0' '\100'; } > "$E2E_TMP/strip.ppm"
pnmtopng -force "$E2E_TMP/strip.ppm" > "$card/DCIM/Streifen.png" 2>/dev/null
# Hidden: thumbnails, the desktop's bin, a resource fork; each a real JPEG.
make "DCIM/.thumbnails/IMG_0001.JPG" 8x8
make ".Trash-1000/files/alt.jpg" 8x8
make "DCIM/100CANON/._IMG_0001.JPG" 8x8

types="GIF PCX BMP TGA JPG PNG TIF WEBP HEIF AVIF"
scan() {  # KIND CATALOGUE
  env GRDEX_DRIVES="A=$card;C=$work" GRDEX_TYPES="$types" GRDEX_FIELDS="$1" \
    "$E2E_BIN" scan A: "$work/$2" > "$work/$2.out" 2> "$work/$2.err" ||
    e2e_die "scan into $2 failed: $(cat "$work/$2.err")"
}
scan extended ERWEITRT.DBF
scan classic KLASSIK.DBF
e2e_same "extended scan" "$(cat "$work/ERWEITRT.DBF.out")" "7 pictures added (0 already catalogued elsewhere), 0 skipped"
e2e_same "extended scan's messages" "$(cat "$work/ERWEITRT.DBF.err")" ""
e2e_same "classic scan" "$(cat "$work/KLASSIK.DBF.out")" "6 pictures added, 1 skipped"

/usr/bin/python3 - "$card" "$work" "$deep" <<'PY' || exit 1
import os, re, subprocess, sys, time
from dbfread import DBF

card, work, deep = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []
def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: {got!r}, expected {expected!r}")

def decoded(text):
    # HOSTPATH: CP437 text, %XX for a byte as it stands.
    raw, out, i = text.encode("cp437"), bytearray(), 0
    while i < len(raw):
        if raw[i:i+1] == b"%" and re.fullmatch(rb"[0-9A-F]{2}", raw[i+1:i+3]):
            out.append(int(raw[i+1:i+3], 16)); i += 3
        else:
            out += raw[i:i+1].decode("cp437").encode("utf-8"); i += 1
    return out.decode("utf-8")

def facts(relative):
    host = os.path.join(card, relative)
    info = os.stat(host)
    probe = subprocess.run(["identify", "-ping", "-format", "%w %h %z %[channels]\n", host + "[0]"],
                           capture_output=True, text=True)
    if probe.returncode == 0:
        w, h, depth, channels = probe.stdout.split()[:4]
        bits = int(depth) * {"gray": 1, "srgb": 3, "rgb": 3, "srgba": 4}[channels.split()[0]]
    else:  # beyond ImageMagick's resource policy: netpbm reads it
        png = subprocess.run(["pngtopam", host], capture_output=True, check=True).stdout
        w, h = png.split(b"\n", 2)[1].split()[:2] if png.startswith(b"P6") else (b"0", b"0")
        w, h, bits = w.decode(), h.decode(), 24
    modified = time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(info.st_mtime))
    return {"BYTES": str(info.st_size), "WIDTH": w, "HEIGHT": h, "BITS": str(bits), "MODIFIED": modified}

def text(value):  # dbfread gives N fields as numbers
    return "" if value is None else str(value).strip()

def uncut(value, width):
    return value if len(value) <= width else ""

def classic_values(f):
    return {"SIZE": uncut(f["BYTES"], 8), "RES": uncut(f["WIDTH"] + "x" + f["HEIGHT"], 9),
            "COLORS": str(2 ** int(f["BITS"]) if int(f["BITS"]) < 16 else 0), "VOLUME": "KARTE"}

pictures = sorted(os.path.relpath(os.path.join(d, n), card)
                  for d, dirs, names in os.walk(card) for n in names
                  if not any(p.startswith(".") for p in os.path.relpath(os.path.join(d, n), card).split("/"))
                  and not n.endswith(".ppm"))
check("pictures on the card", len(pictures), 7)

ext = {decoded(r["HOSTPATH"]): r for r in DBF(os.path.join(work, "ERWEITRT.DBF"), encoding="cp437")}
check("host paths of the extended catalogue", sorted(ext), pictures)
for relative in pictures:
    row, f = ext.get(relative), facts(relative)
    if row is None: continue
    for field, value in f.items():
        check(f"{relative} {field}", text(row[field]), value)
    for field, value in classic_values(f).items():
        check(f"{relative} {field}", text(row[field]), value)
    check(f"{relative} DIR", row["DIR"].startswith("A:\\") and row["DIR"].endswith("\\"), True)
    # ImageMagick writes no EXIF; libtiff gives a TIFF its own orientation,
    # as exiftool reads it.
    orient = subprocess.run(["exiftool", "-s3", "-n", "-Orientation", os.path.join(card, relative)],
                            capture_output=True, text=True).stdout.strip()
    for field, value in {"TAKEN": "", "CAMERA": "", "ORIENT": int(orient or 0)}.items():
        check(f"{relative} {field}", row[field] if field == "ORIENT" else text(row[field]), value)

klassik = list(DBF(os.path.join(work, "KLASSIK.DBF"), encoding="cp437"))
check("fields of the classic catalogue", list(klassik[0].keys()) if klassik else [],
      ["NAME", "DIR", "VOLUME", "BOX", "SIZE", "RES", "COLORS", "TYPE", "REMARK"])
by_name = {ext[p]["NAME"]: p for p in pictures if p in ext}
check("names of the classic catalogue", sorted(r["NAME"] for r in klassik),
      sorted(n for n, p in by_name.items() if p != deep))
for row in klassik:
    relative = by_name.get(row["NAME"])
    if relative is None: continue
    for field, value in classic_values(facts(relative)).items():
        check(f"classic {relative} {field}", text(row[field]), value)

err = open(os.path.join(work, "KLASSIK.DBF.err"), encoding="utf-8").read()
m = re.fullmatch(r"grafidex scan: left out (A:\\.*\\)([^\\]+): its directory is longer than the 65 "
                 r"characters of DIR\n", err)
check("the classic scan names the deep file", bool(m), True)
if m and deep in ext:
    check("the file it names", m.group(2), ext[deep]["NAME"])
    check("DIR is the start of its directory", m.group(1).startswith(ext[deep]["DIR"]), True)
with open(os.path.join(work, "deepname"), "w") as out:
    out.write(ext[deep]["NAME"] if deep in ext else "")
if failures:
    print("\n".join(failures)); sys.exit(1)
PY

# The deep picture in the full screen: exact search on its NAME, Alt-F3.
cat > "$work/view.sh" <<SH
#!/bin/sh
{ echo "\$#"; printf '%s\n' "\$@"; } > '$E2E_TMP/view.out'
SH
chmod +x "$work/view.sh"
e2e_write_tools "$work" "$work/view.sh"
e2e_start_empty "$work" "GRDEX_DRIVES='C=$work;A=$card'" "COMSPEC=/bin/sh"
e2e_open_catalogue ERWEITRT.DBF 7
e2e_keys M-s
e2e_wait_for "Datensatz suchen"
e2e_keys M-n "$(cat "$work/deepname")" Enter
e2e_wait_gone "Datensatz suchen"
e2e_keys M-F3
e2e_wait_for "Bitte Datenträger KARTE"
e2e_keys Enter
e2e_wait_file "$E2E_TMP/view.out" || e2e_fail "the viewer did not run"
e2e_wait_for "7 Dateien in der Datenbank."
e2e_same "the viewer's argument" "$(cat "$E2E_TMP/view.out")" "$(printf '1\n%s' "$card/$deep")"
e2e_quit
echo "ok"
