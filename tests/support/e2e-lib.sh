# The setup of every end-to-end run of the built binary. Source it with the
# binary and the source directory as $1 and $2: strict mode, a UTF-8 locale,
# a temporary directory E2E_TMP (e2e_temp_dir makes folders in it) and a
# private tmux server on its own socket, both gone on exit. Then, in a real
# terminal at 80 x 25: e2e_start DIR [ENV=VALUE ...] (or e2e_run_in_terminal
# DIR COMMAND); e2e_keys KEY...; e2e_wait_for TEXT; e2e_screen; e2e_expect TEXT;
# e2e_exit_code; e2e_terminal_restored. Below those, the steps many runs
# share: starting on the empty desktop, writing, opening and creating
# catalogues, scanning a drive, reading an entry back, ending with Alt-X, and
# reading a table back with dbfread.
set -euo pipefail
E2E_BIN=${1:?path to grafidex}
E2E_SRC=${2:?source directory}
E2E_SOCK="grdex-e2e-$$-$RANDOM"
E2E_TMP=$(mktemp -d)
E2E_SESSION=main
E2E_PICTURES="$E2E_SRC/tests/fixtures/pictures"
# The server's socket lives in E2E_TMP: tmux leaves it behind when the server is
# killed, so it goes with the rest.
export TMUX_TMPDIR=$E2E_TMP
# UTF-8, so that bash counts characters, not bytes, in ${var:offset:length}.
export LC_ALL=C.UTF-8

e2e_cleanup() {
  tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# The folder NAME (a path below E2E_TMP, made with its parents), printed.
e2e_temp_dir() { mkdir -p "$E2E_TMP/$1" && echo "$E2E_TMP/$1"; }

# Runs the shell command line COMMAND in DIR in the run's terminal: a tmux
# session of 80 x 25 without a status line. Its exit code is kept for
# e2e_exit_code, the terminal's modes before and after for
# e2e_terminal_restored.
e2e_run_in_terminal() {
  local dir=$1 command=$2
  printf 'set -g status off\nset -g escape-time 10\n' > "$E2E_TMP/tmux.conf"
  tmux -L "$E2E_SOCK" -f "$E2E_TMP/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "stty -g > '$E2E_TMP/stty.before'; cd '$dir' && $command;
     echo \"EXIT=\$?\" > '$E2E_TMP/exit.tmp'; stty -g > '$E2E_TMP/stty.after';
     mv '$E2E_TMP/exit.tmp' '$E2E_TMP/exit'; sleep 30"
}

# Starts the program in DIR with the given environment settings.
e2e_start() {
  local dir=$1; shift
  local envs=("TERM=xterm-256color" "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "$@")
  e2e_run_in_terminal "$dir" "env ${envs[*]} '$E2E_BIN'"
}

e2e_keys() { tmux -L "$E2E_SOCK" send-keys -t "$E2E_SESSION" "$@"; }
e2e_screen() { tmux -L "$E2E_SOCK" capture-pane -p -t "$E2E_SESSION"; }

# Runs COMMAND... every 0.1 s until it succeeds, for up to 10 s; fails after.
e2e_retry() {
  local i
  for i in $(seq 1 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

e2e_shows() { e2e_screen | grep -qF -- "$1"; }

# Waits up to 10 s until TEXT is on the screen.
e2e_wait_for() {
  e2e_retry e2e_shows "$1" && return 0
  echo "timed out waiting for: $1"; echo "---- screen:"; e2e_screen; return 1
}

e2e_expect() {
  if ! e2e_screen | grep -qF -- "$1"; then
    echo "expected on screen: $1"; echo "---- screen:"; e2e_screen; return 1
  fi
}

# Waits for the program to end and prints its exit code.
e2e_exit_code() {
  if e2e_retry test -f "$E2E_TMP/exit"; then sed 's/EXIT=//' "$E2E_TMP/exit"; return 0; fi
  echo "program did not end"; return 1
}

# Waits up to 10 s until FILE is there with something in it.
e2e_wait_file() { e2e_retry test -s "$1"; }

# After e2e_exit_code: the terminal's modes are those it had before the
# program started.
e2e_terminal_restored() {
  if ! cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"; then
    echo "terminal modes differ after the program:"
    echo "before: $(cat "$E2E_TMP/stty.before")"; echo "after:  $(cat "$E2E_TMP/stty.after")"
    return 1
  fi
}

# Fails the run with MESSAGE and the screen as it is.
e2e_fail() { echo "$1"; echo "---- screen:"; e2e_screen; exit 1; }
# Fails the run with MESSAGE, for checks made without a terminal.
e2e_die() { echo "$1"; exit 1; }

# Fails the run unless ACTUAL is EXPECTED, showing both under WHAT.
e2e_same() {
  [ "$2" = "$3" ] && return 0
  echo "$1:"; echo "$2"; echo "expected:"; echo "$3"; exit 1
}

# Line N of the screen (0 is the top).
e2e_row() { e2e_screen | sed -n "$(($1 + 1))p"; }

# The WIDTH cells from column X of line Y, blanks at both ends trimmed.
e2e_cells() {
  local line cells
  line=$(e2e_row "$2")
  cells="${line:$1:$3}"
  cells="${cells%"${cells##*[! ]}"}"
  echo "${cells#"${cells%%[! ]*}"}"
}

e2e_cells_read() { [ "$(e2e_cells "$1" "$2" "$3")" = "$4" ]; }

# Waits up to 10 s until the WIDTH cells from column X of line Y read TEXT.
e2e_wait_cells() {
  local x=$1 y=$2 width=$3 text=$4
  e2e_retry e2e_cells_read "$x" "$y" "$width" "$text" ||
    e2e_fail "line $y, columns $x-$((x + width - 1)) read '$(e2e_cells "$x" "$y" "$width")', not '$text'"
}

# Waits up to 10 s until the name line of the record dialog (line 6, columns
# 30-43; new entries, information and search share it) reads NAME.
e2e_wait_name() { e2e_wait_cells 30 6 14 "$1"; }

e2e_hides() { ! e2e_shows "$1"; }

# Waits up to 10 s until TEXT has left the screen.
e2e_wait_gone() { e2e_retry e2e_hides "$1" || e2e_fail "still on screen: $1"; }

# Starts the program in DIR (see e2e_start) and waits for the empty desktop.
e2e_start_empty() {
  e2e_start "$@"
  e2e_wait_for "Keine Datenbank geladen."
}

# Ends the tmux server of the last run; the next run gets a server of its own
# (the old one may still be going).
e2e_next_run() {
  tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
  E2E_SOCK="$E2E_SOCK-next"
  rm -f "$E2E_TMP/exit" "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"
}

# The process id of the program in the pane.
e2e_program_pid() {
  local pane
  pane=$(tmux -L "$E2E_SOCK" display-message -p -t "$E2E_SESSION" '#{pane_pid}')
  pgrep -P "$pane" -x grafidex || { echo "no grafidex process under the pane" >&2; return 1; }
}

# Alt-X [after which TEXT is waited for]: exit code 0 and the terminal's modes
# as before.
e2e_quit() {
  local code
  e2e_keys M-x
  [ $# -eq 0 ] || e2e_wait_for "$1"
  code=$(e2e_exit_code)
  [ "$code" = "0" ] || e2e_fail "exit code $code"
  e2e_terminal_restored
}

# Whether the "Name:" line on the screen reads NAME (the information of an
# extended catalogue stands higher, to have room for the file's facts).
e2e_name_line_reads() {
  local screen
  screen=$(e2e_screen)
  [[ "$screen" =~ Name:\ +([^ ]+) ]] && [ "${BASH_REMATCH[1]}" = "$1" ]
}

# F1 on the focused entry: its information shows NAME; Enter closes it.
e2e_expect_focused() {
  e2e_keys F1
  e2e_wait_for "Informationen"
  e2e_retry e2e_name_line_reads "$1" || e2e_fail "the information does not name $1"
  e2e_keys Enter
  e2e_wait_gone "Informationen"
}

# Writes the catalogue FILE with the program's nine fields by an independent
# writer (python3-dbf); the Python lines on stdin fill the open `table`.
e2e_write_catalogue() {
  /usr/bin/python3 -c '
import sys
import dbf
table = dbf.Table(sys.argv[1], "NAME C(12); DIR C(65); VOLUME C(11); BOX C(11); SIZE C(8); "
                  "RES C(9); COLORS C(5); TYPE C(10); REMARK C(30)", dbf_type="db3", codepage="cp437")
table.open(dbf.READ_WRITE)
exec(sys.stdin.read())
table.close()
' "$1"
}

# Sets the date in the header of the table FILE to 1990-01-02, so that a run
# shows whether the program brought it up to date (python3-dbf writes today's).
e2e_age_table() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
with open(sys.argv[1], 'r+b') as f:
    f.seek(1)
    f.write(bytes([90, 1, 2]))
PY
}

# The date in the header of the table FILE as dbfread reads it (YYYY-MM-DD).
e2e_table_date() {
  /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(DBF(sys.argv[1]).date)' "$1"
}

# GRDEX.INI in DIR naming the VIEWER and the EDITOR (/usr/bin/true unless
# given) as the program's tools.
e2e_write_tools() {
  printf '%s\r\n%s\r\n' "$2" "${3:-/usr/bin/true}" > "$1/GRDEX.INI"
}

# F3 with NAME: the loader's count (COUNT right-aligned), Enter, and the
# list of COUNT entries.
e2e_open_catalogue() {
  e2e_keys F3
  e2e_wait_for "Datei laden"
  e2e_keys "$1" Enter
  e2e_wait_for "Datensätze."
  e2e_expect " $2 Datensätze."
  e2e_keys Enter
  e2e_wait_for "$2 Dateien in der Datenbank."
}

# Datei, Neue Datenbank: NAME in the current directory, open and empty.
e2e_new_catalogue() {
  e2e_keys M-d
  e2e_wait_for "Neue Datenbank"
  e2e_keys n
  e2e_wait_for "Neue Datei anlegen"
  e2e_keys "$1" Enter
  e2e_wait_for "0 Dateien in der Datenbank."
}

# DIR as a holiday stick: four pictures under host names as a desktop leaves
# them (lower case, a long directory name), the volume label URLAUB92001.
e2e_make_stick() {
  mkdir -p "$1/Urlaub 92"
  cp "$E2E_PICTURES/G89_256.GIF" "$1/foto.gif"
  cp "$E2E_PICTURES/P8X1.PCX" "$1/HAUS.PCX"
  cp "$E2E_PICTURES/B4.BMP" "$1/Urlaub 92/blumen.bmp"
  cp "$E2E_PICTURES/T8.TGA" "$1/Urlaub 92/MEER.TGA"
  echo "URLAUB92001" > "$1/.volume-label"
}

# F9 on DRIVE with the start directory and the sub-directory box as offered:
# the found-files dialog.
e2e_scan_drive() {
  e2e_keys F9
  e2e_wait_for "Dateiliste einlesen"
  e2e_keys "$1" Enter
  e2e_wait_for "Gefundene Dateien"
}

# In the found-files dialog, Alles übernehmen: the record dialog of a new
# entry for each NAME in turn, each taken as proposed.
e2e_take_all() {
  local name
  e2e_keys M-a
  for name in "$@"; do
    e2e_wait_name "$name"
    e2e_expect "Neuer Datensatz"
    e2e_keys Enter
  done
}

# The table FILE as dbfread reads it: "COUNT n" (the header's count), then
# "LIVE " and "DELETED " lines of the records' values joined by SEP (",").
e2e_dbf_dump() {
  /usr/bin/python3 -c '
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding="cp437", char_decode_errors="strict")
sep = sys.argv[2]
print("COUNT", t.header.numrecords)
for r in t.records: print("LIVE", sep.join(str(v) for v in r.values()))
for r in t.deleted: print("DELETED", sep.join(str(v) for v in r.values()))
' "$1" "${2:-,}"
}
