#!/usr/bin/env python3
"""A stand-in for the service's HTTPS API in tests.

It listens on 127.0.0.1 only, with a certificate for the official host names signed by a
throwaway CA that is made (with the openssl command) when it starts. Tests script the reply of each
route and read the log of the requests it received.

As a library:

    service = FakeService(["app.kavrion.example", "kavrion.example"]).start()
    service.route("GET", "/api/account", status=200, headers=[("Content-Type", "application/json")],
                  body='{"user":null}', host="app.kavrion.example")
    ... service.port, service.ca_file, service.requests() ...
    service.stop()

It also runs a loopback HTTP CONNECT proxy (proxy_port) for web views: a tunnel to one of the
hosts on port 443 leads to the service's TLS port, every other one is refused; each CONNECT is
logged with the method "CONNECT". GET requests that match no route on a page of the fake official
site (SITE_PAGES) get that page; once a whole data set with a site of its own is loaded, every GET that
matches no route outside the API gets that site's page for a missing address instead.

As a program (what the C++ tests and the demo use): "fake_service.py [--data-set FOLDER]... HOST..."
prints one JSON line {"port": ..., "caFile": ..., "proxyPort": ..., "certFile": ...}, then reads one
JSON command per line from standard input and answers each with one JSON line: {"op": "route",
...the keyword arguments of route()...}, {"op": "log"}, {"op": "reset"}, {"op": "data_set", "folder":
..., "paths": [...] (optional: only these paths of it)}. It stops when standard input ends, so it never
outlives the test that started it. A data set (see data_set.py) routes a whole sample service.

Header values and bodies are byte strings; in JSON each byte is carried as the character of the
same number (U+0000 to U+00FF).
"""

import json
import os
import select
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from socketserver import StreamRequestHandler, ThreadingTCPServer

import data_set

NOT_FOUND = {
    "status": 404,
    "headers": [("Content-Type", "application/json")],
    "body": b'{"error":"no route"}',
}
API_PREFIX = "/api/"
# A body spread over time goes out in this many pieces.
SPREAD_PIECES = 40


SITE_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "site")
# The fake official site: its start pages, a map page, sign-in and the root share one plain page;
# "/maps" carries the site's header, footer and theme control, links and a frame; "/aim-duel" is a
# trainer with saved settings.
SITE_PAGES = {path: "plain.html" for path in (
    "/tactics", "/community", "/favorites", "/crosshairs", "/maps/ascent", "/login", "/")}
SITE_PAGES.update({"/maps": "maps.html", "/maps/frame": "frame.html", "/aim-duel": "training.html"})


def site_page(path):
    name = SITE_PAGES.get(path)
    if name is None:
        return None
    with open(os.path.join(SITE_FOLDER, name), "rb") as page:
        return {"status": 200, "headers": [("Content-Type", "text/html; charset=utf-8")], "body": page.read()}


def as_bytes(value):
    return value if isinstance(value, bytes) else value.encode("latin-1")


def as_text(value):
    return value.decode("latin-1")


def make_certificates(folder, hosts):
    """A CA and a server certificate for the hosts, signed by it; returns the three file paths."""
    ca_key, ca_file = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, request, certificate = (os.path.join(folder, name) for name in ("server.key", "server.csr", "server.pem"))
    extensions = os.path.join(folder, "server.ext")
    with open(extensions, "w", encoding="ascii") as out:
        out.write("subjectAltName=" + ",".join("DNS:" + host for host in hosts) + "\n")
        out.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n")
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    commands = [
        ["openssl", "req", "-x509", *ec, "-keyout", ca_key, "-out", ca_file, "-days", "2",
         "-subj", "/CN=Kavrion test CA", "-addext", "basicConstraints=critical,CA:TRUE",
         "-addext", "keyUsage=critical,keyCertSign,cRLSign"],
        ["openssl", "req", *ec, "-keyout", key, "-out", request, "-subj", "/CN=" + hosts[0]],
        ["openssl", "x509", "-req", "-in", request, "-CA", ca_file, "-CAkey", ca_key, "-set_serial", "1",
         "-days", "2", "-extfile", extensions, "-out", certificate],
    ]
    for command in commands:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return ca_file, certificate, key


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    abrupt = False  # the connection is to end without a TLS close, as a broken one does

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.answer()

    do_POST = do_GET

    def answer(self):
        service = self.server.service
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        host = (self.headers.get("Host") or "").split(":")[0].lower()
        path = self.path.split("?")[0]
        # The reply is chosen before the request is logged: a test that routes anew once it has seen a
        # request changes the replies of later requests only, never the one it saw.
        reply = service.reply_for(host, self.command, path)
        signed_in = reply.get("signed_in")
        if signed_in and data_set.carries_cookie(self.headers.get("Cookie"), signed_in["cookie"]):
            reply = signed_in["reply"]
        credentials = reply.get("credentials")
        if credentials and not data_set.names_account(body, credentials):
            reply = credentials["refused"]
        if reply is NOT_FOUND and self.command == "GET":
            reply = service.page_for(path) or NOT_FOUND
        service.record({
            "method": self.command,
            "target": self.path,
            "host": host,
            "headers": [[name, value] for name, value in self.headers.raw_items()],
            "body": as_text(body),
        })
        if reply.get("delay_ms") and service.wait(reply["delay_ms"]):
            return
        if reply.get("hang_up"):
            # No reply at all: to the client the host is unreachable.
            self.close_connection = True
            self.abrupt = True
            return
        self.send_reply(reply)

    def send_reply(self, reply):
        service = self.server.service
        body = as_bytes(reply.get("body", b""))
        lines = [b"HTTP/1.1 %d Scripted\r\n" % reply.get("status", 200)]
        lines += [as_bytes(name) + b": " + as_bytes(value) + b"\r\n" for name, value in reply.get("headers", [])]
        declared = reply.get("content_length", len(body))
        if declared is None:
            lines.append(b"Connection: close\r\n")
            self.close_connection = True
        else:
            lines.append(b"Content-Length: %d\r\n" % declared)
        self.wfile.write(b"".join(lines) + b"\r\n")
        self.wfile.flush()
        if reply.get("body_delay_ms") and service.wait(reply["body_delay_ms"]):
            return
        if reply.get("spread_ms"):
            self.send_spread(body, reply["spread_ms"])
            return
        close_after = reply.get("close_after")
        self.wfile.write(body if close_after is None else body[:close_after])
        self.wfile.flush()
        if close_after is not None:
            self.close_connection = True
            self.abrupt = True

    def send_spread(self, body, milliseconds):
        piece = -(-len(body) // SPREAD_PIECES) or 1
        for start in range(0, len(body), piece):
            if start and self.server.service.wait(milliseconds / SPREAD_PIECES):
                return
            self.wfile.write(body[start:start + piece])
            self.wfile.flush()


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, service, context):
        super().__init__(("127.0.0.1", 0), Handler)
        self.service = service
        self.context = context

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so a stalled client stalls nothing else.
        try:
            # Headers and body go out in separate writes; without this they wait for the client's
            # delayed acknowledgement.
            request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            connection = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            handler = self.RequestHandlerClass(connection, client_address, self)
            if not handler.abrupt:
                connection.unwrap()
        except (ssl.SSLError, OSError):
            pass  # clients that hang up early are part of the tests
        finally:
            connection.close()


class ProxyHandler(StreamRequestHandler):
    def handle(self):
        service = self.server.service
        request_line = self.rfile.readline(65536).decode("latin-1").strip()
        while self.rfile.readline(65536) not in (b"\r\n", b"\n", b""):
            pass
        method, _, rest = request_line.partition(" ")
        target = rest.partition(" ")[0]
        host, _, port = target.rpartition(":")
        service.record({"method": method, "target": target, "host": host.lower(), "headers": [], "body": ""})
        if method != "CONNECT" or port != "443" or host.lower() not in service.hosts:
            self.wfile.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        try:
            upstream = socket.create_connection(("127.0.0.1", service.port))
        except OSError:
            return
        self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        self.wfile.flush()
        with upstream:
            pump(self.connection, upstream)


def pump(one, other):
    """Carries bytes both ways until either side ends."""
    ends = {one: other, other: one}
    while True:
        ready, _, _ = select.select(list(ends), [], [])
        for source in ready:
            try:
                data = source.recv(65536)
            except OSError:
                data = b""
            if not data:
                return
            ends[source].sendall(data)


class Proxy(ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, service):
        super().__init__(("127.0.0.1", 0), ProxyHandler)
        self.service = service


class FakeService:
    def __init__(self, hosts):
        self.hosts = list(hosts)
        self.port = None
        self.ca_file = None
        self.certificate_file = None
        self.proxy_port = None
        self._lock = threading.Lock()
        self._routes = {}
        self._missing_page = None  # the loaded data set's page for an address it does not cover
        self._log = []
        self._stopping = threading.Event()
        self._folder = None
        self._server = None
        self._proxy = None

    def start(self):
        self._folder = tempfile.mkdtemp(prefix="kavrion-fake-service-")
        self.ca_file, certificate, key = make_certificates(self._folder, self.hosts)
        self.certificate_file = certificate
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        context.set_alpn_protocols(["http/1.1"])
        self._server = Server(self, context)
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, args=(0.05,), daemon=True).start()
        self._proxy = Proxy(self)
        self.proxy_port = self._proxy.server_address[1]
        threading.Thread(target=self._proxy.serve_forever, args=(0.05,), daemon=True).start()
        return self

    def stop(self):
        self._stopping.set()
        for server in (self._server, self._proxy):
            if server:
                server.shutdown()
                server.server_close()
        if self._folder:
            shutil.rmtree(self._folder, ignore_errors=True)

    def route(self, method, path, status=200, headers=(), body=b"", host=None, content_length="auto",
              delay_ms=0, body_delay_ms=0, close_after=None, hang_up=False):
        """Scripts the reply to method and path (without query) on host, or on every host when
        host is None. content_length: "auto" for the body's length, a number to declare another, or
        None to send none and close the connection after the body. delay_ms holds the reply back,
        body_delay_ms holds the body back after the headers, close_after ends the connection after
        that many bytes of the body, hang_up closes the connection without any reply."""
        reply = {"status": status, "headers": [(name, value) for name, value in headers], "body": body,
                 "delay_ms": delay_ms, "body_delay_ms": body_delay_ms, "close_after": close_after,
                 "hang_up": hang_up}
        if content_length != "auto":
            reply["content_length"] = content_length
        with self._lock:
            self._routes[(host.lower() if host else None, method, path)] = reply

    def load_data_set(self, folder, paths=None):
        """Routes every reply of a sample data set, on every host, with its site when it has one; only
        the replies of the given paths, and no site, when there are any."""
        loaded = {(None, method, path): reply for method, path, reply in data_set.routes(folder)
                  if not paths or path in paths}
        site = None if paths else data_set.site(folder)
        if site:
            loaded.update({(None, "GET", path): reply for path, reply in site["pages"]})
        with self._lock:
            self._routes.update(loaded)
            if site:
                self._missing_page = site["not_found"]

    def requests(self):
        with self._lock:
            return list(self._log)

    def reset(self):
        with self._lock:
            self._routes.clear()
            self._missing_page = None
            self._log.clear()

    def record(self, entry):
        with self._lock:
            self._log.append(entry)

    def reply_for(self, host, method, path):
        with self._lock:
            return self._routes.get((host, method, path)) or self._routes.get((None, method, path)) or NOT_FOUND

    def page_for(self, path):
        """The page a GET that matches no route gets: the loaded site's page for a missing address outside
        the API, else the fake official site's page of the path; None when neither answers."""
        with self._lock:
            missing = self._missing_page
        if missing:
            return None if path.startswith(API_PREFIX) else missing
        return site_page(path)

    def wait(self, milliseconds):
        """Waits, or less when the service stops; true when it stopped."""
        return self._stopping.wait(milliseconds / 1000)


def serve(arguments):
    folders = []
    while arguments[:1] == ["--data-set"]:
        folders.append(arguments[1])
        arguments = arguments[2:]
    service = FakeService(arguments).start()
    for folder in folders:
        service.load_data_set(folder)
    print(json.dumps({"port": service.port, "caFile": service.ca_file, "proxyPort": service.proxy_port,
                      "certFile": service.certificate_file}), flush=True)
    try:
        for line in sys.stdin:
            command = json.loads(line)
            op = command.pop("op")
            if op == "route":
                service.route(**command)
                answer = {"ok": True}
            elif op == "log":
                answer = {"requests": service.requests()}
            elif op == "data_set":
                service.load_data_set(command["folder"], command.get("paths"))
                answer = {"ok": True}
            elif op == "reset":
                service.reset()
                answer = {"ok": True}
            else:
                answer = {"error": "unknown op " + op}
            print(json.dumps(answer), flush=True)
    finally:
        service.stop()


if __name__ == "__main__":
    serve(sys.argv[1:])
