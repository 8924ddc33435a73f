"""The UI's pictures, drawn as layers of shapes (the "drawing" sprites of content/assets/sprites.json):
the panels, buttons and widgets of one style, the icons of every weapon and loot kind with their
pick-up list cards, the rank badges and the coin. make_content.py writes them into sprites.json;
the entries it does not make are kept as they are.

Coordinates are pixels from a picture's top-left corner. Pictures are drawn at twice the size
they usually show at, so they stay sharp on dense screens.
"""
import math

# --- the palette

INK = [0.03, 0.04, 0.07, 0.92]          # outlines of icons
PANEL = ["#1D2536", "#121826"]          # panel gradient, top to bottom
PANEL_EDGE = [0.62, 0.72, 0.95, 0.28]
BUTTON = ["#34415C", "#1F2739"]
BUTTON_EDGE = [0.66, 0.76, 1.0, 0.55]
TAB = ["#2B3449", "#1C2333"]
AMBER = "#FFC83A"
AMBER_DARK = "#D9931A"
GREEN = "#4FD67A"
STEEL = "#DCE1E9"
STEEL_MID = "#A3ACBA"
STEEL_DARK = "#66707F"
GRIP = "#4C5462"
WOOD = "#C38B56"
WOOD_DARK = "#8D5B31"
BRASS = "#E2B64E"
BRASS_DARK = "#9C7420"

# the tiers of the list cards: (stripe, picture tile)
TIERS = {1: ([0.78, 0.82, 0.88, 1], [0.2, 0.23, 0.29, 1]),
         2: ([0.3, 0.62, 1.0, 1], [0.13, 0.2, 0.33, 1]),
         3: ([0.74, 0.45, 1.0, 1], [0.2, 0.14, 0.32, 1])}
CARD_KINDS = {"weapon": ([1.0, 0.66, 0.24, 1], [0.3, 0.2, 0.1, 1]),
              "ammo": ([0.98, 0.8, 0.3, 1], [0.27, 0.22, 0.09, 1]),
              "aid": ([1.0, 0.36, 0.36, 1], [0.32, 0.1, 0.12, 1])}


# --- shapes

def rect(x, y, w, h, color="white", radius=0, **kw):
    d = {"rect": [x, y, w, h]}
    if radius:
        d["radius"] = radius
    return paint(d, color, **kw)


def circle(cx, cy, r, color="white", **kw):
    return paint({"circle": [cx, cy, r]}, color, **kw)


def ellipse(cx, cy, rx, ry, color="white", **kw):
    return paint({"ellipse": [cx, cy, rx, ry]}, color, **kw)


def poly(points, color="white", **kw):
    return paint({"polygon": [list(p) for p in points]}, color, **kw)


def line(x1, y1, x2, y2, width, color="white", **kw):
    return paint({"line": [x1, y1, x2, y2], "width": width}, color, **kw)


def paint(d, color, gradient=None, **kw):
    if gradient:
        d["gradient"] = gradient
    else:
        d["color"] = color
    d.update(kw)
    return d


def outlined(layers, width=4, color=INK):
    """The layers over one outline of them all (grown copies in ink), so a picture reads on any
    background."""
    under = []
    for l in layers:
        if l.get("erase") or l.get("stroke"):
            continue
        o = {k: v for k, v in l.items() if k not in ("color", "gradient")}
        o["grow"] = l.get("grow", 0) + width
        o["color"] = color
        if "clip" in l:
            x, y, w, h = l["clip"]
            o["clip"] = [x - width, y - width, w + 2 * width, h + 2 * width]
        under.append(o)
    return under + layers


def place(layers, s, dx, dy):
    """The layers scaled by s about the origin, then moved by (dx, dy)."""
    out = []
    for l in layers:
        l = dict(l)
        if "rect" in l:
            x, y, w, h = l["rect"]
            l["rect"] = [r(x * s + dx), r(y * s + dy), r(w * s), r(h * s)]
        if "circle" in l:
            x, y, rad = l["circle"]
            l["circle"] = [r(x * s + dx), r(y * s + dy), r(rad * s)]
        if "ellipse" in l:
            x, y, rx, ry = l["ellipse"]
            l["ellipse"] = [r(x * s + dx), r(y * s + dy), r(rx * s), r(ry * s)]
        if "polygon" in l:
            l["polygon"] = [[r(x * s + dx), r(y * s + dy)] for x, y in l["polygon"]]
        if "line" in l:
            x1, y1, x2, y2 = l["line"]
            l["line"] = [r(x1 * s + dx), r(y1 * s + dy), r(x2 * s + dx), r(y2 * s + dy)]
        if "clip" in l:
            x, y, w, h = l["clip"]
            l["clip"] = [r(x * s + dx), r(y * s + dy), r(w * s), r(h * s)]
        for k in ("radius", "width", "stroke", "grow"):
            if k in l:
                l[k] = r(l[k] * s)
        if "soft" in l:
            l["soft"] = max(r(l["soft"] * s), 0.5)
        out.append(l)
    return out


def r(v):
    return round(v, 2)


def star(cx, cy, outer, inner=None, points=5, turn=-90):
    inner = inner or outer * 0.45
    out = []
    for i in range(points * 2):
        a = math.radians(turn + 180.0 * i / points)
        rad = outer if i % 2 == 0 else inner
        out.append((r(cx + rad * math.cos(a)), r(cy + rad * math.sin(a))))
    return out


def rounded(v):
    if isinstance(v, float):
        return r(v)
    if isinstance(v, list):
        return [rounded(e) for e in v]
    if isinstance(v, dict):
        return {k: rounded(e) for k, e in v.items()}
    return v


def drawing(w, h, layers, **kw):
    d = {"shape": "drawing", "width": w, "height": h, "layers": rounded(layers)}
    d.update(kw)
    return d


# --- panels, buttons and widgets (sliced: their corners keep their size)

def rounded_box(size, radius, fill, edge, shadow=True, highlight=0.0, edge_width=2):
    w, h = size
    layers = []
    if shadow:
        layers.append(rect(3, 5, w - 6, h - 7, [0, 0, 0, 0.45], radius, soft=4))
    layers.append(rect(2, 2, w - 4, h - 6, radius=radius, gradient=fill))
    if highlight:
        layers.append(rect(4, 3, w - 8, (h - 6) * 0.42, [1, 1, 1, highlight], radius - 2, soft=3))
    layers.append(rect(2, 2, w - 4, h - 6, edge, radius, stroke=edge_width))
    return layers


def style_sprites():
    b = 18  # slice borders: the corner radius and the shadow below fit inside them
    return {
        "panel": drawing(48, 48, rounded_box((48, 48), 12, [c + "E0" for c in PANEL], PANEL_EDGE),
                         border=[b, b, b, b]),
        "panelSolid": drawing(48, 48, rounded_box((48, 48), 12, PANEL, PANEL_EDGE),
                              border=[b, b, b, b]),
        "button": drawing(64, 48, rounded_box((64, 48), 11, BUTTON, BUTTON_EDGE, highlight=0.08),
                          border=[b, b, b, b]),
        # a dialog's title bar: the box's rounded top, square below
        "panelHeader": drawing(48, 48, [rect(2, 2, 44, 60, "#212A40", 12),
                                        rect(2, 2, 44, 60, PANEL_EDGE, 12, stroke=2),
                                        rect(2, 46, 44, 2, [1, 1, 1, 0.08])], border=[18, 18, 18, 4]),
        # white, so its image colour paints it: the coloured buttons
        "buttonSolid": drawing(64, 48, rounded_box((64, 48), 11, ["#FFFFFF", "#C4CAD4"], [0, 0, 0, 0.35],
                                                   highlight=0.25), border=[b, b, b, b]),
        "tab": drawing(48, 40, rounded_box((48, 40), 9, TAB, [1, 1, 1, 0.22], shadow=False, edge_width=1.5),
                       border=[14, 14, 14, 14]),
        "toggleOn": drawing(48, 40, [rect(2, 2, 44, 36, radius=9, gradient=[[1, 0.8, 0.25, 0.55], [1, 0.7, 0.15, 0.3]]),
                                     rect(2, 2, 44, 36, AMBER, 9, stroke=3)], border=[14, 14, 14, 14]),
        # a wardrobe item's colour
        "swatch": drawing(48, 48, [rect(3, 4, 42, 42, [0, 0, 0, 0.4], 10, soft=3),
                                   rect(2, 2, 44, 42, "white", 10),
                                   rect(4, 4, 40, 16, [1, 1, 1, 0.25], 8, soft=2),
                                   rect(2, 2, 44, 42, [0, 0, 0, 0.35], 10, stroke=2)], border=[14, 14, 14, 14]),
        "itemMark": drawing(64, 64, [rect(4, 4, 56, 56, [0.3, 0.9, 0.5, 0.35], 14, stroke=4, grow=2, soft=5),
                                     rect(5, 5, 54, 54, GREEN, 13, stroke=4)], border=[22, 22, 22, 22]),
        "sliderTrack": drawing(32, 20, [rect(1, 2, 30, 16, [0, 0, 0, 0.45], 8),
                                        rect(1, 2, 30, 16, [1, 1, 1, 0.16], 8, stroke=1.5)],
                               border=[10, 9, 10, 9]),
        "sliderFill": drawing(32, 20, [rect(1, 2, 30, 16, radius=8, gradient=["#FFD65C", AMBER_DARK]),
                                       rect(3, 3, 26, 6, [1, 1, 1, 0.35], 3)], border=[10, 9, 10, 9]),
        "sliderHandle": drawing(64, 64, [circle(32, 35, 26, [0, 0, 0, 0.45], soft=5),
                                         circle(32, 32, 24, gradient=["#FFFFFF", "#CDD3DC"]),
                                         circle(32, 32, 24, AMBER, stroke=4),
                                         circle(32, 32, 7, AMBER_DARK)]),
        # the bars of the HUD: a dark track and a white fill the HUD colours
        "barTrack": drawing(32, 20, [rect(1, 1, 30, 18, [0, 0, 0, 0.55], 6),
                                     rect(1, 1, 30, 18, [1, 1, 1, 0.18], 6, stroke=1.5)], border=[9, 9, 9, 9]),
        "barFill": drawing(32, 20, [rect(3, 3, 26, 14, radius=4, gradient=["#FFFFFF", "#D0D4DA"]),
                                    rect(5, 4, 22, 4, [1, 1, 1, 0.6], 2)], border=[8, 8, 8, 8]),
        "touchButton": drawing(128, 128, [circle(64, 64, 61, [0.03, 0.05, 0.09, 0.42]),
                                          circle(64, 64, 61, [1, 1, 1, 0.9], stroke=3.5),
                                          circle(64, 64, 53, [1, 1, 1, 0.22], stroke=1.5)]),
        "touchStick": drawing(128, 128, [circle(64, 68, 56, [0, 0, 0, 0.35], soft=8),
                                         circle(64, 64, 54, gradient=[[1, 1, 1, 0.95], [0.78, 0.83, 0.9, 0.9]]),
                                         circle(64, 64, 54, [0, 0, 0, 0.25], stroke=2),
                                         circle(64, 64, 22, [0, 0, 0, 0.08])]),
        "markerEnemy": drawing(48, 48, [circle(24, 24, 17, [0, 0, 0, 0.5], soft=4),
                                        circle(24, 24, 14, "#FF4A3D"),
                                        circle(24, 24, 14, "white", stroke=3),
                                        circle(24, 24, 4, "white")]),
    }


# --- weapons, side views pointing right, in a 250 x 100 box

def pistol():
    return outlined([
        poly([(58, 52), (98, 52), (90, 94), (54, 94)], GRIP),
        rect(92, 50, 36, 24, STEEL_DARK, 11, stroke=5, clip=[92, 56, 36, 20]),
        rect(48, 40, 128, 16, STEEL_MID, 3),
        rect(40, 18, 156, 26, radius=4, gradient=[STEEL, STEEL_MID]),
        rect(190, 24, 12, 14, STEEL_DARK, 2),
        rect(46, 12, 10, 8, STEEL_DARK, 2), rect(182, 12, 8, 8, STEEL_DARK, 2),
        line(56, 24, 56, 38, 3, STEEL_DARK), line(64, 24, 64, 38, 3, STEEL_DARK),
        line(72, 24, 72, 38, 3, STEEL_DARK),
    ])


def smg():
    return outlined([
        line(44, 38, 8, 40, 6, STEEL_DARK), line(8, 40, 8, 64, 6, STEEL_DARK),
        line(8, 64, 44, 52, 6, STEEL_DARK),
        poly([(116, 54), (138, 54), (134, 98), (112, 98)], GRIP),
        poly([(62, 54), (86, 54), (80, 90), (58, 90)], GRIP),
        rect(168, 36, 52, 11, STEEL_DARK, 3),
        rect(214, 32, 14, 19, STEEL_MID, 3),
        rect(40, 28, 134, 30, radius=5, gradient=[STEEL, STEEL_MID]),
        rect(62, 20, 92, 8, STEEL_DARK, 2),
        line(150, 44, 166, 44, 4, STEEL_DARK),
    ])


def rifle():
    return outlined([
        poly([(4, 34), (64, 36), (64, 58), (12, 72), (4, 70)], GRIP),
        poly([(112, 54), (134, 54), (144, 94), (122, 98)], STEEL_DARK),
        poly([(80, 54), (98, 54), (92, 86), (74, 86)], GRIP),
        rect(204, 39, 36, 9, STEEL_DARK, 2),
        rect(234, 35, 14, 17, STEEL_MID, 3),
        rect(150, 31, 58, 24, STEEL_MID, 4),
        line(160, 43, 200, 43, 4, STEEL_DARK),
        rect(60, 28, 94, 30, radius=4, gradient=[STEEL, STEEL_MID]),
        rect(82, 18, 44, 11, STEEL_DARK, 3),
        rect(196, 20, 7, 13, STEEL_DARK, 2),
    ])


def burst_rifle():
    tan = "#CDAE78"
    return outlined([
        poly([(2, 36), (62, 36), (62, 60), (8, 74), (2, 72)], tan),
        poly([(120, 56), (142, 56), (142, 92), (120, 92)], GRIP),
        poly([(80, 56), (98, 56), (92, 88), (74, 88)], tan),
        rect(200, 40, 46, 8, STEEL_DARK, 2),
        rect(152, 32, 52, 22, tan, 4),
        rect(60, 30, 96, 28, radius=4, gradient=[STEEL, STEEL_MID]),
        line(104, 30, 104, 22, 6, STEEL_DARK), line(140, 30, 140, 22, 6, STEEL_DARK),
        rect(84, 8, 80, 16, radius=8, gradient=["#59616E", "#30353E"]),
        rect(78, 6, 12, 20, GRIP, 4), rect(158, 6, 12, 20, GRIP, 4),
        rect(166, 10, 4, 12, "#7FD3FF", 2),
    ])


def shotgun():
    return outlined([
        poly([(2, 38), (70, 34), (74, 58), (54, 60), (12, 80), (2, 76)], gradient=[WOOD, WOOD_DARK]),
        rect(118, 30, 128, 11, STEEL_MID, 3),
        rect(118, 43, 104, 9, STEEL_DARK, 3),
        rect(148, 40, 54, 17, radius=6, gradient=[WOOD, WOOD_DARK]),
        line(158, 43, 158, 54, 3, WOOD_DARK), line(168, 43, 168, 54, 3, WOOD_DARK),
        line(178, 43, 178, 54, 3, WOOD_DARK), line(188, 43, 188, 54, 3, WOOD_DARK),
        rect(66, 28, 56, 28, radius=4, gradient=[STEEL, STEEL_MID]),
        rect(88, 54, 22, 16, STEEL_DARK, 8, stroke=4, clip=[88, 56, 22, 14]),
        rect(240, 26, 5, 6, STEEL_DARK, 1),
    ])


def sniper():
    return outlined([
        poly([(2, 34), (58, 38), (58, 60), (30, 62), (10, 76), (2, 74)], gradient=[WOOD, WOOD_DARK]),
        poly([(96, 56), (114, 56), (112, 80), (94, 80)], GRIP),
        rect(56, 32, 80, 24, radius=4, gradient=[STEEL, STEEL_MID]),
        rect(130, 38, 118, 8, STEEL_MID, 2),
        rect(74, 12, 70, 14, radius=7, gradient=["#59616E", "#30353E"]),
        rect(70, 8, 12, 22, GRIP, 4), rect(138, 8, 12, 22, GRIP, 4),
    ])


WEAPON_PICTURES = {"Pistol": pistol, "Smg": smg, "Rifle": rifle, "Burst": burst_rifle, "Shotgun": shotgun,
                   "Sniper": sniper}


# --- loot, in a 128 x 128 box

def helmet(dome, dark, heavy=False, visor=None):
    layers = [
        ellipse(64, 84, 30, 26, GRIP, stroke=6, clip=[0, 86, 128, 42]),
        ellipse(64, 78, 50, 54, gradient=[dome, dark], clip=[0, 0, 128, 80]),
        rect(8, 72, 112, 16, dark, 8),
    ]
    if heavy:
        layers += [rect(12, 60, 20, 30, dark, 8), rect(96, 60, 20, 30, dark, 8)]
    if visor:
        layers.append(rect(30, 56, 68, 14, visor, 7))
    layers.append(ellipse(46, 44, 16, 10, [1, 1, 1, 0.3], clip=[0, 0, 128, 80]))
    return outlined(layers)


def bag(body, dark, size=1.0, camo=None):
    w, h = 70 * size, 86 * size
    x, y = 64 - w / 2, 118 - h
    layers = [
        rect(52, y - 16, 24, 22, dark, 10, stroke=6),
        line(x - 2, y + 14, x - 6, y + h - 10, 7, dark), line(x + w + 2, y + 14, x + w + 6, y + h - 10, 7, dark),
        rect(x, y, w, h, radius=16, gradient=[body, dark]),
    ]
    if camo:
        for cx, cy, cr in [(0.3, 0.35, 0.16), (0.72, 0.5, 0.14), (0.4, 0.78, 0.12), (0.8, 0.85, 0.1)]:
            layers.append(circle(x + w * cx, y + h * cy, w * cr, camo, clip=[x, y, w, h]))
    layers += [
        rect(x + 4, y + 4, w - 8, h * 0.36, dark, 12),
        rect(x + w * 0.2, y + h * 0.52, w * 0.6, h * 0.36, dark, 8),
        line(x + w * 0.2 + 6, y + h * 0.6, x + w * 0.8 - 6, y + h * 0.6, 3, body),
        rect(x + 6, y + 6, w * 0.35, h * 0.12, [1, 1, 1, 0.22], 5),
    ]
    return outlined(layers)


def bullet(x, base, w, h, tip, tip_length, neck=0.0):
    """A round standing at x, its case bottom at `base`: a brass case, an optional bottleneck and
    a rounded tip."""
    top = base - h
    layers = [rect(x + w * neck, top, w * (1 - 2 * neck), tip_length + w * 0.5, tip, w * (1 - 2 * neck) / 2)]
    case_top = top + tip_length
    if neck:
        layers.append(poly([(x + w * neck, case_top), (x + w * (1 - neck), case_top), (x + w, case_top + w * 0.6),
                            (x, case_top + w * 0.6)], BRASS))
        case_top += w * 0.6
    layers += [rect(x, case_top - 1, w, base - case_top + 1, radius=2, gradient=[BRASS, BRASS_DARK]),
               rect(x - 1, base - 5, w + 2, 5, BRASS_DARK, 1),
               rect(x + w * 0.18, case_top + 2, w * 0.2, (base - case_top) * 0.7, [1, 1, 1, 0.3], 2)]
    return layers


def ammo(kind):
    if kind == "Ammo_12Guage":
        layers = []
        for i, x in enumerate([18, 52, 86]):
            top = 22 + (i % 2) * 10
            layers += outlined([rect(x, top, 26, 90 - top, radius=4, gradient=["#EF5548", "#A92A24"]),
                                line(x + 7, top + 8, x + 7, 80, 3, [1, 1, 1, 0.25]),
                                rect(x - 1, 84, 28, 24, radius=2, gradient=[BRASS, BRASS_DARK]),
                                rect(x - 3, 104, 32, 6, BRASS_DARK, 2)])
        return layers
    shapes = {  # (width, height, tip colour, tip length, bottleneck)
        "Ammo_9": (24, 56, "#C8743A", 20, 0),
        "Ammo_45": (30, 54, "#A5ABB3", 20, 0),
        "Ammo_556": (18, 86, "#58C46A", 22, 0.2),
        "Ammo_762": (22, 94, "#E5563E", 24, 0.2),
    }
    w, h, tip, tip_length, neck = shapes[kind]
    layers = []
    gap = w + 10
    x0 = 64 - (gap * 2 + w) / 2
    for i in range(3):
        layers += outlined(bullet(x0 + gap * i, 114 - (i % 2) * 6, w, h, tip, tip_length, neck))
    return layers


def aid_kit():
    return outlined([
        rect(44, 16, 40, 26, GRIP, 9, stroke=7),
        rect(10, 34, 108, 80, radius=14, gradient=["#FAFBFC", "#C9CFD8"]),
        rect(10, 60, 108, 5, [0, 0, 0, 0.15]),
        rect(53, 46, 22, 56, "#E23B3B", 3), rect(36, 63, 56, 22, "#E23B3B", 3),
        rect(16, 38, 40, 10, [1, 1, 1, 0.6], 5),
    ])


LOOT_PICTURES = {  # sprite suffix: (picture, tier or card kind)
    "HelmetLight": (lambda: helmet("#A9BC7E", "#5F6F44"), 1),
    "HelmetMedium": (lambda: helmet("#C3CCD8", "#6A7688", visor="#3A4558"), 2),
    "HelmetHeavy": (lambda: helmet("#6C7380", "#343A44", heavy=True, visor="#F2C14E"), 3),
    "BagSmall": (lambda: bag("#D4B07A", "#8E6A3C", 0.82), 1),
    "BagLarge": (lambda: bag("#A8744A", "#5F3D22", 0.96), 2),
    "BagMilitary": (lambda: bag("#7C8F52", "#3F4A28", 1.06, camo=[0.25, 0.3, 0.16, 0.8]), 3),
    "Ammo_9": (lambda: ammo("Ammo_9"), "ammo"),
    "Ammo_45": (lambda: ammo("Ammo_45"), "ammo"),
    "Ammo_556": (lambda: ammo("Ammo_556"), "ammo"),
    "Ammo_762": (lambda: ammo("Ammo_762"), "ammo"),
    "Ammo_12Guage": (lambda: ammo("Ammo_12Guage"), "ammo"),
    "AidKitItem": (aid_kit, "aid"),
}


def card(picture, box, kind):
    """A pick-up list entry, 360 x 112 (180 x 56 on screen): a dark card with the kind's colour at
    its left edge, the picture on a tile, and room on the right for the item's name."""
    stripe, tile = TIERS[kind] if kind in TIERS else CARD_KINDS[kind]
    w, h = 360, 112
    bw, bh = box
    s = min(120 / bw, (h - 28) / bh)
    pw, ph = bw * s, bh * s
    tier = [circle(124 - 13 * i, h - 22, 4, stripe) for i in range(kind)] if kind in TIERS else []
    return drawing(w, h, [
        rect(2, 4, w - 4, h - 6, [0, 0, 0, 0.45], 16, soft=5),
        rect(2, 2, w - 4, h - 8, radius=16, gradient=BUTTON),
        rect(8, 8, 128, h - 20, radius=12, gradient=[[c * 1.35 for c in tile[:3]] + [1], tile]),
        rect(2, 2, w - 4, h - 8, stripe, 16, clip=[2, 2, 8, h - 8]),
        rect(2, 2, w - 4, h - 8, BUTTON_EDGE, 16, stroke=2),
    ] + place(picture, s, 8 + (128 - pw) / 2, 8 + (h - 20 - ph) / 2) + tier)


# --- rank badges and the coin

RANK_METALS = {  # (light, dark, emblem)
    "bronze": ("#E3A66B", "#7C4A22", "#FFE1BE"),
    "silver": ("#F1F4F8", "#7E8A9B", "#FFFFFF"),
    "gold": ("#FFE680", "#C08418", "#FFF6C8"),
    "diamond": ("#A8F0FF", "#2A74C0", "#FFFFFF"),
    "master": ("#FF8FB0", "#7A1F66", "#FFE36E"),
}
RANKS = [("bronze", "chevron", 1), ("bronze", "chevron", 2), ("bronze", "chevron", 3),
         ("silver", "star", 1), ("silver", "star", 2), ("silver", "star", 3),
         ("gold", "star", 1), ("gold", "star", 2), ("gold", "star", 3),
         ("diamond", "wings", 1), ("master", "crown", 1)]
SHIELD = [(64, 6), (114, 22), (110, 74), (64, 122), (18, 74), (14, 22)]


def badge(metal, emblem, count):
    light, dark, mark = RANK_METALS[metal]
    layers = [poly(SHIELD, [0, 0, 0, 0.5], grow=3, soft=6),
              poly(SHIELD, gradient=[light, dark]),
              poly(SHIELD, [0, 0, 0, 0.35], grow=-9),
              poly(SHIELD, [1, 1, 1, 0.5], grow=-9, stroke=2),
              poly(SHIELD, INK, stroke=3)]
    if emblem == "chevron":
        for i in range(count):
            y = 44 + 22 * i - 11 * (count - 1)
            layers.append(poly([(34, y), (64, y + 20), (94, y), (94, y + 14), (64, y + 34), (34, y + 14)], mark))
    elif emblem == "star":
        spots = {1: [(64, 62, 26)], 2: [(46, 64, 18), (82, 64, 18)],
                 3: [(64, 46, 17), (42, 76, 15), (86, 76, 15)]}[count]
        for x, y, size in spots:
            layers.append(poly(star(x, y, size), mark))
    elif emblem == "wings":
        wings = [poly([(60, 54), (18, 36), (28, 56), (14, 62), (32, 76), (60, 74)], mark),
                 poly([(68, 54), (110, 36), (100, 56), (114, 62), (96, 76), (68, 74)], mark),
                 poly(star(64, 62, 24), "#FFE36E")]
        layers += outlined(wings, 3)
    else:  # crown over a star
        layers += [poly([(32, 52), (40, 24), (52, 42), (64, 18), (76, 42), (88, 24), (96, 52)], mark),
                   poly(star(64, 80, 22), mark)]
    return drawing(128, 128, layers)


def coin():
    return drawing(128, 128, place([
        circle(32, 34, 29, [0, 0, 0, 0.4], soft=4),
        circle(32, 32, 28, gradient=["#FFE68A", "#D9961C"]),
        circle(32, 32, 28, "#7E5208", stroke=3),
        circle(32, 32, 20, [0.55, 0.35, 0.03, 0.55], stroke=2),
        poly(star(32, 33, 13), "#B97A10"),
        poly(star(32, 32, 13), "#FFF3B8"),
        ellipse(22, 18, 10, 6, [1, 1, 1, 0.45]),
    ], 2, 0, 0))


# --- the loading pictures, 480 x 270 and stretched over the screen

def loading(i):
    w, h = 480, 270
    backs = [["#0E1A33", "#050912"], ["#2A0E12", "#0A0406"], ["#3A1C3C", "#120812"], ["#0E2614", "#040C06"]]
    layers = [rect(0, 0, w, h, gradient=backs[i])]
    if i == 0:  # the zone's circles
        for k, rad in enumerate([150, 110, 70]):
            layers.append(circle(240, 135, rad, [0.3, 0.62, 1, 0.25 + 0.2 * k], stroke=4 + 2 * k))
        layers.append(circle(240, 135, 32, [0.3, 0.62, 1, 0.25]))
    elif i == 1:  # a crosshair
        layers += [circle(240, 135, 90, [1, 0.4, 0.3, 0.6], stroke=5),
                   line(240, 20, 240, 95, 6, [1, 0.4, 0.3, 0.8]), line(240, 175, 240, 250, 6, [1, 0.4, 0.3, 0.8]),
                   line(110, 135, 200, 135, 6, [1, 0.4, 0.3, 0.8]), line(280, 135, 370, 135, 6, [1, 0.4, 0.3, 0.8]),
                   circle(240, 135, 6, [1, 0.5, 0.4, 1])]
    elif i == 2:  # sundown over the hills
        layers += [circle(240, 170, 80, gradient=["#FFD27A", "#FF6A3A"]),
                   poly([(0, 200), (90, 150), (170, 190), (260, 140), (360, 185), (480, 150), (480, 270), (0, 270)],
                        "#1C0C1C"),
                   poly([(0, 235), (120, 205), (230, 230), (340, 200), (480, 225), (480, 270), (0, 270)], "#0C050C")]
    else:  # a radar sweep
        layers += [circle(240, 135, 110, [0.4, 0.9, 0.45, 0.5], stroke=3),
                   circle(240, 135, 70, [0.4, 0.9, 0.45, 0.35], stroke=2),
                   poly([(240, 135), (350, 135), (330, 70)], [0.4, 0.9, 0.45, 0.3]),
                   line(240, 135, 350, 135, 4, [0.5, 1, 0.55, 0.9]),
                   circle(300, 100, 6, [0.6, 1, 0.6, 1]), circle(190, 170, 5, [0.6, 1, 0.6, 0.7])]
    return drawing(w, h, layers)


def emblem_win():
    """The win panel's emblem: a gold star in a soft glow."""
    glow = [circle(64, 66, 60, [1, 0.85, 0.35, 0.16], soft=24), circle(64, 66, 46, [1, 0.9, 0.5, 0.22], soft=16)]
    return drawing(128, 128, glow + outlined([poly(star(64, 66, 40), gradient=["#FFF0A0", "#E0A020"])], 4)
                   + [poly(star(64, 66, 40), [1, 1, 1, 0.5], grow=-8, stroke=2)])


def emblem_lose():
    """The loss panel's emblem: a broken red crosshair."""
    return drawing(128, 128, outlined([
        circle(64, 64, 46, "#FF5A4E", stroke=9),
        line(64, 6, 64, 40, 9, "#FF5A4E"), line(64, 88, 64, 122, 9, "#FF5A4E"),
        line(6, 64, 40, 64, 9, "#FF5A4E"), line(88, 64, 122, 64, 9, "#FF5A4E"),
        line(44, 44, 84, 84, 10, "white"), line(84, 44, 44, 84, 10, "white"),
    ], 4))


def enemy_head():
    """Enemies on the HUD: a red head and shoulders."""
    return drawing(64, 64, outlined([
        rect(10, 38, 44, 30, "#FF5A4E", 14, clip=[0, 0, 64, 58]),
        circle(32, 24, 13, "#FF5A4E"),
    ], 3))


def glyph_health():
    """A small red cross for the health bar."""
    return drawing(48, 48, [rect(15, 3, 18, 42, "white", 4), rect(3, 15, 42, 18, "white", 4),
                            rect(18, 6, 12, 36, "#FF4A44", 2), rect(6, 18, 36, 12, "#FF4A44", 2)])


def glyph_armour():
    """A small helmet for the armour bar, light so it reads on the dark panel."""
    return drawing(48, 48, [ellipse(24, 30, 19, 22, gradient=["#DDE8FF", "#8FB4F0"], clip=[0, 0, 48, 31]),
                            rect(2, 28, 44, 8, "#8FB4F0", 4),
                            ellipse(18, 17, 6, 4, [1, 1, 1, 0.6])])


def aid_button():
    """The aid-kit touch button: a touch button with a red cross and room below for the count."""
    return drawing(128, 128, [
        circle(64, 64, 61, [0.03, 0.05, 0.09, 0.42]),
        circle(64, 64, 61, [1, 1, 1, 0.9], stroke=3.5),
    ] + place(outlined([rect(10, 34, 108, 80, radius=16, gradient=["#FAFBFC", "#C9CFD8"]),
                        rect(53, 44, 22, 60, "#E23B3B", 3), rect(34, 63, 60, 22, "#E23B3B", 3)], 5),
              0.56, 28, 14))


# --- the HUD's feedback: hit marker, damage arcs, edge tints, the minimap and its arrows

def hit_marker(length, width):
    """Four ticks round the crosshair's centre, white (the HUD paints it), with a thin outline."""
    c, gap = 32, 9
    ticks = [line(c + dx * gap, c + dy * gap, c + dx * (gap + length), c + dy * (gap + length), width)
             for dx in (-1, 1) for dy in (-1, 1)]
    return drawing(64, 64, outlined(ticks, 2.5))


def turned(points, degrees, cx, cy):
    """Points (x, y with y down) turned clockwise on the screen about (cx, cy)."""
    a = math.radians(degrees)
    return [(cx + (x - cx) * math.cos(a) - (y - cy) * math.sin(a),
             cy + (x - cx) * math.sin(a) + (y - cy) * math.cos(a)) for x, y in points]


def damage_arc(eighth):
    """A red band along a circle's edge, bowed away from the screen's centre, pointing an eighth
    of a turn clockwise from up."""
    size, radius, width, span = 160, 230, 16, 24
    a0 = math.radians(eighth * 45)
    # the band's middle sits at the picture's centre
    ox, oy = size / 2 - math.sin(a0) * (radius - width / 2), size / 2 + math.cos(a0) * (radius - width / 2)
    def at(r, deg):
        a = math.radians(deg)
        return (ox + math.sin(a) * r, oy - math.cos(a) * r)
    steps = [eighth * 45 - span + 2 * span * i / 12 for i in range(13)]
    band = [at(radius, d) for d in steps] + [at(radius - width, d) for d in reversed(steps)]
    tip = [at(radius + 12, eighth * 45), at(radius, eighth * 45 - 7), at(radius, eighth * 45 + 7)]
    return drawing(size, size, [poly(band, [1, 0.15, 0.1, 0.55], grow=5, soft=8),
                                poly(band, gradient=["#FF5A43", "#C81E14"]),
                                poly(tip, "#FF5A43")])


def pointer(eighth, size, color):
    """An arrow head pointing an eighth of a turn clockwise from up, outlined."""
    c = size / 2
    head = [(c, size * 0.1), (size * 0.85, size * 0.85), (c, size * 0.64), (size * 0.15, size * 0.85)]
    return drawing(size, size, outlined([poly(turned(head, eighth * 45, c, c), color)], size / 16))


def edge_tint():
    """Soft bands along the screen's edges, white for the HUD to colour; sliced, so only the
    edges are painted at any size."""
    n, out = 128, 16
    # each band starts outside the picture, so the colour is strongest at the very edge (and in
    # the corners) and fades inward
    layers = [rect(-out, -out, n + 2 * out, n + 2 * out, [1, 1, 1, a], out, stroke=w, soft=s)
              for w, a, s in ((30, 0.5, 8), (46, 0.28, 14), (62, 0.12, 18))]
    return drawing(n, n, layers, border=[56, 56, 56, 56])


def map_frame():
    """The minimap's square round the level: dark, framed as the panels are."""
    n = 160
    return drawing(n, n, [rect(2, 2, n - 4, n - 4, radius=12, gradient=[c + "C8" for c in PANEL]),
                          rect(2, 2, n - 4, n - 4, PANEL_EDGE, 12, stroke=2)], border=[18, 18, 18, 18])


def map_land():
    """The level's ground on the minimap: grass with a faint grid."""
    n = 128
    grid = [line(n * i / 4, 2, n * i / 4, n - 2, 1.5, [1, 1, 1, 0.12]) for i in (1, 2, 3)]
    grid += [line(2, n * i / 4, n - 2, n * i / 4, 1.5, [1, 1, 1, 0.12]) for i in (1, 2, 3)]
    return drawing(n, n, [rect(1, 1, n - 2, n - 2, radius=6, gradient=[[0.36, 0.52, 0.26, 0.85], [0.28, 0.42, 0.2, 0.85]])]
                   + grid + [rect(1, 1, n - 2, n - 2, [0, 0, 0, 0.3], 6, stroke=2)])


def sprites():
    """Every generated sprite, by name, in the order they are written."""
    out = style_sprites()
    for name, picture in WEAPON_PICTURES.items():
        out["icon" + name] = drawing(256, 104, place(picture(), 1, 3, 2))
    for name, picture in WEAPON_PICTURES.items():
        out["card" + name] = card(picture(), (250, 100), "weapon")
    for name, (picture, kind) in LOOT_PICTURES.items():
        out["icon" + name] = drawing(128, 128, picture())
    for name, (picture, kind) in LOOT_PICTURES.items():
        out["card" + name] = card(picture(), (128, 128), kind)
    # the kinds' general pictures
    out["iconHelmet"] = out["iconHelmetLight"]
    out["iconBag"] = out["iconBagSmall"]
    out["iconAmmo"] = out["iconAmmo_556"]
    out["iconAidKit"] = aid_button()
    out["coin"] = coin()
    out["emblemWin"] = emblem_win()
    out["emblemLose"] = emblem_lose()
    out["iconEnemy"] = enemy_head()
    out["glyphHealth"] = glyph_health()
    out["glyphArmour"] = glyph_armour()
    for i, (metal, emblem, count) in enumerate(RANKS):
        out["rank%d" % i] = badge(metal, emblem, count)
    for i in range(4):
        out["loading%d" % i] = loading(i)
    out["hitMarker"] = hit_marker(9, 4)
    out["hitMarkerKill"] = hit_marker(14, 6)
    for k in range(8):
        out["damageArc%d" % k] = damage_arc(k)
    for k in range(8):
        out["zoneArrow%d" % k] = pointer(k, 64, AMBER)
    for k in range(8):
        out["mapPlayer%d" % k] = pointer(k, 40, "white")
    out["edgeTint"] = edge_tint()
    out["mapGround"] = map_frame()
    out["mapLand"] = map_land()
    out["mapRing"] = drawing(256, 256, [circle(128, 128, 124, [0, 0, 0, 0.35], stroke=9),
                                        circle(128, 128, 123, "white", stroke=5)])
    out["mapDot"] = drawing(24, 24, [circle(12, 12, 10, INK), circle(12, 12, 7.5, "#FF4A3D")])
    return out
