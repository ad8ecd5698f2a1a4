#!/usr/bin/env python3
"""Refuses an include that breaks the order of the layers.

The layers and their arrows are the mf_layer(...) lines of CMakeLists.txt. For every source file
of a layer it checks that
  - a quoted include names a file from the tree root ("game/board/cadre.h"), never a relative path;
  - that file belongs to the layer itself or to a layer it USES; of the engine, only the public
    headers count (platform/*.h and the ad packages' headers that cmake/layers.cmake lists), never
    platform/backends/;
  - an angle include does not reach a library that only the engine (or only the data layer) may
    use: SDL, GL, Bullet, Detour, SQLite, OpenAL, stb; toml++.
tests/ and bench/ see the whole tree and are not checked.

Usage: scripts/check_layers.py [ROOT]     (exit 0: the order holds; 1: each break on its own line)
"""
import pathlib
import re
import sys

LAYER_LINE = re.compile(r"^\s*mf_layer\(\s*(\w+)([^)]*)\)", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".inl"}
ENGINE_TOP_HEADER = re.compile(r"^platform/[^/]+\.h$")
PUBLIC_LIST = re.compile(r"set\(MF_ENGINE_PUBLIC_HEADERS([^)]*)\)")

# Libraries behind the engine's backends, and the data files' parser.
ENGINE_ONLY = re.compile(
    r"^(SDL2?/|SDL[_.]|GLES\d?/|GL/|EGL/|KHR/|bullet/|bt[A-Z]|LinearMath/|BulletCollision/|"
    r"BulletDynamics/|recastnavigation/|Recast|Detour|sqlite3|AL/|stb_|stb/)")
DATA_ONLY = re.compile(r"^toml\+\+/")


def read_layers(root):
    text = (root / "CMakeLists.txt").read_text()
    layers = {}
    for name, rest in LAYER_LINE.findall(text):
        words = rest.split()
        fields, key = {"FOLDERS": [], "USES": []}, None
        for w in words:
            if w in ("FOLDERS", "USES", "OUTPUT_NAME", "EXECUTABLE"):
                key = w
            elif key in fields:
                fields[key].append(w)
        layers[name] = {"folders": fields["FOLDERS"], "uses": fields["USES"]}
    return layers


def engine_public_headers(root):
    """The headers below platform/ that the layers above see, from cmake/layers.cmake."""
    path = root / "cmake" / "layers.cmake"
    m = PUBLIC_LIST.search(path.read_text()) if path.exists() else None
    return {"platform/" + h for h in m.group(1).split()} if m else set()


def visible(include, layer, layers, public):
    """Whether `include` (a path from the tree root) is a file this layer may include."""
    for own in layers[layer]["folders"]:
        if include.startswith(own + "/"):
            return True
    for used in layers[layer]["uses"]:
        if used == "engine":
            if ENGINE_TOP_HEADER.match(include) or include in public:
                return True
            continue
        if any(include.startswith(f + "/") for f in layers[used]["folders"]):
            return True
    return False


def owner(include, layers):
    for name, layer in layers.items():
        if any(include.startswith(f + "/") for f in layer["folders"]):
            return name
    return None


def check(root):
    root = pathlib.Path(root)
    layers = read_layers(root)
    public = engine_public_headers(root)
    if not layers:
        return ["CMakeLists.txt: no mf_layer(...) lines, so there is no order to check"]
    problems = []
    for name, layer in layers.items():
        may = ", ".join(layer["uses"]) or "nothing below it"
        for folder in layer["folders"]:
            for path in sorted((root / folder).rglob("*")):
                if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                    continue
                rel = path.relative_to(root).as_posix()
                text = path.read_text(errors="replace")
                for m in INCLUDE.finditer(text):
                    line = text.count("\n", 0, m.start()) + 1
                    kind, target = m.group(1), m.group(2)
                    where = f"{rel}:{line}"
                    if kind == "<":
                        if name != "engine" and ENGINE_ONLY.match(target):
                            problems.append(f"{where}: {name} includes <{target}>, a library only the "
                                            "engine's backends use; go through a platform/*.h service")
                        elif name != "data" and DATA_ONLY.match(target):
                            problems.append(f"{where}: {name} includes <{target}>; only data/ reads "
                                            "the data files")
                        continue
                    if "/" not in target or target.startswith("."):
                        problems.append(f'{where}: "{target}" is not a path from the tree root '
                                        f'(write "{folder}/..." and so on)')
                        continue
                    if visible(target, name, layers, public):
                        continue
                    other = owner(target, layers)
                    if other == "engine":
                        problems.append(f'{where}: {name} includes "{target}", inside the engine; '
                                        "only platform/*.h and the ad packages' headers (cmake/layers.cmake) "
                                        "are its face")
                    elif other is not None:
                        problems.append(f'{where}: {name} includes "{target}" of {other}, but '
                                        f"{name} may use {may}")
                    else:
                        problems.append(f'{where}: {name} includes "{target}", which is in no layer')
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the order of the layers (see CMakeLists.txt)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
