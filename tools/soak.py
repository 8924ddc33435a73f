#!/usr/bin/env python3
"""Soak: autopilot matches, headless, across the levels with a seed each, on several cores.

Match i (from 0) plays level LEVELS[i % len(LEVELS)] with seed SEED + i. Each process starts its
first match with --scene and --bot and drives the rest through the console:

    stats wait LIMIT; bot off; wait 6; (lobby button); load NEXT; bot on; stats wait LIMIT; ...

LIMIT is the level's zone time (every wait and shrink of its longest schedule, from the content)
plus --margin; the 6 s let the last enemy's pay arrive before the match is left. Every match
writes its line to --stats (tools reads them back). Reported:

  crashes  a process that exits non-zero or by a signal, or a match that left no line
  hangs    a match with no result after LIMIT of game time, or a process still running after
           --timeout seconds of wall time per match (it is killed)
  memory   the peak RSS of each process (one match a process: that match's), the resident
           memory after each match (several a process), and the growth from match
           --growth-from (default the 10th) to the last
  stats    the matches' numbers summed, results per level, frame cost

Exit status 1 when there was a crash, a hang, or more growth than --max-growth percent.

    tools/soak.py                       # 100 matches, one a process, on 4 cores
    tools/soak.py -n 10 -j 2            # the short form
    tools/soak.py -n 100 --per-process 100 -j 1   # 100 matches in one process
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
LOOT = ("weapon", "ammo", "aidKit", "helmet", "bag")
SETTLE = 6  # seconds of game time after the result: an enemy pays 5 s after its death


# --- the zone's time, from the content ---------------------------------------------------------

def walk(objects, prefix=""):
    for o in objects:
        path = prefix + "/" + o.get("name", "")
        yield path, o
        yield from walk(o.get("children", []), path)


def curve_at(keys, t):
    """The size curve's keys, [time, value] or {"time", "value"}, joined by straight lines."""
    pts = sorted((k[0], k[1]) if isinstance(k, list) else (k["time"], k["value"]) for k in keys)
    if not pts:
        return 0.0
    if t <= pts[0][0]:
        return pts[0][1]
    for (t0, v0), (t1, v1) in zip(pts, pts[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * ((t - t0) / (t1 - t0) if t1 > t0 else 1)
    return pts[-1][1]


def zone_seconds(scene_file):
    """Game seconds from a level's start until its zone has finished, for the longest schedule
    its candidate circles allow (waits of 20 s, shrinks of 1.5 s a unit of radius)."""
    scene = json.loads(pathlib.Path(scene_file).read_text())
    objects = dict(walk(scene.get("objects", [])))

    def component(path, kind):
        obj = objects.get(path.split("#")[0])
        for c in (obj or {}).get("components", []):
            if c.get("type") == kind:
                return c
        return None

    zone = next((c for o in objects.values() for c in o.get("components", [])
                 if c.get("type") == "Zone"), None)
    if zone is None:
        return 0.0
    steps = zone.get("StepsToEnd", 6)
    if not zone.get("ResetupZoneCirclesOnStart", True):
        return sum(max(0.0, c.get("StartDelay", 0)) + max(0.0, c.get("ShrinkingTime", 0))
                   for c in zone.get("ZoneCircles", []))

    def radii(paths):
        return [(component(p, "ZoneCircle") or {}).get("Radius", 0.0) for p in paths]

    longest = 0.0
    for first in radii(zone.get("FirstZoneCircle", [])):
        for last in radii(zone.get("LastZoneCircle", [])):
            r = [first]
            for i in range(1, steps - 1):
                a = min(1.0, max(0.0, curve_at(zone.get("ZoneCirclesSizeCurve", []), i / steps)))
                r.append(first + a * (last - first))
            r.append(last)
            total = sum(20 + max(0.0, 1.5 * (r[k] - r[k + 1])) for k in range(len(r) - 1))
            longest = max(longest, total)
    return longest


def levels_of(content):
    build = json.loads((content / "project.json").read_text())["build"]
    return {i: content / "scenes" / (build[i] + ".json") for i in range(1, min(len(build), 11))}


# --- running -----------------------------------------------------------------------------------

def run_process(job, args, limits, warm_cache, work):
    """Plays job["matches"] (a list of (index, level, seed)) in one process."""
    name = "p%03d" % job["id"]
    folder = work / name
    data = folder / "data"
    data.mkdir(parents=True)
    if warm_cache.exists():
        # Shared: the warm-up baked every level's mesh, so the matches only read it.
        (data / "cache").symlink_to(warm_cache, target_is_directory=True)
    stats_file = folder / "stats.jsonl"
    matches = job["matches"]
    commands = []
    for k, (_, level, _) in enumerate(matches):
        if k:
            # Out through the end panel's lobby button, as a player leaves (it takes the kept
            # zone along), then straight into the next level.
            commands += ["call /GameController#GameController.ClickLobby", "frames 1",
                         "load %d" % level, "bot on"]
        commands += ["stats wait %g" % limits[level], "bot off", "wait %d" % SETTLE]
    commands.append("quit")
    cmd = [str(args.binary), "--headless", "--bot", "--scene", str(matches[0][1]),
           "--seed", str(matches[0][2]), "--data-dir", str(data), "--content", str(args.content),
           "--log-level", "error", "--stats", str(stats_file), "--exec", "; ".join(commands)]
    started = time.monotonic()
    deadline = started + args.timeout * len(matches)
    with open(folder / "out.txt", "wb") as out, open(folder / "err.txt", "wb") as err:
        proc = subprocess.Popen(cmd, stdout=out, stderr=err, cwd=folder, start_new_session=True)
        timed_out = False
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                timed_out = True
                os.killpg(proc.pid, signal.SIGKILL)
                pid, status, usage = os.wait4(proc.pid, 0)
                break
            time.sleep(0.02)
    proc.returncode = os.waitstatus_to_exitcode(status)
    lines = []
    if stats_file.exists():
        for text in stats_file.read_text().splitlines():
            try:
                lines.append(json.loads(text))
            except ValueError:
                lines.append(None)
    errors = [l for l in (folder / "err.txt").read_text(errors="replace").splitlines() if l]
    return {
        "name": name, "cmd": cmd, "matches": matches, "code": proc.returncode,
        "timedOut": timed_out, "wall": time.monotonic() - started, "maxRssKb": usage.ru_maxrss,
        "lines": lines, "errors": errors,
    }


def warm_up(args, levels, work):
    """Bakes each level's navigation mesh once, so the matches only read the cache."""
    data = work / "warm"
    for level in levels:
        proc = subprocess.Popen([str(args.binary), "--headless", "--scene", str(level),
                                 "--frames", "1", "--data-dir", str(data), "--content",
                                 str(args.content), "--log-level", "error"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        try:
            proc.wait(timeout=args.timeout)
        except subprocess.TimeoutExpired:  # the matches of that level will say what is wrong
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
    return data / "cache"


# --- the report --------------------------------------------------------------------------------

def percent(a, b):
    return 100.0 * (b - a) / a if a else 0.0


def summarise(args, processes, limits):
    crashes, hangs, played = [], [], []
    for p in processes:
        by_order = p["lines"]
        for k, (index, level, seed) in enumerate(p["matches"]):
            line = by_order[k] if k < len(by_order) else None
            where = "match %d (level %d, seed %d, %s)" % (index + 1, level, seed, p["name"])
            if line is None:
                if p["timedOut"]:
                    hangs.append(where + ": still running after %gs of wall time" % (
                        args.timeout * len(p["matches"])))
                elif p["code"] != 0:
                    crashes.append(where + ": " + exit_text(p["code"]))
                else:
                    crashes.append(where + ": no stats line")
                continue
            if line.get("level") != level:
                crashes.append(where + ": its line is of level %s" % line.get("level"))
                continue
            played.append((index, level, seed, line, p))
            if line["result"] == "none":
                hangs.append(where + ": no result after %gs of game time (zone %gs)" % (
                    line["duration"], limits[level] - args.margin))
        if p["code"] != 0 and len(p["lines"]) >= len(p["matches"]):
            crashes.append("%s: %s after its last match" % (p["name"], exit_text(p["code"])))
    played.sort(key=lambda m: m[0])
    return crashes, hangs, played


def exit_text(code):
    if code < 0:
        try:
            return "killed by " + signal.Signals(-code).name
        except ValueError:
            return "killed by signal %d" % -code
    return "exit code %d" % code


def memory_report(args, processes, played):
    """[(text, growth percent or None)]."""
    out = []
    if args.per_process == 1:
        rss = {m[0]: m[4]["maxRssKb"] for m in played}
        order = sorted(rss)
        if order:
            per_level = {}
            for index, level, *_ in played:
                per_level.setdefault(level, []).append(rss[index])
            out.append(("peak RSS per match: %d..%d KiB (median %d)" % (
                min(rss.values()), max(rss.values()), statistics.median(rss.values())), None))
            for level in sorted(per_level):
                v = per_level[level]
                out.append(("  level %2d: %d..%d KiB over %d matches" % (
                    level, min(v), max(v), len(v)), None))
            a = order[min(args.growth_from, len(order)) - 1]
            b = order[-1]
            g = percent(rss[a], rss[b])
            out.append(("peak RSS of match %d (level %d) -> match %d (level %d): %d -> %d KiB, "
                        "%+.1f%%" % (a + 1, levels_at(played, a), b + 1, levels_at(played, b),
                                     rss[a], rss[b], g), g))
    else:
        for p in processes:
            lines = [l for l in p["lines"] if l]
            if not lines:
                continue
            a = min(args.growth_from, len(lines)) - 1
            b = len(lines) - 1
            g = percent(lines[a]["rssKb"], lines[b]["rssKb"])
            out.append(("%s: resident after match %d -> match %d: %d -> %d KiB, %+.1f%%; heap in "
                        "use %d -> %d KiB, %+.1f%%; peak %d KiB" % (
                            p["name"], a + 1, b + 1, lines[a]["rssKb"], lines[b]["rssKb"], g,
                            lines[a]["heapKb"], lines[b]["heapKb"],
                            percent(lines[a]["heapKb"], lines[b]["heapKb"]), p["maxRssKb"]), g))
    return out


def levels_at(played, index):
    return next(m[1] for m in played if m[0] == index)


def sums(played):
    lines = [m[3] for m in played]
    total = {
        "matches": len(lines),
        "results": {r: sum(1 for l in lines if l["result"] == r) for r in ("win", "loss", "none")},
        "duration": sum(l["duration"] for l in lines),
        "kills": sum(l["kills"] for l in lines),
        "shots": sum(l["shots"] for l in lines),
        "hits": sum(l["hits"] for l in lines),
        "damageDealt": sum(l["damageDealt"] for l in lines),
        "damageTaken": {k: sum(l["damageTaken"][k] for l in lines) for k in ("enemies", "zone")},
        "loot": {k: sum(l["loot"][k] for l in lines) for k in LOOT},
        "coinsEarned": sum(l["coinsEarned"] for l in lines),
        "rankUps": sum(max(0, l["rankAfter"] - l["rankBefore"]) for l in lines),
        "frames": sum(l["frames"] for l in lines),
    }
    if lines:
        total["frameMs"] = {
            "p50 median": statistics.median(l["frameMs"]["p50"] for l in lines),
            "p99 median": statistics.median(l["frameMs"]["p99"] for l in lines),
            "p99 max": max(l["frameMs"]["p99"] for l in lines),
        }
    per_level = {}
    for _, level, _, line, _ in played:
        r = per_level.setdefault(level, {"matches": 0, "win": 0, "loss": 0, "none": 0})
        r["matches"] += 1
        r[line["result"]] += 1
    total["perLevel"] = {str(k): per_level[k] for k in sorted(per_level)}
    return total


def print_report(args, wall, crashes, hangs, memory, total, errors):
    print("soak: %d matches in %.0f s of wall time on %d cores, %d a process" % (
        args.matches, wall, args.jobs, args.per_process))
    print("crashes: %d" % len(crashes))
    for c in crashes:
        print("  " + c)
    print("hangs: %d" % len(hangs))
    for h in hangs:
        print("  " + h)
    print("memory:")
    for text, _ in memory:
        print("  " + text)
    if errors:
        print("error lines: %d (distinct below)" % sum(errors.values()))
        for text, n in sorted(errors.items(), key=lambda e: -e[1])[:10]:
            print("  %5d  %s" % (n, text[:160]))
    r = total["results"]
    print("results: %d won, %d lost, %d without a result; %.0f s of game time" % (
        r["win"], r["loss"], r["none"], total["duration"]))
    for level, v in total["perLevel"].items():
        print("  level %2s: %d won of %d" % (level, v["win"], v["matches"]))
    print("summed: %d kills, %d shots, %d hits (%.0f%%), damage dealt %.0f, taken %.0f from "
          "enemies and %.0f from the zone" % (
              total["kills"], total["shots"], total["hits"],
              100.0 * total["hits"] / total["shots"] if total["shots"] else 0,
              total["damageDealt"], total["damageTaken"]["enemies"], total["damageTaken"]["zone"]))
    print("  loot: " + ", ".join("%s %d" % (k, v) for k, v in total["loot"].items()) +
          "; coins earned %d, rank-ups %d" % (total["coinsEarned"], total["rankUps"]))
    if "frameMs" in total:
        f = total["frameMs"]
        print("  frame cost: p50 %.3f ms (median of the matches), p99 %.3f ms (median), "
              "%.3f ms (worst); %d frames" % (f["p50 median"], f["p99 median"], f["p99 max"],
                                              total["frames"]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("-n", "--matches", type=int, default=100, help="matches in all (100)")
    ap.add_argument("-j", "--jobs", type=int, default=4, help="processes at a time (4)")
    ap.add_argument("--per-process", type=int, default=1,
                    help="matches each process plays in a row (1)")
    ap.add_argument("--levels", default="1-10", help="build indices to cycle through (1-10)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first match (1)")
    ap.add_argument("--margin", type=float, default=120,
                    help="game seconds past the zone's end before a match counts as hung (120)")
    ap.add_argument("--timeout", type=float, default=120,
                    help="wall seconds a match may take before its process is killed (120)")
    ap.add_argument("--growth-from", type=int, default=10,
                    help="memory growth is measured from this match to the last (10)")
    ap.add_argument("--max-growth", type=float, default=5,
                    help="more growth than this, in percent, fails the soak (5)")
    ap.add_argument("--binary", type=pathlib.Path, default=ROOT / "build/src/app/zonefall")
    ap.add_argument("--content", type=pathlib.Path, default=ROOT / "content")
    ap.add_argument("--keep", type=pathlib.Path, help="keep every process's files here")
    ap.add_argument("--json", type=pathlib.Path, help="also write the summary here as JSON")
    args = ap.parse_args()
    if args.matches < 1 or args.jobs < 1 or args.per_process < 1 or args.growth_from < 1:
        ap.error("-n, -j, --per-process and --growth-from take numbers from 1")
    if not args.binary.exists():
        ap.error("no program at %s: build it first (cmake --build build)" % args.binary)
    # The processes run in folders of their own.
    args.binary, args.content = args.binary.resolve(), args.content.resolve()

    scenes = levels_of(args.content)
    wanted = []
    for part in args.levels.split(","):
        lo, _, hi = part.partition("-")
        wanted += range(int(lo), int(hi or lo) + 1)
    if not wanted or any(l not in scenes for l in wanted):
        ap.error("--levels: build indices from 1 to %d" % max(scenes))
    limits = {l: zone_seconds(scenes[l]) + args.margin for l in wanted}

    work = pathlib.Path(tempfile.mkdtemp(prefix="zonefall-soak-"))
    started = time.monotonic()
    try:
        cache = warm_up(args, sorted(set(wanted)), work)
        matches = [(i, wanted[i % len(wanted)], args.seed + i) for i in range(args.matches)]
        jobs = [{"id": k, "matches": matches[s:s + args.per_process]}
                for k, s in enumerate(range(0, len(matches), args.per_process))]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            processes = list(pool.map(lambda j: run_process(j, args, limits, cache, work), jobs))
        if args.keep:
            shutil.copytree(work, args.keep, dirs_exist_ok=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    wall = time.monotonic() - started

    crashes, hangs, played = summarise(args, processes, limits)
    memory = memory_report(args, processes, played)
    total = sums(played)
    errors = {}
    for p in processes:
        for e in p["errors"]:
            errors[e] = errors.get(e, 0) + 1
    print_report(args, wall, crashes, hangs, memory, total, errors)
    for p in processes:
        if p["code"] != 0 or p["timedOut"]:
            cmd = list(p["cmd"])
            cmd[cmd.index("--data-dir") + 1] = "$(mktemp -d)"
            cmd[cmd.index("--stats") + 1] = "stats.jsonl"
            print("rerun %s: %s" % (p["name"], " ".join(
                '"%s"' % a if a.startswith("$(") else "'%s'" % a if " " in a or ";" in a else a
                for a in cmd)))
    growths = [g for _, g in memory if g is not None]
    too_much = [g for g in growths if g > args.max_growth]
    if args.json:
        args.json.write_text(json.dumps({
            "crashes": crashes, "hangs": hangs, "memory": [t for t, _ in memory],
            "growthPercent": growths, "errors": errors, "totals": total, "wallSeconds": wall,
            "zoneSeconds": {str(l): limits[l] - args.margin for l in sorted(limits)},
        }, indent=1) + "\n")
    if too_much:
        print("memory grew by more than %g%%" % args.max_growth)
    return 1 if crashes or hangs or too_much else 0


if __name__ == "__main__":
    sys.exit(main())
