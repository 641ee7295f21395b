#!/usr/bin/env bash
# Demo viewer: shows the picture given as the one argument right in the
# terminal with chafa; what chafa cannot read is turned into PNG with
# ImageMagick first. Then waits for a key, so the picture stays on the screen
# until Grafidex comes back.
picture=$1
clear
if ! command -v chafa >/dev/null 2>&1; then
  echo "Der Demo-Betrachter zeigt Bilder mit chafa (Debian-Paket \"chafa\");"
  echo "es ist nicht installiert. Bild: $picture"
elif [ ! -f "$picture" ]; then
  echo "Bild nicht gefunden: $picture"
else
  size="$(tput cols 2>/dev/null || echo 80)x$(( $(tput lines 2>/dev/null || echo 25) - 2 ))"
  if ! chafa --size="$size" "$picture" 2>/dev/null; then
    png=$(mktemp --suffix=.png)
    if convert "$picture" -auto-orient "png:$png" 2>/dev/null && [ -s "$png" ]; then
      chafa --size="$size" "$png"
    else
      echo "Kann das Bild nicht lesen: $picture"
    fi
    rm -f "$png"
  fi
fi
printf '%s - weiter mit einer beliebigen Taste ' "$(basename -- "$picture")"
read -rsn1 _ </dev/tty
echo
