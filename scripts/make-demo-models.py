#!/usr/bin/env python3
"""Makes the demo's models (glTF 2.0 binary, .glb) and their PNG textures.

Usage: scripts/make-demo-models.py [OUTPUT-DIR]   (default: assets/models)

Standard library only. The output is the same bytes on every run: the noise comes from a fixed
integer hash, nothing depends on the clock, and JSON is written with sorted keys. Every file
written is read back and checked (the container, the JSON's indices and byte ranges, the
position bounds, the skin's bind pose, the animation keys) before the script reports success.

The models:
  hero.glb        the player's character: a skin of 7 joints (hips, spine, head, arm_L, arm_R,
                  leg_L, leg_R), clips "idle", "walk", "run", "attack"
  enemy.glb       the battle's enemy: a horned, tailed beast, 7 joints (body, head, arm_L, arm_R,
                  leg_L, leg_R, tail), clips "idle", "attack", "hit"
  ground.glb      the town's grass ground, 48 x 48 units
  house_a.glb     a town house of wood, house_b.glb a town house of stone
  guild_hall.glb  the guild hall
  isle_ground.glb the isle: grass, a sandy shore and a ring of water
Textures are separate PNG files beside the models, named by the models' images by relative URI;
soft_point.png is the particles' texture: a white point, opaque at its centre, fading to clear
at its edge.
"""
import json
import math
import os
import struct
import sys
import zlib

# ---------------------------------------------------------------------------------------------
# Deterministic noise


def hash2(x, y, seed):
    """A 32-bit integer hash of a lattice point, mapped to [0, 1)."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return (h & 0xFFFFFF) / float(0x1000000)


def value_noise(x, y, period, seed):
    """Smooth value noise on a lattice of `period` cells that wraps, so textures tile."""
    xi, yi = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - xi, y - yi
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    x0, x1 = xi % period, (xi + 1) % period
    y0, y1 = yi % period, (yi + 1) % period
    a = hash2(x0, y0, seed)
    b = hash2(x1, y0, seed)
    c = hash2(x0, y1, seed)
    d = hash2(x1, y1, seed)
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


def fbm(u, v, base, octaves, seed):
    """Fractal noise of u, v in [0, 1): `base` lattice cells across at the first octave."""
    total, amp, norm = 0.0, 1.0, 0.0
    cells = base
    for o in range(octaves):
        total += amp * value_noise(u * cells, v * cells, cells, seed + o * 101)
        norm += amp
        amp *= 0.5
        cells *= 2
    return total / norm


def clamp8(x):
    return max(0, min(255, int(round(x))))


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


# ---------------------------------------------------------------------------------------------
# PNG


def png_bytes(width, height, pixels, channels):
    """pixels: a flat list of 0..255 values, rows top to bottom."""
    raw = bytearray()
    stride = width * channels
    for y in range(height):
        raw.append(0)
        raw.extend(bytes(pixels[y * stride:(y + 1) * stride]))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    color_type = {3: 2, 4: 6}[channels]
    ihdr = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def make_texture(size, shade, channels=3):
    px = []
    for y in range(size):
        for x in range(size):
            c = shade((x + 0.5) / size, (y + 0.5) / size)
            px.extend(clamp8(v) for v in c[:channels])
    return png_bytes(size, size, px, channels)


def tex_grass(u, v):
    n = fbm(u, v, 8, 4, 11)
    blades = value_noise(u * 64, v * 64, 64, 12)
    c = mix((58, 104, 40), (110, 160, 62), n)
    c = mix(c, (150, 185, 80), max(0.0, blades - 0.75) * 2.0)
    return c


def tex_stone(u, v):
    # Courses of blocks, every other course offset by half a block.
    rows, cols = 4, 4
    r = int(v * rows)
    fu = u * cols + (0.5 if r % 2 else 0.0)
    c_ = int(fu) % cols
    lu, lv = fu - math.floor(fu), v * rows - r
    mortar = min(lu, 1 - lu, (lv) * 2, (1 - lv) * 2) < 0.05
    n = fbm(u, v, 8, 4, 21)
    tint = hash2(c_, r, 22)
    c = mix((112, 110, 104), (160, 156, 146), 0.4 * tint + 0.6 * n)
    if mortar:
        c = mix((70, 66, 60), c, 0.25)
    return c


def tex_wood(u, v):
    # Vertical planks with grain along v.
    planks = 4
    p = int(u * planks)
    lu = u * planks - p
    grain = value_noise(u * 64, v * 4, 64, 31 + p)
    ring = 0.5 + 0.5 * math.sin((lu * 6 + grain * 3 + hash2(p, 0, 32) * 6) * math.pi)
    c = mix((110, 70, 38), (156, 104, 58), 0.5 * ring + 0.3 * hash2(p, 1, 33))
    if lu < 0.04 or lu > 0.96:
        c = mix(c, (50, 30, 16), 0.7)
    return c


def tex_roof(u, v):
    # Rows of rounded clay tiles, each row overlapping the one below it.
    rows, cols = 8, 8
    r = int(v * rows)
    fu = u * cols + (0.5 if r % 2 else 0.0)
    lu, lv = fu - math.floor(fu), v * rows - r
    round_ = math.sin(lu * math.pi)
    shade = 0.55 + 0.45 * round_ * (1.0 - 0.6 * lv)
    n = fbm(u, v, 8, 3, 41)
    base = mix((128, 44, 30), (176, 72, 44), n)
    c = tuple(x * shade for x in base)
    if lv > 0.92:
        c = mix(c, (40, 14, 10), 0.6)
    return c


def tex_sand(u, v):
    n = fbm(u, v, 8, 4, 51)
    g = hash2(int(u * 128), int(v * 128), 52)
    return mix((196, 176, 128), (226, 210, 160), 0.7 * n + 0.3 * g)


def tex_soft_point(u, v):
    # White, its alpha falling smoothly from the centre to nothing at a radius of half the side.
    r = min(1.0, math.hypot(u - 0.5, v - 0.5) / 0.5)
    fade = 1.0 - r * r * (3.0 - 2.0 * r)
    return (255, 255, 255, 255 * fade)


def tex_water(u, v):
    w = 0.5 + 0.25 * math.sin(2 * math.pi * (u * 3 + fbm(u, v, 4, 3, 61))) + \
        0.25 * math.sin(2 * math.pi * (v * 2 + fbm(v, u, 4, 3, 62)))
    c = mix((26, 72, 120), (70, 140, 190), w)
    return c + (200,)


# The characters' atlases: four 64 x 64 regions (u0, v0, u1, v1 in texture space, v down).
REGION_TOP_LEFT = (0.0, 0.0, 0.5, 0.5)
REGION_TOP_RIGHT = (0.5, 0.0, 1.0, 0.5)
REGION_BOTTOM_LEFT = (0.0, 0.5, 0.5, 1.0)
REGION_BOTTOM_RIGHT = (0.5, 0.5, 1.0, 1.0)
HERO_SHIRT, HERO_PANTS, HERO_FACE, HERO_BOOTS = (REGION_TOP_LEFT, REGION_TOP_RIGHT, REGION_BOTTOM_LEFT,
                                                 REGION_BOTTOM_RIGHT)
HERO_NECK = (0.0, 0.92, 0.5, 1.0)  # the chin's row of the face, plain skin
ENEMY_HIDE, ENEMY_BELLY, ENEMY_FACE, ENEMY_HORN = (REGION_TOP_LEFT, REGION_TOP_RIGHT, REGION_BOTTOM_LEFT,
                                                   REGION_BOTTOM_RIGHT)


def face_features(lu, lv, skin, hair, eye, hair_line):
    """A head's region: lu around the head (0.5 the front), lv from the top (0) to the chin (1)."""
    if lv < hair_line:
        return mix(hair, tuple(x * 0.8 for x in hair), value_noise(lu * 32, lv * 8, 32, 71))
    for ex in (0.43, 0.57):
        if (lu - ex) ** 2 * 4 + (lv - 0.52) ** 2 < 0.0012:
            return eye
    if abs(lu - 0.5) < 0.05 and abs(lv - 0.72) < 0.012:
        return tuple(x * 0.6 for x in skin)
    return skin


def atlas(top_left, top_right, bottom_left, bottom_right, seed):
    """A character's texture of four regions; each painter gets the place inside its region
    (lu, lv in 0..1) and a noise value."""
    def shade(u, v):
        lu, lv = (u * 2) % 1.0, (v * 2) % 1.0
        n = fbm(u, v, 8, 3, seed)
        paint = (top_left if u < 0.5 else top_right) if v < 0.5 else (bottom_left if u < 0.5 else bottom_right)
        return paint(lu, lv, n)
    return shade


def hero_shirt(lu, lv, n):  # blue cloth with a belt at the waist
    return (70, 44, 24) if abs(lv - 0.27) < 0.04 else mix((40, 70, 150), (62, 98, 186), n)


def enemy_hide(lu, lv, n):  # dark red with scales
    s = 0.5 + 0.5 * math.sin(lu * 40) * math.sin(lv * 40)
    return mix((120, 26, 30), (168, 44, 40), 0.6 * n + 0.4 * s)


tex_hero = atlas(hero_shirt,
                 lambda lu, lv, n: mix((92, 72, 50), (120, 96, 66), n),  # trousers
                 lambda lu, lv, n: face_features(lu, lv, (232, 188, 150), (86, 52, 28), (24, 20, 30), 0.3),
                 lambda lu, lv, n: mix((44, 32, 26), (70, 52, 40), n), 81)  # boots and gloves
tex_enemy = atlas(enemy_hide,
                  lambda lu, lv, n: mix((210, 150, 60), (236, 188, 90), n),  # belly
                  lambda lu, lv, n: face_features(lu, lv, (150, 34, 36), (96, 20, 26), (250, 220, 40), 0.15),
                  lambda lu, lv, n: mix((60, 50, 70), (110, 96, 120), lv), 91)  # horns and claws


# ---------------------------------------------------------------------------------------------
# Vector helpers


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 0 else (0.0, 1.0, 0.0)


def quat_axis_angle(axis, degrees):
    a = math.radians(degrees) / 2
    x, y, z = normalize(axis)
    s = math.sin(a)
    return (x * s, y * s, z * s, math.cos(a))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def euler_xyz(x=0.0, y=0.0, z=0.0):
    """A rotation by x degrees about X, then y about Y, then z about Z (applied to the vector in
    that order)."""
    return quat_mul(quat_axis_angle((0, 0, 1), z), quat_mul(quat_axis_angle((0, 1, 0), y),
                                                            quat_axis_angle((1, 0, 0), x)))


# ---------------------------------------------------------------------------------------------
# Geometry


class Primitive:
    """One draw: vertices with normals and UVs (and joints and weights when skinned), triangles."""

    def __init__(self, skinned):
        self.skinned = skinned
        self.pos, self.nrm, self.uv, self.joints, self.weights, self.idx = [], [], [], [], [], []

    def vertex(self, p, n, uv, influences=None):
        self.pos.append(tuple(float(x) for x in p))
        self.nrm.append(normalize(n))
        self.uv.append((float(uv[0]), float(uv[1])))
        if self.skinned:
            inf = sorted(influences.items())[:4]
            total = sum(w for _, w in inf)
            j = [k for k, _ in inf] + [0] * (4 - len(inf))
            w = [x / total for _, x in inf] + [0.0] * (4 - len(inf))
            self.joints.append(tuple(j))
            self.weights.append(tuple(w))
        return len(self.pos) - 1

    def tri(self, a, b, c):
        """A triangle, wound counter-clockwise as seen from the side its vertex normals face."""
        g = cross(sub(self.pos[b], self.pos[a]), sub(self.pos[c], self.pos[a]))
        n = add(add(self.nrm[a], self.nrm[b]), self.nrm[c])
        if dot(g, n) < 0:
            b, c = c, b
        self.idx.extend((a, b, c))

    def quad(self, corners, uvs, outward, influences=None):
        """A flat four-cornered face (corners in order around it) with the given outward normal."""
        n = normalize(outward)
        ids = [self.vertex(p, n, t, influences) for p, t in zip(corners, uvs)]
        self.tri(ids[0], ids[1], ids[2])
        self.tri(ids[0], ids[2], ids[3])

    def triangle(self, corners, uvs, outward, influences=None):
        n = normalize(outward)
        ids = [self.vertex(p, n, t, influences) for p, t in zip(corners, uvs)]
        self.tri(*ids)


def region_uv(region, s, t):
    u0, v0, u1, v1 = region
    return (u0 + (u1 - u0) * s, v0 + (v1 - v0) * t)


def box(prim, lo, hi, uv_for, influences=None):
    """An axis-aligned box; uv_for(face_axis, a, b) maps a face's two in-plane coordinates
    (world units) to a UV."""
    x0, y0, z0 = lo
    x1, y1, z1 = hi
    faces = [
        ((1, 0, 0), [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)], lambda p: (p[2], p[1])),
        ((-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], lambda p: (p[2], p[1])),
        ((0, 1, 0), [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)], lambda p: (p[0], p[2])),
        ((0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], lambda p: (p[0], p[2])),
        ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], lambda p: (p[0], p[1])),
        ((0, 0, -1), [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)], lambda p: (p[0], p[1])),
    ]
    for n, corners, plane in faces:
        prim.quad(corners, [uv_for(n, *plane(p)) for p in corners], n, influences)


def region_box_uv(region, lo, hi):
    """UVs that stretch each face of a box over the whole region."""
    def uv(n, a, b):
        if n[0]:
            ra, rb = (lo[2], hi[2]), (lo[1], hi[1])
        elif n[1]:
            ra, rb = (lo[0], hi[0]), (lo[2], hi[2])
        else:
            ra, rb = (lo[0], hi[0]), (lo[1], hi[1])
        s = (a - ra[0]) / (ra[1] - ra[0])
        t = 1.0 - (b - rb[0]) / (rb[1] - rb[0])
        return region_uv(region, 0.05 + 0.9 * s, 0.05 + 0.9 * t)
    return uv


def world_uv(units_per_repeat):
    """UVs in world units, so that a repeating texture keeps its scale on every face."""
    return lambda n, a, b: (a / units_per_repeat, -b / units_per_repeat)


def tube(prim, origin, axis, rings, sides, region, cap_start=True, cap_end=True):
    """A capsule-ish limb: rings along `axis` from `origin`; each ring is (distance, radius_a,
    radius_b, influences). The UV wraps around the region's width and runs along its height."""
    axis = normalize(axis)
    helper = (0, 0, 1) if abs(axis[2]) < 0.9 else (0, 1, 0)
    ea = normalize(cross(helper, axis))
    eb = cross(axis, ea)
    length = rings[-1][0] - rings[0][0]
    ring_ids = []
    for d, ra, rb, inf in rings:
        c = add(origin, scale(axis, d))
        ids = []
        for s in range(sides + 1):
            a = 2 * math.pi * s / sides
            ca, sa = math.cos(a), math.sin(a)
            p = add(c, add(scale(ea, ca * ra), scale(eb, sa * rb)))
            n = add(scale(ea, ca / ra), scale(eb, sa / rb))
            t = 0.1 + 0.8 * (d - rings[0][0]) / length
            ids.append(prim.vertex(p, n, region_uv(region, s / sides, t), inf))
        ring_ids.append(ids)
    for r0, r1 in zip(ring_ids, ring_ids[1:]):
        for s in range(sides):
            prim.tri(r0[s], r0[s + 1], r1[s + 1])
            prim.tri(r0[s], r1[s + 1], r1[s])
    for cap, ring, sign in ((cap_start, rings[0], -1.0), (cap_end, rings[-1], 1.0)):
        if not cap:
            continue
        d, ra, rb, inf = ring
        c = add(origin, scale(axis, d))
        n = scale(axis, sign)
        centre = prim.vertex(c, n, region_uv(region, 0.5, 0.95 if sign > 0 else 0.05), inf)
        ids = []
        for s in range(sides):
            a = 2 * math.pi * s / sides
            p = add(c, add(scale(ea, math.cos(a) * ra), scale(eb, math.sin(a) * rb)))
            uv = region_uv(region, 0.5 + 0.4 * math.cos(a), (0.95 if sign > 0 else 0.05))
            ids.append(prim.vertex(p, n, uv, inf))
        for s in range(sides):
            prim.tri(centre, ids[s], ids[(s + 1) % sides])


def ellipsoid(prim, centre, radii, segments, stacks, region, influences):
    """A UV sphere stretched to radii; the region's centre column faces +Z (the model's front),
    its top row is the top of the sphere."""
    rows = []
    for i in range(stacks + 1):
        lat = math.pi * i / stacks  # 0 at the top
        ids = []
        for s in range(segments + 1):
            lon = -math.pi + 2 * math.pi * s / segments
            d = (math.sin(lat) * math.sin(lon), math.cos(lat), math.sin(lat) * math.cos(lon))
            p = (centre[0] + d[0] * radii[0], centre[1] + d[1] * radii[1], centre[2] + d[2] * radii[2])
            n = (d[0] / radii[0], d[1] / radii[1], d[2] / radii[2])
            ids.append(prim.vertex(p, n, region_uv(region, s / segments, i / stacks), influences))
        rows.append(ids)
    for i in range(stacks):
        for s in range(segments):
            a, b, c, d = rows[i][s], rows[i][s + 1], rows[i + 1][s + 1], rows[i + 1][s]
            if i > 0:
                prim.tri(a, b, c)
            if i < stacks - 1:
                prim.tri(a, c, d)


def cone(prim, base, axis, radius, height, sides, region, influences):
    axis = normalize(axis)
    helper = (0, 0, 1) if abs(axis[2]) < 0.9 else (0, 1, 0)
    ea = normalize(cross(helper, axis))
    eb = cross(axis, ea)
    tip = add(base, scale(axis, height))
    for s in range(sides):
        a0, a1 = 2 * math.pi * s / sides, 2 * math.pi * (s + 1) / sides
        p0 = add(base, add(scale(ea, math.cos(a0) * radius), scale(eb, math.sin(a0) * radius)))
        p1 = add(base, add(scale(ea, math.cos(a1) * radius), scale(eb, math.sin(a1) * radius)))
        out = normalize(add(scale(add(sub(p0, base), sub(p1, base)), 1.0), scale(axis, radius / height)))
        prim.triangle([p0, p1, tip], [region_uv(region, s / sides, 1.0), region_uv(region, (s + 1) / sides, 1.0),
                                      region_uv(region, (s + 0.5) / sides, 0.0)], out, influences)


# ---------------------------------------------------------------------------------------------
# Characters


class Joint:
    def __init__(self, name, parent, head):
        self.name, self.parent, self.head = name, parent, head  # head: bind position in the model


def local_translation(joints, j):
    p = joints[j].parent
    base = joints[p].head if p is not None else (0.0, 0.0, 0.0)
    return sub(joints[j].head, base)


def blend(a, b, t):
    """Influences of joint a and joint b, t of the way from a to b."""
    if t <= 0:
        return {a: 1.0}
    if t >= 1:
        return {b: 1.0}
    return {a: 1.0 - t, b: t}


def leg(prim, hip, parent, joint, rings, region, foot, foot_region):
    """A leg hanging from `hip` down to a foot box on the ground that points forward (+Z). rings:
    (distance down, radius), the first half weighted to the parent joint; foot: (half width,
    height, back z, front z)."""
    tube(prim, hip, (0, -1, 0), [(d, r, r, blend(parent, joint, 0.5) if k == 0 else {joint: 1.0})
                                 for k, (d, r) in enumerate(rings)], 8, region, cap_start=False)
    half, height, back, front = foot
    lo, hi = (hip[0] - half, 0.0, back), (hip[0] + half, height, front)
    box(prim, lo, hi, region_box_uv(foot_region, lo, hi), {joint: 1.0})


HERO_JOINTS = [
    Joint("hips", None, (0.0, 0.95, 0.0)),
    Joint("spine", 0, (0.0, 1.05, 0.0)),
    Joint("head", 1, (0.0, 1.50, 0.0)),
    Joint("arm_L", 1, (0.25, 1.40, 0.0)),
    Joint("arm_R", 1, (-0.25, 1.40, 0.0)),
    Joint("leg_L", 0, (0.10, 0.90, 0.0)),
    Joint("leg_R", 0, (-0.10, 0.90, 0.0)),
]
HIPS, SPINE, HEAD, ARM_L, ARM_R, LEG_L, LEG_R = range(7)


def hero_mesh():
    m = Primitive(skinned=True)
    # Torso: hips below the waist, spine above, blended across it.
    tube(m, (0, 0.84, 0), (0, 1, 0), [
        (0.00, 0.17, 0.11, {HIPS: 1.0}),
        (0.12, 0.16, 0.10, blend(HIPS, SPINE, 0.25)),
        (0.22, 0.15, 0.10, blend(HIPS, SPINE, 0.75)),
        (0.40, 0.19, 0.12, {SPINE: 1.0}),
        (0.58, 0.21, 0.12, {SPINE: 1.0}),
        (0.64, 0.10, 0.08, {SPINE: 1.0}),
    ], 10, HERO_SHIRT)
    # Neck and head.
    tube(m, (0, 1.46, 0), (0, 1, 0), [
        (0.00, 0.05, 0.05, blend(SPINE, HEAD, 0.5)),
        (0.08, 0.05, 0.05, {HEAD: 1.0}),
    ], 6, HERO_NECK, cap_start=False, cap_end=False)
    ellipsoid(m, (0, 1.64, 0.01), (0.13, 0.15, 0.14), 12, 8, HERO_FACE, {HEAD: 1.0})
    # Arms hang from the shoulders: sleeve, then glove.
    for j, side in ((ARM_L, 1.0), (ARM_R, -1.0)):
        sh = HERO_JOINTS[j].head
        tube(m, (sh[0] + side * 0.03, sh[1], sh[2]), (0, -1, 0), [
            (0.00, 0.06, 0.06, blend(SPINE, j, 0.5)),
            (0.08, 0.055, 0.055, {j: 1.0}),
            (0.30, 0.05, 0.05, {j: 1.0}),
            (0.48, 0.045, 0.045, {j: 1.0}),
        ], 8, HERO_SHIRT)
        lo = (sh[0] + side * 0.03 - 0.045, sh[1] - 0.62, sh[2] - 0.045)
        hi = (sh[0] + side * 0.03 + 0.045, sh[1] - 0.48, sh[2] + 0.045)
        box(m, lo, hi, region_box_uv(HERO_BOOTS, lo, hi), {j: 1.0})
    # Legs, each ending in a boot that points forward (+Z).
    for j in (LEG_L, LEG_R):
        leg(m, HERO_JOINTS[j].head, HIPS, j, [(0.0, 0.08), (0.10, 0.075), (0.45, 0.065), (0.75, 0.055)], HERO_PANTS,
            (0.06, 0.16, -0.07, 0.14), HERO_BOOTS)
    return m


ENEMY_JOINTS = [
    Joint("body", None, (0.0, 0.55, 0.0)),
    Joint("head", 0, (0.0, 0.95, 0.12)),
    Joint("arm_L", 0, (0.36, 0.75, 0.05)),
    Joint("arm_R", 0, (-0.36, 0.75, 0.05)),
    Joint("leg_L", 0, (0.18, 0.40, 0.0)),
    Joint("leg_R", 0, (-0.18, 0.40, 0.0)),
    Joint("tail", 0, (0.0, 0.45, -0.30)),
]
BODY, E_HEAD, E_ARM_L, E_ARM_R, E_LEG_L, E_LEG_R, TAIL = range(7)


def enemy_mesh():
    m = Primitive(skinned=True)
    ellipsoid(m, (0, 0.62, 0), (0.38, 0.34, 0.30), 14, 8, ENEMY_HIDE, {BODY: 1.0})
    ellipsoid(m, (0, 0.58, 0.14), (0.26, 0.22, 0.18), 10, 6, ENEMY_BELLY, {BODY: 1.0})
    ellipsoid(m, (0, 1.08, 0.18), (0.22, 0.18, 0.20), 12, 8, ENEMY_FACE, {E_HEAD: 1.0})
    for side in (1.0, -1.0):  # horns, swept back
        cone(m, (side * 0.12, 1.20, 0.14), (side * 0.5, 1.0, -0.4), 0.05, 0.24, 6, ENEMY_HORN, {E_HEAD: 1.0})
    for j, side in ((E_ARM_L, 1.0), (E_ARM_R, -1.0)):
        sh = ENEMY_JOINTS[j].head
        tube(m, sh, (side * 0.4, -1.0, 0.2), [
            (0.00, 0.09, 0.09, blend(BODY, j, 0.5)),
            (0.10, 0.08, 0.08, {j: 1.0}),
            (0.34, 0.07, 0.07, {j: 1.0}),
        ], 8, ENEMY_HIDE, cap_start=False)
        tip = add(sh, scale(normalize((side * 0.4, -1.0, 0.2)), 0.34))
        for k in (-1, 0, 1):  # three claws
            cone(m, add(tip, (k * 0.035, 0.0, 0.03)), (0.0, -0.6, 1.0), 0.022, 0.12, 4, ENEMY_HORN, {j: 1.0})
    for j in (E_LEG_L, E_LEG_R):
        leg(m, ENEMY_JOINTS[j].head, BODY, j, [(0.0, 0.11), (0.10, 0.10), (0.32, 0.09)], ENEMY_HIDE,
            (0.10, 0.10, -0.08, 0.18), ENEMY_HORN)
    tp = ENEMY_JOINTS[TAIL].head
    tube(m, tp, (0, 0.2, -1), [
        (0.00, 0.08, 0.08, blend(BODY, TAIL, 0.5)),
        (0.10, 0.07, 0.07, {TAIL: 1.0}),
        (0.30, 0.05, 0.05, {TAIL: 1.0}),
        (0.50, 0.02, 0.02, {TAIL: 1.0}),
    ], 6, ENEMY_HIDE, cap_start=False)
    return m


def sample_clip(duration, keys, pose, looping):
    """Keys evenly spread over the clip; a looping clip's last key is its first, exactly."""
    times, frames = [], []
    for k in range(keys):
        t = duration * k / (keys - 1)
        p = (k % (keys - 1)) / (keys - 1) if looping else k / (keys - 1)
        times.append(t)
        frames.append(pose(p))
    return times, frames


def wave(p, cycles=1.0, phase=0.0):
    return math.sin(2 * math.pi * (p * cycles + phase))


def hero_clips():
    hips_y = HERO_JOINTS[HIPS].head[1]

    def idle(p):
        return {HIPS: (euler_xyz(), (0, hips_y - 0.005 + 0.005 * math.cos(2 * math.pi * p), 0)),
                SPINE: euler_xyz(x=2.0 * wave(p)), HEAD: euler_xyz(x=-1.5 * wave(p), y=4.0 * wave(p, 1, 0.25)),
                ARM_L: euler_xyz(z=4.0 + 2.0 * wave(p)), ARM_R: euler_xyz(z=-4.0 - 2.0 * wave(p)),
                LEG_L: euler_xyz(), LEG_R: euler_xyz()}

    def gait(swing_leg, swing_arm, lean, bob):
        def pose(p):
            s = wave(p)
            return {HIPS: (euler_xyz(y=-4.0 * s), (0, hips_y + bob * math.cos(4 * math.pi * p), 0)),
                    SPINE: euler_xyz(x=lean, y=6.0 * s), HEAD: euler_xyz(x=-lean * 0.5, y=-2.0 * s),
                    ARM_L: euler_xyz(x=swing_arm * s, z=5.0), ARM_R: euler_xyz(x=-swing_arm * s, z=-5.0),
                    LEG_L: euler_xyz(x=-swing_leg * s), LEG_R: euler_xyz(x=swing_leg * s)}
        return pose

    def attack(p):
        # Wind up (right arm overhead, shoulders turned), strike down and forward, recover.
        def env(a, b):
            if p <= a:
                return p / a if a else 1.0
            if p <= b:
                return 1.0
            return max(0.0, 1.0 - (p - b) / (1.0 - b))
        up = env(0.35, 0.45) if p < 0.45 else 0.0
        strike = 0.0
        if p >= 0.35:
            strike = min(1.0, (p - 0.35) / 0.15) if p < 0.5 else max(0.0, 1.0 - (p - 0.6) / 0.4) if p > 0.6 else 1.0
        smooth = lambda x: x * x * (3 - 2 * x)
        up, strike = smooth(up), smooth(strike)
        arm_x = -160.0 * up * (1 - strike) - 75.0 * strike
        return {HIPS: (euler_xyz(y=10.0 * up - 15.0 * strike), (0, hips_y - 0.04 * strike, 0)),
                SPINE: euler_xyz(x=-6.0 * up + 18.0 * strike, y=20.0 * up - 25.0 * strike),
                HEAD: euler_xyz(x=6.0 * up - 10.0 * strike),
                ARM_L: euler_xyz(x=-30.0 * up + 20.0 * strike, z=12.0),
                ARM_R: euler_xyz(x=arm_x, z=-8.0),
                LEG_L: euler_xyz(x=-25.0 * strike), LEG_R: euler_xyz(x=12.0 * strike)}

    return [("idle", 1.2, 13, idle, True), ("walk", 1.0, 17, gait(30.0, 24.0, 3.0, 0.02), True),
            ("run", 0.6, 13, gait(40.0, 45.0, 12.0, 0.04), True), ("attack", 0.8, 17, attack, True)]


def enemy_clips():
    body_y = ENEMY_JOINTS[BODY].head[1]

    def idle(p):
        return {BODY: (euler_xyz(z=2.0 * wave(p)), (0, body_y + 0.02 * math.cos(2 * math.pi * p), 0)),
                E_HEAD: euler_xyz(x=4.0 * wave(p, 1, 0.25)),
                E_ARM_L: euler_xyz(x=6.0 * wave(p)), E_ARM_R: euler_xyz(x=-6.0 * wave(p)),
                E_LEG_L: euler_xyz(), E_LEG_R: euler_xyz(), TAIL: euler_xyz(y=20.0 * wave(p), x=5.0 * wave(p, 2))}

    def attack(p):
        # A lunge: crouch, leap forward with both claws, settle back.
        e = math.sin(math.pi * p) ** 2
        lunge = max(0.0, math.sin(math.pi * (p - 0.3) / 0.5)) if 0.3 <= p <= 0.8 else 0.0
        return {BODY: (euler_xyz(x=25.0 * lunge - 8.0 * e * (1 - lunge)), (0, body_y - 0.06 * e + 0.05 * lunge,
                                                                           0.25 * lunge)),
                E_HEAD: euler_xyz(x=-15.0 * lunge),
                E_ARM_L: euler_xyz(x=-100.0 * lunge + 20.0 * e * (1 - lunge)),
                E_ARM_R: euler_xyz(x=-100.0 * lunge + 20.0 * e * (1 - lunge)),
                E_LEG_L: euler_xyz(x=-20.0 * lunge), E_LEG_R: euler_xyz(x=15.0 * lunge),
                TAIL: euler_xyz(x=-30.0 * lunge)}

    def hit(p):
        # Knocked back: a quick recoil that eases out.
        r = math.sin(math.pi * min(1.0, p / 0.25) / 2) if p < 0.25 else max(0.0, 1.0 - (p - 0.25) / 0.75)
        r = r * r * (3 - 2 * r)
        return {BODY: (euler_xyz(x=-18.0 * r), (0, body_y, -0.10 * r)),
                E_HEAD: euler_xyz(x=-25.0 * r, z=8.0 * r),
                E_ARM_L: euler_xyz(z=35.0 * r), E_ARM_R: euler_xyz(z=-35.0 * r),
                E_LEG_L: euler_xyz(), E_LEG_R: euler_xyz(), TAIL: euler_xyz(x=20.0 * r)}

    return [("idle", 1.0, 13, idle, True), ("attack", 0.8, 17, attack, True), ("hit", 0.5, 11, hit, False)]


# ---------------------------------------------------------------------------------------------
# glTF writer

FLOAT, UBYTE, USHORT = 5126, 5121, 5123
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
LINEAR, LINEAR_MIPMAP_LINEAR, REPEAT, CLAMP = 9729, 9987, 10497, 33071
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
SIZES = {FLOAT: 4, UBYTE: 1, USHORT: 2}
FORMATS = {FLOAT: "f", UBYTE: "B", USHORT: "H"}


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Gltf:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "make-demo-models.py"}, "scene": 0,
                    "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "accessors": [], "bufferViews": [],
                    "buffers": [], "materials": [], "textures": [], "images": [], "samplers": []}
        self.bin = bytearray()
        self.image_ids, self.material_ids, self.sampler_ids = {}, {}, {}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        v = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            v["target"] = target
        self.bin.extend(data)
        self.doc["bufferViews"].append(v)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, ctype, atype, target=None, bounds=False):
        n = COMPONENTS[atype]
        flat = [x for v in values for x in (v if n > 1 else (v,))]
        data = struct.pack("<%d%s" % (len(flat), FORMATS[ctype]), *flat)
        a = {"bufferView": self.view(data, target), "componentType": ctype, "count": len(values), "type": atype}
        if bounds:
            cols = [[f32(v[i]) if n > 1 else f32(v) for v in values] for i in range(n)]
            a["min"] = [min(c) for c in cols]
            a["max"] = [max(c) for c in cols]
        self.doc["accessors"].append(a)
        return len(self.doc["accessors"]) - 1

    def sampler(self, wrap):
        if wrap not in self.sampler_ids:
            self.doc["samplers"].append({"magFilter": LINEAR, "minFilter": LINEAR_MIPMAP_LINEAR, "wrapS": wrap,
                                         "wrapT": wrap})
            self.sampler_ids[wrap] = len(self.doc["samplers"]) - 1
        return self.sampler_ids[wrap]

    def material(self, name, image, wrap, alpha=False):
        if name in self.material_ids:
            return self.material_ids[name]
        if image not in self.image_ids:
            self.doc["images"].append({"uri": image, "mimeType": "image/png"})
            self.doc["textures"].append({"source": len(self.doc["images"]) - 1, "sampler": self.sampler(wrap)})
            self.image_ids[image] = len(self.doc["textures"]) - 1
        m = {"name": name, "pbrMetallicRoughness": {"baseColorTexture": {"index": self.image_ids[image]},
                                                     "metallicFactor": 0.0, "roughnessFactor": 0.9}}
        if alpha:
            m["alphaMode"] = "BLEND"
        self.doc["materials"].append(m)
        self.material_ids[name] = len(self.doc["materials"]) - 1
        return self.material_ids[name]

    def mesh(self, name, parts):
        """parts: (Primitive, material index)."""
        prims = []
        for p, mat in parts:
            attrs = {"POSITION": self.accessor(p.pos, FLOAT, "VEC3", ARRAY_BUFFER, bounds=True),
                     "NORMAL": self.accessor(p.nrm, FLOAT, "VEC3", ARRAY_BUFFER),
                     "TEXCOORD_0": self.accessor(p.uv, FLOAT, "VEC2", ARRAY_BUFFER)}
            if p.skinned:
                attrs["JOINTS_0"] = self.accessor(p.joints, UBYTE, "VEC4", ARRAY_BUFFER)
                attrs["WEIGHTS_0"] = self.accessor(p.weights, FLOAT, "VEC4", ARRAY_BUFFER)
            assert len(p.pos) < 65536
            prims.append({"attributes": attrs, "indices": self.accessor(p.idx, USHORT, "SCALAR",
                                                                        ELEMENT_ARRAY_BUFFER),
                          "material": mat, "mode": 4})
        self.doc["meshes"].append({"name": name, "primitives": prims})
        return len(self.doc["meshes"]) - 1

    def node(self, node):
        self.doc["nodes"].append(node)
        return len(self.doc["nodes"]) - 1

    def glb(self):
        doc = {k: v for k, v in self.doc.items() if v != []}
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        while len(self.bin) % 4:
            self.bin.append(0)
        js = json.dumps(doc, sort_keys=True, separators=(",", ":")).encode()
        js += b" " * ((4 - len(js) % 4) % 4)
        total = 12 + 8 + len(js) + 8 + len(self.bin)
        return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(js), 0x4E4F534A) + js +
                struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin))


def character(name, joints, prim, texture, clips):
    g = Gltf()
    mat = g.material(name + "_Body", texture, CLAMP)
    mesh = g.mesh(name, [(prim, mat)])
    root = g.node({"name": name})
    mesh_node = g.node({"name": name + "_Mesh", "mesh": mesh})
    first = len(g.doc["nodes"])
    for j, jt in enumerate(joints):
        n = {"name": jt.name, "translation": list(local_translation(joints, j))}
        kids = [first + k for k, o in enumerate(joints) if o.parent == j]
        if kids:
            n["children"] = kids
        g.node(n)
    g.doc["nodes"][root]["children"] = [mesh_node, first]
    ibm = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -j.head[0], -j.head[1], -j.head[2], 1) for j in joints]
    g.doc["skins"] = [{"name": name + "_Skin", "joints": [first + j for j in range(len(joints))],
                       "skeleton": first, "inverseBindMatrices": g.accessor(ibm, FLOAT, "MAT4")}]
    g.doc["nodes"][mesh_node]["skin"] = 0
    g.doc["scenes"][0]["nodes"] = [root]
    g.doc["animations"] = []
    for clip, duration, keys, pose, looping in clips:
        times, frames = sample_clip(duration, keys, pose, looping)
        inp = g.accessor(times, FLOAT, "SCALAR", bounds=True)
        samplers, channels = [], []
        for j in range(len(joints)):
            rots, trans = [], []
            for f in frames:
                v = f[j]
                if isinstance(v[0], tuple):
                    rots.append(v[0])
                    trans.append(v[1])
                else:
                    rots.append(v)
            samplers.append({"input": inp, "output": g.accessor(rots, FLOAT, "VEC4"), "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": first + j, "path": "rotation"}})
            if trans:
                samplers.append({"input": inp, "output": g.accessor(trans, FLOAT, "VEC3"),
                                 "interpolation": "LINEAR"})
                channels.append({"sampler": len(samplers) - 1, "target": {"node": first + j, "path": "translation"}})
        g.doc["animations"].append({"name": clip, "samplers": samplers, "channels": channels})
    return g


# ---------------------------------------------------------------------------------------------
# Static scenery


def ground_mesh(size, cells, repeat_units):
    m = Primitive(skinned=False)
    ids = {}
    for i in range(cells + 1):
        for k in range(cells + 1):
            x = -size / 2 + size * k / cells
            z = -size / 2 + size * i / cells
            ids[i, k] = m.vertex((x, 0.0, z), (0, 1, 0), (x / repeat_units, z / repeat_units))
    for i in range(cells):
        for k in range(cells):
            m.tri(ids[i, k], ids[i + 1, k + 1], ids[i, k + 1])
            m.tri(ids[i, k], ids[i + 1, k], ids[i + 1, k + 1])
    return m


def gable_roof(prim, x0, x1, z0, z1, eave_y, ridge_y, overhang):
    """A roof whose ridge runs along Z, its two slopes over x0..x1 with an overhang."""
    xm = (x0 + x1) / 2
    ax0, ax1, az0, az1 = x0 - overhang, x1 + overhang, z0 - overhang, z1 + overhang
    drop = overhang * (ridge_y - eave_y) / (xm - x0)
    ey = eave_y - drop
    slope = math.hypot(xm - ax0, ridge_y - ey)
    for xa, sign in ((ax0, -1), (ax1, 1)):
        corners = [(xa, ey, az0), (xa, ey, az1), (xm, ridge_y, az1), (xm, ridge_y, az0)]
        uvs = [(az0 / 2, slope / 2), (az1 / 2, slope / 2), (az1 / 2, 0.0), (az0 / 2, 0.0)]
        prim.quad(corners, uvs, (sign * (ridge_y - ey), xm - ax0, 0))
        # the slope's underside, so it is not seen through from below
        prim.quad(list(reversed(corners)), list(reversed(uvs)), (-sign * (ridge_y - ey), -(xm - ax0), 0))


def gable_ends(prim, x0, x1, z0, z1, eave_y, ridge_y, units):
    xm = (x0 + x1) / 2
    for z, sign in ((z0, -1), (z1, 1)):
        corners = [(x0, eave_y, z), (x1, eave_y, z), (xm, ridge_y, z)]
        prim.triangle(corners, [(p[0] / units, -p[1] / units) for p in corners], (0, 0, sign))


def door(prim, x, z, width, height, facing):
    """A plank door set just proud of a wall facing +Z or -Z."""
    zf = z + facing * 0.02
    corners = [(x - width / 2, 0.0, zf), (x + width / 2, 0.0, zf), (x + width / 2, height, zf),
               (x - width / 2, height, zf)]
    prim.quad(corners, [(0, 1), (0.5, 1), (0.5, 0), (0, 0)], (0, 0, facing))


def house(name, wall_tex, wall_name, w, d, h, roof_h):
    g = Gltf()
    walls, roof, wood = Primitive(False), Primitive(False), Primitive(False)
    lo, hi = (-w / 2, 0.0, -d / 2), (w / 2, h, d / 2)
    box(walls, lo, hi, world_uv(2.0))
    gable_ends(walls, lo[0], hi[0], lo[2], hi[2], h, h + roof_h, 2.0)
    gable_roof(roof, lo[0], hi[0], lo[2], hi[2], h, h + roof_h, 0.3)
    door(wood, 0.0, hi[2], 1.0, 1.9, 1)
    cx = w / 4
    box(walls, (cx - 0.3, h, -0.3), (cx + 0.3, h + roof_h + 0.5, 0.3), world_uv(2.0))  # chimney
    parts = [(walls, g.material(wall_name, wall_tex, REPEAT)), (roof, g.material("Roof", "roof.png", REPEAT))]
    if wall_tex != "wood.png":
        parts.append((wood, g.material("Wood", "wood.png", REPEAT)))
    else:
        parts[0][0].quad([(-0.5, 0.0, hi[2] + 0.02), (0.5, 0.0, hi[2] + 0.02), (0.5, 1.9, hi[2] + 0.02),
                          (-0.5, 1.9, hi[2] + 0.02)], [(0.25, 1), (0.75, 1), (0.75, 0.05), (0.25, 0.05)], (0, 0, 1))
    mesh = g.mesh(name, parts)
    g.doc["scenes"][0]["nodes"] = [g.node({"name": name, "mesh": mesh})]
    return g


def guild_hall():
    g = Gltf()
    stone, wood, roof = Primitive(False), Primitive(False), Primitive(False)
    w, d = 10.0, 8.0
    box(stone, (-w / 2, 0.0, -d / 2), (w / 2, 3.5, d / 2), world_uv(2.0))          # stone ground floor
    box(wood, (-w / 2 + 0.2, 3.5, -d / 2 + 0.2), (w / 2 - 0.2, 6.0, d / 2 - 0.2), world_uv(2.0))  # upper storey
    gable_ends(wood, -w / 2 + 0.2, w / 2 - 0.2, -d / 2 + 0.2, d / 2 - 0.2, 6.0, 8.5, 2.0)
    gable_roof(roof, -w / 2 + 0.2, w / 2 - 0.2, -d / 2 + 0.2, d / 2 - 0.2, 6.0, 8.5, 0.5)
    # A tower on one corner with its own roof.
    box(stone, (w / 2 - 2.0, 0.0, -d / 2 - 1.0), (w / 2 + 1.0, 9.0, -d / 2 + 2.0), world_uv(2.0))
    gable_ends(stone, w / 2 - 2.0, w / 2 + 1.0, -d / 2 - 1.0, -d / 2 + 2.0, 9.0, 10.5, 2.0)
    gable_roof(roof, w / 2 - 2.0, w / 2 + 1.0, -d / 2 - 1.0, -d / 2 + 2.0, 9.0, 10.5, 0.3)
    # The entrance: steps, two pillars and a porch roof.
    for k in range(3):
        box(stone, (-2.0 + 0.2 * k, 0.0, d / 2), (2.0 - 0.2 * k, 0.15 * (3 - k), d / 2 + 1.2 - 0.4 * k),
            world_uv(2.0))
    for x in (-1.6, 1.6):
        tube(stone, (x, 0.45, d / 2 + 1.0), (0, 1, 0), [(0.0, 0.18, 0.18, None), (3.0, 0.15, 0.15, None)], 8,
             (0.0, 0.0, 1.0, 1.0), cap_start=False)
    box(wood, (-2.1, 3.45, d / 2), (2.1, 3.7, d / 2 + 1.4), world_uv(2.0))
    door(wood, 0.0, d / 2 + 0.0, 1.6, 2.4, 1)
    parts = [(stone, g.material("Stone", "stone.png", REPEAT)), (wood, g.material("Wood", "wood.png", REPEAT)),
             (roof, g.material("Roof", "roof.png", REPEAT))]
    mesh = g.mesh("GuildHall", parts)
    g.doc["scenes"][0]["nodes"] = [g.node({"name": "GuildHall", "mesh": mesh})]
    return g


def isle_ground():
    """A round island: a grass top, a sandy shore sloping under the water line, and the water."""
    g = Gltf()
    grass, sand, water = Primitive(False), Primitive(False), Primitive(False)
    sides = 32
    r_grass, r_shore, r_water, water_y = 14.0, 17.0, 26.0, -0.25

    def ring(prim, radius, y, uv_units, normal=(0, 1, 0)):
        ids = []
        for s in range(sides + 1):
            a = 2 * math.pi * s / sides
            wob = 1.0 + 0.04 * math.sin(3 * a) + 0.03 * math.sin(7 * a + 1.0)  # not a perfect circle
            x, z = math.cos(a) * radius * wob, math.sin(a) * radius * wob
            ids.append(prim.vertex((x, y, z), normal, (x / uv_units, z / uv_units)))
        return ids

    def band(prim, inner, outer):
        for s in range(sides):
            prim.tri(inner[s], outer[s + 1], outer[s])
            prim.tri(inner[s], inner[s + 1], outer[s + 1])

    centre = grass.vertex((0, 0, 0), (0, 1, 0), (0, 0))
    mid = ring(grass, r_grass * 0.5, 0.0, 4.0)
    for s in range(sides):
        grass.tri(centre, mid[s + 1], mid[s])
    band(grass, mid, ring(grass, r_grass, 0.0, 4.0))
    sand_top = ring(sand, r_grass, 0.0, 3.0, (0, 1, 0))
    sand_low = ring(sand, r_shore, -0.6, 3.0, (0, 1, 0))
    band(sand, sand_top, sand_low)
    band(water, ring(water, r_grass + 1.0, water_y, 6.0), ring(water, r_water, water_y, 6.0))
    parts = [(grass, g.material("Grass", "grass.png", REPEAT)), (sand, g.material("Sand", "sand.png", REPEAT)),
             (water, g.material("Water", "water.png", REPEAT, alpha=True))]
    mesh = g.mesh("IsleGround", parts)
    g.doc["scenes"][0]["nodes"] = [g.node({"name": "IsleGround", "mesh": mesh})]
    return g


def volcano():
    """The isle's volcano: rocky slopes rising from a wide foot to a crater rim, the crater a bowl
    sunk into the top (its lava is the scene's own), all in stone, each ring a little uneven."""
    g = Gltf()
    rock = Primitive(False)
    sides = 24
    # (radius, height) of each ring from the foot up the slope, over the rim and down the crater.
    profile = [(5.0, 0.0), (4.2, 1.6), (3.2, 3.6), (2.3, 5.6), (1.8, 7.0), (1.4, 7.2), (1.0, 6.3), (0.0, 6.0)]

    def ring(radius, y, k):
        out = []
        for s in range(sides + 1):
            a = 2 * math.pi * s / sides
            wob = 1.0 + (0.07 * math.sin(5 * a + k) + 0.04 * math.sin(11 * a + 2 * k)) * (radius / 5.0)
            out.append((math.cos(a) * radius * wob, y, math.sin(a) * radius * wob))
        return out

    rings = [ring(r, y, k) for k, (r, y) in enumerate(profile)]
    for k in range(len(rings) - 1):
        lo, hi = rings[k], rings[k + 1]
        for s in range(sides):
            corners = [lo[s], lo[s + 1], hi[s + 1], hi[s]]
            # Facing the way the triangles wind: out of the slopes, into the crater, up its floor.
            n = normalize(cross(sub(corners[2], corners[0]), sub(corners[1], corners[0])))
            ids = [rock.vertex(p, n, (p[0] / 2.0 + p[2] / 4.0, p[1] / 2.0)) for p in corners]
            rock.tri(ids[0], ids[2], ids[1])
            rock.tri(ids[0], ids[3], ids[2])
    mesh = g.mesh("Volcano", [(rock, g.material("Stone", "stone.png", REPEAT))])
    g.doc["scenes"][0]["nodes"] = [g.node({"name": "Volcano", "mesh": mesh})]
    return g


def ground():
    g = Gltf()
    mesh = g.mesh("Ground", [(ground_mesh(48.0, 12, 4.0), g.material("Grass", "grass.png", REPEAT))])
    g.doc["scenes"][0]["nodes"] = [g.node({"name": "Ground", "mesh": mesh})]
    return g


# ---------------------------------------------------------------------------------------------
# Checking what was written


class Invalid(Exception):
    pass


def need(cond, what):
    if not cond:
        raise Invalid(what)


def mat4_mul(a, b):
    """Column-major 4x4 matrices."""
    return [sum(a[k * 4 + r] * b[c * 4 + k] for k in range(4)) for c in range(4) for r in range(4)]


def trs_matrix(node):
    x, y, z, w = node.get("rotation", [0, 0, 0, 1])
    t = node.get("translation", [0, 0, 0])
    s = node.get("scale", [1, 1, 1])
    r = [1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w),
         2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
         2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)]
    return [r[0] * s[0], r[1] * s[0], r[2] * s[0], 0, r[3] * s[1], r[4] * s[1], r[5] * s[1], 0,
            r[6] * s[2], r[7] * s[2], r[8] * s[2], 0, t[0], t[1], t[2], 1]


def check_glb(path):
    """Reads a written .glb back and checks it; returns a one-line summary."""
    data = open(path, "rb").read()
    need(len(data) >= 20, "shorter than a header")
    magic, version, length = struct.unpack_from("<III", data, 0)
    need(magic == 0x46546C67 and version == 2, "not a glTF 2.0 binary")
    need(length == len(data) and length % 4 == 0, "the header's length is not the file's")
    jlen, jtype = struct.unpack_from("<II", data, 12)
    need(jtype == 0x4E4F534A and jlen % 4 == 0 and 20 + jlen + 8 <= length, "the JSON chunk is malformed")
    doc = json.loads(data[20:20 + jlen].decode())
    blen, btype = struct.unpack_from("<II", data, 20 + jlen)
    need(btype == 0x004E4942 and 28 + jlen + blen == length, "the BIN chunk is malformed")
    binary = data[28 + jlen:28 + jlen + blen]
    need(doc["asset"]["version"] == "2.0", "asset.version is not 2.0")
    need(len(doc["buffers"]) == 1 and "uri" not in doc["buffers"][0], "expected one buffer, the BIN chunk")
    need(doc["buffers"][0]["byteLength"] <= blen <= doc["buffers"][0]["byteLength"] + 3,
         "the buffer's byteLength does not match the BIN chunk")
    for i, v in enumerate(doc["bufferViews"]):
        need(v["buffer"] == 0, "bufferView %d: no such buffer" % i)
        need(v["byteOffset"] + v["byteLength"] <= doc["buffers"][0]["byteLength"], "bufferView %d: past its buffer" % i)
        need(v["byteOffset"] % 4 == 0, "bufferView %d: not aligned" % i)

    def read(ai):
        a = doc["accessors"][ai]
        v = doc["bufferViews"][a["bufferView"]]
        n = COMPONENTS[a["type"]]
        size = SIZES[a["componentType"]] * n
        off = v["byteOffset"] + a.get("byteOffset", 0)
        need(a.get("byteOffset", 0) + a["count"] * size <= v["byteLength"], "accessor %d: past its bufferView" % ai)
        need(a["count"] > 0, "accessor %d: empty" % ai)
        flat = struct.unpack_from("<%d%s" % (a["count"] * n, FORMATS[a["componentType"]]), binary, off)
        vals = [flat[k * n:(k + 1) * n] for k in range(a["count"])]
        if "min" in a:
            for c in range(n):
                col = [x[c] for x in vals]
                need(abs(min(col) - a["min"][c]) < 1e-6 and abs(max(col) - a["max"][c]) < 1e-6,
                     "accessor %d: min/max differ from the data" % ai)
        return vals

    verts = tris = 0
    for mesh in doc["meshes"]:
        for p in mesh["primitives"]:
            at = p["attributes"]
            pa = doc["accessors"][at["POSITION"]]
            need("min" in pa and "max" in pa, "%s: POSITION without min/max" % mesh["name"])
            count = pa["count"]
            pos = read(at["POSITION"])
            for key in at:
                need(doc["accessors"][at[key]]["count"] == count, "%s: %s count differs" % (mesh["name"], key))
            for nrm in read(at["NORMAL"]):
                need(abs(math.sqrt(sum(x * x for x in nrm)) - 1.0) < 1e-3, "%s: a normal is not unit" % mesh["name"])
            read(at["TEXCOORD_0"])
            idx = [i[0] for i in read(p["indices"])]
            need(len(idx) % 3 == 0 and max(idx) < count, "%s: an index past the vertices" % mesh["name"])
            need(p["material"] < len(doc["materials"]), "%s: no such material" % mesh["name"])
            if "JOINTS_0" in at:
                skin = doc["skins"][0]
                for jv, wv in zip(read(at["JOINTS_0"]), read(at["WEIGHTS_0"])):
                    need(max(jv) < len(skin["joints"]), "%s: a joint past the skin's joints" % mesh["name"])
                    need(abs(sum(wv) - 1.0) < 1e-5 and min(wv) >= 0, "%s: weights do not sum to 1" % mesh["name"])
            verts += count
            tris += len(idx) // 3
            del pos
    for t in doc.get("textures", []):
        img = doc["images"][t["source"]]
        need(os.path.exists(os.path.join(os.path.dirname(path), img["uri"])), "image %s is missing" % img["uri"])
        need(t["sampler"] < len(doc["samplers"]), "no such sampler")
    for m in doc["materials"]:
        need(m["pbrMetallicRoughness"]["baseColorTexture"]["index"] < len(doc["textures"]), "no such texture")
    nodes = doc["nodes"]
    parent = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            need(c < len(nodes) and c not in parent, "node %d: a bad or shared child" % i)
            parent[c] = i
        if "mesh" in n:
            need(n["mesh"] < len(doc["meshes"]), "node %d: no such mesh" % i)

    def world(i):
        m = trs_matrix(nodes[i])
        while i in parent:
            i = parent[i]
            m = mat4_mul(trs_matrix(nodes[i]), m)
        return m

    summary = "%d vertices, %d triangles" % (verts, tris)
    for skin in doc.get("skins", []):
        ibm = read(skin["inverseBindMatrices"])
        need(len(ibm) == len(skin["joints"]), "inverse bind matrices do not match the joints")
        for j, inv in zip(skin["joints"], ibm):
            ident = mat4_mul(world(j), list(inv))
            need(all(abs(ident[k] - (1.0 if k % 5 == 0 else 0.0)) < 1e-5 for k in range(16)),
                 "joint %s: its inverse bind matrix does not undo its bind pose" % nodes[j]["name"])
        summary += ", %d joints (%s)" % (len(skin["joints"]), ", ".join(nodes[j]["name"] for j in skin["joints"]))
    clips = []
    for anim in doc.get("animations", []):
        end = 0.0
        for ch in anim["channels"]:
            s = anim["samplers"][ch["sampler"]]
            need(ch["target"]["node"] < len(nodes), "%s: a channel to no node" % anim["name"])
            times = [t[0] for t in read(s["input"])]
            need("min" in doc["accessors"][s["input"]], "%s: an input without min/max" % anim["name"])
            need(all(a < b for a, b in zip(times, times[1:])), "%s: key times do not increase" % anim["name"])
            out = read(s["output"])
            need(len(out) == len(times), "%s: keys and values differ in count" % anim["name"])
            if ch["target"]["path"] == "rotation":
                need(all(abs(sum(x * x for x in q) - 1.0) < 1e-4 for q in out), "%s: a rotation is not unit" %
                     anim["name"])
            end = max(end, times[-1])
        clips.append("%s %.1f s" % (anim["name"], end))
    if clips:
        summary += "; clips " + ", ".join(clips)
    return summary


# ---------------------------------------------------------------------------------------------


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "models")
    os.makedirs(out, exist_ok=True)
    textures = [("grass.png", tex_grass, 3), ("stone.png", tex_stone, 3), ("wood.png", tex_wood, 3),
                ("roof.png", tex_roof, 3), ("sand.png", tex_sand, 3), ("water.png", tex_water, 4),
                ("hero.png", tex_hero, 3), ("enemy.png", tex_enemy, 3), ("soft_point.png", tex_soft_point, 4, 64)]
    for name, shade, channels, *size in textures:
        side = size[0] if size else 128
        with open(os.path.join(out, name), "wb") as f:
            f.write(make_texture(side, shade, channels))
        print("make-demo-models: %s (%d x %d)" % (name, side, side))
    models = [("hero.glb", character("Hero", HERO_JOINTS, hero_mesh(), "hero.png", hero_clips())),
              ("enemy.glb", character("Enemy", ENEMY_JOINTS, enemy_mesh(), "enemy.png", enemy_clips())),
              ("ground.glb", ground()),
              ("house_a.glb", house("HouseA", "wood.png", "WoodWall", 4.0, 5.0, 3.0, 1.8)),
              ("house_b.glb", house("HouseB", "stone.png", "StoneWall", 5.0, 4.0, 3.6, 1.6)),
              ("guild_hall.glb", guild_hall()),
              ("isle_ground.glb", isle_ground()),
              ("volcano.glb", volcano())]
    failed = False
    for name, g in models:
        path = os.path.join(out, name)
        with open(path, "wb") as f:
            f.write(g.glb())
        try:
            print("make-demo-models: %s: %s" % (name, check_glb(path)))
        except (Invalid, KeyError, IndexError, ValueError, struct.error) as e:
            print("make-demo-models: %s: invalid: %s" % (name, e), file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
