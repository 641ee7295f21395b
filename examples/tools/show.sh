#!/bin/sh
# Demo viewer: names the picture and waits for Enter.
file "$1"
command -v identify >/dev/null && identify "$1"
printf 'Weiter mit Enter '
read -r _
