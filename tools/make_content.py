#!/usr/bin/env python3
"""Generates the dressed character templates, the level scenes and the lobby from parameters.

    tools/make_content.py            # rewrites content/templates/{Player,Enemy,PlayerMenu}.json,
                                     # content/scenes/1.json .. 10.json, Menu.json, Home.json
                                     # and Startup.json, and the UI's pictures in
                                     # content/assets/sprites.json (tools/ui_art.py)

Objects appended by hand at the end of Menu.json (names this script does not make) are kept, in
their order, after the generated ones.

The output is committed; the game never runs this. Edit the parameters below (or the shapes in
the functions) and run it again; the same parameters always give the same files.
"""
import json
import math
import os
import random
import re
import textwrap

import ui_art

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Level parameters: ground size, layout seed, enemies, buildings. From level 3 the map grows
# faster than before and the enemies with it, so a higher level's match lasts into the zone's later
# shrinks; levels 1 and 2 stay the short first matches.
LEVELS = [
    {"index": i, "size": [140, 160, 180, 210, 240, 260, 280, 300, 320, 350][i - 1], "seed": 1000 + i,
     "enemies": [4, 5, 7, 8, 9, 11, 12, 13, 15, 16][i - 1], "buildings": [5, 6, 7, 9, 10, 11, 12, 13, 14, 16][i - 1]}
    for i in range(1, 11)
]


# The orbit camera's resting offsets: the pivot above the player's feet, the camera from it (right,
# up, back) in the aim frame.
CAMERA_PIVOT = [0, 1.35, 0]
CAMERA_OFFSET = [0.85, 0.3, -3.8]


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def mesh(name, mesh_name, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, **kw):
    o = obj(name, [{"type": "MeshRenderer", "mesh": mesh_name, "material": material}],
            position=list(position), scale=list(scale), **kw)
    if rotation:
        o["rotation"] = list(rotation)
    return o


def follower(name, bone, mesh_name, material, offset, scale, rotation=(0, 0, 0)):
    """A piece that follows a bone (see BoneFollower): for items covering several bones."""
    return obj(name, [
        {"type": "BoneFollower", "bone": bone, "offset": list(offset), "rotationOffset": list(rotation)},
    ], [mesh("Shape", mesh_name, material, scale=scale)])


# --- the dressed character: outfit models made of primitives over default body parts

BONES = {
    "hips": "/Hips", "chest": "/Hips/Spine/Chest", "head": "/Hips/Spine/Chest/Neck/Head",
    "lul": "/Hips/LeftUpperLeg", "rul": "/Hips/RightUpperLeg",
    "lll": "/Hips/LeftUpperLeg/LeftLowerLeg", "rll": "/Hips/RightUpperLeg/RightLowerLeg",
    "lf": "/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "rf": "/Hips/RightUpperLeg/RightLowerLeg/RightFoot",
    "lua": "/Hips/Spine/Chest/LeftShoulder/LeftUpperArm", "rua": "/Hips/Spine/Chest/RightShoulder/RightUpperArm",
    "lla": "/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm",
    "rla": "/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm",
    "lh": "/Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
    "rh": "/Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand",
}


# Round body shapes (content/assets/meshes.json): "Limb" is a tapered capsule 1 across at the top,
# 0.84 at the bottom and 2 long, so a piece's scale is (width, length / 2, depth); "Ball" a coarse
# sphere 1 across for small parts. Pieces are grouped so that an outfit item is one object.
def group(name, pieces, position=(0, 0, 0), active=True, rotation=None):
    o = obj(name, children=pieces, position=list(position))
    if rotation:
        o["rotation"] = list(rotation)
    if not active:
        o["active"] = False
    return o


def legs(name, material, long=True, skin="Skin", belt="Weapon"):
    """Trousers: hips with a waistband, thighs and (long) shins, or shorts over bare shins."""
    parts = [follower("Pelvis", BONES["hips"], "Limb", material, (0, -0.01, 0), (0.33, 0.14, 0.21)),
             follower("Waist", BONES["hips"], "Cylinder", belt, (0, 0.08, 0), (0.325, 0.018, 0.205))]
    for side in ("L", "R"):
        b = side.lower()
        thigh = (0.17, 0.24 if long else 0.14, 0.18)
        parts.append(follower(side + "Thigh", BONES[b + "ul"], "Limb", material,
                              (0, -0.2 if long else -0.12, 0), thigh))
        if not long:
            parts.append(follower(side + "Knee", BONES[b + "ul"], "Limb", skin, (0, -0.32, 0), (0.12, 0.1, 0.12)))
        parts.append(follower(side + "Shin", BONES[b + "ll"], "Limb", material if long else skin,
                              (0, -0.2, 0), (0.13, 0.23, 0.14)))
    return obj(name, children=parts, active=False)


def shoes(name, material, height=0.08, sole="Weapon"):
    """A rounded shoe on a flat sole, toe wider than heel; tall ones (boots) rise up the shin."""
    parts = []
    for side in ("L", "R"):
        foot = BONES[side.lower() + "f"]
        parts.append(follower(side + "Shoe", foot, "Limb", material, (0, -0.01, 0.05), (0.12, 0.14, 0.1), (90, 0, 0)))
        parts.append(follower(side + "Sole", foot, "Cube", sole, (0, -0.055, 0.05), (0.125, 0.03, 0.29)))
        if height > 0.1:
            parts.append(follower(side + "Shaft", BONES[side.lower() + "ll"], "Limb", material,
                                  (0, -0.33, 0), (0.15, 0.08, 0.16)))
    return obj(name, children=parts, active=False)


def face(skin, hair=True):
    """The bare head: a skull, ears, eyes, brows, nose, mouth, and short hair."""
    pieces = [mesh("Skull", "Sphere", skin, (0, 0.1, 0), (0.22, 0.26, 0.24)),
              mesh("Jaw", "Limb", skin, (0, 0.035, 0.025), (0.17, 0.06, 0.17)),
              mesh("Nose", "Limb", skin, (0, 0.085, 0.118), (0.035, 0.03, 0.045), rotation=(20, 0, 0)),
              mesh("Mouth", "Cube", "Lips", (0, 0.045, 0.112), (0.05, 0.012, 0.01))]
    for side, x in (("L", -1), ("R", 1)):
        pieces += [mesh(side + "Ear", "Ball", skin, (0.108 * x, 0.1, 0), (0.03, 0.055, 0.035)),
                   mesh(side + "EyeWhite", "Ball", "EyeWhite", (0.042 * x, 0.115, 0.099), (0.04, 0.028, 0.02)),
                   mesh(side + "Eye", "Ball", "Eye", (0.042 * x, 0.115, 0.107), (0.02, 0.022, 0.01)),
                   mesh(side + "Brow", "Cube", "Hair", (0.043 * x, 0.142, 0.107), (0.05, 0.012, 0.012),
                        rotation=(0, 0, -8 * x))]
    if hair:
        pieces += [mesh("Hair", "Sphere", "Hair", (0, 0.15, -0.03), (0.232, 0.2, 0.24)),
                   mesh("Fringe", "Limb", "Hair", (0, 0.19, 0.085), (0.2, 0.035, 0.06), rotation=(0, 0, 90))]
    return pieces


def character_template(name, skin, body, tag, layer):
    """Outfit children are placed under the bones through "patch"; lists reference them."""
    chest = "Hips/Spine/Chest"
    head = "Hips/Spine/Chest/Neck/Head"

    def torso(material, length=0.27, width=0.37, down=0.0):
        return mesh("Torso", "Limb", material, (0, 0.06 - down, 0), (width, length + down, 0.23))

    def collar(material):
        return mesh("Collar", "Limb", material, (0, 0.31, -0.005), (0.2, 0.035, 0.17))

    jackets = [  # a hooded top with a zip, a vest with pockets, a long coat, camouflage
        group("JacketHoodie", [torso("Player", 0.28, 0.39), collar("Player"),
                               mesh("Hood", "Ball", "Player", (0, 0.3, -0.11), (0.26, 0.14, 0.12)),
                               mesh("Zip", "Cube", "Metal", (0, 0.05, 0.112), (0.015, 0.5, 0.01)),
                               mesh("Pocket", "Cube", "Denim", (0, -0.1, 0.112), (0.2, 0.09, 0.01))], active=False),
        group("JacketVest", [torso("Wood", 0.28, 0.39), collar("Wood"),
                             mesh("LPocket", "Cube", "Bag", (-0.09, -0.05, 0.113), (0.1, 0.1, 0.012)),
                             mesh("RPocket", "Cube", "Bag", (0.09, -0.05, 0.113), (0.1, 0.1, 0.012))], active=False),
        group("JacketCoat", [torso("Metal", 0.3, 0.4, 0.12), collar("Metal"),
                             mesh("Belt", "Cylinder", "Weapon", (0, -0.13, 0), (0.4, 0.02, 0.245))], active=False),
        group("JacketCamo", [torso("Helmet", 0.28, 0.39), collar("Helmet")]
              + [mesh("Patch%d" % i, "Ball", m, p, sc) for i, (m, p, sc) in enumerate([
                  ("Wood", (-0.08, 0.12, 0.1), (0.12, 0.08, 0.04)), ("Camo", (0.1, -0.04, 0.1), (0.14, 0.1, 0.04)),
                  ("Camo", (-0.06, 0.18, -0.1), (0.14, 0.1, 0.04)), ("Wood", (0.07, -0.1, -0.1), (0.12, 0.08, 0.04))])],
              active=False),
    ]
    heads = [  # ears and neck always; a balaclava with an eye slit; war paint over the face
        group("HeadBase", [mesh("Neck", "Limb", skin, (0, -0.02, 0), (0.1, 0.07, 0.1))]),
        group("HeadMasked", [mesh("Mask", "Sphere", "Mask", (0, 0.1, 0), (0.23, 0.27, 0.25)),
                             mesh("Slit", "Cube", skin, (0, 0.115, 0.1), (0.13, 0.045, 0.04)),
                             mesh("LEye", "Ball", "Eye", (-0.04, 0.115, 0.121), (0.022, 0.022, 0.01)),
                             mesh("REye", "Ball", "Eye", (0.04, 0.115, 0.121), (0.022, 0.022, 0.01))], active=False),
        group("HeadPainted", face(skin, hair=False)
              + [mesh("Paint", "Cube", "Enemy", (0, 0.113, 0.103), (0.2, 0.03, 0.03)),
                 mesh("Mohawk", "Limb", "Hair", (0, 0.2, -0.01), (0.05, 0.12, 0.06), rotation=(90, 0, 0))],
              active=False),
    ]
    hats = [  # 0-2 helmets, then hair styles and hats
        group("HelmetLight", [mesh("Dome", "Sphere", "Helmet", (0, 0.15, -0.005), (0.27, 0.22, 0.29)),
                              mesh("Strap", "Cube", "Weapon", (0, 0.06, 0), (0.235, 0.1, 0.015))], active=False),
        group("HelmetMedium", [mesh("Dome", "Sphere", "Metal", (0, 0.155, -0.01), (0.29, 0.25, 0.31)),
                               mesh("Rim", "Cylinder", "Metal", (0, 0.1, -0.01), (0.3, 0.015, 0.32)),
                               mesh("Visor", "Cube", "Glass", (0, 0.13, 0.14), (0.2, 0.06, 0.01))], active=False),
        group("HelmetHeavy", [mesh("Dome", "Sphere", "Weapon", (0, 0.15, -0.01), (0.31, 0.28, 0.33)),
                              mesh("LGuard", "Limb", "Weapon", (-0.13, 0.07, 0), (0.05, 0.07, 0.14)),
                              mesh("RGuard", "Limb", "Weapon", (0.13, 0.07, 0), (0.05, 0.07, 0.14)),
                              mesh("Mount", "Cube", "Metal", (0, 0.25, 0.12), (0.06, 0.04, 0.03))], active=False),
        group("HairShort", [mesh("Quiff", "Limb", "Hair", (0, 0.22, 0.04), (0.17, 0.07, 0.2), rotation=(90, 0, 0))],
              active=False),
        group("HairLong", [mesh("Top", "Sphere", "Roof", (0, 0.14, -0.015), (0.245, 0.22, 0.26)),
                           mesh("Back", "Limb", "Roof", (0, 0.0, -0.09), (0.22, 0.14, 0.1))], active=False),
        group("Cap", [mesh("Crown", "Sphere", "Enemy", (0, 0.17, -0.005), (0.245, 0.15, 0.26)),
                      mesh("Brim", "Cylinder", "Enemy", (0, 0.17, 0.12), (0.2, 0.01, 0.14))], active=False),
        group("Beanie", [mesh("Crown", "Sphere", "Player", (0, 0.175, -0.01), (0.245, 0.24, 0.26)),
                         mesh("Fold", "Cylinder", "Denim", (0, 0.13, -0.01), (0.25, 0.025, 0.265)),
                         mesh("Pompom", "Ball", "AidKit", (0, 0.3, -0.01), (0.06, 0.06, 0.06))], active=False),
    ]

    def bag(n, m, size):
        w, h, d = size
        return group(n, [mesh("Pack", "Limb", m, (0, 0, 0), (w, h / 2, d)),
                         mesh("Flap", "Cube", m, (0, h * 0.3, -d * 0.45), (w * 0.9, h * 0.3, 0.02)),
                         mesh("Pocket", "Cube", "Bag", (0, -h * 0.2, -d * 0.48), (w * 0.6, h * 0.25, 0.04)),
                         mesh("LStrap", "Cube", "Weapon", (-0.1, 0.05, d * 0.4), (0.035, 0.42, 0.02)),
                         mesh("RStrap", "Cube", "Weapon", (0.1, 0.05, d * 0.4), (0.035, 0.42, 0.02))],
                     (0, 0.1, -0.12 - d * 0.45), active=False)

    bags = [bag("BagSmall", "Bag", (0.28, 0.3, 0.12)), bag("BagLarge", "Bag", (0.34, 0.44, 0.17)),
            bag("BagMilitary", "Camo", (0.38, 0.48, 0.19))]
    trousers = [("TrousersJeans", "Denim", True), ("TrousersShorts", "Wood", False),
                ("TrousersCargo", "Helmet", True)]
    shoe_list = [("ShoesSneakers", "AidKit", 0.08), ("ShoesBoots", "Weapon", 0.14), ("ShoesSandals", "Wood", 0.04)]

    # The defaults under any outfit: a T-shirt in the body's colour, plain trousers, trainers.
    patch = {
        chest: {"children": [group("M_Body", [torso(body), collar(body)]),
                             mesh("Neck", "Limb", skin, (0, 0.3, 0), (0.1, 0.07, 0.1))]
                + jackets + bags},
        head: {"children": [group("M_Head", face(skin))] + heads + hats},
    }
    arm_pieces = []
    for side in ("l", "r"):
        s = side.upper()
        arm_pieces += [
            follower(s + "Shoulder", BONES[side + "ua"], "Ball", body, (0, -0.02, 0), (0.13, 0.13, 0.13)),
            follower(s + "UpperArm", BONES[side + "ua"], "Limb", body, (0, -0.14, 0), (0.11, 0.16, 0.11)),
            follower(s + "LowerArm", BONES[side + "la"], "Limb", skin, (0, -0.13, 0), (0.085, 0.15, 0.085)),
            follower(s + "Hand", BONES[side + "h"], "Limb", skin, (0, -0.06, 0.005), (0.07, 0.06, 0.04), (180, 0, 0)),
            follower(s + "Thumb", BONES[side + "h"], "Limb", skin, (0.03 if side == "r" else -0.03, -0.04, 0.025),
                     (0.025, 0.035, 0.025), (160, 0, 20 if side == "r" else -20)),
        ]
    children = ([legs("M_Lags", "Denim")] + [legs(n, m, long) for n, m, long in trousers]
                + [shoes("M_Foot", "Metal", 0.06)] + [shoes(n, m, h) for n, m, h in shoe_list]
                + [obj("Arms", children=arm_pieces)])
    children[0]["active"] = True
    children[len(trousers) + 1]["active"] = True
    ref = lambda path: "/" + path
    cloth = {
        "type": "ClothManager",
        "Jackets": [ref(chest + "/" + j["name"]) for j in jackets],
        "Bags": [ref(chest + "/" + b["name"]) for b in bags],
        "Head": [ref(head + "/" + h["name"]) for h in heads],
        "HatsHelmet": [ref(head + "/" + h["name"]) for h in hats],
        "Pants": [ref(n) for n, _, _ in trousers],
        "Shoes": [ref(n) for n, _, _ in shoe_list],
        "M_Head": ref(head + "/M_Head"), "M_Body": ref(chest + "/M_Body"),
        "M_Lags": "/M_Lags", "M_Foot": "/M_Foot",
    }
    return {"template": "Character", "name": name, "tag": tag, "layer": layer,
            "components": [cloth], "children": children, "patch": patch}


def player_template():
    t = character_template("Player", "Skin", "Player", "Player", "Player")
    # the hand mount and the two holsters (long guns on the back, pistols at the right hip); the
    # mount is turned so that a gun points straight ahead in the aiming pose of a long gun
    hand = "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand"
    t["patch"][hand] = {"children": [obj("GunHolder", position=[0, -0.06, 0.02], rotation=[36.7, 167.4, 134])]}
    t["patch"]["Hips/Spine/Chest"]["children"].append(
        obj("RfileHolder", position=[0.05, 0.15, -0.2], rotation=[0, 0, 60]))
    t["patch"]["Hips"] = {"children": [obj("PistolHolder", position=[0.2, -0.05, 0], rotation=[90, 0, 0])]}
    t["components"] += [
        {"type": "PlayerHealthManager", "painClip1": "painPlayer1", "painClip2": "painPlayer2",
         "painClip3": "painPlayer3", "DyingClip": "deathPlayer", "DestroyHelment": "helmetBroken",
         "Medcian": "heal"},
        {"type": "Rigidbody", "mass": 70, "constraints": "FreezeRotation"},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
        # the refused-climb sound plays here
        {"type": "AudioSource", "playOnAwake": False},
        # the behaviour manager (its camera is the level's) and the locomotion
        {"type": "BasicBehaviour"},
        {"type": "MoveBehaviour", "CantJump": "jumpRefused"},
        {"type": "AimBehaviour", "crosshair": "crosshair"},
        {"type": "ShootBehaviour", "aimCrosshair": "crosshairAim", "shootCrosshair": "crosshairShoot",
         "bulletHole": "BulletHole", "armY": 0, "LeftArmShortAim": [-10, 0, 10], "RightHandCover": [0, 0, -20],
         "GunHolder": "/" + hand + "/GunHolder#Transform",
         "RfileHolder": "/Hips/Spine/Chest/RfileHolder#Transform",
         "PistolHolder": "/Hips/PistolHolder#Transform"},
    ]
    add_body_details(t, hand)
    return t


# --- weapons: (label, type, mode, ammo, mag, reserve, burst, rate, damage, recoil, shot, reload, icon, shape)
# shape: body length, barrel length, stock, magazine height
WEAPONS = [
    ("Pistol", "SHORT", "SEMI", "Ammo_9", 12, 36, 0, 1.2, 20, 1.5, "shotPistol", "reloadPistol", "iconPistol",
     (0.2, 0.1, False, 0.12)),
    ("SMG", "SHORT", "AUTO", "Ammo_45", 30, 90, 0, 2.0, 12, 0.8, "shotSmg", "reloadPistol", "iconSmg",
     (0.32, 0.12, False, 0.2)),
    ("Rifle", "LONG", "AUTO", "Ammo_556", 30, 90, 0, 1.3, 25, 1.2, "shotRifle", "reloadRifle", "iconRifle",
     (0.5, 0.25, True, 0.18)),
    ("BurstRifle", "LONG", "BURST", "Ammo_762", 24, 72, 3, 1.6, 35, 1.8, "shotBurst", "reloadRifle", "iconBurst",
     (0.55, 0.3, True, 0.16)),
    ("Shotgun", "LONG", "SEMI", "Ammo_12Guage", 6, 18, 0, 0.5, 80, 4.0, "shotShotgun", "reloadRifle", "iconShotgun",
     (0.5, 0.35, True, 0.0)),
]


# Each weapon's model, held with the grip at its origin (the hand mount) and the muzzle along +z:
# (name, mesh, material, position, scale[, rotation]) pieces, then the muzzle's position. Cylinders
# are 2 long, so a barrel's scale.y is half its length.
GUN_MODELS = {
    "Pistol": ([
        ("Slide", "Cube", "Metal", (0, 0.035, 0.05), (0.034, 0.04, 0.2)),
        ("Frame", "Cube", "Weapon", (0, 0.005, 0.04), (0.03, 0.026, 0.16)),
        ("Grip", "Cube", "Polymer", (0, -0.05, -0.012), (0.03, 0.1, 0.046), (-15, 0, 0)),
        ("Guard", "Cube", "Weapon", (0, -0.022, 0.04), (0.012, 0.018, 0.05)),
        ("Sight", "Cube", "Weapon", (0, 0.06, 0.13), (0.008, 0.012, 0.012)),
    ], (0, 0.035, 0.17)),
    "SMG": ([
        ("Receiver", "Cube", "Weapon", (0, 0.02, 0.08), (0.05, 0.07, 0.3)),
        ("Barrel", "Cylinder", "Metal", (0, 0.03, 0.28), (0.024, 0.05, 0.024), (90, 0, 0)),
        ("Magazine", "Cube", "Metal", (0, -0.09, 0.1), (0.03, 0.17, 0.04)),
        ("Grip", "Cube", "Polymer", (0, -0.055, -0.015), (0.032, 0.09, 0.042), (-15, 0, 0)),
        ("Foregrip", "Cube", "Polymer", (0, -0.05, 0.2), (0.03, 0.07, 0.035)),
        ("Stock", "Cube", "Metal", (0, 0.015, -0.17), (0.014, 0.035, 0.2)),
        ("Butt", "Cube", "Polymer", (0, -0.01, -0.27), (0.03, 0.09, 0.02)),
    ], (0, 0.03, 0.35)),
    "Rifle": ([
        ("Receiver", "Cube", "Weapon", (0, 0.02, 0.08), (0.055, 0.08, 0.3)),
        ("Handguard", "Cylinder", "Polymer", (0, 0.025, 0.34), (0.052, 0.12, 0.052), (90, 0, 0)),
        ("Barrel", "Cylinder", "Metal", (0, 0.025, 0.56), (0.022, 0.1, 0.022), (90, 0, 0)),
        ("Magazine", "Cube", "Metal", (0, -0.095, 0.12), (0.034, 0.17, 0.06), (14, 0, 0)),
        ("Grip", "Cube", "Polymer", (0, -0.055, -0.03), (0.034, 0.09, 0.044), (-20, 0, 0)),
        ("Stock", "Cube", "Polymer", (0, 0.0, -0.2), (0.045, 0.1, 0.24)),
        ("Handle", "Cube", "Metal", (0, 0.085, 0.08), (0.02, 0.03, 0.16)),
    ], (0, 0.025, 0.68)),
    "BurstRifle": ([
        ("Receiver", "Cube", "Weapon", (0, 0.02, 0.09), (0.055, 0.085, 0.34)),
        ("Handguard", "Cube", "Wood", (0, 0.018, 0.38), (0.056, 0.065, 0.26)),
        ("Barrel", "Cylinder", "Metal", (0, 0.025, 0.64), (0.022, 0.14, 0.022), (90, 0, 0)),
        ("Magazine", "Cube", "Metal", (0, -0.085, 0.13), (0.035, 0.13, 0.07), (8, 0, 0)),
        ("Grip", "Cube", "Wood", (0, -0.055, -0.03), (0.034, 0.09, 0.044), (-20, 0, 0)),
        ("Stock", "Cube", "Wood", (0, -0.005, -0.22), (0.045, 0.11, 0.28)),
        ("Mount", "Cube", "Weapon", (0, 0.07, 0.1), (0.02, 0.03, 0.08)),
        ("Scope", "Cylinder", "Metal", (0, 0.1, 0.1), (0.042, 0.11, 0.042), (90, 0, 0)),
        ("Lens", "Cylinder", "Glass", (0, 0.1, 0.212), (0.036, 0.004, 0.036), (90, 0, 0)),
    ], (0, 0.025, 0.8)),
    "Shotgun": ([
        ("Receiver", "Cube", "Weapon", (0, 0.02, 0.06), (0.056, 0.08, 0.24)),
        ("Barrel", "Cylinder", "Metal", (0, 0.045, 0.5), (0.032, 0.32, 0.032), (90, 0, 0)),
        ("Tube", "Cylinder", "Metal", (0, 0.005, 0.42), (0.028, 0.24, 0.028), (90, 0, 0)),
        ("Pump", "Cylinder", "Wood", (0, 0.005, 0.33), (0.052, 0.09, 0.052), (90, 0, 0)),
        ("Grip", "Cube", "Wood", (0, -0.055, -0.04), (0.036, 0.09, 0.046), (-20, 0, 0)),
        ("Stock", "Cube", "Wood", (0, -0.015, -0.24), (0.048, 0.11, 0.3), (-5, 0, 0)),
    ], (0, 0.045, 0.84)),
}


def gun_parts(label):
    pieces, muzzle = GUN_MODELS[label]
    parts = [mesh(n, m, mat, pos, sc, rot[0] if rot else None) for n, m, mat, pos, sc, *rot in pieces]
    back = min(pos[2] - sc[2] / 2 for _, m, _, pos, sc, *_ in pieces if m == "Cube")
    return parts, list(muzzle), back


def gun_collider(label):
    _, muzzle, back = gun_parts(label)
    length = muzzle[2] - back
    return {"type": "BoxCollider", "center": [0, 0, round(back + length / 2, 3)], "size": [0.08, 0.2, round(length, 3)]}


def muzzle_flash(position, lifetime, speed, size):
    return obj("muzzle", [{"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.1,
                           "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "emissionRate": 0,
                           "coneAngle": 15, "fadeOut": True, "material": "MuzzleFlash"}],
               position=position)


def weapon_template(w):
    label, kind, mode, ammo, mag, reserve, burst, rate, damage, recoil, shot, reload, icon, _ = w
    parts, muzzle, _ = gun_parts(label)
    flash = muzzle_flash(muzzle, 0.1, 0.8, 0.38 if kind == "LONG" else 0.28)
    return obj(label, [
        gun_collider(label),
        {"type": "InteractiveWeapon", "label": label, "shotSound": shot, "reloadSound": reload,
         "pickSound": "weaponPick", "dropSound": "weaponDrop", "sprite": icon, "icon": icon.replace("icon", "card"),
         "shotRateFactor": rate, "bulletDamage": damage, "recoilAngle": recoil, "weaponType": kind, "mode": mode,
         "bulletType": ammo, "burstSize": burst, "mag": mag, "totalBullets": reserve},
    ], parts + [flash])


def effect_template(name, lifetime, particles, children=()):
    comps = [{"type": "AutoDestroy", "lifetime": lifetime}]
    if particles:
        comps.append(dict({"type": "ParticleSystem", "looping": False, "emissionRate": 0}, **particles))
    return obj(name, comps, children)


def effect_templates():
    return {
        # a bright streak flying from the muzzle to where the shot ends (fired by the shooter)
        "Tracer": obj("Tracer", [{"type": "AutoDestroy", "lifetime": 1},
                                 {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 1]], "width": 0.05,
                                  "color": [1, 0.9, 0.65, 1], "material": "Tracer"},
                                 {"type": "Tracer", "speed": 150, "length": 6}]),
        "Sparks": effect_template("Sparks", 0.5, {"duration": 0.1, "burstCount": 12, "startLifetime": 0.3,
                                                  "startSpeed": 3, "startSize": 0.06, "shape": "Sphere",
                                                  "gravityModifier": 1, "fadeOut": True, "material": "Sparks"}),
        "Blood": effect_template("Blood", 0.8, {"duration": 0.1, "burstCount": 16, "startLifetime": 0.5,
                                                "startSpeed": 2, "startSize": 0.09, "shape": "Sphere",
                                                "gravityModifier": 1.5, "fadeOut": True, "material": "Blood"}),
    }


HAND = "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand"


def enemy_weapon():
    """The rifle an enemy carries in its right hand; its collider is on Ignore Raycast, so it
    neither blocks the enemy's own sight nor the shots, and it lands when dropped. Its model is
    one group, so an enemy of a level can carry another (enemy_look)."""
    parts, muzzle, _ = gun_parts("Rifle")
    return obj("EnemyRifle", [gun_collider("Rifle")], [obj("Model", children=parts), muzzle_flash(muzzle, 0.08, 1.5, 0.32)],
               layer=2, position=[0, -0.08, 0.02], rotation=[90, 0, 0])


# What an enemy of a level wears and carries, one entry a slot (None: the body's own part), each
# drawn from the level's seed. Only long guns and the SMG: the left hand holds a foregrip.
CHEST, HEAD = "Hips/Spine/Chest/", "Hips/Spine/Chest/Neck/Head/"
ENEMY_OUTFIT = [
    ([CHEST + j for j in ("JacketHoodie", "JacketVest", "JacketCoat", "JacketCamo")], CHEST + "M_Body"),
    ([HEAD + h for h in ("HeadMasked", "HeadPainted")] + [None], HEAD + "M_Head"),
    ([HEAD + h for h in ("HelmetLight", "HelmetMedium", "HelmetHeavy", "HairShort", "HairLong", "Cap", "Beanie")]
     + [None], None),
    ([CHEST + b for b in ("BagSmall", "BagLarge", "BagMilitary")] + [None, None], None),
    (["TrousersJeans", "TrousersShorts", "TrousersCargo"], "M_Lags"),
    (["ShoesSneakers", "ShoesBoots", "ShoesSandals"], "M_Foot"),
]
ENEMY_GUNS = ["Rifle", "Rifle", "SMG", "BurstRifle", "Shotgun"]
ENEMY_LOOK = ("JacketCamo", "HeadMasked", "Cap", "TrousersCargo", "ShoesBoots")  # the template's own


def enemy_look(rng, worn):
    """The patch that dresses one enemy of a level and puts its gun in its hand, as the wardrobe
    would: one item a slot shown, the rest of the slot hidden, the body's part only when none.
    No two enemies of a level look alike: `worn` holds the looks drawn so far."""
    while True:
        look = tuple(rng.choice(items) for items, _ in ENEMY_OUTFIT) + (rng.choice(ENEMY_GUNS),)
        if look not in worn:
            worn.add(look)
            break
    patch = {}
    for (items, bare), chosen in zip(ENEMY_OUTFIT, look):
        for item in items:
            if item:
                patch[item] = {"active": item == chosen}
        if bare:
            patch[bare] = {"active": chosen is None}
    gun = look[-1]
    if gun != "Rifle":
        parts, muzzle, _ = gun_parts(gun)
        rifle = HAND + "/EnemyRifle"
        # the model's own box: what lands when it is dropped is the gun it held
        patch[rifle] = {"components": [gun_collider(gun)], "children": [obj("Model" + gun, children=parts)]}
        patch[rifle + "/Model"] = {"active": False}
        patch[rifle + "/muzzle"] = {"position": muzzle}
    return patch


def dress_enemy(t):
    """The template's look: camouflage jacket, masked head, cap, cargo trousers and boots; each
    enemy of a level changes it (enemy_look)."""
    wear = set(ENEMY_LOOK)
    bare = {"HeadBase", "M_Lags", "M_Foot"}

    def visit(o):
        if o.get("name") in wear:
            o["active"] = True
        if o.get("name") in bare:
            o["active"] = False
        for c in o.get("children", []):
            visit(c)
    for c in t["children"]:
        visit(c)
    for part in t["patch"].values():
        for c in part["children"]:
            visit(c)


def add_body_details(t, hand):
    """Step sounds, the lift onto low obstacles and the left hand on the rifle. Every weapon sits
    at the hand mount alike, so the foregrip of a held long weapon is one point under the mount;
    the right hand holds the mount and stays where the aiming animation puts it."""
    mount = next(c for c in t["patch"][hand]["children"] if c["name"] == "GunHolder")
    mount.setdefault("children", []).append(obj("LeftHandTarget", position=[0, -0.05, 0.2]))
    t["patch"]["Hips/Spine/Chest"]["children"].append(obj("RightElbowHint", position=[0.45, -0.25, -0.05]))
    t["components"] += [
        # the draw never picks the list's last clip: five clips give four in play
        {"type": "Footsteps", "stepClips": ["step1", "step2", "step3", "step4", "step5"], "vol": 0.5},
        {"type": "SlopeController", "r": 0.5, "Height": 0.3, "D": 0.3, "upPower": 10},
        {"type": "HandsManager", "lf": "/" + hand + "/GunHolder/LeftHandTarget#Transform",
         "rfElbow": "/Hips/Spine/Chest/RightElbowHint#Transform"},
    ]


def enemy_template():
    t = character_template("Enemy", "Skin", "Enemy", "Enemy", "Enemy")
    dress_enemy(t)
    rifle = "/" + HAND + "/EnemyRifle"
    t["patch"][HAND] = {"children": [enemy_weapon()]}
    t["patch"]["Hips/Spine/Chest/Neck/Head"]["children"].append(
        obj("Marker", [{"type": "MeshRenderer", "mesh": "Cube", "material": "Enemy"}],
            position=[0, 0.45, 0], scale=[0.12, 0.12, 0.12], rotation=[45, 0, 45]))
    t["components"] += [
        # the agent walks it, so the animation only poses it
        {"type": "Animator", "controller": "Enemy", "applyRootMotion": False},
        {"type": "AIController", "muzzle": rifle + "/muzzle#Transform", "OwnWeapon": rifle,
         "shootClip": "shotEnemy", "reloadClip": "reloadEnemy", "painClip1": "painEnemy1",
         "painClip2": "painEnemy2", "DyingClip": "deathEnemy", "OyeClip1": "enemyShout",
         "notefy": "enemyNotify"},
        {"type": "Rigidbody", "mass": 70, "isKinematic": True},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
        {"type": "NavMeshAgent", "speed": 3.5, "acceleration": 8, "stoppingDistance": 1.5, "radius": 0.35, "height": 1.8},
        # the spine and the right arm turn the rifle's muzzle onto the player's head
        {"type": "AimIK", "solver": {"bones": ["/Hips/Spine", "/Hips/Spine/Chest", "/Hips/Spine/Chest/RightShoulder",
                                               "/Hips/Spine/Chest/RightShoulder/RightUpperArm"],
                                     "transform": rifle + "/muzzle", "axis": [0, 0, 1]}},
        {"type": "HudMarker"},
        {"type": "HitReaction", "bone": "/Hips/Spine/Chest#Transform"},
    ]
    t["children"].append(obj("HUD Element Pivot", position=[0, 2.2, 0]))
    return t


def enemy_instance(name, position, angle, look):
    """An enemy of a level: the shot effects are the level's, the look its own."""
    return {"template": "Enemy", "name": name, "position": position, "rotation": [0, angle, 0],
            "components": [{"type": "AIController", "shot": "/Effects/Tracer", "sparks": "/Effects/Sparks",
                            "blood": "/Effects/Blood", "EnemyWaringMsg": "/MatchHUD/EnemyWarning"}],
            "patch": look}


def enemy_warning():
    o = label("EnemyWarning", (0.5, 1), (0, -112), (520, 44), "<b><color=#FF5040>Enemies nearby!</color></b>", 30)
    o["active"] = False
    return o


def free_spot(buildings, size, half, rng, avoid_centre=18):
    """A square of `size` clear of the buildings and the start, inside the ground."""
    for _ in range(200):
        x, z = rng.uniform(-half + size, half - size), rng.uniform(-half + size, half - size)
        if math.hypot(x, z) < avoid_centre + size:
            continue
        clear = True
        for b in buildings:
            bx, _, bz = b["position"]
            bw, _, bd = b["scale"]
            reach = max(bw, bd) * 0.75 + size
            if abs(bx - x) < reach and abs(bz - z) < reach:
                clear = False
                break
        if clear:
            return x, z
    return -half / 2, -half / 2


def link(name, start, end, kind, both):
    return obj(name, [{"type": "OffMeshLink", "start": [round(v, 2) for v in start],
                       "end": [round(v, 2) for v in end], "linkType": kind, "biDirectional": both}])


def outpost(p, buildings, rng):
    """Two flat roofs 1.6 high with a 2-unit gap between them, a ramp up to the first; enemies
    jump the gap and drop down from the second. A glass pane on the first roof and bushes around
    are on Ignore Shot: the enemies see through them."""
    half = p["size"] / 2
    x, z = free_spot(buildings, 14, half, rng)
    x, z = round(x, 2), round(z, 2)
    top = 1.6
    at = lambda dx, y, dz: (round(x + dx, 2), round(y, 2), round(z + dz, 2))
    parts = [
        box("RoofA", at(-3.5, top / 2, 0), (5, top, 6), "Roof"),
        box("RoofB", at(3.5, top / 2, 0), (5, top, 6), "Roof"),
        # rises 1.6 over 6: about 15 degrees
        box("Ramp", at(-9, top / 2 - 0.05, 0), (6.4, 0.3, 3), "Wood", rotation=(0, 0, 15)),
        box("Glass", at(-3.5, top + 1, -2.8), (4, 2, 0.1), "Glass", layer=10),
    ]
    links = [
        link("JumpGap", (x - 1.3, top, z + 1), (x + 1.3, top, z + 1), "JumpAcross", True),
        link("DropEast", (x + 5.7, top, z - 1), (x + 7.2, 0, z - 1), "DropDown", False),
        link("DropNorth", (x + 3.5, top, z + 2.7), (x + 3.5, 0, z + 4.2), "DropDown", False),
    ]
    bushes = []
    for i in range(4 + p["index"] // 2):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(9, 13)
        bushes.append(obj("Bush%d" % i, [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Enemy"},
                                          {"type": "SphereCollider"}],
                          position=[round(x + r * math.cos(a), 2), 0.6, round(z + r * math.sin(a), 2)],
                          scale=[1.6, 1.3, 1.6], layer=10))
    return obj("Outpost", children=parts + bushes + [obj("NavLinks", children=links)]), (x, z)



# --- the ground: gentle hills, flat where things are built and round the start

HILL = 2.2          # the highest rise (and deepest dip) from the flat level, in metres
TERRAIN_CELL = 4.0  # metres between the height field's points
FLAT_BLEND = 14.0   # metres over which a flat place rises into the hills


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Ground:
    """The height field of a level (the Terrain component's), its surface where things stand, and
    the dirt paths and rocky patches its picture shows. Flat places (x, z, radius) stay at 0."""

    def __init__(self, p, flats, rng):
        self.size = p["size"]
        self.half = self.size / 2
        self.n = int(round(self.size / TERRAIN_CELL)) + 1
        self.span = 2 * HILL
        # a few long waves in random directions: hills 40 to 90 m across
        waves = []
        for _ in range(5):
            a = rng.uniform(0, 2 * math.pi)
            k = 2 * math.pi / rng.uniform(40, 90)
            waves.append((math.cos(a) * k, math.sin(a) * k, rng.uniform(0, 2 * math.pi), rng.uniform(0.5, 1)))
        total = sum(w[3] for w in waves)
        self.flats = flats
        self.heights = []
        cell = self.size / (self.n - 1)
        for j in range(self.n):
            row = []
            for i in range(self.n):
                x, z = -self.half + i * cell, -self.half + j * cell
                wave = sum(amp * math.sin(kx * x + kz * z + ph) for kx, kz, ph, amp in waves) / total
                mask = min([1.0] + [smoothstep(r, r + FLAT_BLEND, math.hypot(x - fx, z - fz)) for fx, fz, r in flats])
                h = HILL * max(-1.0, min(1.0, 1.6 * wave)) * mask
                row.append(round((h + HILL) / self.span, 4))
            self.heights.append(row)
        self.paths = []
        self.rocks = []

    def y(self, x, z):
        """The surface's height under a world x, z: the triangles the Terrain component makes."""
        cells = self.n - 1
        u = min(1.0, max(0.0, (x + self.half) / self.size)) * cells
        v = min(1.0, max(0.0, (z + self.half) / self.size)) * cells
        i, j = min(int(u), cells - 1), min(int(v), cells - 1)
        fu, fv = u - i, v - j
        h = self.heights
        h00, h10, h01, h11 = h[j][i], h[j][i + 1], h[j + 1][i], h[j + 1][i + 1]
        if fv >= fu:
            t = h00 + fv * (h01 - h00) + fu * (h11 - h01)
        else:
            t = h00 + fu * (h10 - h00) + fv * (h11 - h10)
        return round(t * self.span - HILL, 3)

    def flat(self, x, z):
        return abs(self.y(x, z)) < 0.02

    def local(self, x, z):
        return [round(x + self.half, 2), round(z + self.half, 2)]

    def obj(self, seed):
        return obj("Ground", [
            {"type": "MeshRenderer", "material": "Terrain"},
            {"type": "MeshCollider"},
            {"type": "Terrain", "size": [self.size, self.span, self.size], "resolution": self.n,
             "heights": self.heights, "paths": self.paths, "rocks": self.rocks, "seed": seed,
             # about a pixel per 30 cm
             "mapSize": 512 if self.size <= 160 else 1024},
        ], tag="Ground", position=[-self.half, -HILL, -self.half])


def path_network(ground, nodes, rng):
    """Dirt paths joining the nodes (the start, the doors) by the shortest links (a spanning tree),
    each bent a little at a point or two."""
    joined, rest = [nodes[0]], list(nodes[1:])
    while rest:
        a, b = min(((a, b) for a in joined for b in rest), key=lambda ab: math.dist(ab[0], ab[1]))
        rest.remove(b)
        joined.append(b)
        pts = [a]
        length = math.dist(a, b)
        bends = 1 if length < 40 else 2
        nx, nz = (b[1] - a[1]) / max(length, 1e-6), -(b[0] - a[0]) / max(length, 1e-6)
        for k in range(1, bends + 1):
            t = k / (bends + 1)
            off = rng.uniform(-0.12, 0.12) * length
            pts.append((a[0] + (b[0] - a[0]) * t + nx * off, a[1] + (b[1] - a[1]) * t + nz * off))
        pts.append(b)
        ground.paths.append([ground.local(x, z) for x, z in pts])


def door_of(b, out=1.6):
    """The point in front of a building's door (its local +z face), in world x, z."""
    bx, _, bz = b["position"]
    _, _, bd = b["scale"]
    yaw = math.radians(b.get("rotation", [0, 0, 0])[1])
    lz = bd / 2 + out
    return bx + lz * math.sin(yaw), bz + lz * math.cos(yaw)



# --- cover: crates, fences and rocks, low enough to crouch behind and to climb

CRATE = 0.9        # a crate's side: its top is a low climb
CRATE_TOP = 0.65   # a smaller one stacked on it: 1.55 together, a middle climb
FENCE = 1.15       # a fence's height, a middle climb
FENCE_DEPTH = 0.3  # deep enough for the climb's probe to land on


def crate(name, x, y, z, yaw, size=CRATE):
    o = obj(name, [{"type": "MeshRenderer", "mesh": "Cube", "material": "Crate"}, {"type": "BoxCollider"}],
            position=[round(x, 2), round(y + size / 2, 3), round(z, 2)], scale=[size, size, size])
    o["rotation"] = [0, yaw, 0]
    return o


def fence(name, x, z, yaw, length):
    """Posts every two metres or so under two rails; one box collider the whole length."""
    posts = max(2, int(round(length / 2)) + 1)
    parts = [mesh("Post%d" % i, "Cube", "Wood", (round(-length / 2 + i * length / (posts - 1), 3), FENCE / 2, 0),
                  (0.14, FENCE, 0.14)) for i in range(posts)]
    parts += [mesh("RailLow", "Cube", "Fence", (0, 0.45, 0), (length, 0.22, 0.06)),
              mesh("RailHigh", "Cube", "Fence", (0, FENCE - 0.2, 0), (length, 0.22, 0.06))]
    return obj(name, [{"type": "BoxCollider", "center": [0, FENCE / 2, 0], "size": [length, FENCE, FENCE_DEPTH]}],
               parts, position=[round(x, 2), 0, round(z, 2)], rotation=[0, yaw, 0])


def cover(p, buildings, ground, taken, rng):
    """A fence along a side or the back of every building, crates by its walls, and crates,
    fences and rock outcrops in the open, clear of what stands there (`taken`: x, z, reach)."""
    half = p["size"] / 2
    out = []

    def clear(x, z, reach, by_wall=False):
        if abs(x) > half - 8 or abs(z) > half - 8 or math.hypot(x, z) < 12 or near_course(p["index"], x, z, reach):
            return False
        if inside_building(buildings, x, z, 0.3 if by_wall else reach + 1):
            return False
        return all(math.hypot(x - tx, z - tz) > reach + tr for tx, tz, tr in taken)

    def place(x, z, reach):
        taken.append((x, z, reach))

    def world_of(b, lx, lz):
        bx, _, bz = b["position"]
        yaw = math.radians(b.get("rotation", [0, 0, 0])[1])
        return bx + lx * math.cos(yaw) + lz * math.sin(yaw), bz - lx * math.sin(yaw) + lz * math.cos(yaw)

    for b in buildings:
        if not b["name"].startswith("Building"):
            continue
        w, _, d = b["scale"]
        yaw = b.get("rotation", [0, 0, 0])[1]
        n = b["name"][len("Building"):]
        # the fence: left, right or back, 3.2 m out, not before the front door
        side = rng.choice(["left", "right", "back"])
        if side == "back":
            lx, lz, length, turn = 0, -d / 2 - 3.2, round(w * 0.7, 2), 0
        else:
            lx, lz, length, turn = (-1 if side == "left" else 1) * (w / 2 + 3.2), 0, round(d * 0.7, 2), 90
        x, z = world_of(b, lx, lz)
        if clear(x, z, 1) and ground.flat(x, z):
            out.append(fence("Fence" + n, x, z, yaw + turn, length))
        # crates against a side wall near the front: one, two side by side, or a stack
        for _ in range(rng.randint(1, 2)):
            sx = rng.choice([-1, 1])
            lx, lz = sx * (w / 2 + 0.9), rng.uniform(-d / 2 + 1, d / 2 - 1)
            x, z = world_of(b, lx, lz)
            if not clear(x, z, 0.8, by_wall=True):
                continue
            place(x, z, 0.8)
            k = len(out)
            out.append(crate("Crate%d" % k, x, 0, z, yaw + rng.randrange(-10, 11, 5)))
            if rng.random() < 0.4:
                out.append(crate("Crate%dTop" % k, x, CRATE, z, yaw + rng.randrange(-20, 21, 10), CRATE_TOP))
    # in the open: little heaps of crates, fence runs and outcrops of rock
    for i in range(4 + p["index"]):
        for _ in range(30):
            x, z = rng.uniform(-half + 10, half - 10), rng.uniform(-half + 10, half - 10)
            kind = rng.choice(["crates", "fence", "rocks"])
            reach = {"crates": 2.0, "fence": 3.5, "rocks": 3.5}[kind]
            if clear(x, z, reach) and (kind == "rocks" or abs(ground.y(x, z) - ground.y(x + 2, z + 2)) < 0.25):
                break
        else:
            continue
        place(x, z, reach)
        yaw = rng.randrange(0, 180, 15)
        if kind == "crates":
            for k in range(rng.randint(2, 3)):
                a = math.radians(yaw + 120 * k)
                cx, cz = x + 0.75 * math.cos(a), z + 0.75 * math.sin(a)
                low = min(ground.y(cx + dx, cz + dz) for dx in (-0.45, 0.45) for dz in (-0.45, 0.45))
                out.append(crate("Heap%dCrate%d" % (i, k), cx, low - 0.02, cz, rng.randrange(0, 90, 15)))
        elif kind == "fence":
            length = rng.choice([4, 6])
            f = fence("FenceRun%d" % i, x, z, yaw, length)
            # sunk to the lowest point along it, so it never floats
            a = math.radians(yaw)
            f["position"][1] = round(min(ground.y(x + t * math.cos(a), z - t * math.sin(a))
                                        for t in (-length / 2, 0, length / 2)) - 0.05, 3)
            out.append(f)
        else:
            stones = []
            for k in range(rng.randint(2, 3)):
                r = rng.uniform(1.4, 2.6)
                a = rng.uniform(0, 2 * math.pi)
                sx, sz = x + 1.2 * k * math.cos(a), z + 1.2 * k * math.sin(a)
                stones.append(obj("Stone%d" % k, [
                    {"type": "MeshRenderer", "mesh": "Sphere", "material": "Rock"},
                    {"type": "SphereCollider"}],
                    position=[round(sx, 2), round(ground.y(sx, sz) - 0.2 * r, 3), round(sz, 2)],
                    scale=[round(r, 2), round(r * 0.7, 2), round(r * 0.85, 2)],
                    rotation=[0, rng.randrange(0, 360, 20), rng.randrange(-10, 11, 5)]))
            out.append(obj("Outcrop%d" % i, children=stones))
            ground.rocks.append(ground.local(x, z) + [4.5])
    return out


# --- levels

HUD = "/TouchControls/TouchControlsCanvas"
AMMO = ["Ammo_9", "Ammo_45", "Ammo_556", "Ammo_762", "Ammo_12Guage"]


def lying_weapon(template, name, position, angle):
    return {"template": template, "name": name, "position": position, "rotation": [0, angle, 0],
            "components": [{"type": "InteractiveWeapon", "PickViewRoot": HUD + "/PickUP-Items-List",
                            "ButtomSample": HUD + "/PickUP-Items-List/Viewport/Content/ButtonSample"}]}


def weapons_for(p, rng, ground):
    """A few weapons per level spread over the map; level 1 also keeps a rifle and a pistol near
    the start."""
    half = p["size"] / 2
    out = []
    if p["index"] == 1:
        out += [lying_weapon("Rifle", "Rifle", [1.2, 0.1, 1.5], 90),
                lying_weapon("Pistol", "Pistol", [-1.2, 0.1, 1.5], 90)]
    for i in range(3 + p["index"] // 3 + (p["size"] - 140) // 70):  # more on a bigger map
        w = WEAPONS[rng.randrange(len(WEAPONS))][0]
        for _ in range(50):
            x, z = rng.uniform(-half + 8, half - 8), rng.uniform(-half + 8, half - 8)
            if math.hypot(x, z) > 10:
                break
        x, z = round(x, 2), round(z, 2)
        out.append(lying_weapon(w, "%s%d" % (w, i), [x, round(ground.y(x, z) + 0.1, 3), z], rng.randrange(0, 360, 15)))
    return out


# --- loot: helmets, bags, ammunition boxes and aid kits, taken through the pick-up list.
# (template, name shown on the list, component fields, shape: mesh, material, scale, y above origin)
# ItemID is the index into the outfit's HatsHelmet (0-2 are the helmets) and Bags lists.
LOOT = [
    ("HelmetLight", "Light Helmet", {"type": "PickableItem", "itemT": "Helmet", "ItemID": 0, "itemHealth": 100},
     ("Sphere", "Helmet", (0.3, 0.2, 0.3), -0.1)),
    ("HelmetMedium", "Medium Helmet", {"type": "PickableItem", "itemT": "Helmet", "ItemID": 1, "itemHealth": 100},
     ("Sphere", "Metal", (0.32, 0.24, 0.32), -0.08)),
    ("HelmetHeavy", "Heavy Helmet", {"type": "PickableItem", "itemT": "Helmet", "ItemID": 2, "itemHealth": 200},
     ("Sphere", "Weapon", (0.34, 0.28, 0.34), -0.06)),
    ("BagSmall", "Small Bag", {"type": "PickableItem", "itemT": "Bag", "ItemID": 0}, ("Cube", "Bag", (0.3, 0.3, 0.14), -0.05)),
    ("BagLarge", "Large Bag", {"type": "PickableItem", "itemT": "Bag", "ItemID": 1}, ("Cube", "Bag", (0.36, 0.46, 0.2), 0.03)),
    ("BagMilitary", "Military Bag", {"type": "PickableItem", "itemT": "Bag", "ItemID": 2},
     ("Cube", "Helmet", (0.4, 0.5, 0.22), 0.05)),
] + [
    ("Ammo%s" % k[5:], "Ammo %s" % label, {"type": "PickableAmmo", "bulletType": k, "Ammo": 10 if k == "Ammo_12Guage" else 20},
     ("Cube", "Ammo", (0.3, 0.18, 0.2), 0.09))
    for k, label in [("Ammo_9", "9mm"), ("Ammo_45", "45"), ("Ammo_556", "556"), ("Ammo_762", "762"), ("Ammo_12Guage", "12G")]
] + [
    ("AidKit", "Aid Kit", {"type": "AidKit"}, ("Cube", "AidKit", (0.36, 0.2, 0.26), 0.1)),
]
LOOT_BY_NAME = {t[0]: t for t in LOOT}
GRAB = {"PickableItem": "grabItem", "PickableAmmo": "grabAmmo", "AidKit": "grabAidKit"}
# how often each kind turns up: ammunition most, heavy helmets and military bags least
LOOT_WEIGHTS = {"HelmetLight": 3, "HelmetMedium": 2, "HelmetHeavy": 1, "BagSmall": 3, "BagLarge": 2, "BagMilitary": 1,
                "Ammo9": 4, "Ammo45": 4, "Ammo556": 5, "Ammo762": 4, "Ammo12Guage": 3, "AidKit": 5}


def loot_icon(template, component):
    """The item's card on the pick-up list (tools/ui_art.py)."""
    if component["type"] == "PickableAmmo":
        return "card" + component["bulletType"]
    if component["type"] == "AidKit":
        return "cardAidKitItem"
    return "card" + template


def loot_template(entry):
    template, _, component, (mesh_name, material, scale, y) = entry
    comp = dict(component, icon=loot_icon(template, component), grabSound=GRAB[component["type"]])
    children = [mesh("Shape", mesh_name, material, (0, y, 0), scale)]
    if component["type"] == "AidKit":  # a white cross on the lid
        children += [mesh("CrossA", "Cube", "Default", (0, 0.205, 0), (0.16, 0.012, 0.05)),
                     mesh("CrossB", "Cube", "Default", (0, 0.205, 0), (0.05, 0.012, 0.16))]
    return obj(template, [comp], children)


def lying_loot(template, position, angle):
    entry = LOOT_BY_NAME[template]
    return {"template": template, "name": entry[1], "position": [round(v, 2) for v in position],
            "rotation": [0, angle, 0],
            "components": [{"type": entry[2]["type"], "PickViewRoot": HUD + "/PickUP-Items-List",
                            "ButtomSample": HUD + "/PickUP-Items-List/Viewport/Content/ButtonSample"}]}


def inside_building(buildings, x, z, margin=0.3):
    for b in buildings:
        bx, _, bz = b["position"]
        bw, _, bd = b["scale"]
        yaw = math.radians(b.get("rotation", [0, 0, 0])[1])
        dx, dz = x - bx, z - bz
        lx, lz = dx * math.cos(yaw) - dz * math.sin(yaw), dx * math.sin(yaw) + dz * math.cos(yaw)
        if abs(lx) < bw / 2 + margin and abs(lz) < bd / 2 + margin:
            return True
    return False


def loot_for(p, buildings, rng, ground):
    """Loot by the walls of every building (one to three pieces, on the ground just outside) and
    a few pieces in the open; level 1 also keeps an ammunition box and a helmet near the start."""
    half = p["size"] / 2
    kinds = [k for k, w in LOOT_WEIGHTS.items() for _ in range(w)]
    out = []
    if p["index"] == 1:
        out += [lying_loot("Ammo556", (3.5, 0, -2), 0), lying_loot("HelmetLight", (-3.5, 0, -2), 0)]
    for b in buildings:
        if not b["name"].startswith("Building"):
            continue
        bx, _, bz = b["position"]
        bw, _, bd = b["scale"]
        yaw = math.radians(b.get("rotation", [0, 0, 0])[1])
        for _ in range(rng.randint(1, 3)):
            side = rng.choice([-1, 1])
            if rng.random() < 0.5:
                lx, lz = side * (bw / 2 + 0.7), rng.uniform(-bd / 2 + 0.5, bd / 2 - 0.5)
            else:
                lx, lz = rng.uniform(-bw / 2 + 0.5, bw / 2 - 0.5), side * (bd / 2 + 0.7)
            # the building's yaw turns its local x toward world -z (Euler yaw about up)
            x = bx + lx * math.cos(yaw) + lz * math.sin(yaw)
            z = bz - lx * math.sin(yaw) + lz * math.cos(yaw)
            if abs(x) < half - 2 and abs(z) < half - 2 and not inside_building(buildings, x, z):
                out.append(lying_loot(rng.choice(kinds), (x, ground.y(x, z), z), rng.randrange(0, 360, 15)))
        # and one or two pieces inside, one upstairs too
        for x, y, z in building_inside(b, rng):
            out.append(lying_loot(rng.choice(kinds), (x, y, z), rng.randrange(0, 360, 15)))
    # pieces in the open, more on a bigger map, none near the start past level 1 (four units more
    # a level), each the farthest from the loot already placed of as many spots as the level's
    # number: a player has to move for them
    away = 6 + 4 * (p["index"] - 1)
    for _ in range(4 + p["index"] // 2 + (p["size"] - 140) // 40):
        best = None
        for _ in range(p["index"]):
            for _ in range(20):
                x, z = rng.uniform(-half + 8, half - 8), rng.uniform(-half + 8, half - 8)
                if not inside_building(buildings, x, z) and math.hypot(x, z) > away:
                    break
            gap = min((math.hypot(x - o["position"][0], z - o["position"][2]) for o in out), default=0)
            if best is None or gap > best[0]:
                best = (gap, x, z)
        _, x, z = best
        out.append(lying_loot(rng.choice(kinds), (x, ground.y(x, z), z), rng.randrange(0, 360, 15)))
    return out


def box(name, position, size, material, tag=None, layer=None, rotation=None):
    o = obj(name, [
        {"type": "MeshRenderer", "mesh": "Cube", "material": material},
        {"type": "BoxCollider"},
    ], position=list(position), scale=list(size))
    if rotation:
        o["rotation"] = list(rotation)
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    return o


def rect(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def label(name, anchor, position, size, text, font=28, color=(1, 1, 1, 1), align="MiddleCenter", pivot=(0.5, 0.5)):
    return obj(name, [rect(anchor, position, size, pivot),
                      {"type": "Text", "text": text, "fontSize": font, "color": list(color), "alignment": align}])


STAT_NAMES = "Kills\nDamage dealt\nTime survived\nCoins earned"


def rank_row(panel, name, y):
    """A rank's text and its coin bar on the end panel at `panel`."""
    return ui(name, (0.5, 1), (0, y), (500, 30), children=[
        label("Text", (0, 0.5), (0, 0), (260, 30), "", 20, align="MiddleLeft", pivot=(0, 0.5)),
        ui("Bar", (1, 0.5), (0, 0), (220, 12), [
            {"type": "Image", "sprite": "barTrack", "raycastTarget": False},
            {"type": "Slider", "minValue": 0, "maxValue": 1, "fillRect": "%s/%s/Bar/Fill#UIRect" % (panel, name), "value": 0,
             "interactable": False, "colors": dict(SHOWS_ONLY)}],
           [obj("Fill", [stretch(), {"type": "Image", "sprite": "barFill", "color": [1, 0.8, 0.25, 1],
                                     "raycastTarget": False}])], pivot=(1, 0.5)),
    ])


def end_panel(name, title, color, emblem):
    """An end panel: the result, the placement, the match's numbers and the rank's bar before and
    after, over the lobby button."""
    path = "/MatchHUD/" + name
    before, after = rank_row(path, "RankBefore", -346), rank_row(path, "RankAfter", -382)
    summary = {"type": "MatchSummary", "placement": path + "/Placement#Text", "values": path + "/Values#Text",
               "rankBeforeText": path + "/RankBefore/Text#Text", "rankBeforeBar": path + "/RankBefore/Bar#Slider",
               "rankAfterText": path + "/RankAfter/Text#Text", "rankAfterBar": path + "/RankAfter/Bar#Slider"}
    return obj(name, [rect((0.5, 0.5), (0, 0), (560, 560)), {"type": "Image", "sprite": "panelSolid", "color": list(color)},
                      summary], [
        ui("Emblem", (0.5, 1), (0, -14), (72, 72), [{"type": "Image", "sprite": emblem, "raycastTarget": False}],
           pivot=(0.5, 1)),
        label("Title", (0.5, 1), (0, -118), (520, 56), title, 42),
        label("Placement", (0.5, 1), (0, -166), (520, 40), "", 30, (1, 0.85, 0.2, 1)),
        label("Names", (0.5, 1), (-12, -196), (240, 130), STAT_NAMES, 22, (0.8, 0.84, 0.9, 1), "UpperRight", (1, 1)),
        label("Values", (0.5, 1), (12, -196), (200, 130), "", 22, align="UpperLeft", pivot=(0, 1)),
        before, after,
        obj("LobbyButton", [
            rect((0.5, 0), (0, 52), (260, 72)),
            {"type": "Image", "sprite": "buttonSolid", "color": list(AMBER)},
            {"type": "Button", "onClick": [{"target": "/GameController#GameController", "method": "ClickLobby"}]},
        ], [label("Text", (0.5, 0.5), (0, 0), (240, 64), "Lobby", 32, DARK_TEXT)]),
    ], active=False)


# The HUD canvas of the kit pieces (weapon panel, enemy markers, time-trial clock) and the HUD's
# feedback: the hit marker, the damage arcs and edge tints, the kill feed, the minimap and the
# arrow to the safe circle. Paths in a template start at its root.
def kit_hud():
    """The kit's pieces: the enemy markers, the weapon panel and the time-trial clock."""
    def span(anchor_min, anchor_max, pivot, position, size):
        return {"type": "UIRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                "anchoredPosition": list(position), "sizeDelta": list(size)}

    def text(words, size, align, color, bold=False):
        t = {"type": "Text", "text": words, "fontSize": size}
        if bold:
            t["fontStyle"] = "Bold"
        t.update({"alignment": align, "color": list(color)})
        return t

    panel = {"type": "Image", "sprite": "panel", "color": [1, 1, 1, 1], "raycastTarget": False}
    gold = (1, 0.85, 0.1, 1)
    return [
        obj("Markers", [stretch(), {"type": "HudNavigation", "markerSprite": "markerEnemy", "markerColor": [1, 1, 1, 1],
                                    "markerSize": [24, 24]}]),
        obj("WeaponPanel", [rect((0, 1), (20, -20), (300, 80), (0, 1)), dict(panel)], [
            obj("Icon", [rect((0, 0.5), (10, 0), (150, 56), (0, 0.5)),
                         {"type": "Image", "enabled": False, "sprite": "", "color": [1, 1, 1, 1], "preserveAspect": True,
                          "raycastTarget": False}]),
            obj("Rounds", [rect((1, 1), (-10, -8), (120, 44), (1, 1)), text("0/0", 32, "UpperRight", (1, 1, 1, 1), True)]),
            obj("Reserve", [rect((1, 0), (-10, 8), (120, 28), (1, 0)), text("0", 20, "LowerRight", (0.85, 0.85, 0.85, 1))]),
        ], active=False),
        # left of the minimap
        obj("Timer", [rect((1, 1), (-156, -124), (220, 80), (1, 1)),
                      {"type": "TimeTrialClock", "display": "./Display", "timeText": "./Display/Time#Text",
                       "bestTimeText": "./Display/Best#Text"}], [
            obj("Display", [stretch(), dict(panel)], [
                obj("Time", [span((0, 1), (1, 1), (0.5, 1), (0, -4), (0, 44)),
                             text("0.00", 36, "MiddleCenter", (1, 1, 1, 1), True)]),
                obj("BestLabel", [span((0, 0), (0.5, 0), (0.5, 0), (0, 6), (0, 26)), text("BEST", 18, "MiddleRight", gold)]),
                obj("Best", [span((0.5, 0), (1, 0), (0.5, 0), (0, 6), (0, 26)), text("--", 18, "MiddleCenter", gold)]),
            ], active=False),
        ]),
    ]


def hud_image(name, anchor, position, size, sprite, color=(1, 1, 1, 1), enabled=True, pivot=(0.5, 0.5), **kw):
    image = {"type": "Image", "sprite": sprite, "color": list(color), "raycastTarget": False}
    if not enabled:
        image["enabled"] = False
    return ui(name, anchor, position, size, [image], pivot=pivot, **kw)


def edge_tint(name, color):
    """Soft colour along the screen's edges, off until the HUD shows it."""
    return obj(name, [stretch(), {"type": "Image", "enabled": False, "sprite": "edgeTint", "color": list(color),
                                  "raycastTarget": False}])


def screen_hud():
    arcs = ["Arc%d" % i for i in range(4)]
    shooters = ["Shooter%d" % i for i in range(4)]
    # right-aligned, the weapon's icon at the right end of each line
    feed_lines = [ui("Line%d" % i, (1, 1), (0, -34 * i), (340, 30), [{"type": "Image", "color": [0.02, 0.03, 0.06, 0.55], "raycastTarget": False}], [
        hud_image("Icon", (1, 0.5), (-6, 0), (64, 26), "", pivot=(1, 0.5)),
        label("Text", (1, 0.5), (-78, 0), (256, 30), "", 19, align="MiddleRight", pivot=(1, 0.5)),
    ], pivot=(1, 1), active=False) for i in range(3)]
    for line in feed_lines:
        line["children"][0]["components"][1]["preserveAspect"] = True
    return obj("ScreenHUD", [
        {"type": "Canvas", "sortingOrder": 5, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "WeaponPanel", "panel": "./WeaponPanel", "icon": "./WeaponPanel/Icon#Image",
         "roundsText": "./WeaponPanel/Rounds#Text", "reserveText": "./WeaponPanel/Reserve#Text"},
        {"type": "HitMarker", "marker": "./HitMarker", "image": "./HitMarker#Image"},
        {"type": "DamageIndicator", "indicator": "./DamageIndicator",
         "arcs": ["./DamageIndicator/%s#Image" % a for a in arcs], "zoneTint": "./DamageIndicator/ZoneTint#Image"},
        {"type": "KillFeed", "feed": "./KillFeed"},
        {"type": "Minimap", "map": "./Minimap#UIRect", "ground": "./Minimap/Ground#UIRect", "current": "./Minimap/Current#UIRect",
         "next": "./Minimap/Next#UIRect", "player": "./Minimap/Player#Image",
         "shooters": ["./Minimap/%s#Image" % d for d in shooters], "outside": "./ZoneArrow",
         "outsideArrow": "./ZoneArrow/Arrow#Image", "outsideText": "./ZoneArrow/Distance#Text"},
    ], kit_hud() + [
        # under the crosshair's centre; the HUD paints it by the kind of hit
        hud_image("HitMarker", (0.5, 0.5), (0, 0), (44, 44), "hitMarker", active=False),
        obj("DamageIndicator", [stretch()], [
            edge_tint("ZoneTint", (0.8, 0.35, 1, 0.8))]
            + [hud_image(a, (0.5, 0.5), (0, 0), (150, 150), "damageArc0", enabled=False) for a in arcs], active=False),
        edge_tint("LowHealth", (1, 0.12, 0.08, 0.8)),
        # right, left of the minimap and under the swap button, above the cover button on a phone
        ui("KillFeed", (1, 1), (-152, -128), (340, 100), children=feed_lines, pivot=(1, 1)),
        # right, under the drop, swap and pause buttons and above the jump button
        # (on a phone's wide screen only 125 units lie between those and the cover button)
        ui("Minimap", (1, 1), (-20, -124), (120, 120), [{"type": "Image", "sprite": "mapGround", "raycastTarget": False}], [
            hud_image("Ground", (0.5, 0.5), (0, 0), (80, 80), "mapLand"),
            hud_image("Current", (0.5, 0.5), (0, 0), (100, 100), "mapRing", (0.55, 0.9, 1, 1)),
            hud_image("Next", (0.5, 0.5), (0, 0), (60, 60), "mapRing", (1, 1, 1, 0.9)),
        ] + [hud_image(d, (0.5, 0.5), (0, 0), (12, 12), "mapDot", enabled=False) for d in shooters] + [
            hud_image("Player", (0.5, 0.5), (0, 0), (20, 20), "mapPlayer0"),
        ], pivot=(1, 1)),
        # right of the zone countdown: which way and how far the safe circle is
        ui("ZoneArrow", (0.5, 1), (150, -48), (160, 56), children=[
            hud_image("Arrow", (0, 0.5), (0, 0), (40, 40), "zoneArrow0", pivot=(0, 0.5)),
            label("Distance", (0, 0.5), (48, 0), (112, 44), "", 26, (1, 0.85, 0.3, 1), "MiddleLeft", (0, 0.5)),
        ], active=False),
    ])


def match_hud():
    # what a panel over the match hides: the HUD, the touch controls and the crosshair
    cover = {"type": "PlayCover",
             "covers": ["/MatchHUD/Won", "/MatchHUD/Lost", "/PauseCanvas/PausePanel", "/LoadingCanvas/LoadScreen"],
             "hides": ["/ScreenHUD", "/TouchControls/TouchControlsCanvas", "/MatchHUD/EnemyPanel", "/MatchHUD/RankPanel",
                       "/MatchHUD/ZoneTime", "/MatchHUD/EnemyWarning"]}
    return obj("MatchHUD", [{"type": "Canvas", "sortingOrder": 20, "referenceResolution": [1280, 720]}, cover], [
        # a row under the weapon panel, clear of the sprint button on wide phones
        obj("EnemyPanel", [rect((0, 1), (20, -110), (150, 56), (0, 1)), {"type": "Image", "sprite": "panel", "raycastTarget": False}], [
            ui("Icon", (0, 0.5), (10, 0), (32, 32), [{"type": "Image", "sprite": "iconEnemy", "raycastTarget": False}],
               pivot=(0, 0.5)),
            label("Label", (0, 0.5), (82, 0), (72, 50), "<b>Enemies</b>", 18, align="MiddleLeft"),
            label("EnemyCounter", (1, 0.5), (-22, 0), (40, 50), "0", 28),
        ]),
        obj("RankPanel", [rect((0, 1), (180, -110), (176, 56), (0, 1)), {"type": "Image", "sprite": "panel", "raycastTarget": False}], [
            label("LevelText", (0, 0.5), (26, 0), (40, 50), "1", 30, (1, 0.85, 0.2, 1)),
            ui("Coin", (0, 0.5), (50, 0), (26, 26), [{"type": "Image", "sprite": "coin", "raycastTarget": False}],
               pivot=(0, 0.5)),
            label("CoinText", (0, 0.5), (126, 0), (92, 50), "0 / 100", 20, align="MiddleLeft"),
        ]),
        obj("LevelUp", [rect((0.5, 0.5), (0, 140), (520, 90)), {"type": "Image", "sprite": "panelSolid", "raycastTarget": False}], [
            label("Text", (0.5, 0.5), (0, 0), (500, 80), "<b><color=yellow>RANK UP!</color></b>", 44),
        ], active=False),
        # the zone countdown, top centre over the enemy warning: two lines, the seconds red and bold
        obj("ZoneTime", [rect((0.5, 1), (0, -48), (360, 84)),
                         {"type": "Text", "text": "", "fontSize": 30, "alignment": "UpperCenter"},
                         {"type": "ShowZoneTime", "TimeText": "/MatchHUD/ZoneTime#Text"}]),
        end_panel("Won", "<b><color=#FFD700>WINNER</color></b>", (0.85, 1, 0.85, 1), "emblemWin"),
        end_panel("Lost", "<b><color=red>ELIMINATED</color></b>", (1, 0.8, 0.8, 1), "emblemLose"),
        enemy_warning(),
    ])


# --- widgets shared by the pause panel and the lobby

def stretch(inset=(0, 0)):
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset[0], -2 * inset[1]]}


def ui(name, anchor, position, size, components=(), children=(), pivot=(0.5, 0.5), **kw):
    return obj(name, [rect(anchor, position, size, pivot)] + list(components), children, **kw)


def calls(*bindings):
    """(target, method[, arg]) triples as scene bindings."""
    out = []
    for b in bindings:
        d = {"target": b[0], "method": b[1]}
        if len(b) > 2:
            d["arg"] = b[2]
        out.append(d)
    return out


def switch(show=(), hide=()):
    """Bindings that hide, then show, objects carrying an ActiveSwitch."""
    return [(p + "#ActiveSwitch", "Hide") for p in hide] + [(p + "#ActiveSwitch", "Show") for p in show]


SWITCHED = {"type": "ActiveSwitch"}  # on every object the screens' buttons show or hide
AMBER = (1, 0.8, 0.25, 1)
DARK_TEXT = (0.07, 0.09, 0.14, 1)  # on light buttons
# the colours of a control that only shows a value: not greyed although it takes no touches
SHOWS_ONLY = {"normalColor": [1, 1, 1, 1], "pressedColor": [1, 1, 1, 1], "disabledColor": [1, 1, 1, 1]}


def button(name, anchor, position, size, text, on_click, font=28, color=(1, 1, 1, 1), sprite="button",
           children=(), pivot=(0.5, 0.5), **kw):
    """A button; one given a colour is painted in it (buttonSolid), with dark text on light colours."""
    caption = {"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter"}
    if tuple(color) != (1, 1, 1, 1) and sprite == "button":
        sprite = "buttonSolid"
        if 0.3 * color[0] + 0.59 * color[1] + 0.11 * color[2] > 0.58:
            caption["color"] = list(DARK_TEXT)
    return ui(name, anchor, position, size, [
        {"type": "Image", "sprite": sprite, "color": list(color)},
        {"type": "Button", "onClick": calls(*on_click)},
    ], [obj("Text", [stretch(), caption])] + list(children), pivot, **kw)


def slider(name, path, anchor, position, size, low, high, on_change):
    """A slider whose fill and handle follow the value; `path` is its own path for the references."""
    return ui(name, anchor, position, size, [
        {"type": "Image", "sprite": "sliderTrack"},
        {"type": "Slider", "minValue": low, "maxValue": high, "fillRect": path + "/Fill#UIRect",
         "handleRect": path + "/Handle#UIRect", "onValueChanged": calls(*on_change)},
    ], [
        obj("Fill", [stretch(), {"type": "Image", "sprite": "sliderFill", "raycastTarget": False}]),
        obj("Handle", [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                        "anchoredPosition": [0, 0], "sizeDelta": [40, 14]},
                       {"type": "Image", "sprite": "sliderHandle", "preserveAspect": True, "raycastTarget": False}]),
    ])


def toggle(name, path, anchor, position, size, text, group, on_change, font=22):
    """A box with a check mark and a label, in a toggle group; off until the screen fills it."""
    return ui(name, anchor, position, size, [
        {"type": "Image", "sprite": "button"},
        {"type": "Toggle", "isOn": False, "group": group, "graphic": path + "/Check#Image",
         "onValueChanged": calls(*on_change)},
    ], [
        obj("Check", [stretch((3, 3)), {"type": "Image", "sprite": "toggleOn", "raycastTarget": False}]),
        obj("Label", [stretch(), {"type": "Text", "text": text, "fontSize": font, "alignment": "MiddleCenter"}]),
    ])


# Panels that hide what lies below them (hints and HUD of a paused match).
OPAQUE_PANEL = {"type": "Image", "sprite": "panelSolid"}
SENSITIVITIES = [("CamH", "Camera turn", 1), ("CamV", "Camera tilt", 2), ("AimH", "Aim turn", 3),
                 ("AimV", "Aim tilt", 4)]
QUALITY = ["Low", "Medium", "High"]
GRADING = ["Natural", "Vivid"]
DIFFICULTY = ["Classic", "Normal", "Hard"]  # index = the stored "Difficulty"
LANGUAGES = ["Original", "English"]  # index = the stored "Language": a column of texts.json


def settings_view(name, path, target, save_call, back_calls, size=(940, 630)):
    """The settings widgets of both screens. `target` is the component the widgets call. The
    effects row comes last: the screens hide it. At most 630 high: a phone's 2400x1080 canvas
    is about 644 units high."""
    def row(field, y, text, low, high, op, kind, percent):
        own = "%s/%sRow/%s" % (path, field, field)
        shown = {"scale": 100, "decimals": 0, "suffix": "%"} if percent else {"decimals": 2}
        value = label("Value", (1, 0.5), (-40, 0), (80, 44), "", 22, (1, 0.85, 0.2, 1), "MiddleRight")
        value["components"].append(dict({"type": "SliderValue", "slider": own + "#Slider"}, **shown))
        return ui(field + "Row", (0.5, 1), (0, y), (820, 44), children=[
            label("Label", (0, 0.5), (120, 0), (240, 44), text, 24, align="MiddleLeft"),
            slider(field, own, (1, 0.5), (-310, 0), (440, 26), low, high, [(target, op, kind)]),
            value,
        ])

    def choices(group, y, text, options, op):
        return ui(group, (0.5, 1), (0, y), (820, 48), [{"type": "ToggleGroup"}], [
            label("Label", (0, 0.5), (120, 0), (240, 44), text, 24, align="MiddleLeft")] + [
            toggle(o, "%s/%s/%s" % (path, group, o), (1, 0.5), (-420 + 160 * i, 0), (150, 44), o,
                   "%s/%s#ToggleGroup" % (path, group), [(target, op, i)])
            for i, o in enumerate(options)])

    rows = [row(f, -96 - 48 * i, text, 0.1, 2, "CamSensivity", kind, False)
            for i, (f, text, kind) in enumerate(SENSITIVITIES)]
    rows += [row("MUSIC", -288, "Music", 0, 1, "SfxAndMusic", 2, True),
             choices("Quality", -342, "Graphics", QUALITY, "OnGraphicsChanged"),
             choices("Grading", -394, "Colours", GRADING, "OnColorGChange"),
             choices("Difficulty", -446, "Difficulty", DIFFICULTY, "OnDifficultyChange"),
             choices("Language", -498, "Language", LANGUAGES, "OnLanguageChange"),
             row("SFX", -550, "Effects", 0, 1, "SfxAndMusic", 1, True)]
    widgets = {f: "%s/%sRow/%s#Slider" % (path, f, f) for f, _, _ in SENSITIVITIES}
    widgets.update({f: "%s/%sRow/%s#Slider" % (path, f, f) for f in ("MUSIC", "SFX")})
    widgets["GFQ"] = ["%s/Quality/%s#Toggle" % (path, q) for q in QUALITY]
    widgets["ColorG"] = ["%s/Grading/%s#Toggle" % (path, g) for g in GRADING]
    widgets["Difficulty"] = ["%s/Difficulty/%s#Toggle" % (path, d) for d in DIFFICULTY]
    widgets["Language"] = ["%s/Language/%s#Toggle" % (path, l) for l in LANGUAGES]
    back = button("Back", (0.5, 0), (130, 62), (220, 56), "BACK", back_calls, 30)
    view = ui(name, (0.5, 0.5), (0, 0), size, [dict(OPAQUE_PANEL)], [
        label("Title", (0.5, 1), (0, -42), (600, 56), "<b>SETTINGS</b>", 40, (1, 0.85, 0.2, 1)),
    ] + rows + [
        button("Save", (0.5, 0), (-130, 62), (220, 56), "<b>SAVE</b>", [(target, save_call)], 30,
               (0.35, 0.9, 0.45, 1)),
        back,
    ])
    return view, widgets


# --- the pause panel and the loading screen of a level

COLOR_GRADING = {"type": "ColorCorrectionCurves", "redChannel": [[0, 0], [0.5, 0.56], [1, 1]],
                 "greenChannel": [[0, 0], [0.5, 0.52], [1, 1]], "blueChannel": [[0, 0], [0.5, 0.46], [1, 1]],
                 "saturation": 1.2}

LOADING_PICTURES = ["loading0", "loading1", "loading2", "loading3"]


def pause_canvas():
    root = "/PauseCanvas"
    panel = root + "/PausePanel"
    target = root + "#PauseMenu"
    menu = ui("Menu", (0.5, 0.5), (0, 0), (520, 460), [dict(OPAQUE_PANEL), SWITCHED], [
        label("Title", (0.5, 1), (0, -60), (480, 80), "<b>PAUSED</b>", 52, (1, 0.85, 0.2, 1)),
        button("Resume", (0.5, 1), (0, -170), (360, 72), "<b>RESUME</b>", [(target, "OnResume")], 32,
               (0.35, 0.9, 0.45, 1)),
        button("Settings", (0.5, 1), (0, -260), (360, 72), "SETTINGS",
               switch([panel + "/Settings"], [panel + "/Menu"]) + [(target, "LoadSettingsValues")], 32),
        button("Exit", (0.5, 1), (0, -350), (360, 72), "EXIT TO LOBBY", [(target, "OnExit")], 32,
               (1, 0.45, 0.4, 1)),
    ])
    view, widgets = settings_view("Settings", panel + "/Settings", target, "OnSave",
                                  switch([panel + "/Menu"], [panel + "/Settings"]))
    view["active"] = False
    view["components"].append(SWITCHED)
    pause = {"type": "PauseMenu", "PlayerControls": "/TouchControls/TouchControlsCanvas", "thisObject": panel}
    pause.update(widgets)
    # Above the loading picture (40): a pause while it shows must still reach RESUME.
    return obj("PauseCanvas", [
        {"type": "Canvas", "sortingOrder": 50, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        pause,
    ], [obj("PausePanel", [stretch(), {"type": "Image", "color": [0, 0, 0, 0.6]}], [menu, view])])


def loading_canvas():
    return obj("LoadingCanvas", [
        {"type": "Canvas", "sortingOrder": 40, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
    ], [obj("LoadScreen", [stretch(), {"type": "Image", "sprite": LOADING_PICTURES[0]},
                           {"type": "LoadScreen", "allSP": LOADING_PICTURES}], [
        label("Title", (0.5, 0.5), (0, 40), (900, 110), "<b>ZONEFALL</b>", 84, (1, 0.85, 0.2, 1)),
        label("Hint", (0.5, 0), (0, 80), (1000, 50), "Stay inside the zone. Loot fast. Be the last one standing.", 26),
    ])])


# --- the safe zone

ZONE_Y = 0.1  # circle centres sit just above the ground, so the next circle's ring shows
# The size curve: early steps take more of the radius than late ones.
ZONE_CURVE = [[0, 0], [0.35, 0.5], [0.7, 0.8], [1, 1]]


def zone(p):
    """The zone object: candidate circles fitting the map, the two markers and the event bindings.

    The first candidates are the largest circles that stay inside the boundary ridge, from near
    the middle; the last ones are small circles well inside it. Its own random stream keeps the
    rest of the level as it was.
    """
    rng = random.Random(p["seed"] * 7 + 3)
    size = p["size"]
    half = size / 2
    firsts = []
    for i in range(3):
        cx, cz = round(rng.uniform(-0.06, 0.06) * size, 1), round(rng.uniform(-0.06, 0.06) * size, 1)
        inside = half - BOUNDARY_IN - 2 - max(abs(cx), abs(cz))
        firsts.append(obj("First%d" % i, [{"type": "ZoneCircle", "Radius": math.floor(inside)}],
                          position=[cx, 0, cz]))
    lasts = []
    for i in range(4):
        r = round(rng.uniform(0.06, 0.09) * size, 1)
        reach = half * 0.6 - r
        lasts.append(obj("Last%d" % i, [{"type": "ZoneCircle", "Radius": r}],
                         position=[round(rng.uniform(-reach, reach), 1), 0, round(rng.uniform(-reach, reach), 1)]))
    def call(target, method):
        return {"target": target, "method": method}
    wall = "/Zone/CurrentZoneMarker#CurrentSafeZoneVisualizer"
    next_ring = "/Zone/NextZoneMarker#NextSafeZoneVisualizer"
    countdown = "/MatchHUD/ZoneTime#ShowZoneTime"
    events = {
        "StartWaitingForShrinking": [call(next_ring, "UpdateZone"), call(wall, "UpdateZone")],
        "WaitingForShrinking": [call(countdown, "ShowWaitingTime")],
        "AreaStartShrinking": [call(wall, "UpdateZone")],
        "AreaIsShrinking": [call(wall, "UpdateZone"), call(countdown, "ShowShrinkingTime")],
        "EndOfLastStep": [call(wall, "UpdateZone"), call(countdown, "EndOfLastStep")],
    }
    return obj("Zone", [{
        "type": "Zone",
        "FirstZoneCircle": ["/Zone/FirstCircles/%s#ZoneCircle" % c["name"] for c in firsts],
        "LastZoneCircle": ["/Zone/LastCircles/%s#ZoneCircle" % c["name"] for c in lasts],
        "ZoneCirclesSizeCurve": ZONE_CURVE,
        "Events": events,
    }], [
        obj("FirstCircles", children=firsts),
        obj("LastCircles", children=lasts),
        # a see-through wall of diameter 1, scaled to the safe circle: a force field whose bands
        # rise, a glowing line where it meets the ground, and the world outside tinted
        obj("CurrentZoneMarker", [{"type": "MeshRenderer", "mesh": "ZoneCylinder", "material": "ZoneSafe"},
                                  {"type": "CurrentSafeZoneVisualizer"},
                                  {"type": "GroundCircle", "ringColor": [0.6, 0.92, 1, 0.95], "ringWidth": 0.7,
                                   "outsideTint": [0.55, 0.2, 0.38, 0.3]}]),
        # the next circle as a white line on the ground, scaled to it
        obj("NextZoneMarker", [{"type": "GroundCircle", "ringColor": [1, 1, 1, 0.85], "ringWidth": 0.5},
                               {"type": "NextSafeZoneVisualizer"}]),
    ], position=[0, ZONE_Y, 0])


WALL = 0.3         # wall thickness
STOREY = 3.1       # from one floor's top to the next
DOOR = (1.6, 2.3)  # the doorways' width and height
RAMP = 1.6         # the stair ramp's width
OPENING = 2.3      # the upper floor's opening over it: heads pass under the edge
UNDER_RAMP = 1.8   # the ramp's height from which the space under it is closed (an agent's height)


def storeys_of(b):
    """Two storeys for a tall building deep enough for the ramp, else one."""
    _, h, d = b["scale"]
    return 2 if h > 5.5 and d >= 8.5 else 1


def ramp_run(b):
    return min(6.0, b["scale"][2] - 2 * WALL - 2.2)


def solid(name, position, size, material, rotation=None):
    """A piece with a collider: it stops the player, shots and sight, and shapes the navigation
    mesh."""
    o = mesh(name, "Cube", material, [round(v, 3) for v in position], [round(v, 3) for v in size])
    o["components"].append({"type": "BoxCollider"})
    if rotation:
        o["rotation"] = [round(v, 3) for v in rotation]
    return o


def building(b):
    """A house that can be entered: walls with a doorway front and back, a floor, windows on
    every storey and side, a roof slab, and in a tall one an upper floor reached by a ramp along
    the left wall (about 27 degrees: the locomotion walks it, the navigation mesh climbs it).
    Its origin is the middle of its footprint on the ground; local +z is the front."""
    w, _, d = b["scale"]
    mat = b["components"][0]["material"]
    roof = "Metal" if mat == "Roof" else "Roof"
    storeys = storeys_of(b)
    top = storeys * STOREY + 0.1
    t, (dw, dh) = WALL, DOOR
    parts = []
    # the walls: the sides whole, front and back around their doorways
    parts += [solid("WallLeft", (-w / 2 + t / 2, top / 2, 0), (t, top, d), mat),
              solid("WallRight", (w / 2 - t / 2, top / 2, 0), (t, top, d), mat)]
    side = (w - dw) / 2
    for name, z in (("Front", d / 2 - t / 2), ("Back", -d / 2 + t / 2)):
        parts += [solid(name + "Left", (-w / 2 + side / 2, top / 2, z), (side, top, t), mat),
                  solid(name + "Right", (w / 2 - side / 2, top / 2, z), (side, top, t), mat),
                  solid(name + "Lintel", (0, (dh + top) / 2, z), (dw, top - dh, t), mat)]
    parts.append(solid("RoofSlab", (0, top + 0.12, 0), (w + 0.5, 0.24, d + 0.5), roof))
    parts.append(mesh("Floor", "Cube", "Floor", (0, 0.01, 0), (w - 2 * t, 0.02, d - 2 * t)))
    # an upper floor with an opening over the ramp, which runs along the left wall from near the
    # front up toward the back
    if storeys == 2:
        run = ramp_run(b)
        rise = STOREY
        angle = math.degrees(math.atan2(rise, run))
        length = math.hypot(run, rise)
        inner_w, inner_d = w - 2 * t, d - 2 * t
        n = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
        # x in [-w/2 + t, -w/2 + t + RAMP], rising from z0 (front) to z1
        x = -w / 2 + t + RAMP / 2
        z0 = d / 2 - t - 1.0
        z1 = z0 - run
        mid = (z0 + z1) / 2
        parts.append(solid("Ramp", (x, rise / 2 - 0.1 * n[0], mid - 0.1 * n[1]), (RAMP, 0.2, length), "Wood",
                           rotation=(angle, 0, 0)))
        # the space under the ramp is closed from where a head fits beneath it to the landing: a
        # floor walkable under the ramp's upper half would lie too close under the ramp's own
        # surface, and an agent there is moved between the two heights
        fits = UNDER_RAMP / rise * run  # how far from the foot the ramp's top is that high
        zs = z0 - fits
        parts.append(solid("UnderRamp", (x, (UNDER_RAMP - 0.3) / 2, (zs + z1) / 2),
                           (RAMP, UNDER_RAMP - 0.3, zs - z1), "Wood"))
        parts += [solid("UpperFloor", (OPENING / 2, rise - 0.1, 0), (inner_w - OPENING, 0.2, inner_d), "Floor"),
                  solid("Landing", (-w / 2 + t + OPENING / 2, rise - 0.1, (z1 + (-d / 2 + t)) / 2),
                        (OPENING, 0.2, z1 + d / 2 - t), "Floor")]
    # one band of windows a storey and side, through the wall so it shows inside too; the ground
    # storey's front and back bands are split round the doorway
    for face, (along, depth) in enumerate(((w, d), (d, w), (w, d), (d, w))):
        for f in range(storeys):
            y = f * STOREY + 1.55
            spans = [(-along / 2, along / 2)]
            if face in (0, 2) and f == 0:
                spans = [(-along / 2, -dw / 2 - 0.2), (dw / 2 + 0.2, along / 2)]
            for i, (a, b_) in enumerate(spans):
                a, b_ = max(a, -along / 2 + 0.8), min(b_, along / 2 - 0.8)
                if b_ - a < 0.6:
                    continue
                u, length = (a + b_) / 2, b_ - a
                size = (length, 1.2, t + 0.04)
                off = depth / 2 - t / 2
                pos = [(u, y, off), (off, y, -u), (-u, y, -off), (-off, y, u)][face]
                sc = size if face % 2 == 0 else (size[2], size[1], size[0])
                parts.append(mesh("Windows%d_%d_%d" % (face, f, i), "Cube", "Window",
                                  [round(v, 3) for v in pos], [round(v, 3) for v in sc]))
    # the front door stands open against the wall inside; steps before both doorways
    parts += [mesh("Door", "Cube", "Door", (-dw / 2 - 0.05, dh / 2 - 0.05, d / 2 - t - 0.6), (0.06, dh - 0.1, 1.1)),
              mesh("Step", "Cube", "Road", (0, 0.05, d / 2 + 0.4), (dw + 0.2, 0.1, 0.8)),
              mesh("BackStep", "Cube", "Road", (0, 0.05, -d / 2 - 0.4), (dw + 0.2, 0.1, 0.8))]
    x, _, z = b["position"]
    return obj(b["name"], children=parts, position=[x, 0, z], rotation=b.get("rotation", [0, 0, 0]))


def building_inside(b, rng):
    """Points (world x, y, z) for loot on each floor of a building, clear of the walls, the ramp
    and the ways from the doorways."""
    w, _, d = b["scale"]
    t, m = WALL, 0.6
    # the ramp's strip (and the opening over it) in local x, z
    ramp = ((-w / 2, -w / 2 + t + OPENING + m), (-d / 2, d / 2))

    def clear(lx, lz, upper):
        if abs(lx) > w / 2 - t - m or abs(lz) > d / 2 - t - m:
            return False
        if ramp[0][0] <= lx <= ramp[0][1] and ramp[1][0] <= lz <= ramp[1][1]:
            return False
        return upper or abs(lx) > DOOR[0] / 2 + 0.5 or abs(lz) < d / 2 - t - 1.8

    spots = []
    floors = [0] * rng.randint(1, 2) + ([STOREY] if storeys_of(b) == 2 else [])
    for y in floors:
        for _ in range(40):
            lx, lz = rng.uniform(-w / 2, w / 2), rng.uniform(-d / 2, d / 2)
            if clear(lx, lz, y > 0):
                spots.append((lx, y, lz))
                break
    bx, _, bz = b["position"]
    yaw = math.radians(b.get("rotation", [0, 0, 0])[1])
    return [(bx + lx * math.cos(yaw) + lz * math.sin(yaw), y, bz - lx * math.sin(yaw) + lz * math.cos(yaw))
            for lx, y, lz in spots]


def border_scenery(p, rng, ground, count=56):
    """Trees and rocks along the ground's edge, clear of where enemies start (inside half - 6),
    the buildings (inside half - 5) and the course: a line of them closes the view."""
    half = p["size"] / 2
    out = []
    for i in range(count):
        t = (i + rng.uniform(0.2, 0.8)) / count * 4
        side, f = int(t), t - int(t)
        along = (f - 0.5) * (2 * half - 4)
        inset = half - rng.uniform(1.5, 3.5)
        x, z = [(along, inset), (inset, -along), (-along, -inset), (-inset, along)][side]
        if near_course(p["index"], x, z, 3):
            continue
        x, z = round(x, 2), round(z, 2)
        if rng.random() < 0.75:
            h = round(rng.uniform(4, 7), 2)
            crown = round(rng.uniform(2.6, 3.8), 2)
            leaves = rng.choice(["Leaves", "LeavesDark"])
            out.append(obj("Tree%d" % i, [{"type": "BoxCollider", "center": [0, h * 0.3, 0], "size": [0.5, h * 0.6, 0.5]}],
                           [mesh("Trunk", "Cylinder", "Bark", (0, h * 0.3, 0), (0.4, h * 0.3, 0.4)),
                            mesh("Crown", "Limb", leaves, (0, h * 0.6 + crown * 0.3, 0), (crown, crown * 0.6, crown),
                                 rotation=(180, rng.randrange(0, 360, 30), 0))],
                           position=[x, round(ground.y(x, z) - 0.1, 2), z]))
        else:
            w = round(rng.uniform(1.2, 2.6), 2)
            out.append(obj("Rock%d" % i, [{"type": "BoxCollider", "center": [0, w * 0.25, 0], "size": [w * 0.8, w * 0.5, w * 0.7]}],
                           [mesh("Stone", "Sphere", "Rock", (0, w * 0.15, 0), (w, w * 0.6, w * 0.85),
                                 rotation=(rng.uniform(-8, 8), rng.randrange(0, 360, 20), 0))],
                           position=[x, round(ground.y(x, z) - 0.15 * w, 2), z]))
    return out


BOUNDARY_IN = 1.0     # the ridge's inner face lies this far inside the ground's edge
BOUNDARY_DEPTH = 4.0  # and it is this thick, outward
BOUNDARY_RISE = 5.5   # its lowest top over the highest ground along it: too high to climb or jump


def boundary(p, ground, rng):
    """A rock ridge along the four edges of the ground: it stops the player, enemies and anything
    thrown, and its colliders cut the navigation mesh at the edge. Tall blocks of uneven height
    and depth, so it reads as a ridge of the terrain rather than a wall."""
    half = p["size"] / 2
    pieces = []
    seg = 8.0
    n = int(math.ceil(p["size"] / seg))
    for side in range(4):
        for k in range(n):
            a0, a1 = -half + k * seg, min(half, -half + (k + 1) * seg)
            mid = (a0 + a1) / 2
            samples = [a0 + (a1 - a0) * t / 4 for t in range(5)]
            inner = half - BOUNDARY_IN
            if side == 0:
                pts = [(s, inner) for s in samples]
            elif side == 1:
                pts = [(inner, s) for s in samples]
            elif side == 2:
                pts = [(s, -inner) for s in samples]
            else:
                pts = [(-inner, s) for s in samples]
            top = max(ground.y(x, z) for x, z in pts) + BOUNDARY_RISE + rng.uniform(0, 3)
            bottom = min(ground.y(x, z) for x, z in pts) - 3
            depth = BOUNDARY_DEPTH + rng.uniform(0, 2)
            centre = inner + depth / 2
            length = a1 - a0 + 1.5  # overlapping: no gap between blocks
            h = top - bottom
            if side == 0:
                pos, size = (mid, bottom + h / 2, centre), (length, h, depth)
            elif side == 1:
                pos, size = (centre, bottom + h / 2, mid), (depth, h, length)
            elif side == 2:
                pos, size = (mid, bottom + h / 2, -centre), (length, h, depth)
            else:
                pos, size = (-centre, bottom + h / 2, mid), (depth, h, length)
            # on "Boundary", which the navigation bake leaves out: the ground's mesh stays as it was
            pieces.append(box("Ridge%d_%d" % (side, k), tuple(round(v, 2) for v in pos),
                              tuple(round(v, 2) for v in size), "Rock", layer=11))
    return obj("Boundary", [{"type": "WorldFloor", "playable": round(half - BOUNDARY_IN - 3, 2)}], pieces)


def level(p):
    rng = random.Random(p["seed"])
    size = p["size"]
    half = size / 2
    objects = [
        obj("PlayerData", [{"type": "SavePlayerData"}]),
        None,  # the ground, made once the flat places are known
        # the camera rig: the orbit camera follows the player, whose turning follows the camera
        obj("Directional Light", [{"type": "Light", "intensity": 1}], rotation=[50, -30, 0]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 1000},
                            {"type": "AudioListener"},
                            {"type": "ThirdPersonOrbitCam", "player": "/Player#Transform",
                             # over the right shoulder and far enough back to see the world: the
                             # player stands left of centre, about a third of the screen high
                             "pivotOffset": CAMERA_PIVOT, "camOffset": CAMERA_OFFSET},
                            # the player's body fades when the camera comes close (aiming over the
                            # shoulder), an enemy when it stands in the way
                            {"type": "CameraFade", "player": "/Player#Transform", "enemies": "/Enemies"},
                            # the "Vivid" colours of the settings: warmer, a little more saturated
                            dict(COLOR_GRADING)],
            tag="MainCamera", position=[0, 3, -6], rotation=[15, 0, 0]),
        {"template": "Player", "name": "Player", "position": [0, 0, 0],
         "components": [{"type": "BasicBehaviour", "playerCamera": "/Main Camera#Transform"},
                        {"type": "ShootBehaviour", "shot": "/Effects/Tracer", "sparks": "/Effects/Sparks",
                         "blood": "/Effects/Blood"},
                        {"type": "AimBehaviour", "Enemys": "/Enemies"},
                        {"type": "PlayerHealthManager", "healthBar": HUD + "/HealthBar#Slider",
                         "AidkitCountText": HUD + "/AidButton/HealthText#Text"}
                        | {k + "Text": "%s/AmmoPanel/%s/Count#Text" % (HUD, k) for k in AMMO},
                        {"type": "SimpleHealth", "zonePrefab": "/Zone"},
                        {"type": "MatchStats"}]},
        # inactive effect templates: clones are switched on and end themselves
        obj("Effects", children=[{"template": n, "name": n, "active": False} for n in ("Tracer", "Sparks", "Blood")]),
    ]
    buildings = []
    for b in range(p["buildings"]):
        for _ in range(50):
            x, z = rng.uniform(-half + 12, half - 12), rng.uniform(-half + 12, half - 12)
            if math.hypot(x, z) > 14 and not near_course(p["index"], x, z, 10):
                break
        w, d, h = rng.uniform(6, 14), rng.uniform(6, 14), rng.uniform(3, 9)
        buildings.append(box("Building%d" % b, (round(x, 2), h / 2, round(z, 2)), (round(w, 2), round(h, 2), round(d, 2)),
                             rng.choice(["Wall", "Roof", "Wood"]), rotation=(0, rng.choice([0, 90, 15, 45]), 0)))
    if p["index"] == 1:
        # One obstacle for each climb band (tops 0.4-1, 1-1.6, 1.6-2.1 above the feet), a wall,
        # and a window-like opening. The low one lies straight ahead of the player, long enough
        # to stand on after the climb.
        buildings += [
            box("ClimbLow", (0, 0.4, 6), (3, 0.8, 6), "Wood"),
            box("ClimbMiddle", (5, 0.65, 6), (2, 1.3, 2), "Wood"),
            box("ClimbHigh", (10, 1.0, 6), (2, 2.0, 2), "Wood"),
            box("Wall", (-8, 2, 8), (10, 4, 0.5), "Wall"),
            # sill 0.9 high (a low climb), open up to 2.4, so the clearance test above it passes
            box("WindowSill", (8, 0.45, -8), (4, 0.9, 0.5), "Wall"),
            box("WindowTop", (8, 2.95, -8), (4, 1.1, 0.5), "Wall"),
            box("WindowLeft", (5.25, 1.75, -8), (1.5, 3.5, 0.5), "Wall"),
            box("WindowRight", (10.75, 1.75, -8), (1.5, 3.5, 0.5), "Wall"),
        ]
    # a stream of its own, so the layout around it stays as it was
    post, post_at = outpost(p, buildings, random.Random(p["seed"] + 700))
    # the ground is flat round the start, the course, every building and the outpost
    flats = [(0, 0, 24), (post_at[0], post_at[1], 17)] + [(x, z, 7) for x, z in course_points(p["index"])]
    for bl in buildings:
        if bl["name"].startswith("Building"):
            bw, _, bd = bl["scale"]
            flats.append((bl["position"][0], bl["position"][2], math.hypot(bw, bd) / 2 + 5))
    ground = Ground(p, flats, random.Random(p["seed"] + 1700))
    path_network(ground, [(0, 0)] + [door_of(bl) for bl in buildings if bl["name"].startswith("Building")]
                 + [post_at], random.Random(p["seed"] + 1900))
    objects.append(obj("Level", children=[building(bl) if bl["name"].startswith("Building") else bl
                                          for bl in buildings]))
    # a stream of its own, so the layout inside stays as it was
    objects.append(obj("Border", children=border_scenery(p, random.Random(p["seed"] + 1300), ground)))
    objects.append(post)
    # a stream of its own, so the weapons leave the rest of the layout as it was
    objects.append(obj("Weapons", children=weapons_for(p, random.Random(p["seed"] + 500), ground)))
    objects.append(obj("Loot", children=loot_for(p, buildings, random.Random(p["seed"] + 900), ground)))
    if p["index"] == 1:
        # a practice target off to the side, for trying the weapons
        objects.append(obj("Targets", children=[{"template": "TargetDummy", "name": "TargetDummy",
                                                  "position": [-6, 0, 14]}]))
    # Each enemy stands where it is farthest from the others placed of as many spots as the
    # level's number (level 1 takes its first), and no nearer the start than 25 units plus three a
    # level: the higher the level, the farther apart and the longer the walk between fights.
    enemies = []
    looks, worn = random.Random(p["seed"] + 2500), set()  # a stream of its own: the layout stays
    placed = []
    for e in range(p["enemies"]):
        best = None
        for _ in range(p["index"]):
            for _ in range(50):
                angle = rng.uniform(0, 2 * math.pi)
                r = rng.uniform(25 + 3 * (p["index"] - 1), half - 6)
                x, z = r * math.cos(angle), r * math.sin(angle)
                if not near_course(p["index"], x, z, 4) and not inside_building(buildings, x, z, 1):
                    break
            gap = min((math.hypot(x - px, z - pz) for px, pz in placed), default=0)
            if best is None or gap > best[0]:
                best = (gap, x, z)
        x, z = round(best[1], 2), round(best[2], 2)
        placed.append((x, z))
        enemies.append(enemy_instance("Enemy%d" % e, [x, ground.y(x, z), z], rng.randrange(0, 360, 15),
                                      enemy_look(looks, worn)))
    objects.append(obj("Enemies", children=enemies))
    # a stream of its own, so the layout above stays as it was
    taken = [(e["position"][0], e["position"][2], 1.5) for e in enemies]
    for group in ("Weapons", "Loot"):
        taken += [(o["position"][0], o["position"][2], 1.5) for o in next(g for g in objects if g and g["name"] == group)["children"]]
    taken.append((post_at[0], post_at[1], 15))
    objects.append(obj("Cover", children=cover(p, buildings, ground, taken, random.Random(p["seed"] + 2100))))
    objects[1] = ground.obj(p["seed"])
    objects += level_course(p["index"])
    # last, and from a stream of its own, so the level before it stays as it was
    objects.append(boundary(p, ground, random.Random(p["seed"] + 2300)))
    objects += [
        zone(p),
        mesh("Arrow", "Cube", "Arrow", (0, 15, 0), (0.6, 0.6, 2.4)),
        obj("Musics", [{"type": "AudioSource", "clip": "musicMatch", "loop": True, "playOnAwake": True, "volume": 0.5}], tag="Music"),
        match_hud(),
        {"template": "ScreenHUD", "name": "ScreenHUD"},
        {"template": "TouchControls", "name": "TouchControls"},
        obj("HealthHud", [{"type": "HealthHud", "healthFill": HUD + "/HealthBar/Fill#Image",
                           "healthText": HUD + "/Vitals/HealthText#Text", "armourBar": HUD + "/Vitals/Armour/Bar#Slider",
                           "armourText": HUD + "/Vitals/Armour/Points#Text", "lowHealth": "/ScreenHUD/LowHealth#Image"}]),
        obj("SoundManager", [{"type": "SoundManager"}]),
        pause_canvas(),
        loading_canvas(),
        obj("GameController", [
            {"type": "GameController", "EnemysGroup": "/Enemies", "EnemyCounter": "/MatchHUD/EnemyPanel/EnemyCounter#Text",
             "coin": "/MatchHUD/RankPanel/CoinText#Text", "level": "/MatchHUD/RankPanel/LevelText#Text",
             "levelUPGUI": "/MatchHUD/LevelUp", "levelFinished": "/MatchHUD/Won", "levelLose": "/MatchHUD/Lost",
             "smile": "smile", "LevelUpAudo": "rankUp", "LevelFinish": "win", "LoseClip": "loseMusic",
             "Arrow": "/Arrow#Transform"},
        ], [obj("Sounds", [{"type": "AudioSource"}], tag="Sound")]),
    ]
    return {"objects": objects}


# --- target-practice courses and hint volumes

# Each stage: where its switch stands and its targets (x, z, is boss). The first stage's switch
# starts the time trial; its targets stand from the start, inviting a shot, while later stages'
# targets lie until their switch is touched. The end switch stops the clock.
COURSES = {
    1: {"health": 100, "boss_health": 200, "end": (7, 24), "stages": [
        {"switch": (3, 11), "targets": [(3, 18, False), (6, 18, False), (9, 18, False), (12, 19, True)]},
        {"switch": (12, 12), "targets": [(5, 30, False), (9, 31, False), (13, 30, False), (17, 32, True)]},
    ]},
    3: {"health": 150, "boss_health": 300, "end": (-12, 20), "stages": [
        {"switch": (3, 7), "targets": [(-6, 18, False), (-2, 20, False), (2, 18, False), (6, 21, False), (0, 23, True)]},
        {"switch": (10, 16), "targets": [(8, 34, False), (14, 36, False), (19, 33, False), (24, 37, False),
                                         (16, 40, True)]},
        # off to the left, clear of the enemies' outpost further ahead
        {"switch": (-2, 28), "targets": [(-20, 30, False), (-26, 34, False), (-32, 29, False), (-22, 40, False),
                                         (-30, 42, False), (-36, 36, True)]},
    ]},
}

# Hint volumes near the start: (name, x, z, width, depth, message). They share one panel, and the
# first one's countdown hides it, so each volume says all it has to say.
COURSE_HINT = ("走进蓝色开关开始计时，先打倒小靶，首领靶才会站起\n"
               "Walk into the blue switch to start the clock.\n"
               "Knock down the small targets first, then the big boss target.")
HINTS = {
    1: [("HintControls", 0, 0, 3, 3, "摇杆移动，跳跃键跳跃和攀爬，掩护键蹲下\n"
                                     "Stick to move, JUMP to jump and climb, COVER to crouch"),
        # on the way to the switch, between the low and the middle climbing blocks
        ("HintCourse", 3, 8, 2.5, 2.5, COURSE_HINT)],
    3: [("HintCourse", 0, 0, 3, 3, COURSE_HINT)],
}

COURSE_KEEP_OUT = 6  # no building stands closer than this to a course's switches and targets


def course_points(index):
    c = COURSES.get(index)
    if not c:
        return []
    pts = [c["end"]]
    for s in c["stages"]:
        pts.append(s["switch"])
        pts += [(x, z) for x, z, _ in s["targets"]]
    return pts


def near_course(index, x, z, reach):
    return any(math.hypot(x - px, z - pz) < reach + COURSE_KEEP_OUT for px, pz in course_points(index))


def course_switch(name, at, targets, next_stage=None, visible=False, time_trial=False, level_end=False):
    """A post on "Ignore Raycast", so the player's probes and shots pass its trigger."""
    sw = {"type": "InteractiveSwitch", "targets": targets, "startVisible": visible,
          "levelEnd": level_end, "timeTrial": time_trial, "activateSound": "switchActivate"}
    if next_stage:
        sw["nextStage"] = next_stage
    return obj(name, [
        {"type": "MeshRenderer", "mesh": "Cube", "material": "Switch"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0]},
        sw,
    ], position=[at[0], 0, at[1]], scale=[0.8, 1.2, 0.8], layer="Ignore Raycast")


def course_target(name, x, z, boss, lying, health):
    t = {"template": "TargetDummy", "name": name, "position": [x, 0, z], "rotation": [0, 180, 0],
         "components": [{"type": "TargetDummy", "boss": boss, "dead": lying, "maxHealth": health}]}
    if boss:
        t["scale"] = [1.3, 1.3, 1.3]
    return t


def course(index):
    """The course's root object: stage switches, their targets and the end switch."""
    c = COURSES[index]
    children, stages = [], c["stages"]
    for i, s in enumerate(stages):
        group = "Targets%d" % (i + 1)
        names = ["Boss" if boss else "Target%d" % n for n, (_, _, boss) in enumerate(s["targets"])]
        children.append(obj(group, children=[
            course_target(names[n], x, z, boss, i > 0, c["boss_health"] if boss else c["health"])
            for n, (x, z, boss) in enumerate(s["targets"])]))
        nxt = "/Course/Stage%d#InteractiveSwitch" % (i + 2) if i + 1 < len(stages) else "/Course/End#InteractiveSwitch"
        children.append(course_switch("Stage%d" % (i + 1), s["switch"],
                                      ["/Course/%s/%s#TargetDummy" % (group, n) for n in names],
                                      nxt, visible=(i == 0), time_trial=(i == 0)))
    children.append(course_switch("End", c["end"], [], level_end=True))
    return obj("Course", children=children)


def hint_ui():
    """The panel the hint volumes show their text on, hidden until one does."""
    return obj("HintUI", [{"type": "Canvas", "sortingOrder": 15, "referenceResolution": [1280, 720]}], [
        obj("HintPanel", [rect((0.5, 1), (0, -140), (760, 120), (0.5, 1)),
                          {"type": "Image", "sprite": "panel", "color": [0, 0, 0, 0.6], "raycastTarget": False}], [
            label("Text", (0.5, 0.5), (0, 0), (740, 112), "", 24),
        ], active=False),
    ])


def hints(index):
    return obj("Hints", children=[
        obj(name, [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [w, 2, d]},
                   {"type": "HintManagement", "message": message, "InfoUI": "/HintUI/HintPanel"}],
            position=[x, 0, z], layer="Ignore Raycast")
        for name, x, z, w, d, message in HINTS[index]])


def level_course(index):
    """What a level adds for its course and hints (nothing for most levels)."""
    out = []
    if index in COURSES:
        out.append(course(index))
    if index in HINTS:
        out += [hints(index), hint_ui()]
    return out


# --- the lobby, the home screen and the start-up scene

MENU = "/MainMenu#MainMenu"
# Wardrobe panels: (panel, tab text, refresh operation, free operation, paid operation, items). An
# item is (item number, name, swatch colour, paid); the numbers are the outfit lists' entries + 1
# (0 is nothing chosen; the face's 0 and 1 are both the default head).
WARDROBE = [
    ("FacePanel", "FACE", "OnHead", "onChangeHead", "onChangeHeadByCoin", [
        (0, "Default", "Skin", False), (2, "Masked", "Metal", True), (3, "Painted", "Enemy", True)]),
    ("JacketPanel", "JACKET", "OnJacket", "onChangeJacket", "onChangeJacketByCoin", [
        (0, "None", "Skin", False), (1, "Hoodie", "Player", False), (2, "Vest", "Wood", True),
        (3, "Coat", "Metal", True), (4, "Camo", "Helmet", True)]),
    ("PantPanel", "PANTS", "OnPant", "onChangePant", "OnChangePantByCoin", [
        (0, "None", "Skin", False), (1, "Jeans", "Player", False), (2, "Shorts", "Wood", True),
        (3, "Cargo", "Helmet", True)]),
    ("HairPanel", "HAIR", "OnHair", "onChangeHairOrHat", "OnChangeHairOrHatByCoin", [
        (0, "Bald", "Skin", False), (4, "Short", "Wood", False), (5, "Long", "Roof", True)]),
    ("HatPanel", "HAT", "OnHat", "onChangeHairOrHat", "OnChangeHairOrHatByCoin", [
        (6, "Cap", "Enemy", True), (7, "Beanie", "Player", True)]),
    ("ShoesPanel", "SHOES", "OnShoes", "onChangeSoes", "OnChangeSoesByCoin", [
        (0, "Barefoot", "Skin", False), (1, "Sneakers", "AidKit", False), (2, "Boots", "Weapon", True),
        (3, "Sandals", "Wood", True)]),
]
MATERIAL_COLOURS = {
    "Skin": [0.9, 0.72, 0.58, 1], "Metal": [0.35, 0.37, 0.4, 1], "Enemy": [0.75, 0.2, 0.2, 1],
    "Player": [0.2, 0.4, 0.85, 1], "Wood": [0.55, 0.38, 0.22, 1], "Helmet": [0.3, 0.38, 0.25, 1],
    "Roof": [0.5, 0.22, 0.18, 1], "AidKit": [0.95, 0.95, 0.95, 1], "Weapon": [0.15, 0.15, 0.17, 1],
}
PRICE = 200
CAM_MAIN = [0, 1.45, -4.6]
CAM_DRESS = [-1.15, 1.3, -3.7]


def menu_character_template():
    return character_template("PlayerMenu", "Skin", "Player", "Untagged", "Default")


def wardrobe_item(panel_path, number, name, colour, paid, free_op, paid_op, slot):
    path = "%s/Item%d" % (panel_path, number)
    op = paid_op if paid else free_op
    price = ui("Price", (0.5, 0), (0, 30), (150, 30), children=[
        ui("Coin", (0.5, 0.5), (-34, 0), (22, 22), [{"type": "Image", "sprite": "coin", "raycastTarget": False}]),
        label("Text", (0.5, 0.5), (14, 0), (80, 30), "<b>%d</b>" % PRICE, 22, (1, 0.85, 0.2, 1)),
    ]) if paid else label("Price", (0.5, 0), (0, 30), (150, 30), "<b>FREE</b>", 22, (0.45, 1, 0.5, 1))
    return ui("Item%d" % number, (0, 1), slot, (164, 150), [
        {"type": "Image", "sprite": "button"},
        # the menu marks the item once it is worn: a refused purchase marks nothing
        {"type": "Button", "onClick": calls((MENU, op, number))},
        {"type": "ItemID", "ID": number},
    ], [
        ui("Swatch", (0.5, 1), (0, -40), (64, 44),
           [{"type": "Image", "sprite": "swatch", "color": MATERIAL_COLOURS[colour], "raycastTarget": False}]),
        label("Name", (0.5, 0.5), (0, -2), (156, 30), name, 22),
        price,
        # Marks the worn item; a point-sized toggle, so taps go to the button.
        ui("Mark", (0.5, 0.5), (0, 0), (0, 0), [
            {"type": "Toggle", "isOn": False, "interactable": False, "group": panel_path + "#ToggleGroup",
             "graphic": path + "/Mark/Frame#Image"},
        ], [ui("Frame", (0.5, 0.5), (0, 0), (172, 158),
               [{"type": "Image", "sprite": "itemMark", "raycastTarget": False}])]),
    ], pivot=(0, 1))


def wardrobe():
    root = "/Canvas/Wardrobe"
    box = root + "/Box"
    panels = []
    tabs = []
    names = [p[0] for p in WARDROBE]
    for i, (panel, tab, refresh, free_op, paid_op, items) in enumerate(WARDROBE):
        path = box + "/" + panel
        slots = [(14 + 176 * (k % 3), -14 - 162 * (k // 3)) for k in range(len(items))]
        panels.append(ui(panel, (0.5, 1), (0, -130), (560, 340), [{"type": "ToggleGroup", "allowSwitchOff": True},
                                                                  SWITCHED], [
            wardrobe_item(path, n, name, colour, paid, free_op, paid_op, slot)
            for (n, name, colour, paid), slot in zip(items, slots)], pivot=(0.5, 1), active=(i == 0)))
        others = [box + "/" + n for n in names if n != panel]
        tabs.append(obj(tab, [rect((0, 0.5), (10 + 92 * i, 0), (88, 44), (0, 0.5)),
                              {"type": "Image", "sprite": "tab"},
                              {"type": "Button", "onClick": calls(*switch([path], others), (MENU, refresh))}],
                        [obj("Text", [stretch(), {"type": "Text", "text": tab, "fontSize": 18, "alignment": "MiddleCenter"}])]))
    done = button("Done", (1, 0), (-40, 40), (260, 84), "<b>DONE</b>",
                  [(MENU, "OnClickChangeSkin", 2)] + switch(["/Canvas/Main"], [root]), 36, (0.35, 0.9, 0.45, 1),
                  pivot=(1, 0))
    return obj("Wardrobe", [stretch(), SWITCHED], [
        ui("Box", (0, 0.5), (24, -14), (588, 560), [{"type": "Image", "sprite": "panel"}], [
            label("Title", (0.5, 1), (0, -34), (560, 50), "<b>WARDROBE</b>", 36, (1, 0.85, 0.2, 1)),
            ui("Tabs", (0.5, 1), (0, -90), (572, 50), children=tabs),
        ] + panels + [
            label("Hint", (0.5, 0), (0, 62), (560, 30), "Paid items cost 200 coins each time you pick them", 18,
                  (0.8, 0.8, 0.8, 1)),
        ], pivot=(0, 0.5)),
        done,
        ui("NoEnough", (0.5, 1), (0, -110), (560, 70), [
            {"type": "Image", "sprite": "buttonSolid", "color": [0.86, 0.26, 0.22, 0.96], "raycastTarget": False},
            {"type": "Text", "text": "<b>Not enough coins!</b>", "fontSize": 30, "alignment": "MiddleCenter"},
            {"type": "NoCoin"}], active=False),
    ], active=False)


# --- the side panels of the lobby: sign-in, prize wheel, stamina and the host panels

# The sign-in rewards and the wheel's prizes are tables of SignInPanel and WheelPanel, which write
# them into the day cells and the slots.
MAIL = [
    ("Welcome to Zonefall!", "Sign in every day for up to 35 coins."),
    ("New outfits", "Masks, coats and boots wait in the wardrobe."),
    ("Zone tips", "Stay inside the circle: the zone hurts every second."),
]
PRIVACY_TEXT = ("We keep your outfit, coins, rank and settings on this device only. Ads are served by "
                "the host app, which may use a device identifier to choose them. Account cancellation "
                "deletes all data the game keeps.")
def wrapped(text, width):
    """Labels break lines only at newlines."""
    return "\n".join(textwrap.wrap(text, width))


CONSENT_TEXT = ("Before you play, please agree to our terms of service and privacy policy. Zonefall keeps "
                "your progress on this device and shows ads from its host app.")


def dialog(name, path, title, children, components=(), size=(760, 500), closable=True, active=False):
    """A modal panel over the lobby: a dim backdrop that takes the taps, an opaque box with a title
    bar, and a close button unless the player has to choose."""
    close = [button("Close", (1, 1), (-12, -12), (56, 56), "<b>X</b>", switch(hide=[path]), 28, (1, 0.5, 0.45, 1),
                    pivot=(1, 1))] if closable else []
    return obj(name, [stretch(), {"type": "Image", "color": [0, 0, 0, 0.6]}, SWITCHED] + list(components), [
        ui("Box", (0.5, 0.5), (0, 0), size, [dict(OPAQUE_PANEL)], [
            ui("TitleBar", (0.5, 1), (0, 0), (size[0], 80), [{"type": "Image", "sprite": "panelHeader",
                                                             "raycastTarget": False}], pivot=(0.5, 1)),
            label("Title", (0.5, 1), (0, -40), (size[0] - 160, 56), "<b>%s</b>" % title, 38, (1, 0.85, 0.2, 1)),
        ] + close + list(children)),
    ], active=active)


def side_panel(name, title, children, components=(), size=(760, 500)):
    return dialog(name, "/Canvas/" + name, title, children, components, size)


def sign_in_panel():
    path = "/Canvas/SignInPanel"
    days = [ui("Day%d" % (i + 1), (0.5, 0.5), (-315 + 105 * i, 40), (96, 150),
               [{"type": "Image", "sprite": "button", "raycastTarget": False}],
               [label("Text", (0.5, 0.5), (0, 0), (96, 140), "", 22)])
            for i in range(7)]
    return side_panel("SignInPanel", "DAILY SIGN-IN", days + [
        label("Hint", (0.5, 1), (0, -106), (700, 30), "Sign in once a day: seven days, more coins each day", 20,
              (0.8, 0.8, 0.8, 1)),
        label("Status", (0.5, 0), (0, 150), (700, 40), "", 26),
        button("SignInButton", (0.5, 0), (0, 60), (300, 80), "<b>SIGN IN</b>",
               [(path + "#SignInPanel", "SignIn")], 34, (0.45, 1, 0.5, 1)),
    ], [{"type": "SignInPanel", "Days": ["%s/Box/Day%d/Text#Text" % (path, i + 1) for i in range(7)],
         "Cells": ["%s/Box/Day%d#Image" % (path, i + 1) for i in range(7)],
         "StatusText": path + "/Box/Status#Text", "SignInButton": path + "/Box/SignInButton#Button",
         "CoinText": "/Canvas/CoinBar/CoinText#Text"}])


def wheel_panel():
    path = "/Canvas/WheelPanel"
    slots = []
    for i in range(8):
        a = math.radians(90 - 45 * i)
        slots.append(ui("Slot%d" % i, (0.5, 0.5), (round(170 * math.cos(a)), round(5 + 170 * math.sin(a))),
                        (88, 88), [{"type": "Image", "sprite": "white", "color": [0.25, 0.3, 0.45, 1],
                                    "raycastTarget": False}],
                        [label("Text", (0.5, 0.5), (0, 0), (88, 88), "", 30)]))
    return side_panel("WheelPanel", "PRIZE WHEEL", slots + [
        button("SpinButton", (0.5, 0.5), (0, 5), (128, 128), "<b>SPIN</b>", [(path + "#WheelPanel", "Spin")], 36,
               (1, 0.8, 0.25, 1)),
        label("Result", (0.5, 0), (0, 75), (700, 36), "", 26),
        label("Stamina", (0.5, 0), (0, 38), (700, 30), "", 22, (0.45, 1, 0.5, 1)),
    ], [{"type": "WheelPanel", "Slots": ["%s/Box/Slot%d#Image" % (path, i) for i in range(8)],
         "ResultText": path + "/Box/Result#Text", "StaminaText": path + "/Box/Stamina#Text",
         "CoinText": "/Canvas/CoinBar/CoinText#Text", "Stamina": "/Canvas/StaminaPanel#StaminaPanel"}],
        size=(760, 620))


def stamina_panel():
    path = "/Canvas/StaminaPanel"
    return side_panel("StaminaPanel", "STAMINA", [
        label("Points", (0.5, 0.5), (0, 20), (400, 100), "10/10", 72, (0.45, 1, 0.5, 1)),
        label("Time", (0.5, 0.5), (0, -55), (400, 40), "FULL", 28),
        label("Hint", (0.5, 0), (0, 40), (560, 30), "One point back every two minutes, up to 10", 20,
              (0.8, 0.8, 0.8, 1)),
    ], [{"type": "StaminaPanel", "TiLiText": path + "/Box/Points#Text", "TimeText": path + "/Box/Time#Text"}],
        size=(600, 360))


def asking(name, title, text, button_text, method, colour, keep=None):
    """A host panel whose button asks the Android host by method name and closes the panel; `keep`
    adds a second button that only closes it."""
    path = "/Canvas/" + name
    ask = (path + "#HostPanel", "Ask"), (path + "#ActiveSwitch", "Hide")
    buttons = [button("Ask", (0.5, 0), (0 if keep is None else 170, 60), (320, 80), "<b>%s</b>" % button_text,
                      ask, 30, colour)]
    if keep is not None:
        buttons.append(button("Keep", (0.5, 0), (-170, 60), (320, 80), "<b>%s</b>" % keep, switch(hide=[path]), 30,
                              (0.45, 1, 0.5, 1)))
    return side_panel(name, title, [label("Text", (0.5, 0.5), (0, 30), (680, 200), wrapped(text, 48), 26)] + buttons,
                      [{"type": "HostPanel", "Method": method}], size=(760, 420))


def consent_panel():
    """Shown by its ConsentPanel in front of the lobby until the player agrees; the privacy panel,
    drawn after it, opens over it."""
    root = "/Canvas/Consent"
    path = root + "/ConsentPanel"
    return obj("Consent", [{"type": "ConsentPanel", "Panel": path}], [dialog("ConsentPanel", path, "BEFORE YOU PLAY", [
        label("Text", (0.5, 0.5), (0, 60), (680, 160), wrapped(CONSENT_TEXT, 48), 26),
        button("Policy", (0.5, 0.5), (0, -50), (320, 50), "Read the privacy policy", switch(["/Canvas/PrivacyPanel"]),
               22, (0.6, 0.75, 1, 1)),
        button("Decline", (0.5, 0), (-170, 50), (300, 80), "<b>DECLINE</b>", [(root + "#ConsentPanel", "Decline")],
               30, (1, 0.4, 0.35, 1)),
        button("Agree", (0.5, 0), (170, 50), (300, 80), "<b>AGREE</b>", [(root + "#ConsentPanel", "Agree")], 30,
               (0.45, 1, 0.5, 1)),
    ], size=(760, 460), closable=False)])


def host_panels():
    mail = [ui("Mail%d" % i, (0.5, 1), (0, -130 - 100 * i), (680, 90), [{"type": "Image", "sprite": "button",
                                                                        "color": [0.3, 0.35, 0.5, 1]}], [
        label("Subject", (0, 1), (24, -10), (640, 32), "<b>%s</b>" % subject, 24, align="MiddleLeft", pivot=(0, 1)),
        label("Body", (0, 0), (24, 12), (640, 30), body, 20, (0.85, 0.85, 0.85, 1), align="MiddleLeft",
              pivot=(0, 0)),
    ]) for i, (subject, body) in enumerate(MAIL)]
    return [
        asking("RatePanel", "RATE US", "Enjoying Zonefall? Rate it, or find more games like it.", "RATE / MORE",
               "ShowAD_Panel", (0.45, 1, 0.5, 1)),
        side_panel("MailPanel", "MAIL", mail),
        asking("MoreGamesPanel", "MORE GAMES", "More games from the same makers.", "SHOW ME", "ShowAD_Panel",
               (1, 0.8, 0.25, 1)),
        consent_panel(),
        side_panel("PrivacyPanel", "PRIVACY POLICY", [label("Text", (0.5, 0.5), (0, -30), (680, 320),
                                                           wrapped(PRIVACY_TEXT, 52), 24)]),
        asking("AccountPanel", "CANCEL ACCOUNT", "This deletes your coins, rank, outfit and settings for good. "
               "Are you sure?", "DELETE ALL", "CleanPackageData", (1, 0.4, 0.35, 1), keep="NO, KEEP IT"),
    ]


SIDE_PANELS = [  # (lobby button text, panel)
    ("SIGN IN", "SignInPanel"), ("WHEEL", "WheelPanel"), ("STAMINA", "StaminaPanel"), ("RATE", "RatePanel"),
    ("MAIL", "MailPanel"), ("MORE GAMES", "MoreGamesPanel"), ("PRIVACY", "PrivacyPanel"),
    ("ACCOUNT", "AccountPanel"),
]


def side_panels():
    """The lobby's buttons that open the side panels (the state panels on the right, the host panels on
    the left), and the panels."""
    buttons = []
    for i, (text, name) in enumerate(SIDE_PANELS):
        right = i < 3
        row = i if right else i - 3
        # 54 apart: the left column ends above WARDROBE on a phone's canvas (about 644 high) too
        buttons.append(button("Open" + name, (1, 1) if right else (0, 1), (-24 if right else 24, (-210 if right else -140) - 54 * row),
                              (220, 48), text, switch(["/Canvas/" + name]), 22, pivot=(1, 1) if right else (0, 1)))
    return buttons, [sign_in_panel(), wheel_panel(), stamina_panel()] + host_panels()


def menu_canvas():
    main = "/Canvas/Main"
    coins = "/Canvas/CoinBar"
    side_buttons, panels = side_panels()
    settings, widgets = settings_view("SettingMenu", "/Canvas/SettingMenu", MENU, "SaveSettings",
                                      [(MENU, "OnClickSettingBack")] + switch([coins]))
    settings["active"] = False
    wardrobe_button = button("WardrobeButton", (0, 0), (40, 150), (300, 80), "<b>WARDROBE</b>",
                             switch(["/Canvas/Wardrobe"], [main]) + [(MENU, "OnClickChangeSkin", 1)], 32,
                             pivot=(0, 0))
    settings_button = button("SettingsButton", (0, 0), (40, 50), (300, 80), "SETTINGS",
                             switch(hide=[coins]) + [(MENU, "OnClickSetting")], 32, pivot=(0, 0))
    start_button = button("StartButton", (1, 0), (-40, 40), (360, 120), "<b>START</b>",
                          switch(["/Canvas/Loading"], [main, coins]) + [(MENU, "StartGame")], 56,
                          (1, 0.8, 0.25, 1), pivot=(1, 0))
    # What the next match is played at, beside the button that starts it.
    difficulty = ui("Difficulty", (1, 0), (-416, 40), (220, 120),
                    [{"type": "Image", "sprite": "panel", "raycastTarget": False}], [
                        label("Label", (0.5, 1), (0, -28), (200, 30), "DIFFICULTY", 20, (0.8, 0.8, 0.8, 1)),
                        label("DifficultyText", (0.5, 0), (0, 40), (200, 50), DIFFICULTY[0], 36, (1, 0.85, 0.2, 1)),
                    ], pivot=(1, 0))
    loading = obj("Loading", [stretch(), {"type": "Image", "color": [0.03, 0.05, 0.1, 0.92]}, SWITCHED], [
        label("Title", (0.5, 0.5), (0, 60), (900, 100), "<b>ZONEFALL</b>", 80, (1, 0.85, 0.2, 1)),
        label("Text", (0.5, 0), (0, 150), (600, 40), "Dropping into the zone...", 28),
        ui("Bar", (0.5, 0), (0, 100), (800, 22), [
            {"type": "Image", "sprite": "sliderTrack"},
            {"type": "Slider", "interactable": False, "colors": SHOWS_ONLY, "fillRect": "/Canvas/Loading/Bar/Fill#UIRect"},
        ], [obj("Fill", [stretch(), {"type": "Image", "sprite": "sliderFill", "raycastTarget": False}])]),
    ], active=False)
    return obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], [
        obj("Main", [stretch(), SWITCHED], [
            label("Title", (0.5, 1), (0, -70), (800, 100), "<b>ZONEFALL</b>", 72, (1, 0.85, 0.2, 1)),
            ui("RankPanel", (0, 1), (24, -24), (300, 100), [{"type": "Image", "sprite": "panel", "raycastTarget": False}], [
                ui("RankIcon", (0, 0.5), (16, 0), (72, 72), [{"type": "Image", "sprite": "rank0", "raycastTarget": False}],
                   pivot=(0, 0.5)),
                label("Label", (0, 1), (170, -24), (140, 30), "RANK", 22, (0.8, 0.8, 0.8, 1)),
                label("LevelText", (0, 0), (170, 34), (140, 56), "1", 48, (1, 0.85, 0.2, 1)),
            ], pivot=(0, 1)),
            button("RewardButton", (1, 1), (-24, -130), (300, 64), "<b>+50</b> free coins", [(MENU, "AddCoins")], 26,
                   (0.45, 1, 0.5, 1), pivot=(1, 1)),
            wardrobe_button,
            settings_button,
            start_button,
            difficulty,
        ] + side_buttons),
        ui("CoinBar", (1, 1), (-24, -24), (300, 90), [{"type": "Image", "sprite": "panel", "raycastTarget": False},
                                                     SWITCHED], [
            ui("Coin", (0, 0.5), (24, 0), (52, 52), [{"type": "Image", "sprite": "coin", "raycastTarget": False}], pivot=(0, 0.5)),
            label("CoinText", (1, 0.5), (-110, 0), (180, 60), "0", 44, align="MiddleRight"),
        ], pivot=(1, 1)),
        wardrobe(),
        settings,
        loading,
    ] + panels), widgets


def menu_scenery():
    lamps = []
    for i, (x, z) in enumerate([(-3.2, 2.5), (3.2, 2.5)]):
        lamps += [mesh("LampPost%d" % i, "Cylinder", "Metal", (x, 1.2, z), (0.1, 1.2, 0.1)),
                  mesh("Lamp%d" % i, "Sphere", "Arrow", (x, 2.5, z), (0.32, 0.32, 0.32))]
    crates = [mesh("Crate%d" % i, "Cube", "Wood", p, s, r) for i, (p, s, r) in enumerate([
        ((-2.4, 0.45, 1.4), (0.9, 0.9, 0.9), (0, 20, 0)), ((-2.3, 1.25, 1.5), (0.7, 0.7, 0.7), (0, 40, 0)),
        ((2.6, 0.5, 1.8), (1, 1, 1), (0, -15, 0)), ((1.9, 0.35, 0.9), (0.7, 0.7, 0.7), (0, 10, 0))])]
    return obj("Scene", children=[
        mesh("Ground", "Cube", "Road", (0, -0.05, 4), (40, 0.1, 30)),
        mesh("Stage", "Cylinder", "Metal", (0, 0.15, 0), (2.6, 0.15, 2.6)),
        mesh("StageRim", "Cylinder", "Switch", (0, 0.02, 0), (2.9, 0.02, 2.9)),
        mesh("Backdrop", "Cube", "Wall", (0, 2.5, 6), (14, 5, 0.4)),
        mesh("WallLeft", "Cube", "Wall", (-7, 2, 3), (0.4, 4, 6), (0, 20, 0)),
        mesh("WallRight", "Cube", "Wall", (7, 2, 3), (0.4, 4, 6), (0, -20, 0)),
    ] + crates + lamps + [
        {"template": "PlayerMenu", "name": "PlayerMenu", "position": [0, 0.3, 0], "rotation": [0, 180, 0]},
    ])


def menu(keep):
    canvas, widgets = menu_canvas()
    controller = {
        "type": "MainMenu", "Main": "/Canvas/Main", "SettingMenu": "/Canvas/SettingMenu", "Scene": "/Scene",
        "CamP1": "/CamP1#Transform", "CamP2": "/CamP2#Transform",
        "CoinText": "/Canvas/CoinBar/CoinText#Text", "LevelText": "/Canvas/Main/RankPanel/LevelText#Text",
        "RankIcon": "/Canvas/Main/RankPanel/RankIcon#Image", "LevelSprite": ["rank%d" % i for i in range(11)],
        "DifficultyText": "/Canvas/Main/Difficulty/DifficultyText#Text",
        "LoadingBar": "/Canvas/Loading/Bar#Slider", "noEnoughText": "/Canvas/Wardrobe/NoEnough#Text",
    }
    for panel, *_ in WARDROBE:
        controller[panel] = "/Canvas/Wardrobe/Box/" + panel
    controller.update(widgets)
    objects = [
        obj("PlayerData", [{"type": "SavePlayerData"}]),
        obj("Directional Light", [{"type": "Light", "intensity": 1.1}], rotation=[40, 25, 0]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 55, "backgroundColor": [0.1, 0.13, 0.2, 1]},
                            {"type": "AudioListener"}],
            tag="MainCamera", position=CAM_MAIN, rotation=[6, 0, 0]),
        obj("CamP1", position=CAM_MAIN),
        obj("CamP2", position=CAM_DRESS),
        menu_scenery(),
        obj("Musics", [{"type": "AudioSource", "clip": "musicMenu", "loop": True, "playOnAwake": True, "volume": 0.5}],
            tag="Music"),
        obj("SoundManager", [{"type": "SoundManager"}]),
        obj("MainMenu", [controller], [
            obj("Click", [{"type": "AudioSource", "clip": "uiClick", "playOnAwake": False}], tag="Sound")]),
        canvas,
    ]
    names = {o["name"] for o in objects}
    return {"objects": objects + [o for o in keep if o.get("name") not in names]}


def home():
    return {"objects": [
        obj("PlayerData", [{"type": "SavePlayerData"}]),
        obj("Main Camera", [{"type": "Camera", "backgroundColor": [0.08, 0.1, 0.16, 1]}, {"type": "AudioListener"}],
            tag="MainCamera"),
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], [
            label("Title", (0.5, 0.5), (0, 120), (900, 120), "<b>ZONEFALL</b>", 96, (1, 0.85, 0.2, 1)),
            obj("StartButton", [rect((0.5, 0.5), (0, -80), (360, 110)), {"type": "Image", "sprite": "button"},
                                {"type": "homeSrc"},
                                {"type": "Button", "onClick": calls(("/Canvas/StartButton#homeSrc", "开始游戏"))}],
                [obj("Text", [stretch(), {"type": "Text", "text": "<b>START</b>", "fontSize": 52,
                                          "alignment": "MiddleCenter"}])]),
        ]),
    ]}


def startup():
    return {"objects": [
        obj("Main Camera", [{"type": "Camera", "backgroundColor": [0.03, 0.05, 0.1, 1]}], tag="MainCamera"),
        obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], [
            obj("Splash", [stretch(), {"type": "Image", "sprite": LOADING_PICTURES[0]}], [
                label("Title", (0.5, 0.5), (0, 0), (900, 120), "<b>ZONEFALL</b>", 96, (1, 0.85, 0.2, 1))],
                active=False),
        ]),
        obj("Startup", [{"type": "StartupGame", "obj": "/Canvas/Splash"}]),
    ]}


def dumps(o, depth=0):
    """As json.dump(indent=1) writes, but a long list of numbers (a terrain's row) on one line."""
    pad = " " * (depth + 1)
    if isinstance(o, dict) and o:
        items = [pad + json.dumps(k) + ": " + dumps(v, depth + 1) for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * depth + "}"
    if isinstance(o, list) and o:
        if len(o) > 16 and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in o):
            return "[" + ", ".join(json.dumps(v) for v in o) + "]"
        return "[\n" + ",\n".join(pad + dumps(v, depth + 1) for v in o) + "\n" + " " * depth + "]"
    return json.dumps(o)


def text_keys():
    """The row of content/texts.json for each of the game's own texts (its first column)."""
    with open(os.path.join(ROOT, "texts.json")) as f:
        rows = json.load(f)["texts"]
    keys = {}
    for key, row in sorted(rows.items()):
        if row[0] in keys:
            raise SystemExit("texts.json: %s and %s share the text %r" % (keys[row[0]], key, row[0]))
        keys[row[0]] = key
    return keys


TEXT_KEYS = text_keys()


def needs_key(text):
    """A text a player reads: letters (any script) once the markup is gone."""
    return any(c.isalpha() for c in re.sub(r"<[^>]*>", "", text))


def with_text_keys(o):
    """Every shown text of `o` gets its row of texts.json: a Text its "key", a hint its
    "messageKey". A text with no row stops the generator: add the row first."""
    if isinstance(o, list):
        for v in o:
            with_text_keys(v)
        return
    if not isinstance(o, dict):
        return
    shown = {"Text": ("text", "key"), "HintManagement": ("message", "messageKey")}.get(o.get("type"))
    if shown and needs_key(o.get(shown[0], "")):
        text = o[shown[0]]
        if text not in TEXT_KEYS:
            raise SystemExit("content/texts.json has no row for %r" % text)
        o[shown[1]] = TEXT_KEYS[text]
    for v in o.values():
        with_text_keys(v)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    with_text_keys(doc)
    with open(path, "w") as f:
        f.write(dumps(doc))
        f.write("\n")


def write_sprites():
    """The pictures of tools/ui_art.py into sprites.json, after the entries made by hand (kept in
    their order); a drawing's layers one a line."""
    path = os.path.join(ROOT, "assets", "sprites.json")
    with open(path) as f:
        old = json.load(f)
    made = ui_art.sprites()
    entries = ["  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in old.items() if k not in made]
    for k, v in made.items():
        head = {key: value for key, value in v.items() if key != "layers"}
        text = json.dumps(head)[:-1] + ', "layers": [\n'
        text += ",\n".join("    " + json.dumps(l) for l in v["layers"]) + "]}"
        entries.append("  %s: %s" % (json.dumps(k), text))
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join(entries) + "\n}\n")


def main():
    write_sprites()
    write("templates/Player.json", player_template())
    for w in WEAPONS:
        write("templates/%s.json" % w[0], weapon_template(w))
    for name, t in effect_templates().items():
        write("templates/%s.json" % name, t)
    write("templates/Enemy.json", enemy_template())
    for entry in LOOT:
        write("templates/%s.json" % entry[0], loot_template(entry))
    write("templates/PlayerMenu.json", menu_character_template())
    write("templates/ScreenHUD.json", screen_hud())
    for p in LEVELS:
        write("scenes/%d.json" % p["index"], level(p))
    with open(os.path.join(ROOT, "scenes", "Menu.json")) as f:
        keep = json.load(f)["objects"]
    write("scenes/Menu.json", menu(keep))
    write("scenes/Home.json", home())
    write("scenes/Startup.json", startup())


if __name__ == "__main__":
    main()
