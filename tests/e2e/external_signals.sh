# Signals while the viewer runs in a real terminal. SIGTERM, SIGHUP or a
# SIGINT sent from outside reaches the viewer too, and the program ends
# within 2 s with 128 + signal, the changed catalogue closed properly and the
# terminal given back. Ctrl-C typed at the terminal goes to the viewer alone:
# it ends, and the program goes on.
source "$2/tests/support/e2e-lib.sh"

# A viewer that notes its process and then waits far longer than any run.
make_disk() {
  local disk=$1
  mkdir -p "$disk/urlaub"
  printf 'GIF89a' > "$disk/urlaub/MEER.GIF"
  printf 'GIF89a' > "$disk/urlaub/BETA.GIF"
  cat > "$disk/view.sh" <<SH
#!/bin/sh
echo \$\$ > '$disk/viewer.pid'
exec sleep 60
SH
  chmod +x "$disk/view.sh"
  e2e_write_tools "$disk" "$disk/view.sh"
  e2e_write_catalogue "$disk/katalog.dbf" <<'PY'
for name in ('MEER.GIF', 'BETA.GIF'):
    table.append((name, 'C:\\URLAUB\\', 'FOTOS1', '3', '6', '', '', 'GIF', ''))
PY
  e2e_age_table "$disk/katalog.dbf"
}

# Alt-F3 on the focused entry, OK on the disk prompt: the viewer runs.
start_viewer() {
  local disk=$1
  rm -f "$disk/viewer.pid"
  e2e_keys M-F3
  e2e_wait_for "Confirm"
  e2e_keys Enter
  e2e_wait_file "$disk/viewer.pid" || e2e_fail "the viewer did not start"
}

viewer_runs() { kill -0 "$(cat "$1/viewer.pid")" 2>/dev/null; }

now_ms() { date +%s%3N; }

for signal in TERM HUP INT; do
  disk="$E2E_TMP/disk-$signal"
  make_disk "$disk"
  e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk" "COMSPEC=/bin/sh"
  e2e_open_catalogue KATALOG 2
  # A change, so that closing has something to write: BETA.GIF renamed.
  e2e_keys F4
  e2e_wait_for "Datensatz ändern"
  e2e_keys "ALPHA.GIF" Enter
  e2e_wait_gone "Datensatz ändern"
  e2e_expect "ALPHA.GIF"
  e2e_keys Down
  start_viewer "$disk"

  pid=$(e2e_program_pid)
  sent=$(now_ms)
  kill -"$signal" "$pid"
  for _ in $(seq 1 50); do [ -f "$E2E_TMP/exit" ] && break; sleep 0.05; done
  ended=$(now_ms)
  [ -f "$E2E_TMP/exit" ] || e2e_fail "the program did not end within 2.5 s of SIG$signal"
  [ $((ended - sent)) -lt 2000 ] || e2e_fail "SIG$signal took $((ended - sent)) ms to end the program"
  code=$(e2e_exit_code)
  [ "$code" = "$((128 + $(kill -l "$signal")))" ] || e2e_fail "exit code $code after SIG$signal"
  e2e_terminal_restored
  for _ in $(seq 1 20); do viewer_runs "$disk" || break; sleep 0.1; done
  if viewer_runs "$disk"; then e2e_fail "the viewer still runs after SIG$signal"; fi

  # Closed properly: the header counts both records and has today's date.
  dump=$(e2e_dbf_dump "$disk/katalog.dbf" "|")
  expected='COUNT 2
LIVE MEER.GIF|C:\URLAUB\|FOTOS1|3|6|||GIF|
LIVE ALPHA.GIF|C:\URLAUB\|FOTOS1|3|6|||GIF|'
  [ "$dump" = "$expected" ] || e2e_fail "after SIG$signal dbfread reads: $dump"
  date=$(e2e_table_date "$disk/katalog.dbf")
  [ "$date" = "$(date +%F)" ] || e2e_fail "after SIG$signal the header's date is $date"
  echo "SIG$signal: ended after $((ended - sent)) ms"
  e2e_next_run
done

# Ctrl-C at the terminal: the viewer ends, the program shows the catalogue
# again and goes on; a second viewer run works as the first.
disk="$E2E_TMP/disk-int"
make_disk "$disk"
e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk" "COMSPEC=/bin/sh"
e2e_open_catalogue KATALOG 2
for round in 1 2; do
  start_viewer "$disk"
  sleep 0.3
  e2e_keys C-c
  e2e_wait_for "2 Dateien in der Datenbank."
  [ ! -f "$E2E_TMP/exit" ] || e2e_fail "Ctrl-C ended the program (round $round)"
  for _ in $(seq 1 20); do viewer_runs "$disk" || break; sleep 0.1; done
  if viewer_runs "$disk"; then e2e_fail "the viewer still runs after Ctrl-C (round $round)"; fi
done
e2e_expect "MEER.GIF"
e2e_quit "geschlossen !"
echo "ok"
