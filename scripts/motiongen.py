#!/usr/bin/env python3
"""Turns key-pose motion descriptions into the command-row and leg-velocity tables.

Usage: scripts/motiongen.py [--check] [--out FILE] [--motions DIR] [--dump TABLE]

Reads every *.json file of scripts/motions/ and writes src/Actions/ActionDataMotions.cpp.
--check compares instead of writing (exit 1 when the file differs), --dump prints the rows
of one table and the simulated joint angles after each row.

A motion file is a JSON object with three optional members:

  "poses":   {"name": {"lle3": 38.8, "rle3": 38.8, ...}, ...}   joint angles in degrees
  "scripts": {"name": [step, ...], ...}                          step lists to include
  "tables":  {"DataQuickKickL": {...}, ...}                      one entry per table

Poses and scripts of all files share one name space each. A pose may start with "base": "<pose>" to copy
another pose and change some joints, and "mirror": "<pose>" to take the left/right mirror
of another pose (see mirror_pose).

A table is either designed or derived.

Designed table members:
  "format":  "command" (one effector string per row) or "legvel" (six leg speeds per row)
  "rows":    the number of rows the table must hold (a mismatch is an error)
  "start":   pose (name or object) the motion starts from; joints left out start at 0
  "script":  list of steps, each producing rows (below)
  "mirror":  true: every pose and speed step is mirrored left/right (see mirror_pose), so a
             right-leg table can run the script written for the left leg
  "cap", "caps": joint speed cap in rad/s for all joints / per joint ({"lle6": 3.47234})
  command tables:
    "columns":  effector names in row order ("lle1", ..., "he1", "lle7")
    "style":    row writing, one of ROW_STYLES ("plain-f6", "plain-g6", "spaced-f3")
    "suffix":   text after the effectors of every moving row, e.g. "(syn)"
    "say":      {"<row number>": "<20 printable characters>"}: a say effector written
                between the last effector and the suffix of that row
    "timerows": true: after every command row but the last one a time row
                "0.02", "0.04", ... (rows counts include them); the action sends the command
                row again in the time row's cycle, so the simulation gives every command row
                but the last two cycles
  legvel tables:
    "leg":      "left" or "right": whose joints 1 to 6 the columns are (for the simulation)
    "style":    number writing, one of LEG_STYLES ("f6", "g15-tab", "f4-pad", "int")

Steps (every step may carry "style" to write its rows in another style; "note" is ignored):
  {"pose": P, "cycles": n, "profile": "linear"|"smooth"}
        n rows moving every joint of P from the simulated angle to its target; the joint
        speed is capped (JOINT_SPEED_CAP, "cap" in the step or table overrides), what the cap
        leaves undone is carried into the next rows of the step
  {"speeds": {"lle4": -6.14, ...}, "cycles": n}
        n rows with these speeds (rad/s, capped), every other joint 0
  {"hold": n}
        n rows of zero speeds, written in the table's style
  {"literal": "text", "count": n}
        n copies of a fixed text; its "(name value)" effectors are applied to the simulation
  "force": {"lle5": [8.836, 7.616]} in a "pose" step: these speeds (rad/s) written in its
        first rows as given (the simulation caps them)
  {"include": "<script>"}
        the steps of a named script
  "set": {"lle2": 10} in a "pose" step: overrides targets of the pose for this step
  {"track": P, "cycles": n}
        like "pose" but the target is reached only at the last row and each row asks for
        the whole remaining way divided by the rows left (a softer ending)

Key-frame tables ("format": "keyframe"): the text the key-frame player reads, one line per row.
    "joints":  the joints given a row (written in joint-number order, JointID + 1)
    "frames":  [{"pose": P, "until": t}, ...]: each key-frame's targets and end time in seconds;
               it starts where the previous one ended. Every joint must have a target, within
               its range, and reaching it from the previous key-frame must stay under the joint
               speed cap.
    "labels":  the two unused numbers before the start and end times (default 0 0)

Derived table members:
  "derive":  {"from": "<table>", ...} with any of
     "swap_lr": true           exchange the values of every left joint and its right twin
     "mirror": true            the left/right mirror: exchange and negate rolls and yaws;
                               literal rows that move a joint become numeric rows
     "negate_columns": [2, 6]  (legvel) negate these columns (1-based)
     "replace": {"<row>": {"<effector or column>": "<text>"}}  write these values as given
     "from_row": k, "script": [...]   re-simulate rows k, k+1, ... from the base state
                                      after row k-1 with these steps (command and legvel)
     "drop_rows": [a, b]       then remove rows a..b (1-based, inclusive); the row numbers of
                               "replace" count without them
  "style", "columns", "suffix", "say" may be given again to write the rows another way.
     "restyle": {"<row style>": "<style>"}   write rows that a step styled so in another style

Leg-velocity additions:
  "quantize": d (table)        speeds are rounded to d decimals before they are simulated and
                               written, so a mirror written with more digits holds the same numbers
  "uncapped": true (step)      the rows carry the speeds as asked, above the cap (the server caps
                               them; the simulation still does)
  {"literal": "0 3 ...", ...}  six numbers written as given and applied as the leg's speeds

The output is C++: one "const char* const <table>[]" per table with the terminating empty
row, and a static_assert on its size. Tables of ALL_TABLES without a description are written
empty ({""}), so the file always defines every table of the list.
"""

import argparse
import copy
import glob
import json
import math
import os
import sys

CYCLE = 0.02
JOINT_SPEED_CAP = 6.1395          # rad/s, what the server allows
RAD2DEG = 180.0 / math.pi

# Every generated table with its required row count.
ALL_TABLES = [
    ("DataGetUpFront", 23), ("DataGetUpFront1", 23), ("DataGetUpFront2", 23), ("DataGetUpFront3", 23),
    ("DataGetUpFront4", 23),
    ("DataGetUpBack", 99), ("DataGetUpBack2", 96), ("DataGetUpBack3", 102),
    ("DataKickR", 47), ("DataKickL", 47),
    ("DataQuickKickL", 124), ("DataQuickKickR", 124),
    ("DataStrongKickLType0", 91), ("DataStrongKickRType0", 93),
    ("DataStrongKickLType2", 117), ("DataStrongKickRType2", 97),
    ("DataStrongKickLType4", 100), ("DataStrongKickRType4", 94),
    ("DataKickRMove1", 43), ("DataKickRMove2", 43), ("DataKickRMove3", 43),
    ("DataKickRHold1", 43), ("DataKickRHold2", 43), ("DataKickRHold3", 43),
    ("DataKickLeft45hold", 113), ("DataKickLeft45move", 113), ("DataKickLeft45moveType1", 113),
    ("DataKickLeft45moveType2", 113), ("DataKickLeft45moveType3", 113),
    ("DataKickLeft90hold", 35), ("DataKickLeft90move", 35),
    ("DataKickRight45hold", 113), ("DataKickRight45move", 113), ("DataKickRight45moveType1", 113),
    ("DataKickRight45moveType2", 113), ("DataKickRight45moveType3", 113),
    ("DataKickRight90hold", 35), ("DataKickRight90move", 35),
]

JOINTS = ["he1", "he2"] + ["%s%d" % (p, i) for p in ("lle", "rle") for i in range(1, 8)] + \
         ["%s%d" % (p, i) for p in ("lae", "rae") for i in range(1, 5)]

# Joint ranges of the simulated robot in degrees (the simulation stops a joint there).
LIMITS = {
    "he1": (-120, 120), "he2": (-45, 45),
    "lae1": (-120, 120), "rae1": (-120, 120), "lae2": (-1, 95), "rae2": (-95, 1),
    "lae3": (-120, 120), "rae3": (-120, 120), "lae4": (-90, 1), "rae4": (-1, 90),
    "lle1": (-90, 1), "rle1": (-90, 1), "lle2": (-25, 45), "rle2": (-45, 25),
    "lle3": (-25, 100), "rle3": (-25, 100), "lle4": (-130, 1), "rle4": (-130, 1),
    "lle5": (-45, 75), "rle5": (-45, 75), "lle6": (-45, 25), "rle6": (-25, 45),
    "lle7": (-1, 70), "rle7": (-1, 70),
}

# Joints whose angle changes sign in the left/right mirror (rolls and yaws).
MIRROR_NEGATED = {2, 6}             # leg joints
MIRROR_NEGATED_ARM = {2, 3, 4}      # arm joints
MIRROR_NEGATED_HEAD = {"he1"}


class GenError(Exception):
    pass


def twin(name):
    """The joint's counterpart on the other side ("lle3" <-> "rle3"); head joints stay."""
    if name[0] == "l" and name[1:3] in ("le", "ae"):
        return "r" + name[1:]
    if name[0] == "r" and name[1:3] in ("le", "ae"):
        return "l" + name[1:]
    return name


def joint_number(name):
    """The joint's row number in key-frame text: its JointID plus 1."""
    n = int(name[3:])
    if name.startswith("he"):
        return n
    base = {"lle": 1, "rle": 2, "lae": 13, "rae": 14}[name[:3]]
    return 2 * n + base


def mirror_pose(pose):
    out = {}
    for name, angle in pose.items():
        other = twin(name)
        num = int(name[-1]) if name[-1].isdigit() else 0
        negate = (name in MIRROR_NEGATED_HEAD or
                  (name[1:3] == "le" and num in MIRROR_NEGATED) or
                  (name[1:3] == "ae" and num in MIRROR_NEGATED_ARM))
        out[other] = (-angle if negate else angle) + 0.0   # no negative zero
    return out


# ---- number writing ----

def fmt_g(value, digits=6):
    """A double as a default C++ output stream writes it (%g)."""
    return "%.*g" % (digits, value)


def fmt_f(value, decimals):
    return "%.*f" % (decimals, value)


def fmt_short(value, decimals):
    """At most `decimals` decimals, trailing zeros dropped ("6.14", "0", "-0")."""
    text = "%.*f" % (decimals, value)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def fmt_g15(value):
    if value == 0:
        return "0"
    if float(value).is_integer() and abs(value) < 1e15:
        return "%d" % value
    return "%#.15g" % value


LEG_STYLES = {
    # name: (number writer, separator, row writer)
    "f6": lambda vals: " ".join(fmt_f(v, 6) for v in vals),
    "int": lambda vals: " ".join("%d" % round(v) for v in vals),
    "int-tab": lambda vals: "\t".join("%d" % round(v) for v in vals),
    "zero": lambda vals: " ".join("0" for _ in vals),
    "zero-tab": lambda vals: "\t".join("0" for _ in vals),
    "g15-tab": lambda vals: "\t".join(fmt_g15(v) for v in vals),
    "f4-pad": lambda vals: "".join("%10s" % ("0" if v == 0 else fmt_f(v, 4)) for v in vals),
}


def row_plain(terms, writer):
    return "".join("(%s %s)" % (n, writer(v)) for n, v in terms)


def row_spaced(terms, writer):
    parts = ["(%s  %s )" % (n, writer(v)) for n, v in terms]
    if parts:
        n, v = terms[-1]
        parts[-1] = "(%s  %s  ) " % (n, writer(v))
    return "".join(parts)


ROW_STYLES = {
    "plain-f6": lambda terms: row_plain(terms, lambda v: fmt_f(v, 6)),
    "plain-g6": lambda terms: row_plain(terms, fmt_g),
    "spaced-f3": lambda terms: row_spaced(terms, lambda v: fmt_short(v, 3)),
}


def parse_effectors(text):
    """(name value) pairs of a command text; other terms (syn, say, times) are skipped."""
    out = []
    pos = 0
    while True:
        start = text.find("(", pos)
        if start < 0:
            break
        end = text.find(")", start)
        if end < 0:
            break
        parts = text[start + 1:end].split()
        pos = end + 1
        if len(parts) == 2 and parts[0] in LIMITS or (len(parts) == 2 and parts[0] in JOINTS):
            try:
                out.append((parts[0], float(parts[1])))
            except ValueError:
                pass
    return out


# ---- the simulated robot ----

class Sim:
    def __init__(self, start, cap):
        self.angle = {j: 0.0 for j in JOINTS}
        self.angle.update({k: float(v) for k, v in start.items()})
        self.cap = cap

    def cap_of(self, joint, caps):
        return caps.get(joint, self.cap)

    def apply(self, speeds, caps, cycles=1):
        """Moves the joints for a number of cycles; returns the speeds as capped."""
        applied = {}
        for joint, v in speeds.items():
            c = self.cap_of(joint, caps)
            v = max(-c, min(c, v))
            if abs(v) < 1e-5:
                v = 0.0
            applied[joint] = v
            lo, hi = LIMITS.get(joint, (-1e9, 1e9))
            self.angle[joint] = max(lo, min(hi, self.angle[joint] + v * CYCLE * cycles * RAD2DEG))
        return applied


class Gen:
    def __init__(self, files):
        self.poses = {}
        self.descs = {}
        self.origin = {}
        raw_poses = {}
        self.scripts = {}
        for path in files:
            with open(path) as f:
                try:
                    data = json.load(f)
                except ValueError as e:
                    raise GenError("%s: %s" % (path, e))
            for name, pose in data.get("poses", {}).items():
                if name in raw_poses:
                    raise GenError("pose %s defined twice" % name)
                raw_poses[name] = pose
            for name, steps in data.get("scripts", {}).items():
                if name in self.scripts:
                    raise GenError("script %s defined twice" % name)
                self.scripts[name] = steps
            for name, desc in data.get("tables", {}).items():
                if name in self.descs:
                    raise GenError("table %s defined twice" % name)
                if name not in dict(ALL_TABLES):
                    raise GenError("%s: unknown table %s" % (path, name))
                self.descs[name] = desc
                self.origin[name] = os.path.basename(path)
        self.raw_poses = raw_poses
        self.built = {}       # table -> list of rows (dicts, see build)

    # poses
    def pose(self, ref, seen=()):
        if isinstance(ref, dict):
            p = dict(ref)
        else:
            if ref in self.poses:
                return self.poses[ref]
            if ref not in self.raw_poses:
                raise GenError("unknown pose %s" % ref)
            if ref in seen:
                raise GenError("pose %s refers to itself" % ref)
            p = dict(self.raw_poses[ref])
        out = {}
        if "base" in p:
            out.update(self.pose(p.pop("base"), seen + (ref,) if isinstance(ref, str) else seen))
        if "mirror" in p:
            out.update(mirror_pose(self.pose(p.pop("mirror"), seen + (ref,) if isinstance(ref, str) else seen)))
        p.pop("note", None)
        for k, v in p.items():
            if k not in LIMITS:
                raise GenError("pose %s: unknown joint %s" % (ref, k))
            out[k] = float(v)
        if isinstance(ref, str):
            self.poses[ref] = out
        return out

    # tables
    def build(self, name):
        if name in self.built:
            return self.built[name]
        desc = self.descs[name]
        if "derive" in desc:
            rows = self.derive(name, desc)
        else:
            rows = self.design(name, desc)
        required = dict(ALL_TABLES)[name]
        if len(rows) != required:
            raise GenError("%s: %d rows, %d required" % (name, len(rows), required))
        self.built[name] = rows
        return rows

    def columns_of(self, desc):
        if desc["format"] == "command":
            return list(desc["columns"])
        prefix = "lle" if desc["leg"] == "left" else "rle"
        return ["%s%d" % (prefix, i) for i in range(1, 7)]

    def design(self, name, desc):
        if desc["format"] == "keyframe":
            return self.keyframe(name, desc)
        sim = Sim(self.pose(desc.get("start", {})), float(desc.get("cap", JOINT_SPEED_CAP)))
        rows = []
        self.run_script(name, desc, desc["script"], sim, rows)
        return self.finish(desc, rows)

    def keyframe(self, name, desc):
        """Key-frame text: header, start-time row, end-time row, one row per joint."""
        joints = list(desc["joints"])
        frames = desc["frames"]
        labels = desc.get("labels", [0, 0])
        starts, ends, poses = [], [], []
        t = 0.0
        for f in frames:
            end = float(f["until"])
            if end <= t:
                raise GenError("%s: key-frame ending at %g does not follow %g" % (name, end, t))
            pose = dict(self.pose(f["pose"]))
            pose.update({k: float(v) for k, v in f.get("set", {}).items()})
            for j in joints:
                if j not in pose:
                    raise GenError("%s: key-frame ending at %g has no %s" % (name, end, j))
                lo, hi = LIMITS[j]
                if not lo <= pose[j] <= hi:
                    raise GenError("%s: %s %g outside %g..%g" % (name, j, pose[j], lo, hi))
            if poses:
                for j in joints:
                    speed = abs(pose[j] - poses[-1][j]) / (end - t) / 50
                    if speed > JOINT_SPEED_CAP:
                        raise GenError("%s: %s needs %.2f above the joint speed cap in the key-frame ending at %g"
                                       % (name, j, speed, end))
            starts.append(t)
            ends.append(end)
            poses.append(pose)
            t = end
        sep = desc.get("sep", "\t")
        def num(v):
            return fmt_g(round(v, 4))
        texts = ["%d%s%d" % (len(joints) + 2, sep, len(frames) + 1),
                 sep.join([num(labels[0])] + [num(v) for v in starts]),
                 sep.join([num(labels[1])] + [num(v) for v in ends])]
        for j in sorted(joints, key=joint_number):
            texts.append(sep.join([str(joint_number(j))] + [num(p[j]) for p in poses]))
        return [{"text": x, "literal": x, "speeds": {}, "angles": poses[-1], "style": None} for x in texts]

    def expand(self, script, depth=0):
        out = []
        for step in script:
            if "include" in step:
                if depth > 8 or step["include"] not in self.scripts:
                    raise GenError("unknown or recursive script %s" % step["include"])
                out.extend(self.expand(self.scripts[step["include"]], depth + 1))
            else:
                out.append(step)
        return out

    def run_script(self, name, desc, script, sim, rows):
        script = self.expand(script)
        mirrored = bool(desc.get("mirror"))
        columns = self.columns_of(desc)
        caps = {k: float(v) for k, v in desc.get("caps", {}).items()}
        # with time rows every command row is sent for two cycles (the time row repeats it)
        per = 2 if desc.get("timerows") else 1
        for step in script:
            style = step.get("style")
            step_caps = dict(caps)
            step_caps.update({k: float(v) for k, v in step.get("caps", {}).items()})

            quantize = desc.get("quantize") if desc["format"] == "legvel" else None

            def emit(speeds, literal=None, written=None):
                asked = None
                if literal is None:
                    if quantize is not None:
                        speeds = {c: round(v, int(quantize)) + 0.0 for c, v in speeds.items()}
                    applied = sim.apply(speeds, step_caps, per)
                    if step.get("uncapped"):
                        asked = speeds
                elif desc["format"] == "legvel":
                    values = [float(v) for v in literal.split()]
                    if len(values) != len(columns):
                        raise GenError("%s: literal %r needs %d numbers" % (name, literal, len(columns)))
                    asked = dict(zip(columns, values))
                    applied = sim.apply(asked, step_caps, per)
                else:
                    applied = sim.apply(dict(parse_effectors(literal)), step_caps, per)
                if asked is not None:
                    applied = asked
                applied.update(written or {})
                rows.append({"speeds": {c: applied.get(c, 0.0) for c in columns},
                             "literal": literal, "style": style,
                             "angles": dict(sim.angle)})

            if "hold" in step:
                for _ in range(int(step["hold"])):
                    emit({c: 0.0 for c in columns})
            elif "literal" in step:
                for _ in range(int(step.get("count", 1))):
                    emit(None, literal=step["literal"])
            elif "speeds" in step:
                sp = {k: float(v) for k, v in step["speeds"].items()}
                if mirrored:
                    sp = mirror_pose(sp)
                for k in sp:
                    if k not in columns:
                        raise GenError("%s: speed for %s, not a column" % (name, k))
                for _ in range(int(step["cycles"])):
                    emit({c: sp.get(c, 0.0) for c in columns})
            elif "pose" in step or "track" in step:
                target = self.pose(step.get("pose", step.get("track")))
                if mirrored:
                    target = mirror_pose(target)
                target = dict(target)
                target.update({k: float(v) for k, v in step.get("set", {}).items()})
                n = int(step["cycles"])
                if n < 1:
                    raise GenError("%s: a move needs at least one cycle" % name)
                for k in target:
                    if k not in columns:
                        raise GenError("%s: pose joint %s is not a column" % (name, k))
                profile = step.get("profile", "linear")
                begin = {k: sim.angle[k] for k in target}
                for i in range(1, n + 1):
                    speeds = {c: 0.0 for c in columns}
                    for k, goal in target.items():
                        if "track" in step:
                            want = sim.angle[k] + (goal - sim.angle[k]) / (n - i + 1)
                        else:
                            s = i / n
                            if profile == "smooth":
                                s = 0.5 - 0.5 * math.cos(math.pi * s)
                            elif profile != "linear":
                                raise GenError("%s: unknown profile %s" % (name, profile))
                            want = begin[k] + (goal - begin[k]) * s
                        speeds[k] = (want - sim.angle[k]) / RAD2DEG / (CYCLE * per)
                    forced = {}
                    for k, values in step.get("force", {}).items():
                        if k not in columns:
                            raise GenError("%s: forced speed for %s, not a column" % (name, k))
                        if i <= len(values):
                            speeds[k] = forced[k] = float(values[i - 1])
                    # a forced speed is written as given; the simulation caps it
                    emit(speeds, written=forced)
            else:
                raise GenError("%s: step without a kind: %s" % (name, step))

    def derive(self, name, desc):
        d = desc["derive"]
        base = self.build(d["from"])
        bdesc = self.descs[d["from"]]
        merged = copy.deepcopy(bdesc)
        merged.pop("derive", None)
        for k in ("style", "columns", "suffix", "say", "timerows"):
            if k in desc:
                merged[k] = desc[k]
        desc_for_rows = merged
        rows = copy.deepcopy(base)
        for r in rows:
            r.pop("text", None)
        if "script" in d:
            k = int(d["from_row"])
            if k < 1 or k > len(rows):
                raise GenError("%s: from_row %d outside the table" % (name, k))
            start = rows[k - 2]["angles"] if k >= 2 else self.pose(bdesc.get("start", {}))
            sim = Sim(start, float(bdesc.get("cap", JOINT_SPEED_CAP)))
            new_rows = []
            self.run_script(name, bdesc, d["script"], sim, new_rows)
            if k - 1 + len(new_rows) > len(rows):
                raise GenError("%s: the new rows run past the end of the table" % name)
            rows[k - 1:k - 1 + len(new_rows)] = new_rows
        if "drop_rows" in d:
            first, last = (int(v) for v in d["drop_rows"])
            if first < 1 or last < first or last > len(rows):
                raise GenError("%s: drop_rows %d-%d outside the table" % (name, first, last))
            del rows[first - 1:last]
        if d.get("mirror"):
            for r in rows:
                if r["literal"] is not None:
                    parsed = dict(parse_effectors(r["literal"]))
                    if any(v != 0 for v in parsed.values()):
                        r["speeds"] = {c: parsed.get(c, 0.0) for c in r["speeds"]}
                        r["literal"] = None
                if r["literal"] is None:
                    m = mirror_pose(r["speeds"])
                    r["speeds"] = {c: m.get(c, 0.0) for c in r["speeds"]}
        if d.get("swap_lr"):
            for r in rows:
                r["speeds"] = {c: r["speeds"].get(twin(c), 0.0) for c in r["speeds"]}
                if r["literal"] is not None:
                    r["literal"] = swap_literal(r["literal"])
        for col in d.get("negate_columns", []):
            cols = self.columns_of(bdesc)
            c = cols[int(col) - 1]
            for r in rows:
                r["speeds"][c] = -r["speeds"][c] + 0.0   # no negative zero
                if r["literal"] is not None and bdesc["format"] == "legvel":
                    r["literal"] = None      # written again from the negated speeds
                elif r["literal"] is not None:
                    raise GenError("%s: cannot negate a literal row" % name)
        for r in rows:
            if r.get("style") in d.get("restyle", {}):
                r["style"] = d["restyle"][r["style"]]
        for row_no, values in d.get("replace", {}).items():
            i = int(row_no) - 1
            if i < 0 or i >= len(rows):
                raise GenError("%s: replace row %s outside the table" % (name, row_no))
            rows[i]["override"] = dict(values)
        return self.finish(desc_for_rows, rows, keep=True)

    def finish(self, desc, rows, keep=False):
        """Adds the written text of every row."""
        fmt = desc["format"]
        columns = self.columns_of(desc)
        out = []
        for i, r in enumerate(rows):
            r = dict(r)
            if r.get("literal") is not None:
                r["text"] = r["literal"]
            elif fmt == "command":
                style = r.get("style") or desc["style"]
                if style not in ROW_STYLES:
                    raise GenError("unknown row style %s" % style)
                terms = [(c, r["speeds"][c]) for c in columns]
                text = ROW_STYLES[style](terms)
                for c, v in r.get("override", {}).items():
                    text = replace_value(text, c, v)
                say = desc.get("say", {}).get(str(len(out) + 1))
                if say is not None:
                    if len(say) != 20 or any(ch in "() " or not (33 <= ord(ch) <= 126) for ch in say):
                        raise GenError("say text %r is not 20 printable characters" % say)
                    text += "(say %s)" % say
                text += desc.get("suffix", "")
                r["text"] = text
            else:
                style = r.get("style") or desc["style"]
                if style not in LEG_STYLES:
                    raise GenError("unknown leg style %s" % style)
                r["text"] = LEG_STYLES[style]([r["speeds"][c] for c in columns])
                for c, v in r.get("override", {}).items():
                    vals = r["text"].split()
                    vals[int(c) - 1] = v
                    r["text"] = " ".join(vals)
            out.append(r)
        if desc.get("timerows") and not keep:
            timed = []
            for i, r in enumerate(out):
                timed.append(r)
                if i + 1 < len(out):
                    t = fmt_short(0.02 * (i + 1), 2)
                    timed.append({"text": t, "time": True, "speeds": {}, "literal": t,
                                  "style": None, "angles": r["angles"]})
            out = timed
        return out


def swap_literal(text):
    pairs = parse_effectors(text)
    values = dict(pairs)
    result = text
    # rewrite each "(name value" with the twin's value, keeping the spacing
    out = []
    pos = 0
    while True:
        start = result.find("(", pos)
        if start < 0:
            out.append(result[pos:])
            break
        end = result.find(")", start)
        body = result[start + 1:end]
        parts = body.split()
        if len(parts) == 2 and parts[0] in values and twin(parts[0]) in values:
            vstart = body.index(parts[1], len(parts[0]))
            other = [t for t in parse_raw(text) if t[0] == twin(parts[0])][0][1]
            body = body[:vstart] + other + body[vstart + len(parts[1]):]
        out.append(result[pos:start] + "(" + body + ")")
        pos = end + 1
    return "".join(out)


def parse_raw(text):
    out = []
    pos = 0
    while True:
        start = text.find("(", pos)
        if start < 0:
            return out
        end = text.find(")", start)
        parts = text[start + 1:end].split()
        if len(parts) == 2:
            out.append((parts[0], parts[1]))
        pos = end + 1


def replace_value(text, name, value):
    key = "(" + name + " "
    start = text.find(key)
    if start < 0:
        raise GenError("no effector %s to replace" % name)
    vstart = start + len(key)
    while text[vstart] == " ":
        vstart += 1
    vend = vstart
    while text[vend] not in " )":
        vend += 1
    return text[:vstart] + value + text[vend:]


# ---- output ----

def c_string(text):
    out = ['"']
    for ch in text:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\t":
            out.append("\\t")
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            raise GenError("unprintable character in a row")
    out.append('"')
    return "".join(out)


def render(gen):
    lines = [
        "// Generated by scripts/motiongen.py from scripts/motions/*.json; do not edit by hand.",
        "// Command-row and leg-velocity tables of the kicks and the back get-up, key-frame tables",
        "// of the front get-up.",
        "#include \"Actions/ActionData.h\"",
        "",
        "namespace ActionData",
        "{",
    ]
    for name, required in ALL_TABLES:
        lines.append("")
        if name not in gen.descs:
            lines.append("// %s: not designed yet." % name)
            lines.append("const char* const %s[] = {\"\"};" % name)
            continue
        rows = gen.build(name)
        kind = "rows of key-frame text" if gen.descs[name].get("format") == "keyframe" else "rows"
        lines.append("// %s: %d %s, from %s." % (name, len(rows), kind, gen.origin[name]))
        lines.append("const char* const %s[] = {" % name)
        for r in rows:
            lines.append("    %s," % c_string(r["text"]))
        lines.append("    \"\",")
        lines.append("};")
        lines.append("static_assert(sizeof(%s) / sizeof(%s[0]) == %d + 1, \"%s must hold %d rows\");"
                     % (name, name, required, name, required))
    lines.append("}")
    lines.append("")
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--motions", default=os.path.join(here, "motions"))
    ap.add_argument("--out", default=os.path.join(root, "src", "Actions", "ActionDataMotions.cpp"))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--dump")
    args = ap.parse_args()
    files = sorted(glob.glob(os.path.join(args.motions, "*.json")))
    try:
        gen = Gen(files)
        if args.dump:
            rows = gen.build(args.dump)
            for i, r in enumerate(rows, 1):
                ang = " ".join("%s=%.1f" % (k, v) for k, v in sorted(r["angles"].items()) if v != 0)
                print("%3d %s\n    %s" % (i, r["text"], ang))
            return 0
        text = render(gen)
    except (GenError, KeyError) as e:
        print("motiongen: %s" % e, file=sys.stderr)
        return 2
    if args.check:
        try:
            with open(args.out) as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print("motiongen: %s is not up to date" % args.out, file=sys.stderr)
            return 1
        return 0
    with open(args.out, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
