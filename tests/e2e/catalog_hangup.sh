# The terminal goes away (SIGHUP), or the program is killed (SIGTERM) or
# interrupted (SIGINT), while a changed catalogue is open: the program closes
# the catalogue first, so its header holds today's date and the record count,
# and gives the terminal back.
source "$2/tests/support/e2e-lib.sh"

for signal in HUP TERM INT; do
disk=$(e2e_temp_dir "disk-$signal")
# Three records and an old date in the header.
e2e_write_catalogue "$disk/katalog.dbf" <<'PY'
for name in ('ALPHA.GIF', 'BETA.GIF', 'GAMMA.GIF'):
    table.append((name, '\\BILDER', 'URLAUB92', 'K1', '1234', '320x200', '256', 'GIF', ''))
PY
e2e_age_table "$disk/katalog.dbf"

e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk"
e2e_open_catalogue KATALOG 3

# A change: the first entry gets a new name (F4, the name replaced, Enter).
e2e_keys F4
e2e_wait_for "Datensatz ändern"
e2e_keys "AAA.GIF" Enter
e2e_wait_gone "Datensatz ändern"
e2e_expect "AAA.GIF"

pid=$(e2e_program_pid)
kill -"$signal" "$pid"
code=$(e2e_exit_code)
expected=$((128 + $(kill -l "$signal")))
[ "$code" = "$expected" ] || e2e_fail "exit code $code after SIG$signal"
e2e_terminal_restored

today=$(date +%F)
/usr/bin/python3 - "$disk/katalog.dbf" "$today" <<'PY' || e2e_fail "the header was not brought up to date after SIG$signal"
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
e2e_next_run
done
echo "ok"
