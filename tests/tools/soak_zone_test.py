#!/usr/bin/env python3
"""The soak's reading of a level's zone time (tools/soak.py zone_seconds) against the schedule's
worked example and against the game: by that time a level's zone has finished, whichever
circles the seed draws.

    tests/tools/soak_zone_test.py ZONEFALL SOURCE_ROOT
"""
import json
import os
import pathlib
import subprocess
import sys
import tempfile


def main():
    binary, root = sys.argv[1], pathlib.Path(sys.argv[2])
    sys.path.insert(0, str(root / "tools"))
    import soak

    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        # Six circles from 300 to 20 on a straight curve: five waits of 20 s and 1.5 s a unit.
        scene = {"objects": [{"name": "Zone", "components": [{
            "type": "Zone", "FirstZoneCircle": ["/Zone/F#ZoneCircle"],
            "LastZoneCircle": ["/Zone/L1#ZoneCircle", "/Zone/L2#ZoneCircle"],
            "ZoneCirclesSizeCurve": [[0, 0], [1, 1]]}], "children": [
                {"name": "F", "components": [{"type": "ZoneCircle", "Radius": 300}]},
                {"name": "L1", "components": [{"type": "ZoneCircle", "Radius": 40}]},
                {"name": "L2", "components": [{"type": "ZoneCircle", "Radius": 20}]}]}]}
        example = pathlib.Path(tmp) / "example.json"
        example.write_text(json.dumps(scene))
        if abs(soak.zone_seconds(example) - 520) > 1e-6:
            failures.append("worked example: %g s, not 520" % soak.zone_seconds(example))

        levels = soak.levels_of(root / "content")
        runs = []
        for level, seed in ((1, 1), (1, 2), (1, 3), (3, 1)):
            seconds = soak.zone_seconds(levels[level])
            # Half a second over: each of the ten phases ends on the frame after its end time.
            data = pathlib.Path(tmp) / ("%d-%d" % (level, seed))
            proc = subprocess.Popen(
                [binary, "--headless", "--scene", str(level), "--seed", str(seed),
                 "--data-dir", str(data), "--content", str(root / "content"),
                 "--log-level", "error", "--exec",
                 "wait %g; get /Zone#Zone.CurStep; get /Zone#Zone.StepsToEnd" % (seconds + 0.5)],
                stdout=subprocess.PIPE, text=True)
            runs.append((level, seed, seconds, proc))
        # An emulated build (tools/arm64.sh) sets the scale: it runs many times slower.
        scale = int(os.environ.get("ZF_TEST_TIME_SCALE", "1"))
        for level, seed, seconds, proc in runs:
            out = proc.communicate(timeout=120 * scale)[0].split()
            if len(out) != 3 or int(out[1]) != int(out[2]) - 1:
                failures.append("level %d, seed %d: %s after %g s" % (
                    level, seed, " ".join(out), seconds))
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
