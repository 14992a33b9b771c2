#!/usr/bin/env python3
"""Serves the web site (build-web/site by default) on http://127.0.0.1:8080/.

The page needs little of its server: the right MIME types (WebAssembly compiles while it
downloads only as application/wasm), the files compressed beside them (.br, .gz) where the
browser takes them, no stale copies while developing, and nothing sent elsewhere: a strict
Content-Security-Policy (the page's own origin only, no inline script, no frames) says so to
the browser too.
`--host 0.0.0.0` makes it reachable from a phone on the same network.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".webp": "image/webp",
    ".mp3": "audio/mpeg",
    ".plist": "application/xml",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}

# A children's page: everything from its own origin, WebAssembly compiled from its own code,
# no inline script, style or event handler, nothing framed and no framing. The nginx
# configuration (tools/web/nginx.conf) sends the same.
CONTENT_SECURITY_POLICY = (
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self' blob: data:; media-src 'self' blob:; connect-src 'self'; "
    "worker-src 'self'; manifest-src 'self'; object-src 'none'; frame-src 'none'; "
    "child-src 'none'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        if os.environ.get("SALON_SERVE_ISOLATED") == "1":
            # Cross-origin isolated, for the benchmarks: the browsers' clocks then resolve
            # microseconds (a millisecond otherwise in Firefox and WebKit).
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def send_head(self):
        """The compressed copy of a file where there is one and the browser takes it."""
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                f = open(path + suffix, "rb")
                size = os.fstat(f.fileno()).st_size
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def log_message(self, format, *args):
        if os.environ.get("SALON_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def make_server(site, host, port):
    handler = functools.partial(Handler, directory=site)
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    return http.server.ThreadingHTTPServer((host, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?", default="build-web/site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    a = parser.parse_args()
    if not os.path.isfile(os.path.join(a.site, "index.html")):
        sys.exit(f"serve.py: no site in '{a.site}' (run ./scripts/web first)")
    server = make_server(a.site, a.host, a.port)
    print(f"serving {a.site} on http://{a.host}:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
