#!/usr/bin/env python3
"""Checks that #include lines keep the layers of docs/architecture.md.

Every source folder belongs to one layer. A file may include its own folder and the folders of the layers
below its own; an include that runs up a layer, or across to another folder of the same layer, is an
error (folders of one layer stand side by side, so no two of them can form a cycle, and a strict order of
layers leaves no cycle between layers either).

Includes that broke a layer when the check was introduced are listed in scripts/layers-baseline.txt, one
`file -> included file` a line. They are allowed while they stay; a new one fails the check. Mend one and
delete its line: the check names lines that no longer match anything.

Usage: scripts/check_layers.py [--write-baseline]   (exit status 1 when a layer is broken)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BASELINE = os.path.join(ROOT, "scripts", "layers-baseline.txt")

# Bottom first. Each entry is one layer: the folders (path prefixes) that stand side by side in it. A file
# belongs to the longest prefix that matches its path.
ENGINE_LAYERS = [
    ["engine/core"],
    ["engine/platform", "engine/physics", "engine/anim", "engine/audio"],
    ["engine/nav", "engine/render"],
    ["engine/ui"],
    ["engine/input", "engine/tween"],
    ["engine/script", "engine/animal"],
    ["engine/face", "engine/systems"],
]
GAME_LAYERS = [
    ["utils", "content"],
    ["data"],
    ["shared"],
    ["game"],  # the hub, the player and its HUD
    ["game/testworld"],  # the player's rig and the ground, which the world's builders use
    ["game/controls"],  # the on-screen stick and buttons, placed in every scene the player walks
    ["progression"],
    ["world"],
    ["publisher"],
    ["menu"],
    ["family"],
    ["quests"],
    # Composition: what builds the scenes and starts the game from all of the above.
    ["game/openworld"],
    ["game/visuals", "game/tutorial"],
    ["game/scenes"],
    ["game/autoplay"],
    ["game/launch"],
    ["app"],
]
LAYERS = ENGINE_LAYERS + GAME_LAYERS
CHECKED = ["engine", "utils", "content", "data", "shared", "game", "progression", "world", "family", "quests",
           "menu", "publisher", "app"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit_of(path):
    best = None
    for layer, units in enumerate(LAYERS):
        for unit in units:
            if (path == unit or path.startswith(unit + "/")) and (best is None or len(unit) > len(best[1])):
                best = (layer, unit)
    return best


def sources():
    for top in CHECKED:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp", ".c")):
                    yield os.path.relpath(os.path.join(folder, name), ROOT)


def broken_includes():
    found = []
    for path in sources():
        source = unit_of(path)
        if source is None:
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = unit_of(m.group(1))
                if target is None or target[1] == source[1]:
                    continue
                if target[0] > source[0]:
                    found.append((path, number, m.group(1), "runs up from %s to %s" % (source[1], target[1])))
                elif target[0] == source[0]:
                    found.append((path, number, m.group(1), "runs across from %s to %s" % (source[1], target[1])))
    return found


def read_baseline():
    if not os.path.exists(BASELINE):
        return set()
    with open(BASELINE, encoding="utf-8") as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def main():
    found = broken_includes()
    if "--write-baseline" in sys.argv[1:]:
        with open(BASELINE, "w", encoding="utf-8") as f:
            f.write("# Includes that break a layer, allowed until mended (scripts/check_layers.py).\n")
            for line in sorted({"%s -> %s" % (p, inc) for p, _, inc, _ in found}):
                f.write(line + "\n")
        print("check_layers: %d known includes written to %s" % (len(found), os.path.relpath(BASELINE, ROOT)))
        return 0
    baseline = read_baseline()
    new = [item for item in found if "%s -> %s" % (item[0], item[2]) not in baseline]
    for path, number, include, why in new:
        print('%s:%d: #include "%s" %s' % (path, number, include, why))
    seen = {"%s -> %s" % (p, inc) for p, _, inc, _ in found}
    stale = sorted(baseline - seen)
    for line in stale:
        print("check_layers: note: mended, delete from scripts/layers-baseline.txt: " + line)
    print("check_layers: %d includes break a layer (%d known, %d new)" % (len(found), len(found) - len(new),
                                                                           len(new)))
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main())
