#!/usr/bin/env python3
"""Runs the program on the worst inputs found by hand and by fuzzing, and prints what each did.

    tools/bad_inputs.py [BINARY] [--limit SECONDS] [--only TEXT]

BINARY defaults to build/src/app/zonefall. Each case must be refused with one error line and a
non-zero exit, or run on and answer as it should, within the limit (10 s); none may crash, hang
or pass silently. The table shows each case's exit code, seconds and the line it printed; the
exit code is 1 when any case broke its rule. Run it on a sanitizer build to check the same list
under ASan and UBSan.
"""
import argparse
import fcntl
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

# What a case must end in.
REFUSED = "refused"  # non-zero exit, one line on stderr holding the fragment
ANSWERED = "answered"  # exit 0, stdout's first line holds the fragment, stderr empty
WARNED = "warned"  # exit 0, one line on stderr holding the fragment
CLEAN = "clean"  # exit 0, nothing on stderr
INTERRUPTED = "interrupted"  # SIGTERM or SIGINT after 1.5 s ends it within a second


def nested(open_, inner, close, levels):
    return open_ * levels + inner + close * levels


class Fixtures:
    """Files the cases name: recordings, content folders with one file broken, scripts."""

    def __init__(self, binary, tmp):
        self.binary, self.tmp = binary, tmp
        self.count = 0

    def path(self, name):
        return os.path.join(self.tmp, name)

    def write(self, name, data):
        mode = "wb" if isinstance(data, bytes) else "w"
        with open(self.path(name), mode) as f:
            f.write(data)
        return self.path(name)

    def content(self, change):
        """A copy of the content with `change(folder)` applied; its path."""
        self.count += 1
        folder = self.path("content%d" % self.count)
        shutil.copytree(CONTENT, folder)
        change(folder)
        return folder

    def recording(self):
        if not hasattr(self, "_rec"):
            rec = self.path("good.rec")
            subprocess.run([self.binary, "--headless", "--data-dir", self.path("rec-data"),
                            "--content", CONTENT, "--scene", "1", "--seed", "7", "--frames", "130",
                            "--record", rec], check=True, capture_output=True, timeout=60)
            with open(rec) as f:
                self._rec = f.read()
        return self._rec

    def locked_data(self):
        """A data folder whose lock another program holds (this one, while it runs)."""
        folder = self.path("locked-data")
        os.makedirs(folder, exist_ok=True)
        self._lock = open(os.path.join(folder, "zonefall.lock"), "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        self._lock.write("%d\n" % os.getpid())
        self._lock.flush()
        return folder

    def nav_cache_data(self, kind):
        """A data folder whose level 1 navigation cache file is a folder, a FIFO or /dev/zero."""
        warm = self.path("nav-warm")
        if not os.path.isdir(warm):
            subprocess.run([self.binary, "--headless", "--data-dir", warm, "--content", CONTENT,
                            "--scene", "1", "--frames", "1"], check=True, capture_output=True,
                           timeout=60)
        folder = self.path("nav-" + kind)
        shutil.copytree(warm, folder)
        os.remove(os.path.join(folder, "zonefall.lock"))
        cache = os.path.join(folder, "cache")
        for name in os.listdir(cache):
            path = os.path.join(cache, name)
            os.remove(path)
            if kind == "folder":
                os.mkdir(path)
            elif kind == "fifo":
                os.mkfifo(path)
            elif kind == "zero":
                os.symlink("/dev/zero", path)
            else:
                # The first tile claims a million polygons; the checksum is made good again.
                with open(os.path.join(warm, "cache", name), "rb") as f:
                    data = bytearray(f.read()[:-8])
                data[80:84] = (1000000).to_bytes(4, "little")
                h = 14695981039346656037
                for b in data:
                    h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
                with open(path, "wb") as f:
                    f.write(bytes(data) + h.to_bytes(8, "little"))
        return folder

    def prefs_data(self, rows):
        """A data folder whose prefs.db holds `rows` (key, type, value) as written."""
        self.count += 1
        folder = self.path("prefs-data%d" % self.count)
        os.makedirs(folder)
        db = sqlite3.connect(os.path.join(folder, "prefs.db"))
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)")
        db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
        db.commit()
        db.close()
        return folder

    def tampered(self, name, edit):
        """The recording with `edit(header, lines)` applied; its path."""
        text = self.recording()
        header, body = text.split("\n", 1)
        return self.write(name, edit(header, body))


def replace_line(prefix, new):
    def edit(header, body):
        lines = body.split("\n")
        i = next(i for i, l in enumerate(lines) if l.startswith(prefix))
        lines[i] = new(lines[i])
        return header + "\n" + "\n".join(lines)
    return edit


def drop_checksums(header, body):
    return header + "\n" + "".join(l + "\n" for l in body.split("\n")[:-1]
                                   if not l.startswith("c "))


def header_field(key, value):
    def edit(header, body):
        h = json.loads(header)
        h[key] = value
        return json.dumps(h) + "\n" + body
    return edit


def special(rel, kind):
    """A change putting a FIFO ("fifo") or a link to itself ("loop") in place of `rel`."""
    def change(folder):
        path = os.path.join(folder, rel)
        os.remove(path)
        if kind == "fifo":
            os.mkfifo(path)
        else:
            os.symlink(os.path.basename(path), path)
    return change


def write_json(rel, doc):
    def change(folder):
        with open(os.path.join(folder, rel), "w") as f:
            f.write(doc if isinstance(doc, str) else json.dumps(doc))
    return change


def cases(fx):
    """(label, arguments, rule, fragment). Arguments follow --headless --data-dir DIR (unless they
    name a data folder of their own)."""
    c = ["--content", CONTENT]
    s1 = c + ["--scene", "1"]

    def console(cmd):
        return s1 + ["--exec", cmd + "; frames 3"]

    level_scene = lambda doc: fx.content(write_json("scenes/1.json", doc))
    objects = lambda *objs: {"objects": list(objs)}
    # A frame of many seconds: the navigation mesh baked over 5,000 overlapping floors (five
    # objects of 1,000, within what one object may hold).
    rng = random.Random(1)
    slow = level_scene(objects(*[{"name": "Floors%d" % k, "components": [
        {"type": "BoxCollider", "size": [40, 1, 40],
         "center": [rng.uniform(-5, 5), rng.uniform(0, 5), rng.uniform(-5, 5)]}
        for _ in range(1000)]} for k in range(5)]))
    yield from [
        # Command line.
        ("--dt nan", s1 + ["--dt", "nan", "--frames", "5"], REFUSED, "--dt: a frame time"),
        ("--dt inf", s1 + ["--dt", "inf", "--frames", "5"], REFUSED, "--dt: a frame time"),
        ("--seconds nan", s1 + ["--seconds", "nan"], REFUSED, "--seconds: a number of seconds"),
        ("--frames 99999999999999999999", s1 + ["--frames", "99999999999999999999"], REFUSED,
         "--frames: a number of frames"),
        ("--seed -1", s1 + ["--seed", "-1", "--frames", "2"], REFUSED, "--seed: a whole number"),
        ("--seed 1.5", s1 + ["--seed", "1.5", "--frames", "2"], REFUSED, "--seed: a whole number"),
        ("--seed 1e30", s1 + ["--seed", "1e30", "--frames", "2"], REFUSED,
         "--seed: a whole number"),
        ("--scene 99999999999999999999", c + ["--scene", "99999999999999999999"], REFUSED,
         "--scene: no scene with build index"),
        ("--script /dev/zero", s1 + ["--script", "/dev/zero"], REFUSED, "larger than 1 MiB"),
        ("--exec ''", s1 + ["--exec", ""], CLEAN, ""),
        ("--exec ';;;;'", s1 + ["--exec", ";;;;"], CLEAN, ""),
        ("--record /dev/full", s1 + ["--frames", "5", "--record", "/dev/full"], REFUSED,
         "record: cannot write /dev/full"),
        ("--host-config: safeAreaHeight 1e308",
         s1 + ["--frames", "2", "--host-config",
               fx.write("high.json", '{"quickGame": {"safeAreaHeight": 1e308}}')],
         REFUSED, "safeAreaHeight: a height from 0 to"),
        ("--host-config: safeAreaHeight -1e308",
         s1 + ["--frames", "2", "--host-config",
               fx.write("low.json", '{"quickGame": {"safeAreaHeight": -1e308}}')],
         REFUSED, "safeAreaHeight: a height from 0 to"),
        ("--max-fps 0x10", s1 + ["--max-fps", "0x10", "--frames", "2"], REFUSED,
         "--max-fps: not a whole number in decimal"),
        ("--max-fps ' 5'", s1 + ["--max-fps", " 5", "--frames", "2"], REFUSED,
         "--max-fps: not a whole number in decimal"),
        ("--tz 0", s1 + ["--tz", "0", "--frames", "2"], CLEAN, ""),
        ("--host-config: a NUL byte and garbage after the JSON",
         s1 + ["--frames", "2", "--host-config", fx.write("nul.json", b'{"android": {}}\0junk')],
         REFUSED, "not text: a NUL byte at byte 16"),
        ("--host-config: 256 bytes of binary",
         s1 + ["--frames", "2", "--host-config", fx.write("binary.json", bytes(range(256)))],
         REFUSED, "not text: a NUL byte at byte 1"),
        # The data folder.
        ("a second program on the data folder", ["--data-dir", fx.locked_data()] + s1
         + ["--frames", "2"], REFUSED, "is in use by another zonefall (process "),
        ("prefs.db with a row out of range",
         ["--data-dir", fx.prefs_data([("Coin", "int", 42), ("Rank", "int", 2 ** 31)])] + s1
         + ["--exec", "get /PlayerData#SavePlayerData.coin"], WARNED,
         "key 'Rank' of type int holds 2147483648, out of range); moved aside as"),
        # Console.
        ("timescale nan", console("timescale nan"), ANSWERED, "error: timescale: a time scale"),
        ("timescale inf", console("timescale inf"), ANSWERED, "error: timescale: a time scale"),
        ("timescale 1e30", console("timescale 1e30"), ANSWERED, "error: timescale: a time scale"),
        ("frames 1e300", console("frames 1e300"), ANSWERED, "error: frames: a number of frames"),
        ("wait 1e300", console("wait 1e300"), ANSWERED, "error: wait: a number of seconds"),
        ("axis Horizontal nan", console("axis Horizontal nan"), ANSWERED,
         "error: axis: an axis value"),
        ("set /Player.position [1e39, 0, 0]", console("set /Player.position [1e39, 0, 0]"),
         ANSWERED, "error: number 1e+39 out of range"),
        ("set a UI position [1e308, 0]",
         console("set /MatchHUD/EnemyPanel#UIRect.anchoredPosition [1e308, 0]"), ANSWERED,
         "error: number 1e+308 out of range"),
        ("set /Player.localScale [1e30, 1e30, 1e30]",
         console("set /Player.localScale [1e30, 1e30, 1e30]"), ANSWERED, "ok"),
        ("addCoin -2147483648", console("call /GameController#GameController.addCoin -2147483648"),
         WARNED, "refused a negative payment of -2147483648"),
        ("addCoin 1e300", console("call /GameController#GameController.addCoin 1e300"), ANSWERED,
         "error: argument 1 of addCoin is a whole number from -2147483648 to 2147483647"),
        ("addCoin 4294967297", console("call /GameController#GameController.addCoin 4294967297"), ANSWERED,
         "error: argument 1 of addCoin is a whole number from -2147483648 to 2147483647"),
        ("addCoin 99999999999", console("call /GameController#GameController.addCoin 99999999999"), ANSWERED,
         "error: argument 1 of addCoin is a whole number from -2147483648 to 2147483647"),
        ("addCoin 2147483648", console("call /GameController#GameController.addCoin 2147483648"), ANSWERED,
         "error: argument 1 of addCoin is a whole number from -2147483648 to 2147483647"),
        ("set /Player.layer 2147483648", console("set /Player.layer 2147483648"), ANSWERED,
         "error: layer is a whole number from 0 to 31, not 2147483648"),
        ("set /Player.layer 99999", console("set /Player.layer 99999"), ANSWERED,
         "error: layer is a whole number from 0 to 31, not 99999"),
        ("a 1 MB word", s1 + ["--script", fx.write("word.txt", "get /Player." + "x" * 1000000)],
         ANSWERED, "…\" on objects"),
        ("a NUL in a preference key",
         s1 + ["--script", fx.write("nul.txt", b'prefs set "a\0b" int 1\n')], ANSWERED,
         "error: a preference key cannot hold a NUL byte"),
        # Recordings.
        ("replay: dt 1e300", ["--replay", fx.tampered("dt1.rec", header_field("dt", 1e300))]
         + c, REFUSED, "dt: a frame time"),
        ("replay: dt 0", ["--replay", fx.tampered("dt2.rec", header_field("dt", 0))] + c,
         REFUSED, "dt: a frame time"),
        ("replay: dt -1", ["--replay", fx.tampered("dt3.rec", header_field("dt", -1))] + c,
         REFUSED, "dt: a frame time"),
        ("replay: dt 100", ["--replay", fx.tampered("dt4.rec", header_field("dt", 100))] + c,
         REFUSED, "dt: a frame time"),
        ("replay: dt 1e-300", ["--replay", fx.tampered("dt5.rec", header_field("dt", 1e-300))]
         + c, REFUSED, "dt: a frame time"),
        ("replay: seed -1", ["--replay", fx.tampered("s1.rec", header_field("seed", -1))] + c,
         REFUSED, "seed: a whole number"),
        ("replay: seed 1.5", ["--replay", fx.tampered("s2.rec", header_field("seed", 1.5))] + c,
         REFUSED, "seed: a whole number"),
        ("replay: seed 1e30", ["--replay", fx.tampered("s3.rec", header_field("seed", 1e30))]
         + c, REFUSED, "seed: a whole number"),
        ("replay: scene \"99999999999999999999\"",
         ["--replay", fx.tampered("sc.rec", header_field("scene", "99999999999999999999"))] + c,
         REFUSED, "no scene with build index"),
        ("replay: checksum not hex",
         ["--replay", fx.tampered("c1.rec", replace_line("c 60 ", lambda l: "c 60 zz"))] + c,
         REFUSED, "not a checksum"),
        ("replay: checksum empty",
         ["--replay", fx.tampered("c2.rec", replace_line("c 60 ", lambda l: "c 60 "))] + c,
         REFUSED, "not a checksum"),
        ("replay: checksum of 17 digits",
         ["--replay", fx.tampered("c3.rec", replace_line("c 60 ", lambda l: l + "0"))] + c,
         REFUSED, "not a checksum"),
        ("replay: f 99999999999999",
         ["--replay", fx.tampered("f.rec", replace_line("f 30 ", lambda l: "f 99999999999999 ||"))]
         + c, REFUSED, "no frame number of at most"),
        ("replay: cut in the middle",
         ["--replay", fx.write("cut.rec", fx.recording()[:len(fx.recording()) // 2])] + c,
         REFUSED, "cut short after frame"),
        ("replay: a bad line",
         ["--replay", fx.tampered("bad.rec", replace_line("f 30 ", lambda l: "garbage"))] + c,
         REFUSED, "not a recording's line"),
        ("replay: a bad input line",
         ["--replay", fx.tampered("in.rec", replace_line("f 30 ", lambda l: "f 30 |x|"))] + c,
         REFUSED, "bad input"),
        ("replay: CRLF line ends",
         ["--replay", fx.write("crlf.rec", fx.recording().replace("\n", "\r\n"))] + c,
         CLEAN, ""),
        ("replay: /dev/zero", ["--replay", "/dev/zero"] + c, REFUSED, "not a recording"),
        ("replay: no checksum lines", ["--replay", fx.tampered("nc.rec", drop_checksums)] + c,
         REFUSED, "holds no checksum line: nothing to check the replay against"),
        ("replay: an unknown axis",
         ["--replay", fx.tampered("ax.rec", replace_line("f 30 ", lambda l: "f 30 |Zoom=1|"))]
         + c, REFUSED, "line 32: the axis \"Zoom\" is not the game's"),
        ("replay: an unknown button",
         ["--replay", fx.tampered("bt.rec", replace_line("f 30 ", lambda l: "f 30 Dance||"))]
         + c, REFUSED, "line 32: the button \"Dance\" is not the game's"),
        ("replay: a record's int out of range",
         ["--replay", fx.tampered("r1.rec", header_field("record", [["Coin", "int", 2**32]]))]
         + c, REFUSED, "record: entry 1: \"Coin\" of type int holds 4294967296, not a whole "
         "number from -2147483648 to 2147483647"),
        ("replay: a record's key twice",
         ["--replay", fx.tampered("r2.rec", header_field("record", [["A", "int", 1],
                                                                    ["A", "string", "x"]]))]
         + c, REFUSED, "record: entry 2: \"A\" a second time"),
        ("replay: a record that is no list",
         ["--replay", fx.tampered("r3.rec", header_field("record", 7))] + c, REFUSED,
         "record: a list of [key, type, value], not 7"),
        # Content.
        ("sprites.json deleted",
         ["--content", fx.content(lambda f: os.remove(os.path.join(f, "assets/sprites.json"))),
          "--scene", "1"], REFUSED, "unknown sprites"),
        ("textures.json invalid",
         ["--content", fx.content(write_json("assets/textures.json", '{"icons": ')),
          "--scene", "1"], REFUSED, "textures.json: not valid JSON"),
        ("project.json without \"build\"",
         ["--content", fx.content(write_json("project.json", {"tags": ["Player"]})), "--scene",
          "1"], REFUSED, "project.json: build: missing"),
        ("a FIFO for templates/Player.json",
         ["--content", fx.content(special("templates/Player.json", "fifo")), "--scene", "1"],
         REFUSED, "Player.json: is not a regular file"),
        ("a FIFO for scenes/1.json",
         ["--content", fx.content(special("scenes/1.json", "fifo")), "--scene", "1"],
         REFUSED, "1.json: is not a regular file"),
        ("a FIFO for project.json",
         ["--content", fx.content(special("project.json", "fifo")), "--scene", "1"],
         REFUSED, "project.json: is not a regular file"),
        ("a link loop for scenes/1.json",
         ["--content", fx.content(special("scenes/1.json", "loop")), "--scene", "1"],
         REFUSED, "1.json: cannot be read (Too many levels of symbolic links)"),
        ("a folder for the navigation cache",
         ["--data-dir", fx.nav_cache_data("folder")] + s1 + ["--frames", "2"], WARNED,
         "is damaged: baking anew"),
        ("a FIFO for the navigation cache",
         ["--data-dir", fx.nav_cache_data("fifo")] + s1 + ["--frames", "2"], WARNED,
         "is damaged: baking anew"),
        ("the navigation cache linked to /dev/zero",
         ["--data-dir", fx.nav_cache_data("zero")] + s1 + ["--frames", "2"], WARNED,
         "is damaged: baking anew"),
        ("a navigation cache tile that claims more than it holds",
         ["--data-dir", fx.nav_cache_data("lying")] + s1 + ["--frames", "2"], WARNED,
         "is damaged: baking anew"),
        ("a build entry naming no scene file",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "project.json"), '"1"',
                                                '"1", "Player#Nope"')), "--scene", "1"],
         REFUSED, "build: \"Player#Nope\" has no scene file"),
        ("a build entry \"/Player#Nope\"",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "project.json"), '"1"',
                                                '"/Player#Nope"')), "--scene", "1"],
         REFUSED, "build: \"/Player#Nope\" is not a file name in scenes/"),
        ("a reference to a class that does not exist",
         ["--content", level_scene(objects({"name": "A", "components": [
             {"type": "AIController", "muzzle": "/A#NoType"}]})), "--scene", "1"],
         REFUSED, "AIController.muzzle: reference \"/A#NoType\": there is no class \"NoType\""),
        ("an object reference naming a component it lacks",
         ["--content", level_scene(objects({"name": "A", "components": [
             {"type": "AIController", "OwnWeapon": "/A#Rigidbody"}]})), "--scene", "1"],
         REFUSED, "AIController.OwnWeapon: reference \"/A#Rigidbody\": the object has no "
         "Rigidbody"),
        ("a build entry \"../../out/evil\"",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "project.json"), '"1"',
                                                '"../../out/evil"')), "--scene", "1"],
         REFUSED, "build: \"../../out/evil\" is not a file name in scenes/"),
        ("a build entry \"/tmp/evil\"",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "project.json"), '"1"',
                                                '"/tmp/evil"')), "--scene", "1"],
         REFUSED, "build: \"/tmp/evil\" is not a file name in scenes/"),
        ("navigation.agentHeight 4294967295",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "project.json"),
                                                '"agentHeight": 1.8', '"agentHeight": 4294967295')),
          "--scene", "1"], REFUSED, "navigation: agentHeight: 4.29497e+09 is outside 0.01 to 100"),
        ("navigation.agentHeight -1",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "project.json"),
                                                '"agentHeight": 1.8', '"agentHeight": -1')),
          "--scene", "1"], REFUSED, "navigation: agentHeight: -1 is outside 0.01 to 100"),
        ("50,000 nested children",
         ["--content", level_scene('{"objects": [' + nested('{"name": "A", "children": [',
                                                             '{"name": "B"}', "]}", 50000)
                                   + "]}"), "--scene", "1"], REFUSED,
         "1.json: nested deeper than 64 levels"),
        ("100,000 nested arrays",
         ["--content", level_scene('{"objects": [{"name": "A", "position": '
                                   + nested("[", "0", "]", 100000) + "}]}"), "--scene", "1"],
         REFUSED, "1.json: nested deeper than 64 levels"),
        ("100,000 nested arrays in an animator",
         ["--content", fx.content(write_json("animators/Character.json",
                                             nested("[", "0", "]", 100000))), "--scene", "1"],
         REFUSED, "Character.json: nested deeper than 64 levels"),
        ("a position of 1e39",
         ["--content", level_scene(objects({"name": "A", "position": [1e39, 0, 0]})), "--scene",
          "1"], REFUSED, "/A: position"),
        ("a UI position of 1e308",
         ["--content", level_scene('{"objects": [{"name": "C", "components": [{"type": "Canvas"}],'
                                   ' "children": [{"name": "A", "components": [{"type": "UIRect",'
                                   ' "anchoredPosition": [1e308, 0]}]}]}]}'), "--scene", "1"],
         REFUSED, "UIRect.anchoredPosition: number 1e+308 out of range"),
        ("a negative clip frequency",
         ["--content", fx.content(lambda f: sed(os.path.join(f, "assets/clips.json"),
                                                '"frequency": 8000', '"frequency": -8000')),
          "--scene", "1"], REFUSED, "frequency: -8000 is outside"),
        ("a collider of scale 1e9",
         ["--content", level_scene(objects({"name": "Big", "scale": [1e9, 1e9, 1e9],
                                            "components": [{"type": "BoxCollider"}]})),
          "--scene", "1", "--frames", "2"], WARNED, "too many tiles"),
        ("20,000 box colliders on one object",
         ["--content", level_scene(objects({"name": "A", "components":
                                            [{"type": "BoxCollider"}] * 20000})),
          "--scene", "1", "--frames", "2"], REFUSED, "/A: components: more than 1024 on one object"),
        ("SIGTERM in a slow frame",
         ["--content", slow, "--scene", "1", "--frames", "5"], (INTERRUPTED, signal.SIGTERM),
         "interrupted in the middle of a frame"),
        ("Ctrl-C in a slow frame",
         ["--content", slow, "--scene", "1", "--frames", "5"], (INTERRUPTED, signal.SIGINT),
         "interrupted in the middle of a frame"),
        ("SIGTERM between frames", s1 + ["--exec", "frames 100000000"],
         (INTERRUPTED, signal.SIGTERM), ""),
        ("a 1 MB string in an error",
         ["--content", level_scene(objects({"name": "A", "tag": "x" * (1 << 20)})), "--scene",
          "1"], REFUSED, "…\" is not a tag of the project"),
    ]


def sed(path, old, new):
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace(old, new, 1))


def run(binary, args, data, limit, sig=None):
    """Exit code, seconds (from the signal, when one is sent), stdout, stderr."""
    start = time.monotonic()
    # A case may bring its own data folder.
    own = [] if "--data-dir" in args else ["--data-dir", data]
    p = subprocess.Popen([binary, "--headless"] + own + args,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                         start_new_session=True)
    try:
        if sig:
            try:
                p.wait(timeout=1.5)
            except subprocess.TimeoutExpired:
                p.send_signal(sig)
                start = time.monotonic()
        out, err = p.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, err = p.communicate()
    return p.returncode, time.monotonic() - start, out.decode(errors="replace"), \
        err.decode(errors="replace")


def judge(rule, fragment, code, out, err):
    """What is wrong with the outcome ("" when it keeps the rule), and the line to show."""
    err_lines, out_lines = err.splitlines(), out.splitlines()
    if isinstance(rule, tuple):
        line = err_lines[0] if err_lines else ""
        if code is None or code < 0: return "killed (signal %s)" % -code, line
        if len(err_lines) > 1: return "%d lines on stderr" % len(err_lines), line
        return ("" if fragment in line else "no \"%s\"" % fragment), line
    if code is None or code < 0:
        return "killed (signal %s)" % (-code if code else "?"), ""
    if rule == REFUSED:
        line = err_lines[0] if err_lines else ""
        if code == 0: return "exit 0", line
        if code >= 64: return "exit %d (a crash or an internal error)" % code, line
        if len(err_lines) != 1: return "%d lines on stderr" % len(err_lines), line
        return ("" if fragment in line else "no \"%s\"" % fragment), line
    if code != 0:
        return "exit %d" % code, (err_lines or [""])[0]
    if rule == ANSWERED:
        line = out_lines[0] if out_lines else ""
        if err_lines: return "stderr: " + err_lines[0], line
        return ("" if fragment in line else "no \"%s\"" % fragment), line
    if rule == WARNED:
        line = err_lines[0] if err_lines else ""
        if len(err_lines) != 1: return "%d lines on stderr" % len(err_lines), line
        return ("" if fragment in line else "no \"%s\"" % fragment), line
    return ("stderr: " + err_lines[0] if err_lines else ""), ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build/src/app/zonefall"))
    parser.add_argument("--limit", type=float, default=10)
    parser.add_argument("--only", default="")
    a = parser.parse_args()
    failures = 0
    with tempfile.TemporaryDirectory(prefix="zf-bad-inputs-") as tmp:
        fx = Fixtures(a.binary, tmp)
        print("| case | exit | seconds | printed |\n|---|---|---|---|")
        for i, (label, args, rule, fragment) in enumerate(cases(fx)):
            if a.only not in label: continue
            sig = rule[1] if isinstance(rule, tuple) else None
            code, secs, out, err = run(a.binary, args, os.path.join(tmp, "data%d" % i), a.limit,
                                       sig)
            problem, line = judge(rule, fragment, code, out, err)
            if sig and code is not None and secs > 1:
                problem = "ran on %.2f s after the signal" % secs
            if secs > a.limit: problem = "over %g s" % a.limit
            line = line if len(line) <= 160 else line[:160] + "…"
            print("| `%s` | %s | %.2f | %s |%s" % (label, code, secs, line.replace("|", "\\|"),
                                                  "  **FAILED: %s**" % problem if problem else ""))
            sys.stdout.flush()
            failures += bool(problem)
    if failures: print("%d cases broke their rule" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
