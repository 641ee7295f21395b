# Alt-F3 in a real terminal with COMSPEC=/bin/sh: the disk prompt, then the
# viewer from GRDEX.INI gets the picture's host path as one argument, even
# for a name that an unquoted shell line would run. A viewer that does not
# exist: the shell's own complaint on the plain screen, then the catalogue.
# The tool settings last for the run only.
source "$2/tests/support/e2e-lib.sh"

disk="$E2E_TMP/disk"
mkdir -p "$disk/urlaub"
picture="$disk/urlaub/it's \$(touch pwned) a.gif"
printf 'GIF89a' > "$picture"
printf 'GIF89a' > "$disk/urlaub/MEER.GIF"
cat > "$disk/view.sh" <<SH
#!/bin/sh
{ echo "\$#"; printf '%s\n' "\$@"; } > '$E2E_TMP/view.out'
SH
chmod +x "$disk/view.sh"
e2e_write_tools "$disk" "$disk/view.sh"

e2e_write_catalogue "$disk/katalog.dbf" <<'PY'
# The host name "it's $(touch pwned) a.gif" is presented as IT6HL3~1.GIF.
table.append(("IT6HL3~1.GIF", 'C:\\URLAUB\\', 'FOTOS1', '3', '6', '', '', 'GIF', ''))
PY

e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk" "COMSPEC=/bin/sh"
e2e_open_catalogue KATALOG 1

e2e_keys M-F3
e2e_wait_for "Confirm"
e2e_expect "Bitte Datenträger FOTOS1 aus Box 3"
e2e_expect "in Laufwerk C: einlegen !"
e2e_keys Enter
e2e_wait_file "$E2E_TMP/view.out" || e2e_fail "the viewer did not run"
e2e_wait_for "1 Dateien in der Datenbank."
expected=$(printf '1\n%s' "$picture")
[ "$(cat "$E2E_TMP/view.out")" = "$expected" ] ||
  e2e_fail "the viewer got: $(cat "$E2E_TMP/view.out")"
[ ! -e "$disk/pwned" ] && [ ! -e "$disk/urlaub/pwned" ] || e2e_fail "a file name ran a command"

# Another viewer for this run: one that does not exist.
e2e_keys M-o
e2e_wait_for "Zusatzprogramme"
e2e_keys z
e2e_wait_for "Dateibetrachter"
e2e_keys "/nonexistent/viewer" Enter
e2e_keys M-F3
e2e_wait_for "Confirm"
e2e_keys Enter
e2e_wait_for "1 Dateien in der Datenbank."
# The plain screen the shell wrote on is the terminal's other screen now.
plain=$(tmux -L "$E2E_SOCK" capture-pane -p -a -t "$E2E_SESSION" 2>/dev/null || true)
echo "$plain" | grep -qF "/nonexistent/viewer" || { echo "no complaint of the shell:"; echo "$plain"; exit 1; }
if e2e_screen | grep -qF "Error"; then e2e_fail "the catalogue reported the tool's failure"; fi

# After a restart the paths are those of GRDEX.INI again.
e2e_quit "geschlossen !"
e2e_next_run
e2e_start_empty "$disk" "GRDEX_DRIVES=C=$disk" "COMSPEC=/bin/sh"
e2e_keys M-o
e2e_wait_for "Zusatzprogramme"
e2e_keys z
e2e_wait_for "Dateibetrachter"
e2e_expect "/disk/view.sh"
e2e_keys Escape
e2e_wait_gone "Zusatzprogramme"
e2e_quit
echo "ok"
