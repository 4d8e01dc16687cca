#!/usr/bin/env python3
"""Writes a ninja file that compiles every source file of a configured build folder alone, for its
errors only (-fsyntax-only: no code, no object, no link), each with nothing but its own includes:

    tools/compile_alone.py <build folder>
    ninja -C <build folder> -f compile_alone.ninja [ninja options...]

The files are those of the folder's compilation database that are in the tree, with the compiler,
options and folder the build gives them; the sources a build step generates are left out. A file is
compiled again when it or a header it includes changes."""

import json
import os
import shlex
import sys
from pathlib import Path

TREE = Path(__file__).resolve().parent.parent
NINJA_FILE = "compile_alone.ninja"
RULE = """rule alone
  command = cd $folder && $compile -fsyntax-only -MD -MF $out.d -MT $out && touch $out
  depfile = $out.d
  deps = gcc
  description = Compiling $source alone
"""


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


def statements(build, entries):
    for entry in entries:
        source = Path(entry["file"]).resolve()
        if TREE not in source.parents or build in source.parents:
            continue
        arguments, object_file = arguments_and_object(entry)
        yield (f"build {escape_path(f'compile-alone/{object_file}.checked')}: alone {escape_path(str(source))}\n"
               f"  folder = {escape_value(shlex.quote(entry['directory']))}\n"
               f"  compile = {escape_value(shlex.join(arguments))}\n"
               f"  source = {escape_value(str(source.relative_to(TREE)))}\n")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compile_alone.py <build folder>")
    build = Path(sys.argv[1]).resolve()
    entries = json.loads((build / "compile_commands.json").read_text())
    text = "builddir = compile-alone\n\n" + RULE + "\n" + "\n".join(statements(build, entries))
    temporary = build / f".{NINJA_FILE}.{os.getpid()}.tmp"
    temporary.write_text(text)
    temporary.replace(build / NINJA_FILE)


if __name__ == "__main__":
    main()
