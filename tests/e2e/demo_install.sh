# make install PREFIX=DIR: the program, its manual page and the demo land
# under DIR; man renders the page at 80 columns without a warning, with every
# section a reader looks for; --help names the page.
source "$2/tests/support/e2e-lib.sh"
bin=$(realpath "$E2E_BIN")
src=$E2E_SRC
prefix=$(e2e_temp_dir prefix)

# The build the program under test came from, as it is: building it again
# here could rebuild the tests that run beside this one.
make --no-print-directory -C "$src" install PREFIX="$prefix" BUILD="$(dirname "$bin")" NO_BUILD=1 \
  >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; e2e_die "make install failed"; }

[ -x "$prefix/bin/grafidex" ] || e2e_die "no bin/grafidex"
[ "$("$prefix/bin/grafidex" --version)" = "$("$bin" --version)" ] || e2e_die "another program installed"
"$prefix/bin/grafidex" --help | grep -qF "grafidex(1)" || e2e_die "--help does not name the manual page"

page="$prefix/share/man/man1/grafidex.1"
[ -f "$page" ] || e2e_die "no share/man/man1/grafidex.1"
MANWIDTH=80 man --warnings -l "$page" >"$prefix/page.txt" 2>"$prefix/warnings.txt" ||
  e2e_die "man failed: $(cat "$prefix/warnings.txt")"
[ ! -s "$prefix/warnings.txt" ] || { cat "$prefix/warnings.txt"; e2e_die "man warns"; }
for section in NAME SYNOPSIS DESCRIPTION COMMANDS KEYS ENVIRONMENT FILES "EXIT STATUS"; do
  grep -qx "$section" "$prefix/page.txt" || e2e_die "the page has no section $section"
done
width=$(LC_ALL=C.UTF-8 wc -L <"$prefix/page.txt")
[ "$width" -le 80 ] || e2e_die "the page is $width columns wide"

examples="$prefix/share/grafidex/examples"
diff -r "$src/examples" "$examples" || e2e_die "the installed demo differs from examples/"
for tool in show.sh edit.sh; do
  [ -x "$examples/tools/$tool" ] || e2e_die "tools/$tool is not executable once installed"
done
echo "ok"
