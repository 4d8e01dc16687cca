#!/usr/bin/env python3
"""The layering check against small module trees, each with one fault of its own."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import check_module_includes as layering  # noqa: E402


class Tree:
    """A source tree of modules under src/ and the manifest the build would write for it."""

    def __init__(self, root):
        self.root = Path(root)
        self.lines = []

    def module(self, name, folder, depends=(), libraries=(), test_support=False, files=None):
        path = self.root / folder
        path.mkdir(parents=True, exist_ok=True)
        for file, text in (files or {}).items():
            (path / file).write_text(text, encoding="utf-8")
        links = [f"kavrion_{dependency}" for dependency in depends] + list(libraries)
        self.lines.append("|".join([name, str(path), "TRUE" if test_support else "FALSE", *links]))
        return self

    def faults(self):
        manifest = self.root / "modules.txt"
        manifest.write_text("\n".join(self.lines) + "\n", encoding="utf-8")
        return layering.check(layering.read_manifest(manifest), self.root.resolve())


def sound(tree):
    return (tree.module("common", "src/common", files={"result.h": "#pragma once\n"})
            .module("shell", "src/platform/shell", ["common"], files={"app.h": '#include "common/result.h"\n'})
            .module("shell_gtk", "src/platform/shell/gtk", ["shell"], ["PkgConfig::GTK_WEBKIT"],
                    files={"gtk_runtime.cpp": '#include "platform/shell/app.h"\n#include <gtk/gtk.h>\n'}))


class LayeringCheck(unittest.TestCase):
    def faults(self, build):
        with tempfile.TemporaryDirectory() as root:
            return build(sound(Tree(root))).faults()

    def test_a_sound_tree_passes(self):
        self.assertEqual(self.faults(lambda tree: tree), [])

    def test_finds_each_fault(self):
        cases = [
            ("undeclared include",
             lambda tree: tree.module("desktop", "src/desktop", ["shell"],
                                      files={"a.cpp": '#include "platform/shell/app.h"\n#include "main/b.h"\n'})
             .module("main", "src/main", ["desktop"], files={"b.h": '#include "desktop/a.h"\n'}),
             ['src/desktop/a.cpp: includes "main/b.h" of module main, which module desktop does not declare']),
            ("declared but unused",
             lambda tree: tree.module("desktop", "src/desktop", ["shell", "common"],
                                      files={"a.cpp": '#include "platform/shell/app.h"\n'}),
             ["module desktop declares kavrion_common but includes nothing of it"]),
            ("circle",
             lambda tree: tree.module("a", "src/a", ["b"], files={"a.h": '#include "b/b.h"\n'})
             .module("b", "src/b", ["a"], files={"b.h": '#include "a/a.h"\n'}),
             ["the modules depend on each other in a circle: a -> b -> a"]),
            ("GTK outside its folder",
             lambda tree: tree.module("desktop", "src/desktop", [], ["PkgConfig::GTK_WEBKIT"],
                                      files={"a.cpp": "#include <webkit2/webkit2.h>\n#include <glib.h>\n"}),
             ["src/desktop/a.cpp: includes <webkit2/webkit2.h>; only src/platform/shell/gtk/ may",
              "src/desktop/a.cpp: includes <glib.h>; only src/platform/shell/gtk/ may",
              "module desktop links PkgConfig::GTK_WEBKIT; only src/platform/shell/gtk/ may"]),
            ("a test backend in the program",
             lambda tree: tree.module("shell_headless", "src/platform/shell/headless", ["shell"], test_support=True,
                                      files={"h.cpp": '#include "platform/shell/app.h"\n'})
             .module("main", "src/main", ["shell_headless"],
                     files={"m.cpp": '#include "platform/shell/headless/h.h"\n'}),
             ["module main depends on kavrion_shell_headless, which only the tests may link"]),
        ]
        for name, build, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(build), expected)


if __name__ == "__main__":
    unittest.main()
