#!/usr/bin/env bash
# The resource server: nginx serving the packer's server folder on a loopback port.
#
#   scripts/resource-server.sh start <server folder> [state folder]   prints the base URL
#   scripts/resource-server.sh stop [state folder]
#
# The server folder is bundlepack's <output>/server. The configuration, the pid file and the logs go
# to the state folder (default: build/resource-server); nothing needs root. The launcher
# configuration's base URL is <base>launcher/, and every channel group's patch address
# <base>launcher/<group>/assets serves the server folder again.
#
# Settings: RESOURCE_SERVER_PORT (default: the first free port from 18480), RESOURCE_SERVER_RATE
# (an nginx limit_rate per connection such as "200k"; default: none).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command="${1:-}"

find_nginx() {
  for n in nginx /usr/sbin/nginx; do
    if command -v "$n" >/dev/null 2>&1; then command -v "$n"; return; fi
  done
  echo "resource-server: nginx is not installed (scripts/install-deps.sh installs nginx-light)" >&2
  exit 1
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

stop() {
  local state="$1"
  local pidfile="$state/nginx.pid"
  [ -f "$pidfile" ] || return 0
  local pid
  pid="$(cat "$pidfile")"
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -QUIT "$pid"
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid"
  fi
  rm -f "$pidfile"
}

case "$command" in
  start)
    served="${2:?usage: resource-server.sh start <server folder> [state folder]}"
    state="${3:-$root/build/resource-server}"
    [ -d "$served" ] || { echo "resource-server: no such folder: $served" >&2; exit 1; }
    served="$(cd "$served" && pwd)"
    mkdir -p "$state/tmp"
    state="$(cd "$state" && pwd)"
    stop "$state"
    nginx="$(find_nginx)"
    port="${RESOURCE_SERVER_PORT:-}"
    if [ -z "$port" ]; then
      port=18480
      while port_in_use "$port"; do port=$((port + 1)); done
    fi
    rate=""
    [ -n "${RESOURCE_SERVER_RATE:-}" ] && rate="limit_rate ${RESOURCE_SERVER_RATE};"
    # Started as root, the workers run as the caller, so that they read what the caller can.
    user=""
    [ "$(id -u)" -eq 0 ] && user="user $(id -un);"
    # Another server may take the free port between the look and nginx's bind (tests start
    # several side by side): then the next free port is tried.
    tries=0
    while :; do
      cat >"$state/nginx.conf" <<EOF
$user
daemon on;
worker_processes 1;
pid $state/nginx.pid;
error_log $state/error.log warn;
events { worker_connections 512; }
http {
    access_log $state/access.log;
    client_body_temp_path $state/tmp/body;
    proxy_temp_path $state/tmp/proxy;
    fastcgi_temp_path $state/tmp/fastcgi;
    uwsgi_temp_path $state/tmp/uwsgi;
    scgi_temp_path $state/tmp/scgi;
    default_type application/octet-stream;
    types { application/json json; text/plain txt md5; }
    sendfile on;
    tcp_nopush on;
    keepalive_timeout 30;
    server {
        listen 127.0.0.1:$port;
        root $served;
        $rate
        location ~ ^/launcher/[^/]+/assets/(.*)\$ {
            alias $served/\$1;
        }
        location / { }
    }
}
EOF
      if "$nginx" -q -p "$state" -c "$state/nginx.conf" 2>>"$state/start.log"; then break; fi
      tries=$((tries + 1))
      if [ -n "${RESOURCE_SERVER_PORT:-}" ] || [ "$tries" -ge 20 ]; then
        echo "resource-server: nginx did not start (see $state/error.log)" >&2
        exit 1
      fi
      port=$((port + 1))
      while port_in_use "$port"; do port=$((port + 1)); done
    done
    for _ in $(seq 1 100); do
      [ -s "$state/nginx.pid" ] && port_in_use "$port" && break
      sleep 0.05
    done
    port_in_use "$port" || { echo "resource-server: nginx did not start (see $state/error.log)" >&2; exit 1; }
    echo "http://127.0.0.1:$port/" | tee "$state/url"
    ;;
  stop)
    stop "${2:-$root/build/resource-server}"
    ;;
  *)
    echo "usage: resource-server.sh start <server folder> [state folder] | stop [state folder]" >&2
    exit 2
    ;;
esac
