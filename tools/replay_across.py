#!/usr/bin/env python3
"""Recordings shared between two builds of the game (x86-64 and arm64): each case is recorded
on one machine and replayed on the other, both ways, with every checksum matching; the two
recordings, the console's answers and the baked navigation meshes must be the same bytes.

    tools/replay_across.py --x86 build/src/app/zonefall --arm64 build-arm64/zonefall-run

Cases: a level-1 fight (an enemy moved next to the player, scripted) and a level-10 autopilot
match played to its result. Exits 1 on the first difference, naming it.
"""
import argparse
import filecmp
import pathlib
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Every 2 s until the result: who is alive (an autopilot match returns to the lobby after it).
WATCH = "wait 2\nget /GameController#GameController.enemyAlive\n" \
        "get /GameController#GameController.playerAlive\n"
# name: (arguments, game seconds, script or None for the result watch at the end)
CASES = {
    "fight-level1": (["--scene", "1"], 42, ROOT / "tests" / "scenarios" / "enemies_fight.txt"),
    "autopilot-level10": (["--scene", "10", "--bot", "--seed", "0"], 360, None),
}


def run(program, args, work, name):
    data = work / (name + ".data")
    out = work / (name + ".out")
    t0 = time.monotonic()
    with open(out, "w") as o, open(work / (name + ".err"), "w") as e:
        code = subprocess.call([str(program), "--headless", "--log-level", "error",
                                "--data-dir", str(data)] + args, stdout=o, stderr=e)
    return code, out.read_text(), data, time.monotonic() - t0


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


def caches(data):
    return sorted(p.name for p in (data / "cache").glob("navmesh-*.bin"))


def check(name, programs, work):
    args, seconds, script = CASES[name]
    if script is None:
        script = work / (name + ".txt")
        script.write_text(WATCH * (seconds // 2 - 1))
    common = args + ["--script", str(script), "--seconds", str(seconds)]
    made = {}
    for machine, program in programs.items():
        rec = work / f"{name}.{machine}.rec"
        code, out, data, took = run(program, common + ["--record", str(rec)], work, f"{name}.{machine}")
        if code:
            fail(f"{name}: recording on {machine} exited {code}")
        made[machine] = (rec, out, data)
        print(f"{name}: recorded on {machine} in {took:.1f} s")
    (xrec, xout, xdata), (arec, aout, adata) = made["x86-64"], made["arm64"]
    if xout != aout:
        fail(f"{name}: the console's answers differ\n--- x86-64\n{xout}--- arm64\n{aout}")
    if not filecmp.cmp(xrec, arec, shallow=False):
        fail(f"{name}: the recordings differ ({xrec}, {arec})")
    if caches(xdata) != caches(adata) or not caches(xdata):
        fail(f"{name}: navigation caches {caches(xdata)} on x86-64, {caches(adata)} on arm64")
    for f in caches(xdata):
        if not filecmp.cmp(xdata / "cache" / f, adata / "cache" / f, shallow=False):
            fail(f"{name}: the navigation cache {f} differs")
    if script.parent == work and "false" not in xout.split():
        fail(f"{name}: no result within {seconds} s")
    for rec_machine, play_machine in (("x86-64", "arm64"), ("arm64", "x86-64")):
        rec = made[rec_machine][0]
        code, out, _, took = run(programs[play_machine], ["--replay", str(rec), "--script", str(script)],
                                 work, f"{name}.{rec_machine}-on-{play_machine}")
        if code:
            err = (work / f"{name}.{rec_machine}-on-{play_machine}.err").read_text().strip()
            fail(f"{name}: recorded on {rec_machine}, replayed on {play_machine}: {err}")
        if out != xout:
            fail(f"{name}: recorded on {rec_machine}, replayed on {play_machine}: other answers")
        print(f"{name}: recorded on {rec_machine}, replayed on {play_machine}: every checksum "
              f"matches ({took:.1f} s)")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--x86", required=True, help="the x86-64 program")
    ap.add_argument("--arm64", required=True, help="the arm64 program (or its emulator wrapper)")
    ap.add_argument("--case", action="append", choices=sorted(CASES), help="default: all")
    ap.add_argument("--keep", help="keep the recordings and outputs in this folder")
    a = ap.parse_args()
    programs = {"x86-64": a.x86, "arm64": a.arm64}
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(a.keep or tmp)
        work.mkdir(parents=True, exist_ok=True)
        for name in a.case or sorted(CASES, reverse=True):
            check(name, programs, work)
    print("replays across machines: identical")


if __name__ == "__main__":
    main()
