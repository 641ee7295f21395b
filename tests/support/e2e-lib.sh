# Helpers for end-to-end runs of the built binary in tmux at 80 x 25.
# Source it, then: e2e_start DIR [ENV=VALUE ...]; e2e_keys KEY...; e2e_wait_for TEXT;
# e2e_screen; e2e_expect TEXT; e2e_exit_code; e2e_terminal_restored. Everything is
# cleaned up on exit.
set -euo pipefail
E2E_BIN=${1:?path to grafidex}
E2E_SRC=${2:?source directory}
E2E_SOCK="grdex-e2e-$$-$RANDOM"
E2E_TMP=$(mktemp -d)
E2E_SESSION=main
# The server's socket lives in E2E_TMP: tmux leaves it behind when the server is
# killed, so it goes with the rest.
export TMUX_TMPDIR=$E2E_TMP

e2e_cleanup() {
  tmux -L "$E2E_SOCK" kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Starts the program in DIR with the given environment settings.
e2e_start() {
  local dir=$1; shift
  local envs=("TERM=xterm-256color" "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "$@")
  printf 'set -g status off\nset -g escape-time 10\n' > "$E2E_TMP/tmux.conf"
  tmux -L "$E2E_SOCK" -f "$E2E_TMP/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "stty -g > '$E2E_TMP/stty.before'; cd '$dir' && env ${envs[*]} '$E2E_BIN';
     echo \"EXIT=\$?\" > '$E2E_TMP/exit.tmp'; stty -g > '$E2E_TMP/stty.after';
     mv '$E2E_TMP/exit.tmp' '$E2E_TMP/exit'; sleep 30"
}

e2e_keys() { tmux -L "$E2E_SOCK" send-keys -t "$E2E_SESSION" "$@"; }
e2e_screen() { tmux -L "$E2E_SOCK" capture-pane -p -t "$E2E_SESSION"; }

# Waits up to 10 s until TEXT is on the screen.
e2e_wait_for() {
  local text=$1 i
  for i in $(seq 1 100); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $text"; echo "---- screen:"; e2e_screen; return 1
}

e2e_expect() {
  if ! e2e_screen | grep -qF -- "$1"; then
    echo "expected on screen: $1"; echo "---- screen:"; e2e_screen; return 1
  fi
}

# Waits for the program to end and prints its exit code.
e2e_exit_code() {
  local i
  for i in $(seq 1 100); do
    if [ -f "$E2E_TMP/exit" ]; then sed 's/EXIT=//' "$E2E_TMP/exit"; return 0; fi
    sleep 0.1
  done
  echo "program did not end"; return 1
}

# After e2e_exit_code: the terminal's modes are those it had before the
# program started.
e2e_terminal_restored() {
  if ! cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after"; then
    echo "terminal modes differ after the program:"
    echo "before: $(cat "$E2E_TMP/stty.before")"; echo "after:  $(cat "$E2E_TMP/stty.after")"
    return 1
  fi
}
