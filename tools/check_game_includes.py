#!/usr/bin/env python3
"""Game folders see the engine through one surface: they include the object model (core/object,
with its reflection in core/reflect), math (core/math), the engine services (core/engine/Engine.h), component headers (a header that
declares a component with ZF_COMPONENT), the controller kit (core/kit) and other game folders'
headers; nothing else of the engine's, and they do not read the world's backend slots. Prints
every line that breaks this and exits 1.

    tools/check_game_includes.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

GAME = ["stats", "hud", "record", "ads", "player", "weapons", "health", "ai", "level", "zone", "match",
        "loot", "menus", "bot"]
ALLOWED_PREFIXES = ("core/object/", "core/reflect/", "core/math/", "core/kit/")
ALLOWED_FILES = {"core/engine/Engine.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# The world's backend slots are the engine's storage, not a way around it.
BYPASS = re.compile(r'\bbackends\(\)')


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = root / "src"
    game_prefixes = tuple(g + "/" for g in GAME)
    bad = []
    for folder in GAME:
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8")
            if BYPASS.search(text):
                bad.append(f"{path.relative_to(root)}: reads the world's backends(); ask engine()")
            for header in INCLUDE.findall(text):
                if header.startswith(game_prefixes) or header.startswith(ALLOWED_PREFIXES):
                    continue
                if header in ALLOWED_FILES:
                    continue
                target = src / header
                if target.is_file() and "ZF_COMPONENT(" in target.read_text(encoding="utf-8"):
                    continue
                bad.append(f"{path.relative_to(root)}: includes \"{header}\"")
    for line in bad:
        print(line)
    if bad:
        print("game code reaches the engine through core/engine/Engine.h, the object model, "
              "math and component headers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
