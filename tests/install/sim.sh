# Sourced by the install tests: an lx36sim on a port of its own choosing, and a port that
# nothing listens on and no other program can take while a test uses it.
sims=()
trap 'for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done' EXIT

# start_sim PROGRAM OUT CODING: PROGRAM (an lx36sim) on a free port, its output in OUT, its port
# in $port and its process id in $sim. It is waited for as long as it runs, up to a minute: a
# loaded machine may start it late, and one that ended will never report.
start_sim() {
  : >"$2" # there before the background process opens it
  "$1" --port 0 "--$3" >"$2" 2>&1 &
  sim=$!
  sims+=("$sim")
  port=""
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$2")"
    [[ -n "$port" ]] && return 0
    kill -0 "$sim" 2>/dev/null || break
    sleep 0.05
  done
  echo "lx36sim ($3) did not report its port"
  cat "$2"
  exit 1
}

# hold_closed_port: a loopback TCP port in $closed_port, bound by a socket that never listens, so
# that a connection to it is refused until release_closed_port. A port a stopped process gave
# back could be taken meanwhile by any other test that asks the system for a free one.
hold_closed_port() {
  coproc closed_holder {
    exec python3 -c 'import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
sys.stdin.read()'
  }
  read -r closed_port <&"${closed_holder[0]}"
  [[ -n "$closed_port" ]] || {
    echo "no loopback port could be held closed"
    exit 1
  }
}

release_closed_port() {
  local holder=$closed_holder_PID
  eval "exec ${closed_holder[1]}>&-"
  wait "$holder" 2>/dev/null || true
}
