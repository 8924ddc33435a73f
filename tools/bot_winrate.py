#!/usr/bin/env python3
"""The autopilot's win rate per level: one headless match per level and seed, each from the
level's start (--scene LEVEL --bot --seed SEED, a fresh data folder holding the chosen
"Difficulty"), watched through the console until the match is won or lost or the time limit
passes.

    tools/bot_winrate.py [--levels 1-10] [--seeds 20] [--jobs 3] [--limit 900] [--difficulty 0]
                         [--program PATH] [--content DIR]

Prints one line per match (level, seed, result, game seconds to the result, health left, damage
taken from enemies and from the zone in per cent of full health, aid kits used) and a table per
level (the damage medians: of both together, and of each). Exits 1 if any run failed to start or crashed.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import statistics
import subprocess
import sys
import sqlite3
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
POLL = 2  # game seconds between looks


def levels(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


def one(program, content, level, seed, limit, difficulty):
    look = ["wait %d" % POLL, "get /GameController#GameController.enemyAlive",
            "get /GameController#GameController.playerAlive", "get /Player#PlayerHealthManager.CurHealth",
            "get /Player#PlayerHealthManager.MaxHealth", "get /Player#PlayerHealthManager.Aidkits"]
    with tempfile.TemporaryDirectory() as d:
        # The store as the settings' SAVE leaves it: prefs(key, type, value).
        db = sqlite3.connect(os.path.join(d, "prefs.db"))
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)")
        db.execute("INSERT INTO prefs VALUES ('Difficulty', 'int', ?)", (difficulty,))
        db.commit()
        db.close()
        script = os.path.join(d, "watch.txt")
        stats = os.path.join(d, "stats.jsonl")
        with open(script, "w") as f:
            f.write("\n".join(look * (limit // POLL)) + "\n")
        cmd = [program, "--headless", "--data-dir", d, "--scene", str(level), "--bot", "--seed", str(seed),
               "--script", script, "--log-level", "error", "--stats", stats]
        if content:
            cmd += ["--content", content]
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        answers = (line.strip() for line in p.stdout if line.strip() != "ok")
        result, at, health, full, kits = "timeout", limit, "", "", ""
        try:
            for i in range(limit // POLL):
                enemies, player, health, full, kits = (next(answers) for _ in range(5))
                if enemies == "false" or player == "false":
                    result, at = ("win" if enemies == "false" else "loss"), (i + 1) * POLL
                    break
        except StopIteration:
            result = "crash"
        p.terminate()  # the run ends: its statistics line is written
        p.wait()
        extra = {}
        try:
            with open(stats) as f:
                line = json.loads(f.readline())
            taken = line["damageTaken"]
            extra = {"enemies": round(100 * taken["enemies"] / float(full), 1),
                     "zone": round(100 * taken["zone"] / float(full), 1),
                     "kits": line["loot"]["aidKit"] - int(kits)}
        except (OSError, ValueError, KeyError, ZeroDivisionError):
            pass
    return level, seed, result, at, health, extra


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--levels", default="1-10", help="build indices, e.g. 1-10 or 1,3,5")
    ap.add_argument("--seeds", type=int, default=20, help="seeds 0 to N-1 per level")
    ap.add_argument("--jobs", type=int, default=3, help="matches run at once")
    ap.add_argument("--limit", type=int, default=900, help="game seconds before a match counts as a timeout")
    ap.add_argument("--difficulty", type=int, default=0, help="stored \"Difficulty\": 0 Classic, 1 Normal, 2 Hard")
    ap.add_argument("--program", default=str(ROOT / "build" / "src" / "app" / "zonefall"))
    ap.add_argument("--content", default="", help="another content folder")
    args = ap.parse_args()
    runs = [(lv, s) for lv in levels(args.levels) for s in range(args.seeds)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        rows = list(ex.map(lambda r: one(args.program, args.content, r[0], r[1], args.limit, args.difficulty), runs))
    for r in rows:
        print(*r[:5], json.dumps(r[5]))
    med = lambda v: ("%.0f" % statistics.median(v)) if v else "-"
    print("\n| level | wins | losses | timeouts | median s | damage taken, median % | from enemies, median % | from the zone, median % | zone damage > 0 | aid kits used, median |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for lv in levels(args.levels):
        mine = [r for r in rows if r[0] == lv]
        ended = [r[3] for r in mine if r[2] in ("win", "loss")]
        known = [r[5] for r in mine if r[5]]
        print("| %d | %d/%d | %d | %d | %s | %s | %s | %s | %d/%d | %s |" % (
            lv, sum(r[2] == "win" for r in mine), len(mine), sum(r[2] == "loss" for r in mine),
            sum(r[2] == "timeout" for r in mine), med(ended),
            med([k["enemies"] + k["zone"] for k in known]), med([k["enemies"] for k in known]),
            med([k["zone"] for k in known]), sum(k["zone"] > 0 for k in known), len(known),
            med([k["kits"] for k in known])))
    return 1 if any(r[2] == "crash" for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
