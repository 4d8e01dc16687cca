"""A sample data set for the fake service: the replies of a whole service, read from one folder.

The folder's service.json names the sample account (shown to the person who runs the demo), the
session cookie and the routes:

    {"account": {"email": ..., "password": ...}, "sessionCookie": "kavrion_session",
     "routes": [{"method": "GET", "path": "/api/account", "file": "account-guest.json",
                 "signedInFile": "account.json", "headers": [["Set-Cookie", "..."]]}, ...],
     "folders": [{"prefix": "/api/lineups/", "folder": "lineups", "strip": ".json"}, ...]}

A route's body is its file; "signedInFile" is the reply instead when the request carries the session
cookie, as the real service answers by its session. Every file under a folder entry is answered at
prefix + its path inside the folder (without the "strip" ending). Only GET and POST are routed.
"""

import json
import os

CONTENT_TYPES = {
    ".json": "application/json; charset=utf-8",
    ".webp": "image/webp",
    ".png": "image/png",
    ".html": "text/html; charset=utf-8",
}


def read_manifest(folder):
    with open(os.path.join(folder, "service.json"), encoding="utf-8") as manifest:
        return json.load(manifest)


def file_reply(folder, name, headers=()):
    path = os.path.realpath(os.path.join(folder, name))
    if os.path.commonpath([path, os.path.realpath(folder)]) != os.path.realpath(folder):
        raise ValueError("a data set file outside its folder: " + name)
    with open(path, "rb") as data:
        body = data.read()
    content_type = CONTENT_TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
    return {"status": 200, "headers": [("Content-Type", content_type), *map(tuple, headers)], "body": body}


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


def routes(folder):
    """(method, path, reply) of every route of the data set; a reply may carry "signed_in"."""
    manifest = read_manifest(folder)
    cookie = manifest.get("sessionCookie")
    for route in manifest.get("routes", []):
        reply = file_reply(folder, route["file"], route.get("headers", ()))
        if "signedInFile" in route:
            reply["signed_in"] = {"cookie": cookie, "reply": file_reply(folder, route["signedInFile"])}
        yield route["method"], route["path"], reply
    for entry in manifest.get("folders", []):
        for path, name in folder_routes(folder, entry):
            yield "GET", path, file_reply(folder, name)


def carries_cookie(cookie_header, name):
    """True when a Cookie header holds a non-empty value for the named cookie."""
    for pair in (cookie_header or "").split(";"):
        key, _, value = pair.strip().partition("=")
        if key == name and value:
            return True
    return False
