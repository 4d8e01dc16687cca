#!/usr/bin/env python3
"""Writes the data set of the demo's sample update (see tests/fake_service/data_set.py): the package,
its offer at the update endpoint, signed with the given minisign secret key by the given minisign,
and the package's download, spread over a few seconds so that its progress can be watched.

Usage: make_sample_update.py MINISIGN PACKAGE SECRET_KEY VERSION URL FOLDER
  URL: where the offer says the package is; the data set answers its path on every host.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
from urllib.parse import urlsplit

ENDPOINT = "/api/desktop-update"
NOTES = "示例更新：演示客户端的更新流程，安装时只记下一行并重新启动客户端。"
DOWNLOAD_MS = 4000


def write(path, data):
    partial = f"{path}.{os.getpid()}.partial"
    with open(partial, "wb") as out:
        out.write(data)
    os.replace(partial, path)


def main(minisign, package, secret_key, version, url, folder):
    os.makedirs(folder, exist_ok=True)
    name = os.path.basename(urlsplit(url).path)
    shutil.copyfile(package, os.path.join(folder, name))
    signature = os.path.join(folder, name + ".minisig")
    subprocess.run([minisign, "-S", "-s", secret_key, "-m", os.path.join(folder, name), "-x", signature,
                    "-t", f"Kavrion sample update {version}"], check=True, stdout=subprocess.DEVNULL)
    with open(signature, "rb") as signed:
        offer = {"version": version, "notes": NOTES, "url": url, "signature": base64.b64encode(signed.read()).decode()}
    write(os.path.join(folder, "update.json"), json.dumps(offer, ensure_ascii=False).encode("utf-8"))
    manifest = {"routes": [{"method": "GET", "path": ENDPOINT, "file": "update.json"},
                           {"method": "GET", "path": urlsplit(url).path, "file": name, "spreadMs": DOWNLOAD_MS}]}
    write(os.path.join(folder, "service.json"), json.dumps(manifest, indent=1).encode("utf-8"))


if __name__ == "__main__":
    main(*sys.argv[1:])
