#!/usr/bin/env python3
"""Checks that the modules' #includes agree with the dependencies their CMake targets declare.

    check_module_includes.py <module manifest> <source root>

The manifest is written by the build (cmake/modules.cmake), one line per module:
"<name>|<folder>|<test support: TRUE or FALSE>|<implementation header>;...|<link library>|<link library>...",
the implementation headers named relative to the module's folder. The check fails when
- a file of a module includes a header of another module that the module does not declare;
- a module declares another module but includes nothing of it;
- the declared dependencies run in a circle;
- a module of the program depends on a module that only the tests may link;
- a module depends on a module of a higher tier than its own (TIERS), or belongs to no tier;
- anything outside the GTK backend's folder includes or links GTK, GDK, WebKit, GLib or libsoup;
- a module outside the platform and main folders includes an implementation: a header its module
  lists as one, or any header of the GTK backend. Feature modules reach a facility through its
  interface only.
"""

import re
import sys
from pathlib import Path

GTK_FOLDER = Path("src/platform/shell/gtk")
GTK_HEADERS = re.compile(
    r"(gtk|gdk|gdk-pixbuf|webkit2|webkit|glib|gio|gobject|libsoup|jsc|JavaScriptCore)(/|\.h$|-object\.h$)")
GTK_LIBRARIES = re.compile(r"gtk|webkit|glib|gio|soup", re.IGNORECASE)
# Only the platform folders themselves and main, which fills the managed states, include the
# implementations.
IMPLEMENTATION_FOLDERS = [Path("src/platform"), Path("src/main")]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp"}

# The tiers of the house plan, lowest first, each with the folders that hold its modules. A module
# belongs to the tier of the closest listed folder that holds it (so every module under src/ that no
# other entry claims is a feature module), and may depend only on modules of its own tier or of the
# tiers below it. The site module is a leaf below everything but common/.
TIERS = [
    ("common", ["src/common"]),
    ("site", ["src/site"]),
    ("tasks and records", ["src/tasks", "src/records"]),
    ("commands, platform, assets and config", ["src/commands", "src/platform", "src/assets", "config"]),
    ("feature", ["src"]),
    ("main", ["src/main"]),
]


class Module:
    def __init__(self, line):
        name, folder, test_support, implementation, *libraries = line.split("|")
        self.name = name
        self.folder = Path(folder).resolve()
        self.test_support = test_support.upper() in ("TRUE", "ON", "1")
        self.implementation = {(self.folder / header).resolve() for header in implementation.split(";") if header}
        self.libraries = [library for library in libraries if library]
        self.depends = {library.removeprefix("kavrion_") for library in self.libraries if library.startswith("kavrion_")}


def read_manifest(path):
    lines = Path(path).read_text(encoding="utf-8").splitlines()
    return {module.name: module for module in (Module(line) for line in lines if line.strip())}


def owner_of(path, modules):
    """The module whose folder holds the path most closely, or None."""
    best = None
    for module in modules.values():
        if path == module.folder or module.folder in path.parents:
            if best is None or len(module.folder.parts) > len(best.folder.parts):
                best = module
    return best


def module_files(module, modules):
    for path in sorted(module.folder.rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and owner_of(path.resolve(), modules) is module:
            yield path


def included_file(header, roots):
    """The path a quoted include names, or None when no root holds its folder."""
    for root in roots:
        candidate = (root / header).resolve()
        if candidate.parent.is_dir():
            return candidate
    return None


def tier_of(module, source_root):
    """The index in TIERS of the module's tier, or None when no listed folder holds it."""
    best = None
    for index, (_, folders) in enumerate(TIERS):
        for folder in folders:
            listed = (source_root / folder).resolve()
            if module.folder == listed or listed in module.folder.parents:
                if best is None or len(listed.parts) > len(best[1].parts):
                    best = (index, listed)
    return None if best is None else best[0]


def tier_faults(modules, source_root):
    faults = []
    tiers = {name: tier_of(module, source_root) for name, module in modules.items()}
    for name, module in sorted(modules.items()):
        if tiers[name] is None:
            faults.append(f"module {name} belongs to no tier of the plan")
            continue
        for dependency in sorted(module.depends):
            if tiers.get(dependency) is not None and tiers[dependency] > tiers[name]:
                faults.append(f"module {name} ({TIERS[tiers[name]][0]}) depends on kavrion_{dependency}, "
                              f"of the higher tier {TIERS[tiers[dependency]][0]}")
    return faults


def find_circle(modules):
    state = {}

    def visit(name, trail):
        state[name] = "open"
        for dependency in sorted(modules[name].depends):
            if dependency not in modules:
                continue
            if state.get(dependency) == "open":
                return trail[trail.index(dependency):] + [dependency]
            if dependency not in state:
                circle = visit(dependency, trail + [dependency])
                if circle:
                    return circle
        state[name] = "done"
        return None

    for name in sorted(modules):
        if name not in state:
            circle = visit(name, [name])
            if circle:
                return circle
    return None


def check(modules, source_root):
    faults = []
    roots = [source_root / "src", source_root]
    gtk_folder = (source_root / GTK_FOLDER).resolve()
    implementation_folders = [(source_root / folder).resolve() for folder in IMPLEMENTATION_FOLDERS]
    for module in modules.values():
        may_include_implementation = any(
            module.folder == folder or folder in module.folder.parents for folder in implementation_folders)
        used = set()
        for path in module_files(module, modules):
            shown = path.relative_to(source_root)
            in_gtk_folder = gtk_folder == path.parent or gtk_folder in path.parents
            for bracket, header in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if bracket == "<":
                    if GTK_HEADERS.match(header) and not in_gtk_folder:
                        faults.append(f"{shown}: includes <{header}>; only {GTK_FOLDER}/ may")
                    continue
                included = included_file(header, roots)
                target = None if included is None else owner_of(included, modules)
                if target is None or target is module:
                    continue
                if not may_include_implementation and (included in target.implementation
                                                       or target.folder == gtk_folder):
                    faults.append(f"{shown}: includes \"{header}\"; only src/platform/ and src/main/ may")
                used.add(target.name)
                if target.name not in module.depends:
                    faults.append(f"{shown}: includes \"{header}\" of module {target.name}, "
                                  f"which module {module.name} does not declare")
        for dependency in sorted(module.depends - used):
            if dependency in modules:
                faults.append(f"module {module.name} declares kavrion_{dependency} but includes nothing of it")
        for dependency in sorted(module.depends):
            if dependency in modules and modules[dependency].test_support and not module.test_support:
                faults.append(f"module {module.name} depends on kavrion_{dependency}, which only the tests may link")
        gtk_libraries = [library for library in module.libraries
                         if GTK_LIBRARIES.search(library) and not library.startswith("kavrion_")]
        if gtk_libraries and module.folder != gtk_folder:
            faults.append(f"module {module.name} links {', '.join(gtk_libraries)}; only {GTK_FOLDER}/ may")
    faults.extend(tier_faults(modules, source_root))
    circle = find_circle(modules)
    if circle:
        faults.append("the modules depend on each other in a circle: " + " -> ".join(circle))
    return faults


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    modules = read_manifest(sys.argv[1])
    faults = check(modules, Path(sys.argv[2]).resolve())
    for fault in faults:
        print(fault)
    print(f"{len(modules)} modules, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
