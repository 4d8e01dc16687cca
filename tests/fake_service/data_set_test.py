"""The demo's service: fake_service.py started on the demo data set, as `scripts/run --demo` starts it,
answers over TLS as the real service would: the account by its session, the catalogue, every lineup's
detail and pictures, the site's sample pages, and it stops when its standard input ends."""

import http.client
import json
import os
import socket
import ssl
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_SET = os.path.join(HERE, "..", "..", "demo")
HOST = "app.kavrion.example"


class DemoService(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.process = subprocess.Popen([sys.executable, "-B", os.path.join(HERE, "fake_service.py"), "--data-set",
                                        DATA_SET, HOST], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        cls.ports = json.loads(cls.process.stdout.readline())
        cls.context = ssl.create_default_context(cafile=cls.ports["caFile"])
        with open(os.path.join(DATA_SET, "service.json"), encoding="utf-8") as manifest:
            cls.manifest = json.load(manifest)

    @classmethod
    def tearDownClass(cls):
        cls.process.stdin.close()
        cls.process.wait(20)

    def get(self, path, cookie=None, method="GET"):
        connection = LoopbackConnection(self.ports["port"], self.context)
        connection.request(method, path, headers={"Cookie": cookie} if cookie else {})
        reply = connection.getresponse()
        body = reply.read()
        connection.close()
        return reply.status, reply.getheader("Content-Type"), body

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

    def test_sign_in_sets_the_session_and_sign_out_clears_it(self):
        connection = LoopbackConnection(self.ports["port"], self.context)
        for path, expected in (("/api/auth/login", "kavrion_session=d"), ("/api/auth/logout", "kavrion_session=;")):
            connection.request("POST", path, body=b"{}", headers={"Content-Type": "application/json"})
            reply = connection.getresponse()
            reply.read()
            self.assertEqual(reply.status, 200)
            self.assertTrue(reply.getheader("Set-Cookie").startswith(expected), path)
        connection.close()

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
        cases = [("/maps", titles.values()), ("/favorites", [titles[i] for i in json.loads(favourites)["ids"]]),
                 ("/tactics", [entry["strategy"]["name"] for entry in json.loads(strategies)["strategies"]]),
                 ("/community", []), ("/crosshairs", [])]
        for path, shown in cases:
            with self.subTest(path):
                status, content_type, body = self.get(path)
                self.assertEqual((status, content_type), (200, "text/html; charset=utf-8"))
                page = body.decode("utf-8")
                self.assertIn('class="site-header-v3"', page)
                for text in shown:
                    self.assertIn(text, page)

    def test_an_unknown_route_is_not_found(self):
        self.assertEqual(self.get("/api/nothing")[0], 404)


class LoopbackConnection(http.client.HTTPSConnection):
    """HTTPS to the service's loopback port, checked as the official host."""

    def __init__(self, port, context):
        super().__init__(HOST, port, context=context, timeout=20)

    def connect(self):
        raw = socket.create_connection(("127.0.0.1", self.port), self.timeout)
        self.sock = self._context.wrap_socket(raw, server_hostname=HOST)


if __name__ == "__main__":
    unittest.main()
