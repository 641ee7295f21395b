#!/usr/bin/env bash
# Makes the picture fixtures of tests/fixtures/pictures with netpbm and
# ImageMagick, so the header tests read files written by other programs, and
# checks every picture's width and height with ImageMagick's identify. The
# photo formats (JPEG, PNG, TIFF, WebP, HEIF, AVIF) go to its photos/ directory,
# under the host names and extensions cameras and programs give them.
# Usage: scripts/make-picture-fixtures.sh [output directory]
set -euo pipefail

scripts=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$(dirname "$scripts")/tests/fixtures/pictures"}
photos="$out/photos"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$photos"
rm -f "$out"/*.GIF "$out"/*.PCX "$out"/*.BMP "$out"/*.TGA "$out"/*.pcx "$photos"/*
im=$(command -v convert-im6.q16 || command -v convert-im6 || command -v convert)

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
"$im" "$work/t16.ppm" -depth 5 "TGA:$out/T16.TGA";  made T16.TGA 12 22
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

# Photos, as small as their formats allow; -strip leaves out dates, so the
# files come out the same on every run.
colour=(-size 23x17 gradient:'#c04020-#2040c0' -depth 8 -strip)
grey=(-size 19x11 gradient:black-white -strip)
# An alpha channel that runs from opaque to clear.
alpha() {  # width height
  echo "(" -size "$1x$2" gradient:white-black ")" -alpha off -compose copy_opacity -composite
}
# JPEG: baseline (SOF0), progressive (SOF2), grey (1 component), CMYK (4),
# under every extension the type knows; and one with a camera's 30,000-byte
# EXIF block (APP1) before everything else.
"$im" "${colour[@]}" -quality 85 "$photos/base.jpg";                  made photos/base.jpg 23 17
"$im" "${colour[@]}" -interlace JPEG "$photos/progressive.jpeg";      made photos/progressive.jpeg 23 17
"$im" "${colour[@]}" -colorspace Gray "$photos/grey.jpe";             made photos/grey.jpe 23 17
"$im" "${colour[@]}" -colorspace CMYK "JPEG:$photos/cmyk.jfif";           made photos/cmyk.jfif 23 17
/usr/bin/python3 "$scripts/add-exif-block.py" "$photos/base.jpg" "$photos/exif30k.JPG" 30000
made photos/exif30k.JPG 23 17
[[ $(identify -format '%[EXIF:Make]' "$photos/exif30k.JPG") == Grafidex ]] ||
  { echo "identify: no EXIF block in exif30k.JPG" >&2; exit 1; }
# PNG: every colour type (grey, RGB, palette, grey with alpha, RGB with
# alpha) and the depths that change the colour count.
png() {  # name type depth source...
  local name=$1 type=$2 depth=$3
  shift 3
  "$im" "$@" -depth "$depth" -define png:color-type="$type" -define png:bit-depth="$depth" \
    "$photos/$name"
  local ihdr
  ihdr=$(identify -format '%[png:IHDR.color-type-orig] %[png:IHDR.bit-depth-orig]' "$photos/$name")
  [[ $ihdr == "$type $depth" ]] || { echo "identify: $name has IHDR $ihdr" >&2; exit 1; }
}
png grey1.png 0 1 "${grey[@]}";                      made photos/grey1.png 19 11
png grey8.png 0 8 "${grey[@]}";                      made photos/grey8.png 19 11
png grey16.png 0 16 "${grey[@]}";                    made photos/grey16.png 19 11
png rgb.png 2 8 "${colour[@]}";                      made photos/rgb.png 23 17
png rgb48.png 2 16 "${colour[@]}";                   made photos/rgb48.png 23 17
png palette4.png 3 4 "${colour[@]}" -colors 16;      made photos/palette4.png 23 17
png palette8.png 3 8 "${colour[@]}" -colors 200;     made photos/palette8.png 23 17
# shellcheck disable=SC2046  # alpha's words are meant to split
png greyalpha.png 4 8 "${grey[@]}" $(alpha 19 11);   made photos/greyalpha.png 19 11
# shellcheck disable=SC2046
png rgba.png 6 8 "${colour[@]}" $(alpha 23 17);      made photos/rgba.png 23 17
# TIFF: little-endian 8-bit RGB and big-endian 16-bit RGB, whose three
# BitsPerSample values lie elsewhere in the file (by offset), and a 4-bit grey
# one whose single value stands in its entry. The writer puts the directory
# behind the image data.
"$im" "${colour[@]}" -define tiff:endian=lsb -compress none "$photos/little.tif"
made photos/little.tif 23 17
"$im" -size 23x17 gradient:'#c04020-#2040c0' -depth 16 -strip -define tiff:endian=msb \
  -compress none "$photos/big.tiff";                                  made photos/big.tiff 23 17
"$im" "${grey[@]}" -colorspace Gray -depth 4 -define tiff:endian=msb "$photos/grey4.tif"
made photos/grey4.tif 19 11
for check in little.tif:lsb big.tiff:msb grey4.tif:msb; do
  got=$(identify -format '%[tiff:endian]' "$photos/${check%%:*}")
  [[ $got == "${check#*:}" ]] || { echo "identify: ${check%%:*} is $got" >&2; exit 1; }
done
# WebP: lossy (VP8), lossless (VP8L), lossy with alpha (VP8X) and lossless
# with alpha (the VP8L alpha bit).
"$im" "${colour[@]}" -quality 75 "$photos/lossy.webp";                made photos/lossy.webp 23 17
"$im" "${colour[@]}" -define webp:lossless=true "$photos/lossless.webp"
made photos/lossless.webp 23 17
# shellcheck disable=SC2046
"$im" "${colour[@]}" $(alpha 23 17) -quality 75 "$photos/alpha.webp"; made photos/alpha.webp 23 17
# shellcheck disable=SC2046
"$im" "${colour[@]}" $(alpha 23 17) -define webp:lossless=true "$photos/alphalossless.webp"
made photos/alphalossless.webp 23 17
for check in lossy.webp:VP8\  lossless.webp:VP8L alpha.webp:VP8X alphalossless.webp:VP8L; do
  got=$(head -c 16 "$photos/${check%%:*}" | tail -c 4)
  [[ $got == "${check#*:}" ]] || { echo "${check%%:*}: chunk '$got'" >&2; exit 1; }
done
# HEIF as libheif writes it (the primary item a grid over a larger tile), AVIF.
"$im" "${colour[@]}" -quality 60 "$photos/photo.heic";                made photos/photo.heic 23 17
"$im" "${colour[@]}" -quality 60 "$photos/photo.avif";                made photos/photo.avif 23 17
# A text file that only its name calls a JPEG.
cp "$out/TEXT.GIF" "$photos/notes.jpg"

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
for f in "$out"/*.*; do
  (( $(stat -c %s "$f") >= 128 )) || [[ $f == */SHORT100.GIF || $f == */CUT127.GIF ]] ||
    { echo "$f is shorter than 128 bytes" >&2; status=1; }
done
(( status == 0 )) && echo "picture fixtures written to $out"
exit $status
