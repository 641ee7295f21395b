#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need when run as root;
# otherwise names the missing ones. With "demo": what the demo's viewer needs,
# named without failing when it cannot be installed (the demo runs without it).
# With "deb": what building and checking the Debian package needs (the tests
# build it too, so the first list holds these and the completion's helpers).
# With "bench": the programs the benchmarks time beside this one, named
# without failing too (a benchmark says which peer it had to leave out).
set -euo pipefail
packages=(
  g++ clang cmake ninja-build pkg-config make libncurses-dev libgtest-dev
  libclang-rt-14-dev tmux python3 python3-dbfread python3-dbf python3-fusepy netpbm imagemagick
  man-db groff-base dpkg-dev lintian bash-completion
  libexif-dev libxxhash-dev libimage-exiftool-perl python3-xxhash
)
if [ "${1:-}" = demo ]; then packages=(chafa imagemagick); fi
if [ "${1:-}" = deb ]; then packages=(dpkg-dev lintian); fi
if [ "${1:-}" = bench ]; then packages=(dialog findutils); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! { apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null; }; then
    echo "could not install: ${missing[*]}" >&2
    [ "${1:-}" = bench ] || exit 1
  fi
else
  echo "missing Debian packages (install them as root): ${missing[*]}" >&2
  [ "${1:-}" = demo ] || [ "${1:-}" = bench ] || exit 1
fi
