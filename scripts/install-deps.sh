#!/usr/bin/env bash
# Installs the Debian packages Flinkor needs, only those that are missing.
#   install-deps.sh play   what building and running the game needs
#   install-deps.sh test   that, plus the cross toolchain, Wine, Xvfb and the
#                          tools the tests drive the game with
set -euo pipefail

purpose=${1:-test}
play_packages=(cmake make g++ libx11-dev googletest)
test_packages=(
  "${play_packages[@]}"
  xvfb xauth xfonts-base openbox x11-utils libxtst-dev libxdamage-dev libxres-dev libpng-dev
  g++-mingw-w64-i686 wine wine32:i386
  strace valgrind clang-format libbenchmark-dev
)
case $purpose in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "install-deps.sh: unknown purpose '$purpose' (play or test)" >&2; exit 2 ;;
esac

installed() {
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

missing=()
for package in "${wanted[@]}"; do
  installed "$package" || missing+=("$package")
done
((${#missing[@]})) || exit 0

sudo=()
if ((EUID != 0)); then
  command -v sudo >/dev/null || { echo "install-deps.sh: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
for package in "${missing[@]}"; do
  if [[ $package == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
done
# Another apt run (a parallel build, an unattended upgrade) may hold the
# lock: wait for it rather than fail.
apt=(apt-get -o DPkg::Lock::Timeout=600 -q)
"${sudo[@]}" "${apt[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y "${missing[@]}"
