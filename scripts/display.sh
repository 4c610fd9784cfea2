#!/bin/bash
# Virtual X displays (Xvfb with GLX) for programs under Wine.
#   scripts/display.sh start [:N]     starts a display (:N, or the first free
#                                     from :99 on) and prints its name
#   scripts/display.sh start-for PID  the same, and the display stops by
#                                     itself when process PID has ended
#   scripts/display.sh stop :N        stops a display this script started
# Each test program gets a display of its own: windows of programs that run
# side by side would otherwise cover each other's pixels.
set -euo pipefail

state=${TMPDIR:-/tmp}/tarvimo-xvfb-$(id -u)
mkdir -p "$state"

display_up() { xdpyinfo -display "$1" >/dev/null 2>&1; }

# try_start N: starts Xvfb on :N and waits until it answers. Another X
# server may hold :N without a lock file (an abstract socket) or win a race
# for it, so success means our own server holds the lock.
try_start() {
    local n=$1 pid
    [ -e "/tmp/.X$n-lock" ] && return 1
    setsid Xvfb ":$n" -screen 0 1600x1000x24 +extension GLX -nolisten tcp -noreset \
        </dev/null >"$state/X$n.log" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || return 1
        if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ] && display_up ":$n"; then
            echo "$pid" >"$state/X$n.pid"
            return 0
        fi
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    return 1
}

# start [N] -> prints ":N"
start() {
    local want=${1#:} n
    if [ -n "$want" ]; then
        display_up ":$want" || try_start "$want" || { echo "Xvfb :$want did not start (see $state/X$want.log)" >&2; return 1; }
        echo ":$want"
        return 0
    fi
    for n in $(seq 99 199); do
        if try_start "$n"; then
            echo ":$n"
            return 0
        fi
    done
    echo "no Xvfb display could be started (see $state/)" >&2
    return 1
}

stop() {
    local n=${1#:}
    if [ -n "$n" ] && [ -f "$state/X$n.pid" ]; then
        kill "$(cat "$state/X$n.pid")" 2>/dev/null || true
        rm -f "$state/X$n.pid" "$state/X$n.log"
    fi
}

case ${1:-start} in
start)
    start "${2:-}"
    ;;
start-for)
    owner=${2:?a process id}
    display=$(start "")
    n=${display#:}
    # The watchdog is detached from every descriptor of the caller.
    setsid bash -c 'while kill -0 "$1" 2>/dev/null; do sleep 0.5; done; exec bash "$2" stop "$3"' \
        _ "$owner" "${BASH_SOURCE[0]}" "$display" </dev/null >/dev/null 2>&1 &
    echo "$display"
    ;;
stop)
    stop "${2:?a display, :N}"
    ;;
*)
    echo "usage: $0 start [:N] | start-for PID | stop :N" >&2
    exit 2
    ;;
esac
