#!/usr/bin/env bash
# Runs the README's two commands as a new user would: in a fresh Debian 12
# made with debootstrap (minbase plus ca-certificates, git and sudo) from
# this machine's own apt sources, once as root and once as an ordinary user
# with sudo, each in a root of its own. Prints the CTest summaries, the
# tests that skipped and why, the wall times split into installs, builds
# and tests, and what the test command installed.
#   fresh-check.sh [--as root|user|both] [--work DIR] [--keep]
# --as       which runs, in that order for both: user (it exercises the
#            install through sudo), then root
# --work     where the roots, the downloaded packages and the logs go
#            (default /var/tmp/flinkor-fresh); about 8 GB a root
# --keep     leave the roots there afterwards, for a look inside
#
# Needs root (debootstrap, chroot, mounts). Takes the committed HEAD: work
# not yet committed is not in the check. Slow (an hour or more a run on two
# cores), so not part of CI: run it before merging a change to what gets
# installed.
#
# play.sh is run twice: first on the fresh root with no X display, where it
# must build the game and then end with a one-line error; then, after the
# test command has installed Xvfb, on a virtual display, where the game must
# still be running when it is stopped after a few seconds.
set -euo pipefail

runs=(user root)
work=/var/tmp/flinkor-fresh
keep=0
while (($#)); do
  case $1 in
    --as)
      case ${2:-} in
        root) runs=(root) ;; user) runs=(user) ;; both) runs=(user root) ;;
        *) echo "fresh-check: --as takes root, user or both" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --work) work=${2:?fresh-check: --work needs a directory}; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "fresh-check: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
((EUID == 0)) || { echo "fresh-check: needs root (debootstrap, chroot and mounts)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
repo=$(git -C "$here/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
[[ -z $(git -C "$repo" status --porcelain) ]] ||
  echo "fresh-check: uncommitted changes are not checked; checking $commit"
source "$here/fresh-root.sh"

mkdir -p "$work/logs"
work=$(cd "$work" && pwd)
command -v debootstrap >/dev/null ||
  apt-get -o DPkg::Lock::Timeout=600 -q install -y --no-install-recommends debootstrap

summary=$work/logs/summary.txt
: >"$summary"
for who in "${runs[@]}"; do
  fresh_root_run "$who"
done
echo
echo "===== fresh-check of $commit"
cat "$summary"
exit $run_failed
