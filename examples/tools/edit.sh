#!/usr/bin/env bash
# Demo editor: opens the picture given as the one argument in a graphical
# paint program when there is a graphical display and one of the programs
# below; otherwise says so and waits for a key.
picture=$1
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  for editor in gimp pinta kolourpaint mtpaint; do
    if command -v "$editor" >/dev/null 2>&1; then
      exec "$editor" "$picture"
    fi
  done
  echo "Kein Malprogramm gefunden (gimp, pinta, kolourpaint oder mtpaint)."
else
  echo "Keine grafische Anzeige (DISPLAY ist nicht gesetzt): der Demo-Editor"
  echo "braucht ein Malprogramm wie gimp auf dem Desktop."
fi
echo "Bild: $picture"
printf 'Weiter mit einer beliebigen Taste '
read -rsn1 _ </dev/tty
echo
