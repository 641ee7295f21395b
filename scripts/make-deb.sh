#!/usr/bin/env bash
# The Debian binary package of a built tree: the tree's own `cmake --install`
# (the one `make install` runs) staged under a temporary root with prefix
# /usr, then what a package adds to it: manual pages and the changelog
# compressed, the licence as the package's copyright file, owners and modes
# as Debian has them, the control file with Depends computed from the
# program's libraries (dpkg-shlibdeps), the checksums. Nothing is built.
# Usage: scripts/make-deb.sh BUILD_DIR [OUT_DIR]   (OUT_DIR: the current one)
# Prints the path of the package written, grafidex_VERSION_ARCH.deb.
# MAINTAINER names who answers for the package.
set -euo pipefail
build=$(cd "${1:?usage: make-deb.sh BUILD_DIR [OUT_DIR]}" && pwd)
out=$(cd "${2:-.}" && pwd)
maintainer=${MAINTAINER:-Grafidex authors <grafidex@example.org>}
src=$(cd "$(dirname "$0")/.." && pwd)

die() { echo "make-deb: $*" >&2; exit 1; }
for tool in dpkg-deb dpkg-shlibdeps gzip md5sum strip; do
  command -v "$tool" >/dev/null || die "no $tool (scripts/install-deps.sh deb installs it)"
done

# The project's one version, as CMake has it; the program must say the same,
# or the tree holds a program built before the version changed.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$version" ] || die "$build is no configured build tree"
[ -x "$build/grafidex" ] || die "no program in $build (build it first)"
said=$("$build/grafidex" --version | head -n 1)
[ "$said" = "grafidex $version" ] || die "$build/grafidex says \"$said\", the tree $version"
arch=$(dpkg --print-architecture)
package=$out/grafidex_${version}_${arch}.deb

umask 022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; die "cmake --install failed"; }
# The program without its debugging data and the compiler's notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/grafidex"

# The manual pages name the version in their title line: the same one.
for page in "$root"/usr/share/man/man1/*.1; do
  grep -q "^\.TH .* \"grafidex $version\"" "$page" ||
    die "$(basename "$page") names another version than $version in its .TH line"
done

doc=$root/usr/share/doc/grafidex
gzip -9n "$root"/usr/share/man/man1/*.1 "$doc/README.md"
# The licence as Debian's copyright file, in its machine-readable form; its
# notice with the years of the tree's history where there is one.
years=$(git -C "$src" log --format=%cd --date=format:%Y 2>/dev/null | sort -u |
  sed -n '1h; $ { x; G; s/\n/-/; s/^\([0-9]*\)-\1$/\1/; p }') || years=
{
  printf 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
  printf 'Upstream-Name: grafidex\n\nFiles: *\nCopyright: %s\nLicense: Expat\n' \
    "${years:+$years }the Grafidex authors"
  sed -e 's/^$/./' -e 's/^/ /' "$doc/LICENSE"
} >"$doc/copyright"
rm "$doc/LICENSE"
# The changelog the package needs: one entry for this version, dated by the
# tree's last commit where there is one, so the same tree makes the same text.
when=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct 2>/dev/null || date +%s)}
{
  printf 'grafidex (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Grafidex %s, packaged from its build tree.\n\n' "$version"
  printf ' -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -R -u -d "@$when")"
} | gzip -9n >"$doc/changelog.gz"

# Owners are root's (dpkg-deb below); modes as Debian's: programs and the
# demo's tools executable, everything else readable.
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -perm /111 -exec chmod 0755 {} +
find "$root" -type f ! -perm /111 -exec chmod 0644 {} +

# Depends from the libraries the program links, through their shlibs.
mkdir -p "$work/src/debian" "$root/DEBIAN"
printf 'Source: grafidex\n\nPackage: grafidex\nArchitecture: any\n' >"$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O -e"$root/usr/bin/grafidex" 2>"$work/shlibdeps.log" |
  sed -n 's/^shlibs:Depends=//p') || { cat "$work/shlibdeps.log" >&2; die "dpkg-shlibdeps failed"; }
[ -n "$depends" ] || die "dpkg-shlibdeps named no dependency"

(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
cat >"$root/DEBIAN/control" <<CONTROL
Package: grafidex
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $size
Depends: $depends
Recommends: chafa, bash-completion
Section: graphics
Priority: optional
Description: full-screen catalogue of picture files on removable media
 Grafidex keeps a catalogue of the picture files on floppy disks, USB
 sticks and memory cards (GIF, PCX, BMP and TGA, and the JPEG, PNG, TIFF,
 WebP, HEIF and AVIF files of cameras and phones) in dBASE III tables, in a
 DOS-style text-mode interface of menus and dialogs for the terminal. It
 tells which disk from which box holds a picture and starts a viewer or
 editor on it; commands find, list, count and scan from the shell too.
 .
 grafidex-demo starts it on a copy of the demo catalogue and disk.
CONTROL
chmod 0644 "$root/DEBIAN/control"

dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
