#!/usr/bin/env bash
# Makes the picture fixtures of tests/fixtures/pictures with netpbm and
# ImageMagick, so the header tests read files written by other programs, and
# checks every picture's width and height with ImageMagick's identify.
# Usage: scripts/make-picture-fixtures.sh [output directory]
set -euo pipefail

out=${1:-"$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/pictures"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.GIF "$out"/*.PCX "$out"/*.BMP "$out"/*.TGA "$out"/*.pcx

# A plain PPM of W x H pixels using exactly N distinct colours (N <= W*H): the
# first N pixels take each colour once, the rest a fixed pseudo-random one, so
# that even two-colour pictures do not compress below the 128 bytes that a
# picture file needs.
ppm() {  # width height colours file
  awk -v W="$1" -v H="$2" -v N="$3" 'BEGIN {
    print "P3"; print W, H; print 255
    s = 1
    for (k = 0; k < W * H; k++) {
      s = (s * 75 + 74) % 65537
      i = k < N ? k : s % N
      print (i * 37) % 256, int(i / 4) * 16 % 256, (i * 11 + 5) % 256
    } }' >"$4"
}

# Overwrites bytes of a file in place.
patch_bytes() {  # file offset byte...
  local file=$1 offset=$2 escapes="" b
  shift 2
  for b in "$@"; do escapes+=$(printf '\\x%02x' "$b"); done
  printf '%b' "$escapes" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}
patch32() {  # file offset value: 32 bits, little-endian
  local v=$(( $3 & 0xFFFFFFFF ))
  patch_bytes "$1" "$2" $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255))
}

# name width height: the size identify must report for the file
declare -a checks=()
made() { checks+=("$1 $2 $3"); }

# GIF: netpbm writes GIF87a, and GIF89a once a comment needs it.
ppm 40 24 2 "$work/c2.ppm";     ppm 21 11 16 "$work/c16.ppm";  ppm 19 17 256 "$work/c256.ppm"
for n in 2 16 256; do
  pamtogif -quiet "$work/c$n.ppm" >"$out/G87_$n.GIF"
  pamtogif -quiet -comment "Grafidex fixture" "$work/c$n.ppm" >"$out/G89_$n.GIF"
done
made G87_2.GIF 40 24; made G87_16.GIF 21 11; made G87_256.GIF 19 17
made G89_2.GIF 40 24; made G89_16.GIF 21 11; made G89_256.GIF 19 17

# PCX: one 8-bit plane placed at (10,5) so Xmin and Ymin are not 0; four 1-bit
# planes; three 8-bit planes; packed 1 bit in one plane; the same four planes
# once more under a lower-case name.
ppm 23 18 256 "$work/p256.ppm"; ppm 27 9 16 "$work/p16.ppm"; ppm 14 12 2 "$work/p2.ppm"
ppmtopcx -quiet -8bit -xpos=10 -ypos=5 "$work/p256.ppm" >"$out/P8X1.PCX"; made P8X1.PCX 23 18
ppmtopcx -quiet "$work/p16.ppm" >"$out/P1X4.PCX";                          made P1X4.PCX 27 9
ppmtopcx -quiet -24bit "$work/p16.ppm" >"$out/P8X3.PCX";                   made P8X3.PCX 27 9
ppmtopcx -quiet -packed "$work/p2.ppm" >"$out/P1X1.PCX";                   made P1X1.PCX 14 12
ppm 31 6 16 "$work/low.ppm"
ppmtopcx -quiet "$work/low.ppm" >"$out/p1x4low.pcx";                       made p1x4low.pcx 31 6

# BMP: Windows layout (40-byte information header) at 1, 4, 8 and 24 bits.
ppm 40 13 2 "$work/b2.ppm"; ppm 25 15 16 "$work/b16.ppm"; ppm 17 16 256 "$work/b256.ppm"
ppmtobmp -quiet -windows -bpp=1 "$work/b2.ppm" >"$out/B1.BMP";     made B1.BMP 40 13
ppmtobmp -quiet -windows -bpp=4 "$work/b16.ppm" >"$out/B4.BMP";    made B4.BMP 25 15
ppmtobmp -quiet -windows -bpp=8 "$work/b256.ppm" >"$out/B8.BMP";   made B8.BMP 17 16
ppmtobmp -quiet -windows -bpp=24 "$work/b16.ppm" >"$out/B24.BMP";  made B24.BMP 25 15
# Top-down: a negative height says the rows run from the top. netpbm writes
# bottom-up only, so the height field of a narrow 480-row bitmap is negated
# (the rows then read upside down, which changes nothing in the header).
ppm 8 480 2 "$work/tall.ppm"
ppmtobmp -quiet -windows -bpp=1 "$work/tall.ppm" >"$out/BTOPDOWN.BMP"
patch32 "$out/BTOPDOWN.BMP" 22 -480;                                made BTOPDOWN.BMP 8 480

# TGA: 8 bits colour-mapped and 24 bits true colour from netpbm; 16 bits from
# ImageMagick at 5 bits per channel, and the same pixels declared as 15 bits
# (the attribute bit unused), which readers take as the same picture.
ppm 26 10 256 "$work/t256.ppm"; ppm 12 22 16 "$work/t16.ppm"
pamtotga -quiet -name=FIXTURE -cmap "$work/t256.ppm" >"$out/T8.TGA";    made T8.TGA 26 10
pamtotga -quiet -name=FIXTURE -rgb "$work/t16.ppm" >"$out/T24.TGA";     made T24.TGA 12 22
convert-im6 "$work/t16.ppm" -depth 5 "TGA:$out/T16.TGA";  made T16.TGA 12 22
cp "$out/T16.TGA" "$out/T15.TGA"
patch_bytes "$out/T15.TGA" 16 15;                              made T15.TGA 12 22

# Short and boundary files: the first 100, 127 and 128 bytes of a real GIF.
head -c 100 "$out/G89_256.GIF" >"$out/SHORT100.GIF"
head -c 127 "$out/G89_256.GIF" >"$out/CUT127.GIF"
head -c 128 "$out/G89_256.GIF" >"$out/CUT128.GIF"

# A text file that only its name calls a GIF.
cat >"$out/TEXT.GIF" <<'EOF'
Holiday pictures 1992, disk 3 of 7: beach, harbour, old town.
Not a picture at all: a list kept next to the pictures by mistake.
EOF

# The readers of other programs must agree on every picture's size.
status=0
for check in "${checks[@]}"; do
  read -r name width height <<<"$check"
  got=$(identify -format '%w %h' "$out/$name")
  if [[ $got != "$width $height" ]]; then
    echo "identify: $name is $got, expected $width $height" >&2
    status=1
  fi
done
for name in T15.TGA T16.TGA; do  # a second, independent reader for the crafted depths
  got=$(tgatoppm "$out/$name" 2>/dev/null | pamfile -size 2>/dev/null || true)
  [[ $got == "12 22" ]] || { echo "tgatoppm: $name gives '$got'" >&2; status=1; }
done
for name in SHORT100.GIF:100 CUT127.GIF:127 CUT128.GIF:128 TEXT.GIF:128+; do
  file=${name%%:*} want=${name#*:}
  size=$(stat -c %s "$out/$file")
  if [[ $want == *+ ]]; then (( size >= ${want%+} )) || status=1
  else (( size == want )) || status=1; fi
done
for f in "$out"/*; do
  (( $(stat -c %s "$f") >= 128 )) || [[ $f == */SHORT100.GIF || $f == */CUT127.GIF ]] ||
    { echo "$f is shorter than 128 bytes" >&2; status=1; }
done
(( status == 0 )) && echo "picture fixtures written to $out"
exit $status
