#!/usr/bin/env python3
"""Runs every console example of the README as written and says which ones fail.

    tools/readme_examples.py [BINARY] [--readme FILE]

BINARY defaults to build/src/app/zonefall. The examples are the console block's commands (each
alternative of "a | b", optional "[...]" parts left out), every inline `command` that starts with
a console word, and the commands of every --exec "..." in the README. Those naming the lobby's
objects (/Canvas/..., the splash, the login panel) run in the lobby, the others in level 1; each
scene's examples run in one headless program, in README order (loads, then quit, last). An example
fails when one of its answers is an error. Prints one line per example; exit code 1 on a failure.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORDS = {"tree", "get", "set", "call", "find", "press", "hold", "release", "axis", "click", "wait",
         "frames", "load", "scene", "prefs", "timescale", "bot", "stats", "framestats", "quit"}
LOBBY = ("/Canvas/", "/Splash", "/LoginPanel")
MARK = 'get "/README example done.x"'
# What an example needs around it to mean what the README says it does.
SETUP = {
    # a pick-up list button exists while the player stands by the item
    "/PickUP-Items-List/Viewport/Content/Ammo 556":
        ["set /Enemies.active false", "set /Player.position [3.5,0,-1]", "frames 5"],
}
LAST = ("timescale", "bot", "load", "quit")  # change what runs after them
ALONE = {"tree", "scene", "prefs", "stats", "framestats", "bot", "quit"}  # whole without arguments


def first_word(command):
    return command.split(" ", 1)[0]


def examples(readme):
    text = open(readme, encoding="utf-8").read()
    found = []
    block = re.search(r"### The console\n.*?```\n(.*?)```", text, re.S)
    for line in block.group(1).splitlines() if block else []:
        if not line or line[0].isspace():
            continue  # a description running on
        left = re.split(r"\s{2,}", line.strip())[0]
        for alternative in left.split(" | "):
            found.append(re.sub(r"\s*\[[^\]]*\]", "", alternative).strip())
    prose = re.sub(r"```.*?```", "", text, flags=re.S)
    for span in re.findall(r"`([^`]+)`", prose):
        span = " ".join(span.split())
        # a lone `get` in a sentence names the command; it is no example
        if first_word(span) in WORDS and "--exec" not in span and (" " in span or span in ALONE):
            found.append(span)
    for script in re.findall(r'--exec "((?:[^"\\]|\\.)*)"', text):
        found.extend(c.strip() for c in script.replace('\\"', '"').split(";") if c.strip())
    unique = []
    for command in found:
        if command and first_word(command) in WORDS and command not in unique:
            unique.append(command)
    return unique


def run_scene(binary, scene, commands):
    """The answers of each command, in order, from one program."""
    script = []
    for command in commands:
        script += [s for key, steps in SETUP.items() if key in command for s in steps]
        script += [command, MARK]
    with tempfile.TemporaryDirectory() as data:
        proc = subprocess.run(
            [binary, "--headless", "--content", os.path.join(ROOT, "content"), "--data-dir", data,
             "--scene", scene, "--exec", "; ".join(script)],
            capture_output=True, text=True, timeout=120)
    answers, current = [], []
    for line in proc.stdout.splitlines():
        if line.startswith(("error: no object /README example done",
                            'error: no object "/README example done')):
            answers.append(current)
            current = []
        else:
            current.append(line)
    if current:
        answers.append(current)
    # The marker after quit never runs; quit's own answer is what is left.
    while len(answers) < len(commands):
        answers.append([])
    return answers, proc.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build/src/app/zonefall"))
    parser.add_argument("--readme", default=os.path.join(ROOT, "README.md"))
    args = parser.parse_args()
    all_examples = examples(args.readme)
    failed = 0
    for scene in ("0", "1"):
        mine = [c for c in all_examples if any(p in c for p in LOBBY) == (scene == "0")]
        mine.sort(key=lambda c: LAST.index(first_word(c)) + 1 if first_word(c) in LAST else 0)
        answers, code = run_scene(args.binary, scene, mine)
        for command, lines in zip(mine, answers):
            setup_only = [l for l in lines if l == "ok"]
            bad = [l for l in lines if l.startswith("error")]
            ran = bool(lines) or first_word(command) == "quit"
            ok = ran and not bad
            failed += not ok
            shown = bad[0] if bad else (lines[-1] if lines else "(no answer)")
            if setup_only and len(setup_only) == len(lines):
                shown = "ok"
            print("%-4s scene %s  %-70s %s" % ("ok" if ok else "FAIL", scene, command[:70], shown[:60]))
        if code != 0:
            print("FAIL scene %s: the program exited with %d" % (scene, code))
            failed += 1
    print("%d of %d examples failed" % (failed, len(all_examples)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
