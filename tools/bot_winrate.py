#!/usr/bin/env python3
"""The autopilot's win rate per level: one headless match per level and seed, each from the
level's start (--scene LEVEL --bot --seed SEED, a fresh data folder), watched through the console
until the match is won or lost or the time limit passes.

    tools/bot_winrate.py [--levels 1-10] [--seeds 20] [--jobs 3] [--limit 900] [--program PATH]

Prints one line per match (level, seed, result, game seconds to the result, health left) and a
table per level. Exits 1 if any run failed to start or crashed.
"""
import argparse
import concurrent.futures
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
POLL = 2  # game seconds between looks


def levels(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


def one(program, level, seed, limit):
    look = ["wait %d" % POLL, "get /GameController#GameController.enemyAlive",
            "get /GameController#GameController.playerAlive", "get /Player#PlayerHealthManager.CurHealth"]
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "watch.txt")
        with open(script, "w") as f:
            f.write("\n".join(look * (limit // POLL)) + "\n")
        p = subprocess.Popen([program, "--headless", "--data-dir", d, "--scene", str(level), "--bot",
                              "--seed", str(seed), "--script", script, "--log-level", "error"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        answers = (line.strip() for line in p.stdout if line.strip() != "ok")
        result, at, health = "timeout", limit, ""
        try:
            for i in range(limit // POLL):
                enemies, player, health = next(answers), next(answers), next(answers)
                if enemies == "false" or player == "false":
                    result, at = ("win" if enemies == "false" else "loss"), (i + 1) * POLL
                    break
        except StopIteration:
            result = "crash"
        p.terminate()
        p.wait()
    return level, seed, result, at, health


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--levels", default="1-10", help="build indices, e.g. 1-10 or 1,3,5")
    ap.add_argument("--seeds", type=int, default=20, help="seeds 0 to N-1 per level")
    ap.add_argument("--jobs", type=int, default=3, help="matches run at once")
    ap.add_argument("--limit", type=int, default=900, help="game seconds before a match counts as a timeout")
    ap.add_argument("--program", default=str(ROOT / "build" / "src" / "app" / "zonefall"))
    args = ap.parse_args()
    runs = [(lv, s) for lv in levels(args.levels) for s in range(args.seeds)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        rows = list(ex.map(lambda r: one(args.program, r[0], r[1], args.limit), runs))
    for r in rows:
        print(*r)
    print("\n| level | wins | losses | timeouts | median s | max s |")
    print("|---|---|---|---|---|---|")
    for lv in levels(args.levels):
        mine = [r for r in rows if r[0] == lv]
        won = [r[3] for r in mine if r[2] == "win"]
        print("| %d | %d/%d | %d | %d | %s | %s |" % (
            lv, len(won), len(mine), sum(r[2] == "loss" for r in mine), sum(r[2] == "timeout" for r in mine),
            int(statistics.median(won)) if won else "-", max(won) if won else "-"))
    return 1 if any(r[2] == "crash" for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
