#!/usr/bin/env bash
# Draws the pictures of the demo disk (examples/disk) with ImageMagick and
# writes them with netpbm in all four classic formats, at the depths old paint
# programs left behind: GIF87a and GIF89a, PCX with 1 and 8 bits, a 16-colour
# BMP and a colour-mapped TGA; and, as today's cards hold them, a camera's
# JPEG with a long name and an EXIF block, and a 16-colour PNG (found when
# GRDEX_TYPES names JPG and PNG). The results are committed; run this only to
# change them (and then catalogue the disk afresh: scripts/make-demo-catalogue.sh).
# Usage: scripts/make-demo-disk.sh [disk directory]
set -euo pipefail

disk=${1:-"$(cd "$(dirname "$0")/.." && pwd)/examples/disk"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
im=$(command -v convert-im6.q16 || command -v convert-im6 || command -v convert)
mkdir -p "$disk/SCANS" "$disk/URLAUB"

# draw NAME COLOURS ARGS...: a 320 x 200 picture reduced to COLOURS without
# dithering (flat areas keep the files small), as a binary PPM.
draw() {
  local name=$1 colours=$2
  shift 2
  "$im" -size 320x200 "$@" +dither -colors "$colours" -depth 8 "ppm:$work/$name.ppm"
}

draw sonne 16 gradient:'#1b2f7a-#f29a3c' \
  -fill '#ffd93b' -draw 'circle 160,128 160,86' \
  -fill '#16331c' -draw 'rectangle 0,160 319,199' \
  -fill '#0e2412' -draw 'polygon 0,160 60,146 130,158 200,144 260,156 319,148 319,199 0,199'
draw strand 256 gradient:'#7cc4ec-#e6f6ff' \
  \( -size 320x56 gradient:'#1f6fb0-#58b4d2' \) -geometry +0+104 -composite \
  \( -size 320x40 gradient:'#f2dc96-#c49a58' \) -geometry +0+160 -composite \
  -fill '#fff6bc' -draw 'circle 262,42 262,22' \
  -fill '#6b4424' -draw 'polygon 52,176 58,176 70,96 64,96' \
  -fill '#2f8a3a' -draw 'ellipse 66,96 34,8 0,360' -draw 'ellipse 66,100 8,26 0,360'
draw mond 2 xc:'#000000' -fill white -draw 'circle 200,90 200,40' \
  -fill black -draw 'circle 222,78 222,34' \
  -fill white -draw 'point 30,20' -draw 'point 80,60' -draw 'point 120,30' \
  -draw 'point 40,150' -draw 'point 290,170' -draw 'point 150,170' -draw 'point 300,20'
draw katze 256 gradient:'#f4e6cc-#d8c0a0' \
  -fill '#e0862c' -draw 'polygon 100,80 112,20 150,62' -draw 'polygon 220,80 208,20 170,62' \
  -draw 'ellipse 160,110 72,62 0,360' \
  -fill '#f6c896' -draw 'ellipse 160,136 34,24 0,360' \
  -fill '#3c9a3c' -draw 'ellipse 132,98 12,14 0,360' -draw 'ellipse 188,98 12,14 0,360' \
  -fill black -draw 'ellipse 132,98 3,12 0,360' -draw 'ellipse 188,98 3,12 0,360' \
  -fill '#e06a7a' -draw 'polygon 152,122 168,122 160,132' \
  -stroke black -strokewidth 2 -draw 'line 120,132 70,124' -draw 'line 120,138 70,144' \
  -draw 'line 200,132 250,124' -draw 'line 200,138 250,144'
draw skizze 2 xc:white -fill none -stroke black -strokewidth 2 \
  -draw 'rectangle 90,90 230,180' -draw 'polyline 80,96 160,36 240,96' \
  -draw 'rectangle 110,120 140,180' -draw 'rectangle 170,110 210,140' \
  -draw 'line 190,110 190,140' -draw 'line 170,125 210,125' -draw 'line 20,180 300,180'
draw berge 16 gradient:'#5aa0e0-#d8ecff' \
  -fill '#5b5f6e' -draw 'polygon 0,170 70,70 140,170' -draw 'polygon 90,170 190,40 300,170' \
  -fill '#7a8090' -draw 'polygon 200,170 270,96 319,150 319,170' \
  -fill white -draw 'polygon 190,40 168,70 180,66 190,74 202,64 214,70' \
  -draw 'polygon 70,70 56,90 66,86 74,92 84,90' \
  -fill '#3a7a34' -draw 'rectangle 0,168 319,199'
draw hafen 256 gradient:'#f7b27a-#6d7fc4' \
  \( -size 320x80 gradient:'#3d5a99-#10204a' \) -geometry +0+120 -composite \
  -fill '#5a3a22' -draw 'rectangle 0,112 120,124' -draw 'rectangle 20,124 28,170' \
  -draw 'rectangle 90,124 98,170' \
  -fill '#8a2a1a' -draw 'polygon 170,126 290,126 270,146 186,146' \
  -fill '#6a4a30' -draw 'rectangle 226,60 230,126' \
  -fill '#f4f0e4' -draw 'polygon 232,64 232,120 276,120' -draw 'polygon 224,70 224,120 190,120'
draw leuchtturm 16 gradient:'#0d1b3d-#2b4f8c' \
  -fill '#ffe98a' -draw 'polygon 160,56 319,30 319,82' -draw 'polygon 160,56 0,34 0,78' \
  -fill '#d42a2a' -draw 'polygon 140,180 180,180 172,60 148,60' \
  -fill white -draw 'polygon 143,150 177,150 175,124 145,124' -draw 'polygon 146,100 174,100 173,80 147,80' \
  -fill '#222222' -draw 'rectangle 144,44 176,60' -fill '#ffe98a' -draw 'rectangle 150,46 170,58' \
  -fill '#3b3b3b' -draw 'rectangle 0,176 319,199'

# The photo: a sunset over the sea, drawn soft as a camera sees it.
"$im" -size 320x200 gradient:'#2a2f6e-#f08a3c' \
  \( -size 320x80 gradient:'#f4a050-#1c2c5a' \) -geometry +0+120 -composite \
  -fill '#ffd070' -draw 'circle 160,122 160,100' \
  -fill '#f8c060' -draw 'rectangle 120,132 200,135' -draw 'rectangle 136,142 184,144' \
  -draw 'rectangle 148,152 172,153' \
  -fill '#101828' -draw 'polygon 0,120 40,112 70,118 70,120' \
  -blur 0x1 -strip -quality 82 -sampling-factor 2x2 "$work/sunset.jpg"
draw plan 16 xc:'#f4f1e6' -fill none -stroke '#2040a0' -strokewidth 3 \
  -draw 'rectangle 40,30 280,170' -draw 'line 160,30 160,110' -draw 'line 40,110 280,110' \
  -stroke '#a03020' -strokewidth 2 -draw 'line 100,110 100,170' -draw 'arc 150,150 190,190 180,270' \
  -fill '#70b060' -stroke none -draw 'rectangle 180,120 270,160' \
  -fill '#d0a040' -draw 'circle 90,70 90,50' -draw 'circle 220,70 220,56'

pamtogif -quiet "$work/sonne.ppm" >"$disk/SONNE.GIF"
pamtogif -quiet -comment "Am Strand, Sommer 1992" "$work/strand.ppm" >"$disk/STRAND.GIF"
pamtogif -quiet "$work/mond.ppm" >"$disk/SCANS/MOND.GIF"
pamtotga -quiet -cmap -name=KATZE "$work/katze.ppm" >"$disk/SCANS/KATZE.TGA"
ppmtopcx -quiet -packed "$work/skizze.ppm" >"$disk/SCANS/SKIZZE.PCX"
ppmtobmp -quiet -windows -bpp=4 "$work/berge.ppm" >"$disk/URLAUB/BERGE.BMP"
ppmtopcx -quiet -8bit "$work/hafen.ppm" >"$disk/URLAUB/HAFEN.PCX"
# A host name longer than 8.3: the program shows it as LE8TE8~1.GIF.
pamtogif -quiet "$work/leuchtturm.ppm" >"$disk/URLAUB/Leuchtturm.gif"
# As a phone leaves it on a card: a long name and a camera's EXIF block first.
/usr/bin/python3 "$(dirname "$0")/add-exif-block.py" "$work/sunset.jpg" \
  "$disk/URLAUB/Sonnenuntergang am Meer.jpg" 8000 "2024:08:14 20:41:07"
"$im" "$work/plan.ppm" -strip -colors 16 -define png:color-type=3 -define png:bit-depth=4 \
  "$disk/SCANS/plan.png"

for f in "$disk"/*.GIF "$disk"/*/*.*; do
  case $f in *.TXT) continue ;; esac
  printf '%-36s %s\n' "${f#"$disk"/}" "$(identify -format '%m %wx%h %k colours' "$f[0]")"
done
