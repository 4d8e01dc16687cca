"""The demo's service: fake_service.py started on the demo data set, as `scripts/run --demo` starts it,
answers over TLS as the real service would: the account by its session and its password, the
catalogue, every lineup's detail and pictures, a sample page at every address the client opens and a
page for any other, the sample update that the build signed, and it stops when its standard input
ends."""

import base64
import http.client
import json
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DATA_SET = os.path.join(ROOT, "demo")
HOST = "app.kavrion.example"
# The sample update the build made (a data set of its own), the update key the build trusts, and the
# build's version; the build names them.
SAMPLE_UPDATE = os.environ.get("KAVRION_SAMPLE_UPDATE")
UPDATE_KEY = os.environ.get("KAVRION_UPDATE_PUBKEY")
VERSION = os.environ.get("KAVRION_VERSION")
HTML = "text/html; charset=utf-8"
WRONG_PASSWORD = {"error": "邮箱或密码不正确"}
EXIT_HINT = "按 Esc 或 F11 退出全屏训练"
ENGLISH_EXIT_HINT = "Press Esc or F11 to leave full-screen training"
SITE_TEXTS = re.compile(r'<script type="application/json" id="site-texts">(.*?)</script>')
MISSING_TITLE = "示例中没有这一页"
HOME_LINK = '<a class="home-link" href="/">'
TITLE = re.compile(r"<title[^>]*>([^<]+)</title>")
# The addresses of the client's own tables: each tool of its catalogue and each path of its workspaces.
CLIENT_ADDRESSES = """
import {tools} from "%s";
import {WORKSPACE_ROUTES} from "%s";
const paths = WORKSPACE_ROUTES.flatMap((route) => [...route.prefixes, ...route.exact]);
console.log(JSON.stringify([...tools.map((tool) => tool.path), ...paths]));
"""


def client_addresses():
    names = ("frame/catalog.js", "workspace/workspace-table.js")
    tables = (Path(ROOT, "src-ui", name).resolve().as_uri() for name in names)
    script = CLIENT_ADDRESSES % tuple(tables)
    return json.loads(subprocess.run(["node", "--input-type=module", "-e", script], check=True,
                                     stdout=subprocess.PIPE).stdout)


class DemoService(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        data_sets = ["--data-set", DATA_SET] + (["--data-set", SAMPLE_UPDATE] if SAMPLE_UPDATE else [])
        cls.process = subprocess.Popen([sys.executable, "-B", os.path.join(HERE, "fake_service.py"), *data_sets, HOST],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        cls.ports = json.loads(cls.process.stdout.readline())
        cls.context = ssl.create_default_context(cafile=cls.ports["caFile"])
        with open(os.path.join(DATA_SET, "service.json"), encoding="utf-8") as manifest:
            cls.manifest = json.load(manifest)

    @classmethod
    def tearDownClass(cls):
        cls.process.stdin.close()
        cls.process.stdout.close()
        cls.process.wait(20)

    def exchange(self, method, path, body=None, headers=None):
        connection = LoopbackConnection(self.ports["port"], self.context)
        connection.request(method, path, body=body, headers=headers or {})
        reply = connection.getresponse()
        answer = reply.status, reply.getheader("Content-Type"), reply.read(), reply.getheader("Set-Cookie")
        connection.close()
        return answer

    def get(self, path, cookie=None):
        return self.exchange("GET", path, headers={"Cookie": cookie} if cookie else {})[:3]

    def sign_in(self, body):
        return self.exchange("POST", "/api/auth/login", body=body, headers={"Content-Type": "application/json"})

    def test_the_account_follows_the_session_cookie(self):
        cases = [("no cookie", None, None), ("another cookie", "theme=dark", None),
                 ("an emptied session", "kavrion_session=", None),
                 ("a session", "theme=dark; kavrion_session=abc", self.manifest["account"]["email"])]
        for name, cookie, email in cases:
            with self.subTest(name):
                status, _, body = self.get("/api/account", cookie)
                self.assertEqual(status, 200)
                user = json.loads(body)["user"]
                self.assertEqual(user and user["email"], email)

    def test_sign_in_checks_the_password_and_sets_the_session_and_sign_out_clears_it(self):
        account = self.manifest["account"]
        status, _, _, cookie = self.sign_in(json.dumps({**account, "returnTo": "/"}))
        self.assertEqual(status, 200)
        self.assertTrue(cookie.startswith("kavrion_session=d"))
        status, _, _, cookie = self.exchange("POST", "/api/auth/logout", body=b"{}")
        self.assertEqual(status, 200)
        self.assertTrue(cookie.startswith("kavrion_session=;"))

    def test_a_wrong_password_or_email_gets_the_wrong_password_answer(self):
        account = self.manifest["account"]
        cases = [("wrong password", {**account, "password": "wrongpass1"}),
                 ("password in another letter case", {**account, "password": account["password"].upper()}),
                 ("other email", {**account, "email": "other@kavrion.example"}),
                 ("no password", {"email": account["email"]}), ("no body", None), ("no JSON", "email=x")]
        for name, body in cases:
            with self.subTest(name):
                sent = json.dumps(body) if isinstance(body, dict) else body
                status, content_type, answer, cookie = self.sign_in(sent)
                self.assertEqual((status, content_type, cookie), (401, "application/json; charset=utf-8", None))
                self.assertEqual(json.loads(answer), WRONG_PASSWORD)
        status, _, _, _ = self.sign_in(json.dumps({**account, "email": account["email"].upper()}))
        self.assertEqual(status, 200, "the email in capitals")

    def test_every_lineup_of_the_catalogue_has_its_detail_and_pictures(self):
        status, _, body = self.get("/api/lineups/catalog")
        self.assertEqual(status, 200)
        lineups = json.loads(body)["lineups"]
        self.assertGreaterEqual(len(lineups), 30)
        self.assertGreaterEqual(len({row["mapId"] for row in lineups}), 5)
        self.assertGreaterEqual(len({row["agentId"] for row in lineups}), 5)
        for row in lineups:
            with self.subTest(row["id"]):
                status, _, body = self.get(f"/api/lineups/{row['id']}")
                self.assertEqual(status, 200)
                detail = json.loads(body)["lineup"]
                self.assertEqual(detail["id"], row["id"])
                for address in [detail["previewImage"], *(image["url"] for image in detail["images"])]:
                    status, content_type, body = self.get(address)
                    self.assertEqual((status, content_type), (200, "image/webp"), address)
                    self.assertTrue(body.startswith(b"RIFF"), address)

    def test_the_favourites_and_strategies_name_sample_data(self):
        _, _, catalogue = self.get("/api/lineups/catalog")
        ids = {row["id"] for row in json.loads(catalogue)["lineups"]}
        _, _, favourites = self.get("/api/favorites")
        self.assertTrue(set(json.loads(favourites)["ids"]) <= ids)
        _, _, strategies = self.get("/api/tactics/strategies")
        self.assertGreaterEqual(len(json.loads(strategies)["strategies"]), 3)

    def test_the_workspace_pages_show_the_sample_data(self):
        _, _, catalogue = self.get("/api/lineups/catalog")
        titles = {row["id"]: row["title"] for row in json.loads(catalogue)["lineups"]}
        _, _, favourites = self.get("/api/favorites")
        _, _, strategies = self.get("/api/tactics/strategies")
        codes = ["0;P;c;8;o;1;d;1;z;2;f;0;0t;1;0l;2;0o;2;0a;1;0f;0;1b;0"]
        cases = [("/maps", titles.values()), ("/favorites", [titles[i] for i in json.loads(favourites)["ids"]]),
                 ("/tactics", [entry["strategy"]["name"] for entry in json.loads(strategies)["strategies"]]),
                 ("/community", []), ("/crosshairs", codes)]
        for path, shown in cases:
            with self.subTest(path):
                status, content_type, body = self.get(path)
                self.assertEqual((status, content_type), (200, HTML))
                page = body.decode("utf-8")
                self.assertIn('class="site-header-v3"', page)
                for text in shown:
                    self.assertIn(text, page)

    def test_every_address_the_client_opens_is_a_sample_page_with_its_title_and_the_link_home(self):
        addresses = client_addresses()
        self.assertGreaterEqual(len(addresses), 30)
        for address in addresses:
            with self.subTest(address):
                status, content_type, body = self.get(address)
                self.assertEqual((status, content_type), (200, HTML))
                page = body.decode("utf-8")
                self.assertTrue(TITLE.search(page) and TITLE.search(page).group(1).strip())
                self.assertIn(HOME_LINK, page)
                self.assertNotEqual(TITLE.search(page).group(1), MISSING_TITLE)

    def test_the_trainer_says_how_to_leave_in_each_language(self):
        _, _, body = self.get("/aim-duel")
        page = body.decode("utf-8")
        self.assertIn(f'<p class="exit-hint" role="note" data-t="{EXIT_HINT}">{EXIT_HINT}</p>', page)
        self.assertEqual(json.loads(SITE_TEXTS.search(page).group(1))[EXIT_HINT]["en"], ENGLISH_EXIT_HINT)
        saved = '{&quot;dpi&quot;:800,&quot;sensitivity&quot;:0.45}'
        self.assertIn(f'<form class="settings" data-defaults="{saved}">', page)

    def test_an_address_outside_the_sample_gets_the_styled_missing_page_and_the_api_its_json(self):
        for path in ("/no-such-page", "/maps/ascent", "/tactics/nothing/here", "/maps/frame", "/login/x"):
            with self.subTest(path):
                status, content_type, body = self.get(path)
                self.assertEqual((status, content_type), (404, HTML))
                page = body.decode("utf-8")
                self.assertEqual(TITLE.search(page).group(1), MISSING_TITLE)
                self.assertIn(HOME_LINK, page)
        status, content_type, body = self.get("/api/nothing")
        self.assertEqual((status, content_type, body), (404, "application/json", b'{"error":"no route"}'))
        status, content_type, _, _ = self.exchange("POST", "/nothing", body=b"{}")
        self.assertEqual((status, content_type), (404, "application/json"))

    def test_the_sample_update_is_newer_than_the_build_and_its_package_verifies_with_the_build_key(self):
        self.assertTrue(SAMPLE_UPDATE and UPDATE_KEY and VERSION,
                        "the test build makes no sample update: it needs its update key in build/test/update-key")
        status, _, body = self.get("/api/desktop-update")
        self.assertEqual(status, 200)
        offer = json.loads(body)
        self.assertGreater(version_numbers(offer["version"]), version_numbers(VERSION))
        address = http.client.urlsplit(offer["url"])
        self.assertEqual(address.scheme, "https")
        status, content_type, package = self.get(address.path)
        self.assertEqual((status, content_type), (200, "application/octet-stream"))
        self.assertTrue(package.startswith(b"\x7fELF"))
        with tempfile.TemporaryDirectory() as folder:
            files = {"package": package, "package.minisig": base64.b64decode(offer["signature"]),
                     "minisign.pub": base64.b64decode(UPDATE_KEY)}
            for name, data in files.items():
                Path(folder, name).write_bytes(data)
            check = [shutil.which("minisign") or "minisign", "-V", "-q", "-p", "minisign.pub", "-m", "package"]
            self.assertEqual(subprocess.run(check, cwd=folder).returncode, 0)
            Path(folder, "package").write_bytes(package + b"\0")
            self.assertNotEqual(subprocess.run(check, cwd=folder, stderr=subprocess.DEVNULL).returncode, 0)


def version_numbers(text):
    return tuple(int(part) for part in text.split("."))


class LoopbackConnection(http.client.HTTPSConnection):
    """HTTPS to the service's loopback port, checked as the official host."""

    def __init__(self, port, context):
        super().__init__(HOST, port, context=context, timeout=20)

    def connect(self):
        raw = socket.create_connection(("127.0.0.1", self.port), self.timeout)
        self.sock = self._context.wrap_socket(raw, server_hostname=HOST)


if __name__ == "__main__":
    unittest.main()
