#!/usr/bin/env python3
"""Writes content/TableConfig.json, the built-in six-pocket layout (see content/README.md).

Development tool: run it from the repository root after changing a number below
  python3 content/tools/make_table_config.py > content/TableConfig.json
It prints the safe-area clearance and the mouth widths to stderr.
"""
import json, math, re
R = 0.031307694
X, Z = 1.120525, 0.5683575          # lines of ball centres touching the cushions
L, W = X + R, Z + R                 # cushion noses
SIDE_A, CORNER_E = 0.08, 0.088       # knuckle offsets: side half-mouth, corner knuckle from nose corner
SIDE_ANGLE, CORNER_ANGLE = 103.0, 142.0   # rubber angle between nose and facing
RHO = 0.006                          # knuckle rounding radius
FACING = 0.04                        # facing length from knuckle to the mouth line
SIDE_DEPTH, SIDE_RADIUS = 0.045, 0.052
CORNER_OUT, CORNER_RADIUS = 0.005, 0.052

def rot(v, deg):  # rotate (x, z) by deg (counter-clockwise in x-z with z up)
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)
def add(a, b, k=1.0): return (a[0] + k * b[0], a[1] + k * b[1])
def norm(v):
    l = math.hypot(*v); return (v[0] / l, v[1] / l)

def make_knuckle(K, u1, outward, angle, rounded):
    """K: sharp knuckle where the nose line meets the facing; u1: nose direction away
    from the pocket; outward: unit normal pointing off the table; angle: rubber angle
    between nose and facing. Returns the knuckle tip (the cushion's end, layout P2/P4),
    the nose point where a rounded knuckle meets the straight nose (a boundary corner),
    and the facing's inner end (a mouth-line point, layout P1/P3)."""
    # choose rotation sign that turns u1 toward outward
    cand = [rot(u1, angle), rot(u1, -angle)]
    u2 = max(cand, key=lambda v: v[0] * outward[0] + v[1] * outward[1])
    half = math.radians(angle) / 2
    b = norm(add(u1, u2))
    t = RHO / math.tan(half)
    N = add(K, u1, t)
    F0 = add(K, u2, t)
    C = add(K, b, RHO / math.sin(half))
    M = add(C, b, -RHO)
    mouth = add(K, u2, FACING)
    if not rounded:
        return dict(tip=K, nose=None, mouth=mouth)
    return dict(tip=F0, nose=N, mouth=mouth)

def r(v): return float(round(v, 7)) + 0.0
def pt(p, y=0.0): return {"x": r(p[0]), "y": r(y), "z": r(p[1])}

def side_pocket(cz, from_x):
    # from_x: sign of x of the cushion side that ends at this pocket (P2 there)
    out = (0.0, float(cz))
    k_in = make_knuckle((from_x * SIDE_A, cz * W), (float(from_x), 0.0), out, SIDE_ANGLE, True)
    k_out = make_knuckle((-from_x * SIDE_A, cz * W), (float(-from_x), 0.0), out, SIDE_ANGLE, True)
    c = (0.0, cz * (W + SIDE_DEPTH))
    return k_in, k_out, c

def corner_pocket(cx, cz, long_first):
    kl = make_knuckle((cx * (L - CORNER_E), cz * W), (float(-cx), 0.0), (0.0, float(cz)), CORNER_ANGLE, False)
    ks = make_knuckle((cx * L, cz * (W - CORNER_E)), (0.0, float(-cz)), (float(cx), 0.0), CORNER_ANGLE, False)
    a = norm((cx, cz))
    c = add((cx * L, cz * W), a, CORNER_OUT)
    return (kl, ks, c) if long_first else (ks, kl, c)

# Per pocket: (knuckle where the previous side ends, knuckle where the next side starts, centre)
geo = [
    corner_pocket(1, -1, False),   # 0: side 5 (short, x=+L) ends here, side 0 (long) starts
    side_pocket(-1, 1),            # 1: side 0 arrives from +x
    corner_pocket(-1, -1, True),   # 2: side 1 (long) ends, side 2 (short, x=-L) starts
    corner_pocket(-1, 1, False),   # 3: side 2 (short) ends, side 3 (long) starts
    side_pocket(1, -1),            # 4: side 3 arrives from -x
    corner_pocket(1, 1, True),     # 5: side 4 (long) ends, side 5 (short) starts
]
pockets, corners = [], []
for i, (kin, kout, c) in enumerate(geo):
    side = i in (1, 4)
    pockets.append({
        "P1": pt(kin["mouth"]), "P2": pt(kin["tip"]), "P3": pt(kout["mouth"]), "P4": pt(kout["tip"]),
        "PocketCenter": pt(c), "AdjacentEdges": [(i + 5) % 6, i],
        "Radius": SIDE_RADIUS if side else CORNER_RADIUS, "OpenAngle": 140.0 if side else 90.0,
        "ColliderName": "Pocket%d" % i, "SlideRailInterval": 0.0, "IsSidePocket": 1 if side else 0,
        "PocketPoints": []})
for i in range(6):
    start = geo[i][1]
    end = geo[(i + 1) % 6][0]
    for p in (start["nose"], end["nose"]):
        if p is None:
            continue
        corners.append({"BoundaryId": i, "Point": pt(p)})

table = {
    "ID": 1, "Desc": "Standard six-pocket table", "GroundMaterialName": "Ground_Default",
    "TablePrefabName": "Table_Standard", "RootPos": pt((0, 0)), "PocketCount": 6, "Pockets": pockets,
    "BoundaryCorners": corners,
    "FootSpot": pt((L / 2, 0)), "HeadSpot": pt((-L / 2, 0)), "MarkSpot": pt((0, 0)),
    "TableSize": pt((2 * L, 2 * W)),
    "PermittedArea": [pt((L, -W)), pt((-L, -W)), pt((-L, W)), pt((L, W))],
    "FirstMoveArea": [pt((-L, -W)), pt((-L, W)), pt((-L / 2, W)), pt((-L / 2, -W))],
    "TableArea": [pt((L, -W)), pt((-L, -W)), pt((-L, W)), pt((L, W))],
    "FirstMoveFixIndex": 2, "NeedCalculateArea": 0, "NeedCheckSafeArea": 1,
}
text = json.dumps({"TableDatas": [table]}, indent=2)
text = re.sub(r'\{\s*"x": ([^,]+),\s*"y": ([^,]+),\s*"z": ([^\s}]+)\s*\}', r'{"x": \1, "y": \2, "z": \3}', text)
text = re.sub(r'"AdjacentEdges": \[\s*(\d+),\s*(\d+)\s*\]', r'"AdjacentEdges": [\1, \2]', text)
print(text)

# Checks: min distance of chain-segment lines from the centre (safe area), mouth widths.
import sys
def chain(i):
    q = [(pockets[i]["P4"]["x"], pockets[i]["P4"]["z"])]
    q += [(c["Point"]["x"], c["Point"]["z"]) for c in corners if c["BoundaryId"] == i]
    q.append((pockets[(i + 1) % 6]["P2"]["x"], pockets[(i + 1) % 6]["P2"]["z"]))
    return q
cmin = 9
for i in range(6):
    q = chain(i)
    for a, b in zip(q, q[1:]):
        d = norm((b[0] - a[0], b[1] - a[1]))
        cmin = min(cmin, abs(a[0] * d[1] - a[1] * d[0]))
print("safe-area c =", cmin, file=sys.stderr)
for i, p in enumerate(pockets):
    tip = math.dist((p["P2"]["x"], p["P2"]["z"]), (p["P4"]["x"], p["P4"]["z"]))
    mouth = math.dist((p["P1"]["x"], p["P1"]["z"]), (p["P3"]["x"], p["P3"]["z"]))
    print("pocket", i, "tips", round(tip, 4), "mouth line", round(mouth, 4), file=sys.stderr)
