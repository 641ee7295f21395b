# The Debian package of the build under test, made from the tree as it is
# (scripts/make-deb.sh, as `make deb` does) and unpacked into a temporary root:
# nothing is installed. lintian finds no error; the package holds what it
# lists, the demo as examples/ has it, and Depends from the program's
# libraries; the unpacked program answers --version with the tree's version
# and its libraries and scans the unpacked demo disk; grafidex-demo makes a
# working copy in a fresh home and opens the program on it; both manual pages
# render without a warning; the completion answers through its function for
# a command, options, drives and catalogue files.
source "$2/tests/support/e2e-lib.sh"
bin=$(realpath "$E2E_BIN")
build=$(dirname "$bin")
src=$E2E_SRC
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

deb=$(bash "$src/scripts/make-deb.sh" "$build" "$(e2e_temp_dir out)") || e2e_die "make-deb failed"
[ "$(basename "$deb")" = "grafidex_${version}_$(dpkg --print-architecture).deb" ] ||
  e2e_die "package named $deb"
lintian --fail-on error "$deb" >"$E2E_TMP/lintian.txt" 2>&1 ||
  { cat "$E2E_TMP/lintian.txt"; e2e_die "lintian finds an error"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Version)" = "$version" ] || e2e_die "Version $(field Version), the tree $version"
[ "$(field Recommends)" = "chafa, bash-completion" ] || e2e_die "Recommends: $(field Recommends)"
for library in libc6 libncursesw6 libstdc++6; do
  field Depends | grep -q "\b$library\b" || e2e_die "Depends names no $library: $(field Depends)"
done

root=$(e2e_temp_dir root)
dpkg-deb -x "$deb" "$root"
for file in usr/bin/grafidex usr/bin/grafidex-demo usr/share/man/man1/grafidex.1.gz \
  usr/share/man/man1/grafidex-demo.1.gz usr/share/bash-completion/completions/grafidex \
  usr/share/doc/grafidex/README.md.gz usr/share/doc/grafidex/copyright \
  usr/share/doc/grafidex/changelog.gz; do
  [ -f "$root/$file" ] || e2e_die "the package has no /$file"
done
grep -qx " Copyright the Grafidex authors" "$root/usr/share/doc/grafidex/copyright" ||
  e2e_die "the copyright file holds no licence"
examples=$root/usr/share/grafidex/examples
diff -r "$src/examples" "$examples" || e2e_die "the packaged demo differs from examples/"

# The unpacked program: its version and libraries, and a scan of the demo disk.
program=$root/usr/bin/grafidex
"$program" --version >"$E2E_TMP/version.txt"
[ "$(head -n 1 "$E2E_TMP/version.txt")" = "grafidex $version" ] ||
  e2e_die "--version says: $(head -n 1 "$E2E_TMP/version.txt")"
[ "$(sed -n 2p "$E2E_TMP/version.txt")" = "Built with:" ] || e2e_die "--version lists no libraries"
grep -qE '^  ncursesw [0-9]' "$E2E_TMP/version.txt" || e2e_die "--version names no ncursesw"
work=$(e2e_temp_dir work)
GRDEX_DRIVES="A=$examples/disk" "$program" scan A: "$work/NEU.DBF" >"$work/scan.txt" ||
  e2e_die "the scan failed: $(cat "$work/scan.txt")"
[ "$(cat "$work/scan.txt")" = "8 pictures added, 0 skipped" ] || e2e_die "scan: $(cat "$work/scan.txt")"
[ "$("$program" find --volume FOTOS1 '' "$work/NEU.DBF" | wc -l)" = 8 ] ||
  e2e_die "the catalogue does not hold the disk's 8 pictures with its label"

# grafidex-demo in a fresh home: the copy, its GRDEX.INI naming the copy's
# tools, and the program on it, where F3 opens the demo catalogue.
home=$(e2e_temp_dir home)
e2e_run_in_terminal "$home" "env -u GRDEX_DRIVES -u GRDEX_TYPES HOME='$home' \
  TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 '$root/usr/bin/grafidex-demo'"
e2e_wait_for "Keine Datenbank geladen."
demo=$home/grafidex-demo
[ -f "$demo/disk/.volume-label" ] || e2e_fail "no demo disk in $demo"
[ "$("$program" find '' "$demo/BILDER.DBF" | wc -l)" = 8 ] || e2e_fail "no demo catalogue in $demo"
[ "$(head -n 1 "$demo/GRDEX.INI")" = "'$demo/tools/show.sh'"$'\r' ] ||
  e2e_fail "GRDEX.INI names: $(head -n 1 "$demo/GRDEX.INI")"
e2e_keys F3
e2e_wait_for "Datei laden"
e2e_keys BILDER Enter
e2e_wait_for "8 Datensätze."
e2e_keys Enter
e2e_wait_for "8 Dateien in der Datenbank."
e2e_quit

for page in grafidex grafidex-demo; do
  MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" >/dev/null 2>"$E2E_TMP/man.txt" ||
    e2e_die "man $page failed: $(cat "$E2E_TMP/man.txt")"
  [ ! -s "$E2E_TMP/man.txt" ] || { cat "$E2E_TMP/man.txt"; e2e_die "man $page warns"; }
done

# The completion, through its function as bash calls it: the words as bash
# splits them (a colon apart), the line, the cursor at its end. Each case:
# the line, GRDEX_DRIVES ("-" for none), the answers sorted.
cd "$(e2e_temp_dir completion)"
mkdir sub && touch A.DBF b.dbf Mixed.Dbf notes.txt
cases=(
  "grafidex ex|-|extend"
  "grafidex |-|csv dups extend find scan stats"
  "grafidex --v|-|--version"
  "grafidex scan --n|-|--new-only --no-subdirs"
  "grafidex find --ta|-|--taken"
  "grafidex find --box 3 --ca|-|--camera"
  "grafidex scan |-|A: C:"
  "grafidex scan |a=/mnt/a;D=/media/x/*|A: C: D:"
  "grafidex scan --box=3 |d=/x|C: D:"
  "grafidex scan A: |-|A.DBF Mixed.Dbf b.dbf sub"
  "grafidex stats |-|A.DBF Mixed.Dbf b.dbf sub"
  "grafidex dups A.DBF |-|A.DBF Mixed.Dbf b.dbf sub"
  "grafidex find --box 3 TEXT M|-|Mixed.Dbf"
  "grafidex find |-|"
)
completion=$root/usr/share/bash-completion/completions/grafidex
for entry in "${cases[@]}"; do
  IFS='|' read -r line drives want <<<"$entry"
  got=$(LINE=$line DRIVES=$drives bash -c '
    source /usr/share/bash-completion/bash_completion && source "$1" || exit 9
    [ "$DRIVES" = - ] && unset GRDEX_DRIVES || export GRDEX_DRIVES=$DRIVES
    read -ra COMP_WORDS <<<"${LINE//:/ : }"
    [[ $LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$LINE COMP_POINT=${#LINE}
    _grafidex grafidex "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd " "' _ "$completion") ||
    e2e_die "the completion failed for \"$line\""
  [ "$got" = "$want" ] || e2e_die "completing \"$line\": \"$got\", not \"$want\""
done
echo "ok"
