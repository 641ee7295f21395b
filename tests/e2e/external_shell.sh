# "~D~OS-Shell" in a real terminal with COMSPEC=/bin/sh: the notice, a shell
# that runs commands, and after exit the catalogue screen exactly as before
# (clock and free-memory figure aside, which change on their own).
source "$2/tests/support/e2e-lib.sh"

disk=$(e2e_temp_dir disk)
e2e_write_catalogue "$disk/katalog.dbf" <<'PY'
for name in ('SONNE.GIF', 'MOND.GIF', 'STRAND.BMP'):
    table.append((name, 'C:\\BILDER\\', 'URLAUB92', 'K1', '1234', '320x200', '256', 'GIF', ''))
PY

# The screen without the clock (line 0 from column 71) and the free memory
# (line 24 from column 70).
steady_screen() {
  e2e_screen | awk 'NR == 1 { print substr($0, 1, 71); next }
                    NR == 25 { print substr($0, 1, 70); next } { print }'
}

e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk" "COMSPEC=/bin/sh" "PS1='dos> '"
e2e_open_catalogue KATALOG 3
e2e_keys Down
sleep 0.3
before=$(steady_screen)

# Datei menu, then up from the top: Programmende, DOS-Shell.
e2e_keys M-d
e2e_wait_for "Programmende"
e2e_keys Up Up Enter
e2e_wait_for "Mit Exit kommen Sie zurück zu Grafidex"
if e2e_screen | grep -qF "Datenbank"; then e2e_fail "the catalogue is still on the screen"; fi
e2e_keys "echo shell-\$((40 + 2))" Enter
e2e_wait_for "shell-42"
e2e_keys "exit" Enter
e2e_wait_for "3 Dateien in der Datenbank."
sleep 0.3
after=$(steady_screen)
if [ "$before" != "$after" ]; then
  echo "the screen after the shell differs:"; diff <(echo "$before") <(echo "$after"); exit 1
fi

# The program goes on as before.
e2e_quit "geschlossen !"
echo "ok"
