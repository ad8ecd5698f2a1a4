# Sourced by the web scripts that play the build: serves build/web on 127.0.0.1 at a free port,
# in the background, and waits until it answers.
#   serve_build LOG    sets $server (its process id) and $address (http://127.0.0.1:PORT/)
serve_build() {
  MF_SERVE_QUIET=1 python3 scripts/web/serve.py --host 127.0.0.1 --port 0 >"$1" 2>&1 &
  server=$!
  for _ in $(seq 50); do grep -q "served at" "$1" && break; sleep 0.1; done
  address=$(grep -m1 -o 'http://[^ ]*' "$1")
  [ -n "$address" ] || { cat "$1" >&2; return 1; }
}
