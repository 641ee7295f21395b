# The terminal goes away (SIGHUP), or the program is killed (SIGTERM) or
# interrupted (SIGINT), while a changed catalogue is open: the program closes
# the catalogue first, so its header holds today's date and the record count,
# and gives the terminal back.
source "$2/tests/support/e2e-lib.sh"
export LC_ALL=C.UTF-8

fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }

for signal in HUP TERM INT; do
disk="$E2E_TMP/disk-$signal"
mkdir -p "$disk"
# Three records and an old date in the header (python3-dbf writes today's).
/usr/bin/python3 - "$disk/katalog.dbf" <<'PY'
import sys
import dbf
table = dbf.Table(sys.argv[1], 'NAME C(12); DIR C(65); VOLUME C(11); BOX C(11); SIZE C(8); '
                  'RES C(9); COLORS C(5); TYPE C(10); REMARK C(30)', dbf_type='db3', codepage='cp437')
table.open(dbf.READ_WRITE)
for name in ('ALPHA.GIF', 'BETA.GIF', 'GAMMA.GIF'):
    table.append((name, '\\BILDER', 'URLAUB92', 'K1', '1234', '320x200', '256', 'GIF', ''))
table.close()
with open(sys.argv[1], 'r+b') as f:
    f.seek(1)
    f.write(bytes([90, 1, 2]))  # 1990-01-02
PY

e2e_start "$disk" "GRDEX_DRIVES=C=$disk"
e2e_wait_for "Keine Datenbank geladen."
e2e_keys F3
e2e_wait_for "Datei laden"
e2e_keys "KATALOG" Enter
e2e_wait_for "Datensätze."
e2e_keys Enter
e2e_wait_for "3 Dateien in der Datenbank."

# A change: the first entry gets a new name (F4, the name replaced, Enter).
e2e_keys F4
e2e_wait_for "Datensatz ändern"
e2e_keys "AAA.GIF" Enter
for _ in $(seq 1 50); do e2e_screen | grep -qF "Datensatz ändern" || break; sleep 0.1; done
e2e_expect "AAA.GIF"

pane=$(tmux -L "$E2E_SOCK" list-panes -t "$E2E_SESSION" -F '#{pane_pid}')
pid=$(pgrep -P "$pane" -x grafidex) || fail "no grafidex process under the pane"
kill -"$signal" "$pid"
code=$(e2e_exit_code)
expected=$((128 + $(kill -l "$signal")))
[ "$code" = "$expected" ] || fail "exit code $code after SIG$signal"
e2e_terminal_restored

today=$(date +%F)
/usr/bin/python3 - "$disk/katalog.dbf" "$today" <<'PY' || fail "the header was not brought up to date after SIG$signal"
import sys
from dbfread import DBF
table = DBF(sys.argv[1], encoding='cp437', load=True)
names = sorted(r['NAME'] for r in table.records)
problems = []
if table.date.isoformat() != sys.argv[2]:
    problems.append(f'date {table.date.isoformat()}, expected {sys.argv[2]}')
if table.header.numrecords != 3:
    problems.append(f'count {table.header.numrecords}')
if names != ['AAA.GIF', 'BETA.GIF', 'GAMMA.GIF']:
    problems.append(f'names {names}')
if problems:
    print('; '.join(problems))
    sys.exit(1)
PY

# The next run in a fresh session.
tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
rm -f "$E2E_TMP/exit" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
done
echo "ok"
