# On a file system that keeps no locks (a FUSE mount whose lock calls fail
# with ENOLCK, tests/support/nolockfs.py): two grafidex scan started at once
# on one catalogue never both write, so no entry is lost; the full screen
# holding the catalogue keeps a scan off with the message; killed with
# SIGKILL, it leaves a lock file that the next scan takes over; ended by
# SIGTERM, it removes its own. Skipped (77) where no FUSE file system can be
# mounted.
source "$2/tests/support/e2e-lib.sh"
export LC_ALL=C.UTF-8
[ -c /dev/fuse ] && /usr/bin/python3 -c 'import fusepy' 2>/dev/null || { echo "skipped: no FUSE here"; exit 77; }

root="$E2E_TMP/root" mnt="$E2E_TMP/mnt" medium="$E2E_TMP/medium"
mkdir -p "$root" "$mnt" "$medium"
/usr/bin/python3 "$2/tests/support/nolockfs.py" "$root" "$mnt" 2>"$E2E_TMP/fuse.log" &
fuse_pid=$!
unmount() {
  cd /
  umount "$mnt" 2>/dev/null || fusermount -u "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null || true
  kill "$fuse_pid" 2>/dev/null || true
  wait "$fuse_pid" 2>/dev/null || true
}
trap 'unmount; e2e_cleanup' EXIT
for i in $(seq 1 50); do mountpoint -q "$mnt" && break; sleep 0.1; done
mountpoint -q "$mnt" || { echo "skipped: cannot mount FUSE here"; cat "$E2E_TMP/fuse.log"; exit 77; }
/usr/bin/python3 - "$mnt/probe" <<'PY' || { echo "the mount keeps locks: nothing to test"; exit 1; }
import errno, fcntl, os, sys
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT)
try:
    fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    sys.exit(1)
except OSError as e:
    sys.exit(0 if e.errno == errno.ENOLCK else 1)
PY
rm -f "$mnt/probe"

pictures=120
for i in $(seq 1 $pictures); do cp "$E2E_PICTURES/G89_256.GIF" "$medium/B$i.GIF"; done
echo "URLAUB92" > "$medium/.volume-label"
export GRDEX_DRIVES="A=$medium"
added="$pictures pictures added, 0 skipped"
in_use="grafidex scan: cannot write KAT.DBF: in use by another program"

count() {
  /usr/bin/python3 -c 'import sys; from dbfread import DBF; print(len(list(DBF(sys.argv[1]))))' "$root/KAT.DBF"
}

cd "$mnt"
"$E2E_BIN" scan A: KAT.DBF >/dev/null || e2e_fail "first scan"
expected=$pictures
pids=()
for round in 1 2 3; do
  for run in scan1 scan2; do
    ("$E2E_BIN" scan A: KAT.DBF >"$E2E_TMP/$run" 2>&1 && echo "rc 0" >>"$E2E_TMP/$run" ||
      echo "rc $?" >>"$E2E_TMP/$run") &
    pids+=($!)
  done
  wait "${pids[@]}"
  pids=()
  for run in scan1 scan2; do
    said=$(cat "$E2E_TMP/$run")
    if [ "$said" = "$added"$'\n'"rc 0" ]; then
      expected=$((expected + pictures))
    elif [ "$said" != "$in_use"$'\n'"rc 2" ]; then
      e2e_fail "round $round, $run: $said"
    fi
  done
  [ "$(count)" = "$expected" ] || e2e_fail "round $round: $(count) entries, expected $expected"
  [ ! -e "$root/KAT.LCK" ] || e2e_fail "round $round: KAT.LCK left"
done

# The full screen holds it: the scan is refused and the catalogue kept.
e2e_start_empty "$mnt"
e2e_open_catalogue KAT "$expected"
[ -f "$root/KAT.LCK" ] || e2e_fail "no lock file while the catalogue is open"
said=$("$E2E_BIN" scan A: KAT.DBF 2>&1) && e2e_fail "scan went in: $said"
[ "$said" = "$in_use" ] || e2e_fail "scan said: $said"
[ "$(count)" = "$expected" ] || e2e_fail "the held catalogue was changed"

# Killed: its lock file stays, and the next scan takes it over.
kill -KILL "$(e2e_program_pid)"
e2e_exit_code >/dev/null
[ -f "$root/KAT.LCK" ] || e2e_fail "the lock file of the killed program is gone"
said=$("$E2E_BIN" scan A: KAT.DBF 2>&1) || e2e_fail "scan after the kill: $said"
[ "$said" = "$added" ] || e2e_fail "scan after the kill said: $said"
[ "$(count)" = "$((expected + pictures))" ] || e2e_fail "after the kill: $(count) entries"
[ -z "$(ls -A "$root" | grep -v '^KAT.DBF$')" ] || e2e_fail "left beside the catalogue: $(ls -A "$root")"

# Ended by SIGTERM, the full screen closes the catalogue, and its lock file goes.
e2e_next_run
e2e_start_empty "$mnt"
e2e_open_catalogue KAT "$((expected + pictures))"
[ -f "$root/KAT.LCK" ] || e2e_fail "no lock file while the catalogue is open again"
kill -TERM "$(e2e_program_pid)"
[ "$(e2e_exit_code)" = 143 ] || e2e_fail "exit code after SIGTERM"
[ ! -e "$root/KAT.LCK" ] || e2e_fail "the lock file stayed after SIGTERM"
echo "lockless FUSE: ok"
