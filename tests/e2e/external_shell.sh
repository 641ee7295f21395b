# "~D~OS-Shell" in a real terminal with COMSPEC=/bin/sh: the notice, a shell
# that runs commands, and after exit the catalogue screen exactly as before
# (clock and free-memory figure aside, which change on their own).
source "$2/tests/support/e2e-lib.sh"
export LC_ALL=C.UTF-8

disk="$E2E_TMP/disk"
mkdir -p "$disk"
/usr/bin/python3 - "$disk/katalog.dbf" <<'PY'
import sys
import dbf
table = dbf.Table(sys.argv[1], 'NAME C(12); DIR C(65); VOLUME C(11); BOX C(11); SIZE C(8); '
                  'RES C(9); COLORS C(5); TYPE C(10); REMARK C(30)', dbf_type='db3', codepage='cp437')
table.open(dbf.READ_WRITE)
for name in ('SONNE.GIF', 'MOND.GIF', 'STRAND.BMP'):
    table.append((name, 'C:\\BILDER\\', 'URLAUB92', 'K1', '1234', '320x200', '256', 'GIF', ''))
table.close()
PY

fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }
# The screen without the clock (line 0 from column 71) and the free memory
# (line 24 from column 70).
steady_screen() {
  e2e_screen | awk 'NR == 1 { print substr($0, 1, 71); next }
                    NR == 25 { print substr($0, 1, 70); next } { print }'
}

e2e_start "$disk" "GRDEX_DRIVES=C=$disk" "COMSPEC=/bin/sh" "PS1='dos> '"
e2e_wait_for "Keine Datenbank geladen."
e2e_keys F3
e2e_wait_for "Datei laden"
e2e_keys "KATALOG" Enter
e2e_wait_for "Datensätze."
e2e_keys Enter
e2e_wait_for "3 Dateien in der Datenbank."
e2e_keys Down
sleep 0.3
before=$(steady_screen)

# Datei menu, then up from the top: Programmende, DOS-Shell.
e2e_keys M-d
e2e_wait_for "Programmende"
e2e_keys Up Up Enter
e2e_wait_for "Mit Exit kommen Sie zurück zu Grafidex"
if e2e_screen | grep -qF "Datenbank"; then fail "the catalogue is still on the screen"; fi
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
e2e_keys M-x
e2e_wait_for "geschlossen !"
code=$(e2e_exit_code)
[ "$code" = "0" ] || fail "exit code $code"
e2e_terminal_restored
echo "ok"
