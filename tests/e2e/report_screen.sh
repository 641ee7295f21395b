# A report of the whole catalogue to the screen in a real terminal: a form
# file chosen in the file dialog, the screen as destination, "Ausgabe gesamte
# Datenbank"; the report scrolls in its window, which F5, Ctrl-F5, F6 and
# Ctrl-F3 handle like any window; no work file stays behind.
source "$2/tests/support/e2e-lib.sh"

disk=$(e2e_temp_dir disk)
e2e_write_catalogue "$disk/katalog.dbf" <<'PY'
for i in range(1, 41):
    table.append(('BILD%02d.GIF' % i, '\\BILDER', 'URLAUB92', 'K1', str(1000 + i), '320x200',
                  '256', 'GIF 89a', 'Grün' if i % 2 else ''))
PY
# Two lines per entry; the first runs past the right edge of the window.
printf '#NAM12L #SIZ04R #REM05L %s RECHTS\r\n  #TYP00L in #DIR00L\r\n' "$(printf 'x%.0s' $(seq 1 80))" \
  > "$disk/LISTE.FRM"

e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk"
e2e_open_catalogue KATALOG 40

# Import/Export, Formulardatei: the file dialog offers the form file.
e2e_keys M-p
e2e_wait_for "Ausgabe gesamte Datenbank"
e2e_keys f
e2e_wait_for "Formulardatei"
e2e_expect "LISTE.FRM"
e2e_keys "LISTE" Enter
# Optionen, Ausgabe: the screen.
e2e_keys M-o
e2e_wait_for "Zusatzprogramme"
e2e_keys a
e2e_wait_for "Ausgabeoptionen"
e2e_expect "Wohin sollen die Daten ausge-"
e2e_keys b Enter
sleep 0.3

e2e_keys M-p
e2e_wait_for "Ausgabe gesamte Datenbank"
e2e_keys g
e2e_wait_for "BILD01.GIF   1001 Grün  xxx"
[ -e "$disk/GRX_TEMP.\$\$\$" ] && e2e_fail "the work file was left behind"
# The window covers the desktop: the report from line 2 on, the vertical
# scroll bar on the right frame.
e2e_row 2 | grep -qF "BILD01.GIF" || e2e_fail "the report does not start at the top"
e2e_row 3 | grep -qF "GIF 89a in \\BILDER" || e2e_fail "the second form line is missing"
e2e_row 2 | grep -qF "▲" || e2e_fail "no vertical scroll bar"

# Scrolling: PgDn moves down a page, End shows the ends of the long lines.
e2e_keys PgDn
e2e_wait_for "BILD11.GIF"
e2e_row 2 | grep -qF "BILD01.GIF" && e2e_fail "PgDn did not scroll"
e2e_keys End
e2e_wait_for "RECHTS"
e2e_keys Home C-PgUp
e2e_wait_for "BILD01.GIF   1001"

# Ctrl-F5: smaller by Shift-arrows, Enter; F5 zooms to the full desktop.
e2e_keys C-F5 S-Left S-Left S-Left S-Up S-Up Enter
sleep 0.3
corner=$(e2e_row 21)
case "$corner" in *"╚"*) ;; *) e2e_fail "resizing did not shrink the window: '$corner'" ;; esac
e2e_keys F5
sleep 0.3
e2e_row 23 | grep -qF "╚" || e2e_fail "F5 did not zoom the window to the desktop"
# F6: the database window comes to the front; again: the report.
e2e_keys F6
e2e_wait_for "Anzeigen"
e2e_keys F6
e2e_wait_for "BILD01.GIF   1001"
# Ctrl-F3 closes the report window.
e2e_keys C-F3
sleep 0.3
e2e_screen | grep -qF "BILD01.GIF   1001" && e2e_fail "Ctrl-F3 did not close the report"
e2e_expect "40 Dateien in der Datenbank."

e2e_quit "geschlossen !"
[ -e "$disk/GRX_TEMP.\$\$\$" ] && e2e_fail "the work file was left behind"
echo "ok"
