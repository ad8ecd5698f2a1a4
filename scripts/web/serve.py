#!/usr/bin/env python3
"""Serves the web build (build/web/) over HTTP and prints its address.

    scripts/web/serve.py [--host 127.0.0.1] [--port 8080] [--dir build/web]

Only the build folder is served. Pass --host 0.0.0.0 (or the machine's LAN address) to open the
game on a phone on the same network.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # Every visit asks whether a file changed; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("MF_SERVE_QUIET"):
            return
        super().log_message(fmt, *args)


def lan_address():
    """The address other machines on the network reach this one at (best effort)."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
            return s.getsockname()[0]
    except OSError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "web"))
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"no web build in {folder}: run `make web` first")
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    port = server.server_address[1]
    shown = args.host
    if args.host in ("0.0.0.0", ""):
        shown = lan_address() or socket.gethostname()
    print(f"Merge Fight is served at http://{shown}:{port}/", flush=True)
    if args.host in ("127.0.0.1", "localhost"):
        print("(only this machine can open it; HOST=0.0.0.0 serves it to the local network)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
