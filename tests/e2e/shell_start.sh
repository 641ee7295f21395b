# The program in a real terminal at 80 x 25: menu bar, clock, status line and
# free memory at start, the refusal without a catalogue, and Alt-X back to
# the shell with exit code 0 and the terminal as it was.
source "$2/tests/support/e2e-lib.sh"

disk=$(e2e_temp_dir disk)
e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk"

e2e_expect "  ≡  Datei  Datenbank  Import/Export  Optionen  Fenster"
e2e_expect " Alt-X Exit  F2 Schließen  F3 Laden"
e2e_expect "Datenbank"
e2e_expect "Anzeigen"

# The clock: HH:MM:SS in columns 71-78 of line 0, and it goes on.
clock_now() { local line; line=$(e2e_row 0); echo "${line:71:8}"; }
e2e_wait_for ":"
first=$(clock_now)
[[ $first =~ ^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] || e2e_fail "no clock at columns 71-78: '$first'"
for _ in $(seq 1 30); do
  sleep 0.1
  [ "$(clock_now)" != "$first" ] && break
done
[ "$(clock_now)" != "$first" ] || e2e_fail "the clock stands still at $first"

# Free memory: a number right-aligned in columns 70-78 of line 24.
bottom=$(e2e_row 24)
heap="${bottom:70:9}"
[[ $heap =~ ^\ *[0-9]+$ ]] || e2e_fail "no free-memory figure at columns 70-78: '$heap'"

# F9 without a catalogue: the refusal in an error box, its text wrapped.
e2e_keys F9
e2e_wait_for "Error"
text=""
for y in 10 11 12 13; do
  part=$(e2e_cells 23 $y 35)
  [ -n "$part" ] && text="${text:+$text }$part"
done
expected="Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !"
[ "$text" = "$expected" ] || e2e_fail "refusal reads '$text'"
e2e_keys Enter
e2e_wait_gone "Error"

# Alt-X: exit code 0, the program's screen gone, the terminal's modes back.
e2e_quit
if e2e_screen | grep -qF "Keine Datenbank geladen."; then e2e_fail "the program's screen is still shown"; fi
echo "ok"
