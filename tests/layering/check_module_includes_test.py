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

    def module(self, name, folder, depends=(), libraries=(), test_support=False, files=None, implementation=()):
        path = self.root / folder
        path.mkdir(parents=True, exist_ok=True)
        for file, text in (files or {}).items():
            (path / file).write_text(text, encoding="utf-8")
        links = [f"kavrion_{dependency}" for dependency in depends] + list(libraries)
        self.lines.append(
            "|".join([name, str(path), "TRUE" if test_support else "FALSE", ";".join(implementation), *links]))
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

    def test_each_tier_may_use_its_own_and_the_lower_tiers(self):
        def build(tree):
            return (tree.module("site", "src/site", ["common"], files={"hosts.h": '#include "common/result.h"\n'})
                    .module("records", "src/records", ["site"], files={"r.h": '#include "site/hosts.h"\n'})
                    .module("assets", "src/assets", ["records", "shell"],
                            files={"t.h": '#include "records/r.h"\n#include "platform/shell/app.h"\n'})
                    .module("config", "config", ["assets"], files={"c.h": '#include "assets/t.h"\n'})
                    .module("desktop", "src/desktop", ["config"], files={"d.h": '#include "config/c.h"\n'})
                    .module("mini", "src/mini", ["desktop"], files={"m.h": '#include "desktop/d.h"\n'})
                    .module("main", "src/main", ["mini", "shell_gtk"],
                            files={"main.cpp": '#include "mini/m.h"\n#include "platform/shell/gtk/gtk_runtime.h"\n'}))
        self.assertEqual(self.faults(build), [])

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
            ("a facility's Linux implementation in a feature",
             lambda tree: tree.module("files", "src/platform/files", ["common"], implementation=["linux_files.h"],
                                      files={"files.h": '#include "common/result.h"\n',
                                             "linux_files.h": '#include "platform/files/files.h"\n'})
             .module("files_fake", "src/platform/files/fake", ["files"], test_support=True,
                     files={"fake_files.h": '#include "platform/files/linux_files.h"\n'})
             .module("desktop", "src/desktop", ["files"],
                     files={"d.cpp": '#include "platform/files/files.h"\n#include "platform/files/linux_files.h"\n'})
             .module("main", "src/main", ["desktop", "files"],
                     files={"m.cpp": '#include "desktop/d.h"\n#include "platform/files/linux_files.h"\n'}),
             ['src/desktop/d.cpp: includes "platform/files/linux_files.h"; only src/platform/ and src/main/ may']),
            ("an implementation in a feature, whatever its name",
             lambda tree: tree.module("audio", "src/platform/audio", ["common"], implementation=["pulse_endpoints.h"],
                                      files={"audio_endpoints.h": '#include "common/result.h"\n',
                                             "pulse_endpoints.h": '#include "platform/audio/audio_endpoints.h"\n'})
             .module("equipment_detection", "src/equipment_detection", ["audio"],
                     files={"peripheral_scan.cpp": '#include "platform/audio/audio_endpoints.h"\n'
                                                   '#include "platform/audio/pulse_endpoints.h"\n'}),
             ['src/equipment_detection/peripheral_scan.cpp: includes "platform/audio/pulse_endpoints.h"; '
              'only src/platform/ and src/main/ may']),
            ("the GTK backend in a feature",
             lambda tree: tree.module("desktop", "src/desktop", ["shell_gtk"],
                                      files={"d.cpp": '#include "platform/shell/gtk/gtk_runtime.h"\n'}),
             ['src/desktop/d.cpp: includes "platform/shell/gtk/gtk_runtime.h"; only src/platform/ and src/main/ may']),
            ("a test backend in the program",
             lambda tree: tree.module("shell_headless", "src/platform/shell/headless", ["shell"], test_support=True,
                                      files={"h.cpp": '#include "platform/shell/app.h"\n'})
             .module("main", "src/main", ["shell_headless"],
                     files={"m.cpp": '#include "platform/shell/headless/h.h"\n'}),
             ["module main depends on kavrion_shell_headless, which only the tests may link"]),
            ("a lower tier on a higher one",
             lambda tree: tree.module("records", "src/records", ["shell"],
                                      files={"r.h": '#include "platform/shell/app.h"\n'}),
             ["module records (tasks and records) depends on kavrion_shell, "
              "of the higher tier commands, platform, assets and config"]),
            ("a platform facility on a feature",
             lambda tree: tree.module("desktop", "src/desktop", ["shell"],
                                      files={"d.h": '#include "platform/shell/app.h"\n'})
             .module("tray", "src/platform/tray", ["desktop"], files={"t.cpp": '#include "desktop/d.h"\n'}),
             ["module tray (commands, platform, assets and config) depends on kavrion_desktop, "
              "of the higher tier feature"]),
            ("the site on more than common",
             lambda tree: tree.module("records", "src/records", ["common"],
                                      files={"r.h": '#include "common/result.h"\n'})
             .module("site", "src/site", ["records"], files={"s.h": '#include "records/r.h"\n'}),
             ["module site (site) depends on kavrion_records, of the higher tier tasks and records"]),
            ("a feature on main",
             lambda tree: tree.module("main", "src/main", ["shell"], files={"m.h": '#include "platform/shell/app.h"\n'})
             .module("desktop", "src/desktop", ["main"], files={"d.cpp": '#include "main/m.h"\n'}),
             ["module desktop (feature) depends on kavrion_main, of the higher tier main"]),
            ("a module outside the plan's folders",
             lambda tree: tree.module("packer", "tools/packer", ["common"],
                                      files={"p.cpp": '#include "common/result.h"\n'}),
             ["module packer belongs to no tier of the plan"]),
        ]
        for name, build, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(build), expected)


if __name__ == "__main__":
    unittest.main()
