#!/usr/bin/env bash
# Installs the Debian packages Flinkor needs, only those that are missing.
#   install-deps.sh play   what building and running the game needs
#   install-deps.sh web    that, plus emscripten (and with it node) for the
#                          game on a web page
#   install-deps.sh test   all of that, plus the cross toolchain, Wine, Xvfb,
#                          Chromium, the tools the tests drive the game with,
#                          and those that render the icon, make the packages
#                          and check them
set -euo pipefail

purpose=${1:-test}
# Every package a build or a test calls, listed once, by purpose. A tool the
# tests call must be here even where a machine happens to have it already: a
# fresh Debian (scripts/fresh-check.sh) has none of them.
# (GoogleTest's sources are part of every configure, even one without tests.)
# (dpkg-dev: the default preset takes Debian's hardening flags from
# dpkg-buildflags.)
play_packages=(cmake make g++ libx11-dev googletest dpkg-dev)
web_packages=(emscripten nodejs)
test_packages=(
  # the benchmarks
  libbenchmark-dev
  # the source checks (they list the sources with git)
  git clang-format clang-tidy
  # a virtual X server, its fonts, and the tools and extensions the tests
  # drive it with and read it back through
  xvfb xauth xfonts-base x11-utils libxtst-dev libxdamage-dev libxres-dev libpng-dev
  # the 32-bit Windows exe, and Windows itself for it and the conformance suite
  g++-mingw-w64-i686 wine wine32:i386
  # the web page's tests in the system's browser
  chromium fonts-dejavu-core
  # tracing and leak checks of the running game
  strace valgrind
  # the icon, the packages and their checks
  librsvg2-bin icoutils lintian desktop-file-utils appstream man-db
)
# The window managers the end-to-end tests run the game under, and the
# session bus two of them need. Installed without their recommendations
# (themes, terminals, sound, wallpaper setters): the tests need only the
# window managers, and configure them not to want more.
window_managers=(openbox xfwm4 metacity i3-wm fluxbox icewm twm dbus-daemon)
# How distributions build it: the second compiler of the clang preset,
# hardening-check (devscripts) for the packaged program, and diffoscope to
# say why two builds of the packages differ. Without recommendations: the
# tests need only these tools.
distro_tools=(clang devscripts diffoscope-minimal)
case $purpose in
  play) wanted=("${play_packages[@]}") ;;
  web) wanted=("${play_packages[@]}" "${web_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}" "${window_managers[@]}" "${distro_tools[@]}") ;;
  *) echo "install-deps.sh: unknown purpose '$purpose' (play, web or test)" >&2; exit 2 ;;
esac

installed() {
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

missing=()
for package in "${wanted[@]}"; do
  installed "$package" || missing+=("$package")
done
# The browser tests install their npm packages; a node that came without npm
# gets Debian's.
if [[ $purpose == test ]] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
((${#missing[@]})) || exit 0
lean=()
full=()
for package in "${missing[@]}"; do
  if [[ " ${window_managers[*]} ${distro_tools[*]} " == *" $package "* ]]; then lean+=("$package"); else full+=("$package"); fi
done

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
install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y)
((${#full[@]} == 0)) || "${install[@]}" "${full[@]}"
((${#lean[@]} == 0)) || "${install[@]}" --no-install-recommends "${lean[@]}"
