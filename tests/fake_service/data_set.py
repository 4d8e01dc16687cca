"""A sample data set for the fake service: the replies of a whole service, read from one folder.

The folder's service.json names the sample account (shown to the person who runs the demo), the
session cookie, the routes, the folders and the site:

    {"account": {"email": ..., "password": ...}, "sessionCookie": "kavrion_session",
     "routes": [{"method": "GET", "path": "/api/account", "file": "account-guest.json",
                 "signedInFile": "account.json", "headers": [["Set-Cookie", "..."]]}, ...],
     "folders": [{"prefix": "/api/lineups/", "folder": "lineups", "strip": ".json"}, ...],
     "site": "site/sample_site.mjs"}

A route's body is its file; "signedInFile" is the reply instead when the request carries the session
cookie, as the real service answers by its session. A route with "wrongPassword" ({"status": ...,
"file": ...}) is a sign-in: it answers that instead unless the request's JSON body names the sample
account's email and password. "spreadMs" sends a route's body in pieces over that many milliseconds,
as a download arrives over a slow line. Every file under a folder entry is answered at prefix + its
path inside the folder (without the "strip" ending). Only GET and POST are routed.

The site is a node script run with the folder as its argument; it prints {"pages": {path: HTML},
"notFound": HTML}: the pages of the official site, and the page of any other address outside the API.
"""

import json
import os
import shutil
import subprocess

CONTENT_TYPES = {
    ".json": "application/json; charset=utf-8",
    ".webp": "image/webp",
    ".png": "image/png",
    ".html": "text/html; charset=utf-8",
}
HTML = CONTENT_TYPES[".html"]
NOT_FOUND_STATUS = 404


def read_manifest(folder):
    with open(os.path.join(folder, "service.json"), encoding="utf-8") as manifest:
        return json.load(manifest)


def inside(folder, name):
    path = os.path.realpath(os.path.join(folder, name))
    if os.path.commonpath([path, os.path.realpath(folder)]) != os.path.realpath(folder):
        raise ValueError("a data set file outside its folder: " + name)
    return path


def file_reply(folder, name, headers=(), status=200):
    with open(inside(folder, name), "rb") as data:
        body = data.read()
    content_type = CONTENT_TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
    return {"status": status, "headers": [("Content-Type", content_type), *map(tuple, headers)], "body": body}


def folder_routes(folder, entry):
    """(path, file name inside the data set) of every file under one folder entry, in a fixed order."""
    root = os.path.join(folder, entry["folder"])
    strip = entry.get("strip", "")
    for parent, folders, files in os.walk(root):
        folders.sort()
        for name in sorted(files):
            relative = os.path.relpath(os.path.join(parent, name), root).replace(os.sep, "/")
            if strip and relative.endswith(strip):
                relative = relative[: -len(strip)]
            yield entry["prefix"] + relative, os.path.relpath(os.path.join(parent, name), folder)


def route_reply(folder, manifest, route):
    reply = file_reply(folder, route["file"], route.get("headers", ()))
    if "signedInFile" in route:
        signed_in = file_reply(folder, route["signedInFile"])
        reply["signed_in"] = {"cookie": manifest.get("sessionCookie"), "reply": signed_in}
    if "wrongPassword" in route:
        refused = route["wrongPassword"]
        refused_reply = file_reply(folder, refused["file"], status=refused["status"])
        reply["credentials"] = {**manifest["account"], "refused": refused_reply}
    if "spreadMs" in route:
        reply["spread_ms"] = route["spreadMs"]
    return reply


def routes(folder):
    """(method, path, reply) of every route of the data set but the site's pages; a reply may carry
    "signed_in", "credentials" and "spread_ms"."""
    manifest = read_manifest(folder)
    for route in manifest.get("routes", []):
        yield route["method"], route["path"], route_reply(folder, manifest, route)
    for entry in manifest.get("folders", []):
        for path, name in folder_routes(folder, entry):
            yield "GET", path, file_reply(folder, name)


def html_reply(text, status=200):
    return {"status": status, "headers": [("Content-Type", HTML)], "body": text.encode("utf-8")}


def site(folder):
    """The data set's site: {"pages": [(path, reply)], "not_found": reply}, or None without one."""
    script = read_manifest(folder).get("site")
    if not script:
        return None
    node = shutil.which("node")
    if not node:
        raise RuntimeError("the sample site needs node")
    written = subprocess.run([node, inside(folder, script), os.path.abspath(folder)], check=True,
                             stdout=subprocess.PIPE).stdout
    pages = json.loads(written)
    return {"pages": [(path, html_reply(text)) for path, text in pages["pages"].items()],
            "not_found": html_reply(pages["notFound"], NOT_FOUND_STATUS)}


def carries_cookie(cookie_header, name):
    """True when a Cookie header holds a non-empty value for the named cookie."""
    for pair in (cookie_header or "").split(";"):
        key, _, value = pair.strip().partition("=")
        if key == name and value:
            return True
    return False


def names_account(body, credentials):
    """True when a sign-in's JSON body names the account: its email in any letter case, its password exactly."""
    try:
        sent = json.loads(body)
    except ValueError:
        return False
    if not isinstance(sent, dict) or not all(isinstance(sent.get(key), str) for key in ("email", "password")):
        return False
    return sent["email"].strip().lower() == credentials["email"].lower() and sent["password"] == credentials["password"]
