#!/usr/bin/env python3
"""SIGKILL soak of the autoplayer: `zarn --headless --autoplay` on one data folder, killed at random moments spread
over the whole story and restarted on the same folder after each kill; a last run is left to reach the ending.

After every kill the store is opened by the game's own code (soak-check: integrity and shape checks; a damaged
store would be moved aside) and must open cleanly, hold a state the game can write, and keep every key flushed
before the kill; the next run must go on from at least the quest index flushed before the kill.

Kill moments: an unkilled reference run on a fresh folder of its own gives the story's timeline. Each kill aims
at a moment drawn uniformly over that timeline, named as a quest and the game time since that quest started; the
live run is killed once its trace reaches that quest and that much game time past its start. One kill in four
instead aims at the next store flush and is sent the moment the trace shows the key whose writer flushes, one in
four at the next scene load (home visits are short). The aims are played in the story's order, so the soak walks
once from the start to the ending; the seed replays the same aims.

Usage: soak.py --zarn ZARN --check SOAK_CHECK --assets ASSETS [--kills N] [--seed S] [--budget SECONDS]
"""
import argparse
import bisect
import json
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# The saved keys of the game and their types; keys a trace shows beyond these are checked too.
KEYS = {"Coins": "int", "IsFirstTime": "int", "PlayerScore": "int", "SavedScene": "string",
        "currentQuestIndex": "int", "previousQuestIndex": "int", "currentTriggerIndex": "int",
        "HomeDialoguePlayed": "int", "DisableAfterAnimation_HasPlayed": "int", "YardHasLoaded": "int",
        "DialogueTriggered": "int", "MusicVolume": "float", "SFXVolume": "float"}
FLAGS = ("IsFirstTime", "HomeDialoguePlayed", "DisableAfterAnimation_HasPlayed", "YardHasLoaded",
         "DialogueTriggered")
# No kill-free run of the story takes this many times the reference's wall time.
RUN_LIMIT_FACTOR = 20
POLL = 0.0002
REFERENCE_LIMIT = 1800
CLAMP_FROM, CLAMP_TO = 21, 20
# Half the kills at a moment of game time, a quarter at the next store flush, a quarter at the next scene load.
AIM_KINDS = ("time", "time", "flush", "load")
# A line aimed at but not met this many game seconds past its usual moment: the run has gone another way.
LINE_GRACE = 20


def story_length(assets):
    with open(os.path.join(assets, "scenes", "Gameplay.json"), encoding="utf-8") as f:
        town = json.load(f)
    for obj in town["objects"]:
        for component in obj.get("components", []):
            if component.get("type") == "New_QuestManager":
                return len(component["quests"])
    raise SystemExit("soak: no New_QuestManager in Gameplay.json")


def read_trace(path):
    """Complete lines only: a kill may cut the last one short."""
    events = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.endswith("\n"):
                events.append(json.loads(line))
    return events


class Soak:
    def __init__(self, args):
        self.args = args
        self.scratch = tempfile.mkdtemp(prefix="zarn-soak-")
        self.env = dict(os.environ, TMPDIR=os.path.join(self.scratch, "tmp"))
        os.mkdir(self.env["TMPDIR"])
        self.data = os.path.join(self.scratch, "data")
        self.length = story_length(args.assets)
        self.closed_port = socket.socket()
        self.assets = self.without_ad_service(args.assets)
        self.rng = random.Random(args.seed)
        self.keys = dict(KEYS)
        self.stored = {}  # the store as the last check read it
        self.runs = 0
        self.figures = {"kills": 0, "kills inside a flush": 0, "damaged stores": 0, "invalid states": 0,
                        "lost flushed keys": 0, "runs that did not resume": 0, "runs that skipped quests": 0,
                        "runs that reached the ending before their kill": 0}
        self.failures = []
        self.by_quest, self.by_scene = {}, {}

    def without_ad_service(self, assets):
        """The content with the ad network aimed at a loopback port held bound and unanswered, so an ad service that
        happens to run on the machine does not change the story: a run finds no ads, as one started alone does."""
        self.closed_port.bind(("127.0.0.1", 0))
        out = os.path.join(self.scratch, "assets")
        os.makedirs(os.path.join(out, "ads"))
        for name in os.listdir(assets):
            if name != "ads":
                os.symlink(os.path.abspath(os.path.join(assets, name)), os.path.join(out, name))
        for name in os.listdir(os.path.join(assets, "ads")):
            if name != "network.json":
                os.symlink(os.path.abspath(os.path.join(assets, "ads", name)), os.path.join(out, "ads", name))
        with open(os.path.join(assets, "ads", "network.json"), encoding="utf-8") as f:
            network = json.load(f)
        network["service"] = f"http://127.0.0.1:{self.closed_port.getsockname()[1]}"
        with open(os.path.join(out, "ads", "network.json"), "w", encoding="utf-8") as f:
            json.dump(network, f, ensure_ascii=False)
        return out

    def fail(self, what):
        self.failures.append(what)
        print("soak: FAULT " + what, flush=True)

    # --- one run

    def start(self, data, trace):
        self.runs += 1
        command = [self.args.zarn, "--headless", "--autoplay", "--assets", self.assets, "--data-dir", data,
                   "--trace", trace, "--seed", str(self.args.seed)]
        out = open(trace + ".out", "w")
        return subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=self.env), out

    def run_to_end(self, data, trace, limit):
        game, out = self.start(data, trace)
        began = time.monotonic()
        try:
            code = game.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
            code = None
        out.close()
        with open(trace + ".out", encoding="utf-8", errors="replace") as f:
            return code, f.read(), time.monotonic() - began

    def run_and_kill(self, trace, aim):
        """Runs on the soak folder until the trace meets `aim`, then SIGKILLs. False when the run ended first."""
        open(trace, "w").close()
        game, out = self.start(self.data, trace)
        deadline = time.monotonic() + self.limit
        watch = TraceWatch(trace)
        try:
            while game.poll() is None:
                if any(aim.met(event) for event in watch.new_events()):
                    os.kill(game.pid, signal.SIGKILL)
                    game.wait()
                    return True
                if time.monotonic() > deadline:
                    os.kill(game.pid, signal.SIGKILL)
                    game.wait()
                    self.fail(f"run {self.runs} met neither its aim ({aim}) nor an end in {self.limit:.0f} s")
                    return True
                time.sleep(POLL)
            return False
        finally:
            watch.close()
            out.close()

    # --- checks

    def check_store(self, events, label):
        """The store after a run: opens cleanly, holds a state the game can write, keeps what was flushed."""
        for event in events:
            if event.get("ev") == "key_set":
                self.keys.setdefault(event["key"], event["type"])
        flushed, later = self.flushed_by(events)
        reply = subprocess.run([self.args.check, self.data] + [f"{k}:{t}" for k, t in self.keys.items()],
                               capture_output=True, text=True, env=self.env, check=True)
        seen = json.loads(reply.stdout)
        if seen["said"] or seen["aside"]:
            self.figures["damaged stores"] += 1
            self.fail(f"{label}: the store did not open cleanly: {seen['said']} {seen['aside']}")
        stored = {k: v for k, v in seen["keys"].items() if v is not None}
        for problem in self.invalid(stored):
            self.figures["invalid states"] += 1
            self.fail(f"{label}: {problem}")
        for key, value in flushed.items():
            if key not in stored or not any(same(stored[key], v) for v in [value] + later.get(key, [])):
                self.figures["lost flushed keys"] += 1
                self.fail(f"{label}: key {key} flushed as {value} reads {stored.get(key)}")
        self.stored = stored
        return int(flushed.get("currentQuestIndex", 0))

    def flushed_by(self, events):
        """What the store held after the run's last completed flush (the keys read at its start included), and
        the values set after it, which a flush cut off by the kill may have written too."""
        state, flushed, later = dict(self.stored), dict(self.stored), {}
        for event in events:
            if event.get("ev") == "key_set":
                state[event["key"]] = event["value"]
                later.setdefault(event["key"], []).append(event["value"])
            elif event.get("ev") == "key_flush":
                flushed, later = dict(state), {}
        return flushed, later

    def invalid(self, stored):
        checks = [("currentQuestIndex", 0, self.length), ("previousQuestIndex", -1, self.length - 1),
                  ("currentTriggerIndex", 0, None), ("Coins", 0, None), ("PlayerScore", 0, None)]
        checks += [(flag, 0, 1) for flag in FLAGS]
        for key, low, high in checks:
            value = stored.get(key)
            if isinstance(value, int) and (value < low or (high is not None and value > high)):
                yield f"{key} = {value}, outside {low}..{'' if high is None else high}"
        for key in ("MusicVolume", "SFXVolume"):
            value = stored.get(key)
            if isinstance(value, float) and not 0 <= value <= 1:
                yield f"{key} = {value}, outside 0..1"

    def check_resume(self, events, flushed_index, label, ended_by_itself=None):
        """The run after a kill starts its story at the flushed quest or later, and does not stop on its own."""
        starts = [e["index"] for e in events if e.get("ev") == "quest_start"]
        # A quest start at 21 or later before the ending has played is clamped back to 20.
        if flushed_index >= CLAMP_FROM and self.stored.get("DisableAfterAnimation_HasPlayed") != 1:
            flushed_index = CLAMP_TO
        behind = bool(starts) and starts[0] < flushed_index
        if behind or ended_by_itself:
            self.figures["runs that did not resume"] += 1
            why = f"started at quest {starts[0]}" if behind else ended_by_itself
            self.fail(f"{label}: did not resume from quest {flushed_index}: {why}")

    def check_story(self, events, label):
        """The run plays the quests in turn, and its ending only after the last quest."""
        markers = [m for m in map(quest_marker, events) if m is not None]
        skips = [(a, b) for a, b in zip(markers, markers[1:]) if b not in (a, a + 1)]
        ending = any(e["ev"] == "cutscene" and e.get("step") == "EndGame" for e in events)
        early = ending and (not markers or markers[-1] != self.length - 1)
        if skips or early:
            self.figures["runs that skipped quests"] += 1
            why = f"quest {skips[0][0]} was followed by {skips[0][1]}" if skips else \
                f"the ending played at quest {markers[-1] if markers else None}"
            self.fail(f"{label}: {why}")

    # --- the soak

    def reference(self):
        data = os.path.join(self.scratch, "reference")
        trace = os.path.join(self.scratch, "reference.jsonl")
        code, output, wall = self.run_to_end(data, trace, REFERENCE_LIMIT)
        if code != 0:
            raise SystemExit(f"soak: the reference run did not reach the ending (exit {code}):\n{output}")
        shutil.rmtree(data)
        return Timeline(read_trace(trace)), wall

    def plan(self, timeline, kills):
        """Aims in the story's order, so the store only moves on past a flush once every aim before it is spent."""
        aims = [timeline.aim(self.rng.uniform(0, timeline.end), self.rng.choice(AIM_KINDS)) for _ in range(kills)]
        return sorted(aims, key=lambda aim: aim.moment)

    def soak(self):
        print(f"soak: seed {self.args.seed}", flush=True)
        timeline, wall = self.reference()
        self.limit = max(30.0, wall * RUN_LIMIT_FACTOR)
        kills = self.args.kills
        # A killed run costs about half an unkilled one.
        affordable = self.args.budget / max(wall * 0.6, 1e-3)
        if affordable < kills:
            affordable = max(5, int(affordable))
            print(f"soak: {kills} kills would take longer than {self.args.budget:.0f} s here "
                  f"(a full run takes {wall:.2f} s); {affordable} kills", flush=True)
            kills = affordable
        print(f"soak: the story is {timeline.end:.1f} s of game time, {wall:.2f} s of wall time unkilled", flush=True)
        flushed_index = 0
        for n, aim in enumerate(self.plan(timeline, kills)):
            trace = os.path.join(self.scratch, f"run-{n}.jsonl")
            killed = self.run_and_kill(trace, aim)
            events = read_trace(trace)
            label = f"run {self.runs} ({aim})"
            ending = None if killed else self.ended(trace)
            self.check_resume(events, flushed_index, label, ending)
            self.check_story(events, label)
            if not killed and ending is None:
                self.figures["runs that reached the ending before their kill"] += 1
                print(f"soak: {label} reached the ending before its kill", flush=True)
            if killed:
                self.figures["kills"] += 1
                self.landed(aim, events)
                self.figures["kills inside a flush"] += aim.inside_flush(events)
            flushed_index = self.check_store(events, label)
            self.tidy(n)
        self.last(flushed_index)

    def landed(self, aim, events):
        """Where the kill landed: the quest aimed at and the scene the run was in."""
        quest = "boot" if aim.quest is None else aim.quest
        self.by_quest[quest] = self.by_quest.get(quest, 0) + 1
        scenes = [e["scene"] for e in events if e["ev"] == "scene_load"]
        scene = scenes[-1] if scenes else "none"
        self.by_scene[scene] = self.by_scene.get(scene, 0) + 1

    def ended(self, trace):
        with open(trace + ".out", encoding="utf-8", errors="replace") as f:
            output = f.read()
        if "the ending played and the menu is back" in output:
            return None
        said = [line for line in output.splitlines() if line.startswith("autoplay:")]
        return "ended by itself: " + (said[-1] if said else output[-300:])

    def last(self, flushed_index):
        trace = os.path.join(self.scratch, "last.jsonl")
        code, output, _ = self.run_to_end(self.data, trace, self.limit)
        events = read_trace(trace)
        self.check_resume(events, flushed_index, "the last run")
        self.check_story(events, "the last run")
        self.check_store(events, "the last run")
        if code != 0 or "the ending played and the menu is back" not in output:
            self.fail(f"the last run did not reach the ending and the menu (exit {code}):\n{output[-2000:]}")

    def tidy(self, n):
        old = os.path.join(self.scratch, f"run-{n - 1}.jsonl")
        for path in (old, old + ".out"):
            if os.path.exists(path):
                os.remove(path)

    def report(self):
        print("soak: " + ", ".join(f"{k}: {v}" for k, v in self.figures.items()), flush=True)
        quests = sorted(self.by_quest.items(), key=lambda item: -1 if item[0] == "boot" else item[0])
        print("soak: kills by quest aimed at: " + " ".join(f"{q}:{n}" for q, n in quests), flush=True)
        print("soak: kills by scene: " + " ".join(f"{q}:{n}" for q, n in self.by_scene.items()), flush=True)
        print(f"soak: {self.runs} runs in all; seed {self.args.seed}", flush=True)
        self.closed_port.close()
        shutil.rmtree(self.scratch, ignore_errors=True)
        return 1 if self.failures else 0


def same(stored, traced):
    """A stored value against a traced one (the trace writes values as text)."""
    if isinstance(stored, int):
        return str(stored) == str(traced)
    if isinstance(stored, float):
        return abs(stored - float(traced)) <= 1e-6 * max(1.0, abs(stored))
    return stored == traced


def quest_marker(event):
    """The quest a trace event shows beginning: a quest start, or the index moved on where no quest starts (the
    Zarn house's rooms). None for other events."""
    if event["ev"] == "quest_start":
        return event["index"]
    if event["ev"] == "key_set" and event["key"] == "currentQuestIndex":
        return int(event["value"])
    return None


class TraceWatch:
    """Reads the lines a running game appends to its trace."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.pending = b""

    def new_events(self):
        chunk = self.file.read()
        if not chunk:
            return []
        *lines, self.pending = (self.pending + chunk).split(b"\n")
        return [json.loads(line) for line in lines if line]

    def close(self):
        self.file.close()


class Timeline:
    """The story as the reference run played it: when each quest started, where the store was flushed and where a
    scene was loaded."""

    def __init__(self, events):
        self.quests = []  # (game time, index) of each quest's first start
        # (game time, (event, field, value)): the line a kill aimed at that moment waits for
        self.moments = {"flush": [], "load": []}
        last_set = None
        for e in events:
            index = quest_marker(e)
            if index is not None and all(index != i for _, i in self.quests):
                self.quests.append((e["t"], index))
            if e["ev"] == "key_set":
                last_set = e
            elif e["ev"] == "key_flush" and last_set and last_set["frame"] == e["frame"]:
                self.moments["flush"].append((e["t"], ("key_set", "key", last_set["key"])))
            elif e["ev"] == "scene_load":
                self.moments["load"].append((e["t"], ("scene_load", "scene", e["scene"])))
        # Up to the menu's return at the ending: after it the run only quits.
        self.end = self.moments["load"][-1][0]

    def aim(self, moment, kind):
        """An aim at `moment`, or with `kind` ("flush", "load") at the first such line from then on."""
        line = None
        upcoming = [(t, what) for t, what in self.moments.get(kind, []) if t >= moment]
        if upcoming:
            moment, line = upcoming[0]
        i = bisect.bisect_right([t for t, _ in self.quests], moment) - 1
        if i < 0:
            return Aim(moment, None, moment, line)
        return Aim(moment, self.quests[i][1], moment - self.quests[i][0], line)


class Aim:
    """A kill moment: `since` game seconds after quest `quest` first starts (None: after the run's start), or, with
    `line` (event, field, value), the moment that quest's run writes that trace line: the key set whose writer
    flushes at once, or a scene loaded."""

    def __init__(self, moment, quest, since, line):
        self.moment = moment  # in the reference run's game time
        self.quest, self.since, self.line = quest, since, line
        self.started = None if quest is not None else 0.0

    def met(self, event):
        if self.started is None:
            index = quest_marker(event)
            if index is not None and index >= self.quest:
                self.started = event["t"]
                if index > self.quest:  # resumed past the aimed quest: killed at once
                    self.since, self.line = 0.0, None
            return False
        if self.line and event["t"] < self.started + self.since + LINE_GRACE:
            ev, field, value = self.line
            return event["ev"] == ev and event.get(field) == value
        return event["t"] >= self.started + self.since

    def inside_flush(self, events):
        """1 when the kill landed after the flushing key was set and before its flush was done."""
        return int(bool(self.line) and self.line[0] == "key_set" and bool(events) and
                   events[-1]["ev"] == "key_set" and events[-1]["key"] == self.line[2])

    def __str__(self):
        where = "the start" if self.quest is None else f"quest {self.quest}"
        if not self.line:
            return f"{where} + {self.since:.1f} s"
        what = "the flush of" if self.line[0] == "key_set" else "the load of"
        return f"{where} + {self.since:.1f} s, at {what} {self.line[2]}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zarn", required=True)
    parser.add_argument("--check", required=True, help="the soak-check program")
    parser.add_argument("--assets", required=True)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--budget", type=float, default=float("inf"),
                        help="wall seconds the kills may take; fewer kills on a slow build")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1, 1 << 31)
    soak = Soak(args)
    try:
        soak.soak()
    finally:
        code = soak.report()
    sys.exit(code)


if __name__ == "__main__":
    main()
