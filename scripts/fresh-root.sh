# The steps of fresh-check.sh: a Debian 12 base made once a day, a fresh
# copy of it for each run, the host's network settings carried in, the
# mounts a build and its tests need, and the README's commands inside with
# their output timed line by line. Sourced by fresh-check.sh, which sets
# work, repo, commit, keep and summary.

# The Debian sources this machine's apt uses, as one-line entries, and the
# first mirror of the release itself for debootstrap.
host_debian_sources() {
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk '$2 ~ /^bookworm(-updates|-security)?$/ {print "deb " $1 " " $2 " " $3}' | sort -u
}

host_debian_mirror() {
  host_debian_sources | awk '$3 == "bookworm" {print $2; exit}'
}

# The apt settings the network here needs (a proxy, an archive snapshot's
# expired dates), as apt-config prints them.
host_apt_settings() {
  apt-config dump | grep -E '^Acquire::(http|https|ftp)::Proxy|^Acquire::Check-(Valid-Until|Date) ' || true
}

# A minbase Debian 12 with what a new user starts from, made once a day:
# the copies each run takes are the fresh roots.
fresh_base() {
  local base=$work/base mirror
  if [[ -f $base/.flinkor-base ]] && [[ -n $(find "$base/.flinkor-base" -mmin -1440) ]]; then
    echo "== base: $base, made $(cat "$base/.flinkor-base")"
    return
  fi
  mirror=$(host_debian_mirror)
  [[ -n $mirror ]] || { echo "fresh-check: no Debian 12 (bookworm) source in this machine's apt sources" >&2; return 1; }
  echo "== base: debootstrap bookworm from $mirror"
  rm -rf "$base" "$base.new"
  debootstrap --variant=minbase --include=ca-certificates,git,sudo bookworm "$base.new" "$mirror" \
    >"$work/logs/debootstrap.log" 2>&1 || { tail -20 "$work/logs/debootstrap.log" >&2; return 1; }
  date -u '+%Y-%m-%d %H:%M UTC' >"$base.new/.flinkor-base"
  mv "$base.new" "$base"
}

# The host's apt sources and settings, its extra CA certificates (the
# network here may inspect TLS) and its name resolution, in the new root.
carry_in_network() {
  local root=$1
  host_debian_sources >"$root/etc/apt/sources.list"
  rm -f "$root"/etc/apt/sources.list.d/*
  host_apt_settings >"$root/etc/apt/apt.conf.d/90host-network"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp /etc/hosts "$root/etc/hosts"
  local certs=(/usr/local/share/ca-certificates/*.crt)
  if [[ -e ${certs[0]} ]]; then
    cp "${certs[@]}" "$root/usr/local/share/ca-certificates/"
    chroot "$root" update-ca-certificates >/dev/null
  fi
}

# The environment every command inside gets: no more of the host's than
# the network needs. Node keeps its own CA list unless told of the system's.
inner_environment() {
  local name
  echo LANG=C.UTF-8
  echo TERM=dumb
  for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [[ -z ${!name:-} ]] || echo "$name=${!name}"
  done
  compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null &&
    echo NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
  return 0
}

mounted=()
mount_into() {
  local target=$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
}

mount_root() {
  local root=$1
  mount_into "$root/proc" -t proc proc
  mount_into "$root/sys" -t sysfs sysfs
  mount_into "$root/dev" --bind /dev
  mount_into "$root/dev/pts" --bind /dev/pts
  mount_into "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev shm
  mount_into "$root/tmp" -t tmpfs -o mode=1777,nosuid,nodev tmp
}

# Whatever a run left running inside (a server, a window manager), then
# the mounts, last first. On every way out, an interrupt included.
release_root() {
  local root=$1 pid i
  for pid in /proc/[0-9]*; do
    [[ $(readlink "$pid/root" 2>/dev/null) == "$root" ]] && kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}"
  done
  mounted=()
  ((keep)) || rm -rf --one-file-system "$root"
}

# Runs a command in the root as root or as the user, in the clone, with
# each line of its output stamped with the seconds since the epoch.
inside() {
  local root=$1 who=$2 log=$3
  shift 3
  local env
  mapfile -t env < <(inner_environment)
  local as=() user=root home=/root path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
  if [[ $who == user ]]; then
    as=(/usr/sbin/runuser -u player --)
    user=player
    home=/home/player
    path=/usr/local/bin:/usr/bin:/bin:/usr/games
  fi
  echo "$(date +%s) == starts: $*" >>"$log"
  chroot "$root" "${as[@]}" /usr/bin/env -i "${env[@]}" "HOME=$home" "PATH=$path" "USER=$user" "LOGNAME=$user" \
    bash -c "cd ~/flinkor && $*" 2>&1 </dev/null |
    while IFS= read -r line || [[ -n $line ]]; do
      printf '%(%s)T %s\n' -1 "$line" >>"$log"
      printf '%s\n' "$line"
    done
  local rc=${PIPESTATUS[0]}
  echo "$(date +%s) == ended: exit $rc" >>"$log"
  return "$rc"
}

# Seconds from the first stamped line that matches one pattern to the
# first after it that matches another, in a log made by inside().
seconds_between() {
  awk -v from="$2" -v to="$3" '
    !start && $0 ~ "^[0-9]+ " from {start = $1; next}
    start && $0 ~ "^[0-9]+ " to {print $1 - start; found = 1; exit}
    END {if (!found) print "?"}' "$1"
}

minutes() {
  [[ $1 == "?" ]] && echo "?" || printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
}

# Installed packages and their size by dpkg's count (KiB).
package_figures() {
  chroot "$1" dpkg-query -W -f '${db:Status-Status} ${Installed-Size}\n' |
    awk '$1 == "installed" {n++; kib += $2} END {print n, kib}'
}

# The game on a virtual display: play.sh must bring its window up (it may
# build first), and the game keeps running until it is stopped.
readonly shown_check='tests/tools/with-display --window-manager -- bash -c '"'"'
  scripts/play.sh & game=$!
  for _ in $(seq 1 600); do
    if xwininfo -name Flinkor >/dev/null 2>&1; then
      kill -0 $game && echo "the game window is up" && kill $game && exit 0
    fi
    kill -0 $game 2>/dev/null || break
    sleep 0.2
  done
  echo "the game window did not come up" >&2; kill $game 2>/dev/null; exit 1'"'"

run_failed=0
fresh_root_run() {
  local who=$1
  local root=$work/root-$who log=$work/logs/$who.log
  fresh_base
  echo "== $who: a fresh root in $root"
  rm -rf --one-file-system "$root"
  cp -a "$work/base" "$root"
  trap 'release_root "$root"' EXIT
  trap 'release_root "$root"; exit 130' INT TERM
  carry_in_network "$root"
  mount_root "$root"
  local home=/root
  if [[ $who == user ]]; then
    chroot "$root" useradd --create-home --shell /bin/bash player
    echo 'player ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/player"
    chmod 0440 "$root/etc/sudoers.d/player"
    home=/home/player
  fi
  git clone --quiet --no-hardlinks "$repo" "$root$home/flinkor"
  git -C "$root$home/flinkor" checkout --quiet --detach "$commit"
  [[ $who == root ]] || chroot "$root" chown -R player:player "$home/flinkor"
  : >"$log"

  local base_figures after_play after_test play_rc=0 test_rc=0 shown_rc=0
  base_figures=$(package_figures "$root")
  # No display yet: the game builds, then must say so in one line.
  echo "== $who: scripts/play.sh without a display"
  inside "$root" "$who" "$log" 'unset DISPLAY WAYLAND_DISPLAY; scripts/play.sh' || play_rc=$?
  local play_last
  play_last=$(grep -v -E '^[0-9]+ == (starts|ended):' "$log" | tail -1 | cut -d' ' -f2-)
  after_play=$(package_figures "$root")

  echo "== $who: scripts/test.sh"
  inside "$root" "$who" "$log" 'scripts/test.sh' || test_rc=$?
  after_test=$(package_figures "$root")

  echo "== $who: scripts/play.sh on a virtual display"
  inside "$root" "$who" "$log" "$shown_check" || shown_rc=$?

  local read_n0 read_k0 read_n1 read_k1 read_n2 read_k2 tree
  read -r read_n0 read_k0 <<<"$base_figures"
  read -r read_n1 read_k1 <<<"$after_play"
  read -r read_n2 read_k2 <<<"$after_test"
  {
    echo
    echo "--- as $who (log: $log)"
    echo "play.sh without a display: exit $play_rc after" \
      "$(minutes "$(seconds_between "$log" '== starts: unset' '== ended:')") (installs and the game's build); its last line:"
    echo "  $play_last"
    echo "play.sh on a virtual display: exit $shown_rc"
    echo "test.sh: exit $test_rc;" \
      "installs $(minutes "$(seconds_between "$log" '== starts: scripts/test.sh' '== build:')")," \
      "builds $(minutes "$(seconds_between "$log" '== build:' '== test:')")," \
      "tests $(minutes "$(seconds_between "$log" '== test:' '== ended:')")"
    grep -E '^[0-9]+ (== test: |[0-9]+% tests passed|Total Test time|[[:space:]]*[0-9]+ - .* \(.*\)$)' "$log" |
      cut -d' ' -f2- | sed 's/^/  /'
    echo "skipped tests and why:"
    for tree in build build-sanitize build-windows build-web; do
      grep -h -E '^SKIPPED: ' "$root$home/flinkor/$tree/Testing/Temporary/LastTest.log" 2>/dev/null |
        sed "s|^|  $tree: |" || true
    done
    echo "packages: the fresh root has $read_n0 ($((read_k0 / 1024)) MB installed);" \
      "play.sh added $((read_n1 - read_n0)) ($(((read_k1 - read_k0) / 1024)) MB);" \
      "test.sh added $((read_n2 - read_n1)) more ($(((read_k2 - read_k1) / 1024)) MB): $((read_n2 - read_n0))" \
      "($(((read_k2 - read_k0) / 1024)) MB) in all"
  } | tee -a "$summary"
  release_root "$root"
  trap - EXIT INT TERM
  # Without a display play.sh must fail (its last line above says how).
  ((play_rc != 0 && test_rc == 0 && shown_rc == 0)) || run_failed=1
}
