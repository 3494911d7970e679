#!/usr/bin/env python3
"""Serves the browser edition's folder to this machine only, with the types browsers need
for WebAssembly and the manifest, and the page's own Content-Security-Policy as a header.
Usage: serve_web.py SITE_FOLDER PORT (a taken port is told in one line, status 1)"""
import errno
import functools
import http.server
import re
import sys

site, port = sys.argv[1], int(sys.argv[2])
with open(f"{site}/index.html", encoding="utf-8") as page:
    policy = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', page.read())[1]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def end_headers(self):
        self.send_header("Content-Security-Policy", policy)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cache-Control", "no-cache")  # the service worker keeps the copies
        super().end_headers()


try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             functools.partial(Handler, directory=site))
except OSError as error:
    why = "taken" if error.errno == errno.EADDRINUSE else f"not usable ({error.strerror})"
    other = port + 1 if port < 65535 else 8080
    print(f"Port {port} is {why}: choose another, e.g. scripts/play web {other}", file=sys.stderr)
    sys.exit(1)
print(f"The game is at http://127.0.0.1:{port}/ (Ctrl+C stops the server)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
