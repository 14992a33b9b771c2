#!/usr/bin/env python3
"""The site served by Debian's nginx from tools/web/nginx.conf, on loopback ports with a
certificate of the test's own: the headers of each kind of file, then the game played to the
menu and into the selection screen from it in headless chromium.

  nginx_test.py SITE_DIR NATIVE_BIN_DIR [unittest options]
"""
import gzip
import http.client
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from browser import run_page_tests, Browser, free_ports  # noqa: E402
import serve  # noqa: E402

SITE = BIN = None
CONF = os.path.join(HERE, "..", "..", "tools", "web", "nginx.conf")
NGINX = shutil.which("nginx") or ("/usr/sbin/nginx" if os.path.exists("/usr/sbin/nginx") else None)
WIDTH, HEIGHT = 540, 960


def served_config(text, site, http_port, https_port, cert, key):
    """The shipped file with only its places changed: the ports, the site, the certificate."""
    swaps = [(r"listen 80;", f"listen 127.0.0.1:{http_port};"),
             (r"listen 443 ssl http2;", f"listen 127.0.0.1:{https_port} ssl http2;"),
             (r"listen \[::\]:\d+[^;]*;\n", ""),
             (r"root /var/www/salon;", f"root {site};"),
             (r"ssl_certificate /\S+;", f"ssl_certificate {cert};"),
             (r"ssl_certificate_key /\S+;", f"ssl_certificate_key {key};")]
    for pattern, replacement in swaps:
        text, n = re.subn(pattern, replacement, text)
        if n == 0:
            raise AssertionError(f"nginx.conf has no '{pattern}' any more")
    return text


@unittest.skipUnless(NGINX, "Debian's nginx is not installed (./scripts/setup installs it)")
class NginxTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="salon-nginx-")
        cert, key = os.path.join(cls.work, "cert.pem"), os.path.join(cls.work, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
        cls.http_port, cls.https_port = free_ports(2, 18300, 18399)
        with open(CONF) as f:
            site_conf = served_config(f.read(), SITE, cls.http_port, cls.https_port, cert, key)
        with open(os.path.join(cls.work, "site.conf"), "w") as f:
            f.write(site_conf)
        for folder in ("logs", "temp"):
            os.makedirs(os.path.join(cls.work, folder))
        # Debian's module lines name their files from nginx's prefix.
        os.symlink("/usr/lib/nginx/modules", os.path.join(cls.work, "modules"))
        user = "user root;\n" if os.geteuid() == 0 else ""  # workers that can read the site
        temps = "".join(f"  {kind}_temp_path {cls.work}/temp/{kind};\n"
                        for kind in ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
        with open(os.path.join(cls.work, "nginx.conf"), "w") as f:
            f.write(f"{user}daemon off;\nworker_processes 1;\npid {cls.work}/nginx.pid;\n"
                    f"error_log {cls.work}/logs/error.log;\n"
                    "include /etc/nginx/modules-enabled/*.conf;\n"
                    "events { worker_connections 64; }\n"
                    f"http {{\n  access_log off;\n{temps}  include {cls.work}/site.conf;\n}}\n")
        cls.nginx = subprocess.Popen([NGINX, "-p", cls.work, "-c", os.path.join(cls.work, "nginx.conf"),
                                      "-e", os.path.join(cls.work, "logs", "error.log")],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.time() + 10
        while not cls.listening(cls.https_port):
            if cls.nginx.poll() is not None or time.time() > deadline:
                raise RuntimeError("nginx did not start: " + cls.nginx.stderr.read().decode()[-1500:])
            time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        cls.nginx.terminate()
        cls.nginx.wait(10)
        shutil.rmtree(cls.work, ignore_errors=True)

    @staticmethod
    def listening(port):
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", port)) == 0

    def get(self, path, headers=None, secure=True):
        if secure:
            context = ssl.create_default_context()
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            connection = http.client.HTTPSConnection("127.0.0.1", self.https_port, context=context)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.http_port)
        connection.request("GET", urllib.parse.quote(path), headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_each_kind_of_file_has_its_type_encoding_and_rules(self):
        mp3 = next(f for f in sorted(os.listdir(os.path.join(SITE, "assets"))) if f.endswith(".mp3"))
        plist = next(f for f in sorted(os.listdir(os.path.join(SITE, "assets"))) if f.endswith(".plist"))
        webp = next(f for f in sorted(os.listdir(os.path.join(SITE, "assets"))) if f.endswith(".webp"))
        kinds = [  # path, file, type, compressed beside itself
            ("/", "index.html", "text/html; charset=utf-8", True),
            ("/salon.wasm", "salon.wasm", "application/wasm", True),
            ("/salon.js", "salon.js", "text/javascript", True),
            ("/sw.js", "sw.js", "text/javascript", True),
            ("/style.css", "style.css", "text/css", True),
            ("/assets/files.txt", "assets/files.txt", "text/plain; charset=utf-8", True),
            ("/manifest.webmanifest", "manifest.webmanifest", "application/manifest+json", True),
            ("/assets/" + plist, "assets/" + plist, "application/xml", True),
            ("/icons/icon-192.png", "icons/icon-192.png", "image/png", False),
            ("/assets/" + mp3, "assets/" + mp3, "audio/mpeg", False),
            ("/assets/" + webp, "assets/" + webp, "image/webp", False),
        ]
        for path, name, kind, compressed in kinds:
            local = os.path.join(SITE, name)
            with open(local, "rb") as f:
                plain = f.read()
            for accepted, encoding in (("br, gzip", "br"), ("gzip", "gzip"), ("", None)):
                with self.subTest(path=path, accepted=accepted):
                    response, body = self.get(path, {"Accept-Encoding": accepted} if accepted else {})
                    self.assertEqual(response.status, 200)
                    self.assertEqual(response.getheader("Content-Type"), kind)
                    sent = encoding if compressed else None
                    self.assertEqual(response.getheader("Content-Encoding"), sent)
                    if sent == "br":
                        with open(local + ".br", "rb") as f:
                            self.assertEqual(body, f.read())
                    else:
                        self.assertEqual(gzip.decompress(body) if sent else body, plain)
                    if compressed:
                        self.assertIn("Accept-Encoding", response.getheader("Vary") or "")
                    self.assertEqual(response.getheader("Cache-Control"), "no-cache")
                    self.assertEqual(response.getheader("Content-Security-Policy"),
                                     serve.CONTENT_SECURITY_POLICY)
                    self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
        # Asked again, a file not changed costs a round trip, not the file.
        response, _ = self.get("/salon.wasm")
        again, body = self.get("/salon.wasm", {"If-None-Match": response.getheader("ETag")})
        self.assertEqual((again.status, body), (304, b""))

    def test_plain_http_goes_to_https_and_hidden_files_are_not_served(self):
        response, _ = self.get("/index.html", secure=False)
        self.assertEqual(response.status, 301)
        self.assertTrue(response.getheader("Location").startswith("https://"))
        self.assertEqual(self.get("/.hidden")[0].status, 404)
        self.assertEqual(self.get("/nothing-here.js")[0].status, 404)

    def test_the_game_plays_from_it(self):
        browser = Browser(SITE, ("--ignore-certificate-errors",))
        self.addCleanup(browser.close)
        page = browser.new_page()
        self.addCleanup(page.close)
        origin = f"https://127.0.0.1:{self.https_port}"
        page.open_as_phone(origin + "/index.html?trace=1", WIDTH, HEIGHT)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60), page.console_lines()[-5:])
        deadline = time.time() + 60
        while page.evaluate("SalonAssets.pending()") > 0 and time.time() < deadline:
            time.sleep(0.2)  # every file through nginx, then a tap on the middle girl
        # A tap while the menu still fades in is not taken: tapped again, as a child does.
        girl = {"x": 595 * WIDTH / 768, "y": (1024 - 200) * HEIGHT / 1024}
        self.assertTrue(page.tap_into(girl, "Level_Screen", tries=8),
                        [t for _, t in page.console_lines() if not t.startswith("trace")][-10:])
        self.assertEqual(page.exceptions(), [])
        self.assertEqual([u for u in page.requests() if not u.startswith(origin + "/")
                          and not u.startswith(("data:", "blob:", "about:"))], [])


if __name__ == "__main__":
    run_page_tests(__name__, __doc__)
