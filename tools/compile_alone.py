#!/usr/bin/env python3
"""Writes a ninja file that compiles every source file of a configured build folder alone, for its
errors only (-fsyntax-only: no code, no object, no link), each with nothing but its own includes:

    tools/compile_alone.py <build folder>
    ninja -C <build folder> -f compile_alone.ninja [ninja options...]

The files are those of the folder's compilation database that are in the tree, with the compiler,
options and folder the build gives them; the sources a build step generates are left out. A file is
compiled again when it or a header it includes changes.

Most of such a compile goes to the JSON library's header: a file that includes it, itself or through
the project's headers, is given it precompiled, once for every set of options that such files share.
The header's own includes are the file's own then too, so a file that lacks an include of the project
or of the standard library still fails; only the place of the JSON header among its includes is not
checked."""

import hashlib
import json
import os
import re
import shlex
import sys
from pathlib import Path

TREE = Path(__file__).resolve().parent.parent
NINJA_FILE = "compile_alone.ninja"
PRECOMPILED = "nlohmann/json.hpp"
RULES = """rule alone
  command = cd $folder && $compile -fsyntax-only -MD -MF $out.d -MT $out && touch $out
  depfile = $out.d
  deps = gcc
  description = Compiling $source alone

rule precompile
  command = cd $folder && $compile -MD -MF $out.d -MT $out
  depfile = $out.d
  deps = gcc
  description = Precompiling the JSON header
"""
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SEARCH_OPTIONS = ("-iquote", "-I", "-isystem")


# A path in a build statement, where a space or a colon would end it.
def escape_path(path):
    return escape_value(path).replace(" ", "$ ").replace(":", "$:")


# A variable's value, where only ninja's own "$" is special.
def escape_value(text):
    return text.replace("$", "$$")


# The entry's arguments without its object file, which a compile for errors only never writes, and
# the object file's path, unique to the entry: a source of two programs has two entries.
def arguments_and_object(entry):
    arguments = shlex.split(entry["command"])
    at = arguments.index("-o")
    object_file = arguments[at + 1]
    del arguments[at:at + 2]
    return arguments, object_file


# The folders an include is looked for in, in the order the arguments give them, relative ones
# taken from the entry's folder.
def search_folders(arguments, folder):
    found = []
    for at, argument in enumerate(arguments):
        for option in SEARCH_OPTIONS:
            if argument == option and at + 1 < len(arguments):
                found.append(arguments[at + 1])
            elif argument.startswith(option) and len(argument) > len(option):
                found.append(argument[len(option):])
    return [Path(folder, path).resolve() for path in found]


class IncludeScan:
    """Which headers from outside the tree a file includes, itself or through the tree's headers,
    read from its include lines (the tree includes nothing under a condition)."""

    def __init__(self):
        self.outside = {}

    def of(self, path, folders):
        key = (path, folders)
        if key not in self.outside:
            self.outside[key] = set()  # a header that includes itself again adds nothing
            self.outside[key] = self.scan(path, folders)
        return self.outside[key]

    def scan(self, path, folders):
        found = set()
        for line in path.read_text(errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, name = match.group(1) == '"', match.group(2)
            header = next((candidate for candidate in
                           ((folder / name).resolve() for folder in ([path.parent] if quoted else []) + list(folders))
                           if candidate.is_file()), None)
            if header is not None and TREE in header.parents:
                found |= self.of(header, folders)
            else:
                found.add(name)
        return found


# The precompiled header of the entry's folder and options, named for them and listed in precompiled.
def precompiled_header(build, entry, arguments, precompiled):
    options = [argument for argument in arguments if argument not in ("-c", entry["file"])]
    key = (entry["directory"], shlex.join(options))
    if key not in precompiled:
        name = hashlib.sha256("\n".join(key).encode()).hexdigest()[:16]
        precompiled[key] = build / "compile-alone" / "precompiled" / f"{name}.pch"
    return precompiled[key]


def statements(build, entries):
    scan = IncludeScan()
    precompiled = {}
    lines = []
    for entry in entries:
        source = Path(entry["file"]).resolve()
        if TREE not in source.parents or build in source.parents:
            continue
        arguments, object_file = arguments_and_object(entry)
        output = f"compile-alone/{object_file}.checked"
        implicit = ""
        if PRECOMPILED in scan.of(source, tuple(search_folders(arguments, entry["directory"]))):
            header = precompiled_header(build, entry, arguments, precompiled)
            arguments = arguments[:1] + ["-include-pch", str(header)] + arguments[1:]
            implicit = f" | {escape_path(str(header))}"
        lines.append(f"build {escape_path(output)}: alone {escape_path(str(source))}{implicit}\n"
                     f"  folder = {escape_value(shlex.quote(entry['directory']))}\n"
                     f"  compile = {escape_value(shlex.join(arguments))}\n"
                     f"  source = {escape_value(str(source.relative_to(TREE)))}\n")
    header = build / "compile-alone" / "precompiled" / "json.h"
    for (folder, options), output in precompiled.items():
        compile = shlex.split(options) + ["-x", "c++-header", str(header), "-o", str(output)]
        lines.append(f"build {escape_path(str(output))}: precompile {escape_path(str(header))}\n"
                     f"  folder = {escape_value(shlex.quote(folder))}\n"
                     f"  compile = {escape_value(shlex.join(compile))}\n")
    return header, lines


# Replaces the file by one of this process's own, written whole.
def write_whole(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.parent / f".{path.name}.{os.getpid()}.tmp"
    temporary.write_text(text)
    temporary.replace(path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compile_alone.py <build folder>")
    build = Path(sys.argv[1]).resolve()
    entries = json.loads((build / "compile_commands.json").read_text())
    header, lines = statements(build, entries)
    if not header.is_file() or header.read_text() != f"#include <{PRECOMPILED}>\n":
        write_whole(header, f"#include <{PRECOMPILED}>\n")
    write_whole(build / NINJA_FILE, "builddir = compile-alone\n\n" + RULES + "\n" + "\n".join(lines))


if __name__ == "__main__":
    main()
