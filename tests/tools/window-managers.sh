# Starting a real window manager on the display with-display made, and
# waiting until it manages windows. Sourced by with-display, which provides
# need(), pids and DISPLAY.
#   start_window_manager NAME WORKDIR

# A window manager that has claimed the screen may still be setting up; a
# window mapped in between can be lost or left unmanaged. So each start is
# only done once a probe window has been managed (the window manager has
# set its WM_STATE) and has gone again.
wm_probe_managed() {
  local wm_pid=$1 log=$2 title=with-display-probe
  need xmessage
  need xwininfo
  need xprop
  xmessage -name "$title" -title "$title" -geometry +40+40 probe >/dev/null 2>&1 &
  local probe=$! id="" managed=0
  for _ in $(seq 1 600); do
    kill -0 "$wm_pid" 2>/dev/null || break
    id=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ {print $4}' || true)
    if [[ -n $id ]] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; then
      managed=1
      break
    fi
    sleep 0.05
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  if ((!managed)); then
    cat "$log" >&2
    echo "with-display: the window manager did not manage a window" >&2
    return 1
  fi
  # Gone from the server and from the window manager's client list, so the
  # command starts on a clean screen.
  for _ in $(seq 1 200); do
    if ! xwininfo -id "$id" >/dev/null 2>&1 && ! xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -qw "$id"; then
      return 0
    fi
    sleep 0.05
  done
  echo "with-display: the window manager kept the probe window" >&2
  return 1
}

start_window_manager() {
  local name=$1 workdir=$2 log=$2/wm.log
  local tools
  tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  # A private home: configuration files the window managers write on their
  # first start land here, never in the user's home.
  local home=$workdir/home
  mkdir -p "$home"
  local env=(env "HOME=$home" "XDG_CONFIG_HOME=$home/.config" "XDG_CACHE_HOME=$home/.cache"
             "XDG_DATA_HOME=$home/.local/share" "XDG_RUNTIME_DIR=$workdir")
  local command=()
  case $name in
    openbox)
      need openbox
      # Openbox claims the screen early in its start-up and runs its --startup
      # command only once it manages windows.
      command=(openbox --sm-disable --startup "touch $workdir/wm-ready") ;;
    xfwm4)
      need xfwm4
      need dbus-run-session
      # Its settings come over the session bus; without a compositor, as on
      # most machines without a GPU.
      command=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
    metacity)
      need metacity
      need dbus-run-session
      command=(dbus-run-session -- metacity --sm-disable) ;;
    i3)
      need i3
      command=(i3 -c "$tools/i3.config") ;;
    fluxbox)
      need fluxbox
      # Copied, not pointed at: fluxbox writes its settings back on exit.
      mkdir -p "$home/.fluxbox"
      cp "$tools/fluxbox-init" "$home/.fluxbox/init"
      cp "$tools/fluxbox-overlay" "$home/.fluxbox/overlay"
      command=(fluxbox -rc "$home/.fluxbox/init") ;;
    icewm)
      need icewm
      command=(icewm) ;;
    twm)
      need twm
      command=(twm -f "$tools/twmrc") ;;
  esac
  set -m
  "${env[@]}" "${command[@]}" >"$log" 2>&1 &
  local wm_pid=$!
  set +m
  pids+=("$wm_pid")
  if [[ $name == openbox ]]; then
    for _ in $(seq 1 400); do
      [[ -e $workdir/wm-ready ]] && return 0
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.05
    done
    cat "$log" >&2
    echo "with-display: openbox did not start" >&2
    return 1
  fi
  wm_probe_managed "$wm_pid" "$log"
}
