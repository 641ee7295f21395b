# A newcomer's first minutes, from a fresh clone: `make run` shows the program
# on its working copy of the demo; F3 opens the demo catalogue; a new
# catalogue takes the demo disk with F9 and "Alles übernehmen" (the photos
# too: `make run` asks for every picture type); Alt-S finds a
# picture, Alt-N the next, Alt-F3 shows it with the demo viewer and the screen
# comes back; a report of all entries through LISTE.FRM lists one line per
# entry on the screen; Alt-X ends with 0, and the clone has no change.
# The clone is of the committed state; DEMO_E2E_WORKTREE=1 takes the working
# tree's files instead (tracked and new ones), for trying uncommitted work.
source "$2/tests/support/e2e-lib.sh"

bin=$(realpath "$E2E_BIN")
clone="$E2E_TMP/grafidex"
commit_all() {  # makes the copied tree a repository whose state is clean
  git -C "$clone" init -q && git -C "$clone" add -A &&
    git -C "$clone" -c user.name=e2e -c user.email=e2e@localhost commit -qm tree
}
if [ "${DEMO_E2E_WORKTREE:-}" = 1 ]; then
  mkdir -p "$clone"
  (cd "$E2E_SRC" && git ls-files -z -co --exclude-standard | tar --null -T - -cf -) |
    tar -xf - -C "$clone"
  commit_all
elif git -C "$E2E_SRC" rev-parse --git-dir >/dev/null 2>&1; then
  git clone -q "$E2E_SRC" "$clone"
else
  cp -R "$E2E_SRC" "$clone"
  rm -rf "$clone"/build*
  commit_all
fi

# `make run` with the program under test (the build itself is `make test`'s)
# and without installing the viewer's package (the walk passes without it).
e2e_run_in_terminal "$clone" "env -u GRDEX_DRIVES TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  make --no-print-directory run GRAFIDEX='$bin' DEMO_DEPS="
demo="$clone/build/demo"
e2e_wait_for "Keine Datenbank geladen."
[ -f "$demo/BILDER.DBF" ] || e2e_fail "no demo copy in $demo"
# Fields of a table as dbfread reads them, blank-separated.
fields() { /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(*DBF(sys.argv[1]).field_names)' "$1"; }
[[ " $(fields "$demo/BILDER.DBF") " == *" HOSTPATH "* ]] || e2e_fail "the demo catalogue is not extended"

# F3: the demo catalogue.
e2e_keys F3
e2e_wait_for "Datei laden"
e2e_expect "BILDER.DBF"
e2e_keys BILDER Enter
e2e_wait_for "8 Datensätze."
e2e_keys Enter
e2e_wait_for "8 Dateien in der Datenbank."
for name in BERGE.BMP HAFEN.PCX KATZE.TGA LE8TE8~1.GIF MOND.GIF SKIZZE.PCX SONNE.GIF STRAND.GIF; do
  e2e_expect "$name"
done

# A new catalogue NEU, F9 on drive A:, every proposal taken as it comes.
e2e_new_catalogue NEU
e2e_scan_drive A
# The found files by host path, as the catalogue is extended.
e2e_expect 'URLAUB/Leuchtturm.gif'
e2e_expect 'URLAUB/Sonnenuntergang am Meer.jpg'
e2e_take_all KATZE.TGA MOND.GIF SKIZZE.PCX PLAN.PNG SONNE.GIF STRAND.GIF BERGE.BMP HAFEN.PCX \
  LE8TE8~1.GIF SO1JHV~1.JPG
e2e_wait_for "10 Dateien in der Datenbank."

# Alt-S with the type PCX: the first such record of the table; Alt-N the next.
e2e_keys M-s
e2e_wait_for "Datensatz suchen"
e2e_keys M-g PCX Enter
e2e_wait_for "10 Dateien in der Datenbank."
e2e_expect_focused SKIZZE.PCX
e2e_keys M-n
sleep 0.3
e2e_expect_focused HAFEN.PCX

# Alt-F3: the disk prompt, then the demo viewer in place of the program.
e2e_keys M-F3
e2e_wait_for "Bitte Datenträger FOTOS1 aus Box"  # the box wraps the text
e2e_expect "in Laufwerk A: einlegen !"
e2e_keys Enter
e2e_wait_for "HAFEN.PCX - weiter mit einer beliebigen Taste"
if command -v chafa >/dev/null 2>&1; then
  # The picture as coloured blocks: lines of the screen full of them.
  drawn=$(e2e_screen | grep -c '[▀▄█▌▐▁▂▃▅▆▇▉▊▋▍▎▏▖▗▘▝]' || true)
  [ "$drawn" -ge 10 ] || e2e_fail "the viewer drew no picture ($drawn lines)"
else
  e2e_expect "chafa"
fi
e2e_keys Space
e2e_wait_for "10 Dateien in der Datenbank."
e2e_expect "Alt-X Exit"

# Import/Export: the form file LISTE.FRM, then all entries to the screen
# (the screen is where reports go until the output options say otherwise).
e2e_keys M-p f
e2e_wait_for "Formulardatei"
e2e_expect "LISTE.FRM"
e2e_keys LISTE.FRM Enter
sleep 0.3
e2e_keys M-p g
e2e_wait_for "STRAND.GIF   A:\\"

# The report's lines, rendered here from the new table and the form file by
# an independent reading of the placeholders, in list order (by host name:
# the last name of HOSTPATH, NAME where it is empty, in byte order).
expected=$(/usr/bin/python3 - "$demo/NEU.DBF" "$demo/LISTE.FRM" <<'PY'
import re, sys
from dbfread import DBF
keys = {'NAM': 'NAME', 'DIR': 'DIR', 'SIZ': 'SIZE', 'VOL': 'VOLUME', 'BOX': 'BOX',
        'RES': 'RES', 'COL': 'COLORS', 'TYP': 'TYPE', 'REM': 'REMARK'}
form = open(sys.argv[2], encoding='cp437').read().split('\r\n')[0]
def place(record, m):
    value = (record[keys[m.group(1)]] or '').rstrip()
    width, align = int(m.group(2)), m.group(3)
    value = value[:width]
    return value.rjust(width) if align == 'R' else value.ljust(width)
def listed(r):
    return ((r['HOSTPATH'] or '').rsplit('/', 1)[-1] or r['NAME']).encode('cp437')
for record in sorted(DBF(sys.argv[1], encoding='cp437'), key=listed):
    print(re.sub(r'#(\w{3})(\d\d)([LRC])', lambda m: place(record, m), form).rstrip())
PY
)
[ "$(wc -l <<<"$expected")" = 10 ] || e2e_fail "the new catalogue does not hold 10 entries"
previous=0
while IFS= read -r line; do
  at=$(e2e_screen | grep -nF -- "$line" | head -1 | cut -d: -f1)
  [ -n "$at" ] || e2e_fail "report line missing: '$line'"
  [ "$at" -gt "$previous" ] || e2e_fail "report line out of order: '$line'"
  previous=$at
done <<<"$expected"
[ ! -e "$demo/GRX_TEMP.\$\$\$" ] || e2e_fail "the report's work file is left behind"

# Import/Export, ASCII-Export: the new catalogue as text, one line per record
# in table order.
e2e_keys M-p x
e2e_wait_for "ASCII-Export"
e2e_keys NEU.TXT Enter
for i in $(seq 1 100); do
  [ -s "$demo/NEU.TXT" ] && ! e2e_screen | grep -qF "ASCII-Export" && break
  sleep 0.1
done
exported=$(cut -d, -f1 "$demo/NEU.TXT" | tr '\n' ' ')
[ "$exported" = "KATZE.TGA MOND.GIF SKIZZE.PCX PLAN.PNG SONNE.GIF STRAND.GIF BERGE.BMP HAFEN.PCX LE8TE8~1.GIF SO1JHV~1.JPG " ] ||
  e2e_fail "exported names: $exported"
hafen="$demo/disk/URLAUB/HAFEN.PCX"
line=$(printf 'HAFEN.PCX,A:\\URLAUB\\,%s,FOTOS1,,%s,256,PCX 5,\r' \
  "$(stat -c %s "$hafen")" "$(identify -format '%wx%h' "$hafen")")
grep -qxF -- "$line" "$demo/NEU.TXT" ||
  e2e_fail "the export line of HAFEN.PCX is not as stored: $(grep HAFEN "$demo/NEU.TXT")"
# The photos as their headers describe them: the JPEG behind its EXIF block,
# the PNG of 16 colours.
for photo in "SO1JHV~1.JPG|URLAUB/Sonnenuntergang am Meer.jpg|0|JPEG" "PLAN.PNG|SCANS/plan.png|16|PNG"; do
  IFS='|' read -r name host colours type <<<"$photo"
  file="$demo/disk/$host"
  line=$(printf '%s,A:\\%s\\,%s,FOTOS1,,%s,%s,%s,\r' "$name" "${host%%/*}" "$(stat -c %s "$file")" \
    "$(identify -format '%wx%h' "$file")" "$colours" "$type")
  grep -qxF -- "$line" "$demo/NEU.TXT" ||
    e2e_fail "the export line of $name is not as stored: $(grep "$name" "$demo/NEU.TXT")"
done

e2e_keys M-x
code=$(e2e_exit_code)
[ "$code" = 0 ] || e2e_fail "exit code $code"

[[ " $(fields "$demo/NEU.DBF") " == *" HOSTPATH "* ]] || e2e_fail "NEU.DBF is not extended"

# The walk's last step: the same disk from the shell, the same 10 pictures.
scanned=$(cd "$demo" && env GRDEX_DRIVES="A=$demo/disk" GRDEX_TYPES="GIF PCX BMP TGA JPG PNG TIF WEBP HEIF AVIF" \
  GRDEX_FIELDS=extended "$bin" scan --box 1 A: NEU2.DBF 2>&1)
[ "$scanned" = "10 pictures added (0 already catalogued elsewhere), 0 skipped" ] || e2e_die "the shell's scan: $scanned"

# Nothing tracked changed; the new catalogue lies in the demo copy only.
changes=$(git -C "$clone" status --porcelain)
[ -z "$changes" ] || { echo "the clone changed:"; echo "$changes"; exit 1; }
[ -f "$demo/NEU.DBF" ] || { echo "no NEU.DBF in the demo copy"; exit 1; }
# make demo-reset gives a fresh copy.
make --no-print-directory -C "$clone" demo-reset >/dev/null
[ ! -e "$demo/NEU.DBF" ] && [ ! -e "$demo/NEU2.DBF" ] && [ -f "$demo/BILDER.DBF" ] ||
  { echo "demo-reset left $(ls "$demo")"; exit 1; }
echo "ok"
