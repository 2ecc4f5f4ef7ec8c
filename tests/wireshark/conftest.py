"""Fixtures for the dissector tests: tshark with lx36.lua over captures, the captures checked in
beside these tests, and captures recorded in this run by the session script (lx36ctl against
lx36sim, with dumpcap on the loopback interface)."""

import glob
import json
import os
import re
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
BIN = os.environ.get("LX36_BIN_DIR", "")
DISSECTOR = os.environ.get("LX36_DISSECTOR", "")
CAPTURES = os.path.join(HERE, "captures")

sys.path.insert(0, os.path.join(ROOT, "tools", "wireshark"))
import record_session  # noqa: E402  (the session script is the one way captures are made)


class Decoded:
    """tshark's reading of one capture: every lx36 frame (PDU) in order, and tshark's own text."""

    def __init__(self, pdus, marks, text):
        self.pdus = pdus
        self.marks = marks  # frame numbers of the session script's step marks
        self.text = text

    def requests(self):
        return [p for p in self.pdus if not p.response]

    def responses(self):
        return [p for p in self.pdus if p.response]


class Pdu:
    """One frame as the dissector showed it: its packet, stream, fields (abbreviation -> values
    in tree order) and the abbreviations of its expert infos."""

    def __init__(self, frame, stream, tree):
        self.frame = frame
        self.stream = stream
        self.fields = {}
        self.experts = []
        self._collect(tree)
        self.response = self.first("lx36.response") == "1"

    def _collect(self, node):
        if isinstance(node, list):
            for item in node:
                self._collect(item)
            return
        if not isinstance(node, dict):
            return
        for key, value in node.items():
            if key == "_ws.expert":
                for expert in value if isinstance(value, list) else [value]:
                    self.experts += [k for k in expert if k.startswith("lx36.")]
            elif key.startswith("lx36.") and not key.endswith("_tree"):
                self.fields.setdefault(key, []).extend(value if isinstance(value, list) else [value])
            else:
                self._collect(value)

    def first(self, abbreviation, default=None):
        values = self.fields.get(abbreviation)
        return values[0] if values else default

    def numbers(self, abbreviation):
        return [int(v, 0) for v in self.fields.get(abbreviation, [])]

    def number(self, abbreviation):
        value = self.first(abbreviation)
        return None if value is None else int(value, 0)

    @property
    def name(self):
        return self.first("lx36.name")


def tshark(capture, *options):
    """Runs tshark with the dissector over capture; returns (stdout, stdout + stderr)."""
    done = subprocess.run(["tshark", "-n", "-X", "lua_script:" + DISSECTOR, "-r", capture, *options],
                          capture_output=True, text=True, timeout=120, check=False)
    text = done.stdout + done.stderr
    assert done.returncode == 0, f"tshark over {capture} failed ({done.returncode}):\n{text[-3000:]}"
    return done.stdout, text


def decode(capture, port=5000, *options):
    """Every lx36 frame of capture, from tshark -T json (two passes, so requests know their
    responses)."""
    out, text = tshark(capture, "-2", "-o", f"lx36.port:{port}", "-T", "json", "--no-duplicate-keys", *options)
    pdus, marks = [], []
    for packet in json.loads(out or "[]"):
        layers = packet["_source"]["layers"]
        frame = int(_one(layers["frame"]["frame.number"]))
        data = layers.get("data", {}).get("data.data", "").replace(":", "")
        if bytes.fromhex(data) == record_session.STEP_MARK:
            marks.append(frame)
        transport = layers.get("tcp") or layers.get("udp") or {}
        stream = _one(transport.get("tcp.stream", transport.get("udp.stream", "-1")))
        trees = layers.get("lx36", [])
        for tree in trees if isinstance(trees, list) else [trees]:
            pdus.append(Pdu(frame, int(stream), tree))
    return Decoded(pdus, marks, text)


def _one(value):
    return value[0] if isinstance(value, list) else value


def lua_errors(text):
    return [line for line in text.splitlines() if re.search(r"Lua Error|Lua: ", line)]


def command_names():
    """The command names of the generated table the dissector reads."""
    with open(os.path.join(os.path.dirname(DISSECTOR), "lx36_tables.lua"), encoding="utf-8") as f:
        text = f.read()
    commands = text[text.index("commands = {"):text.index("devices = {")]
    return re.findall(r'name = "(\w+)"', commands)


class Session:
    """A recorded session: the capture, the simulator's log and lx36ctl's output per step."""

    def __init__(self, name, capture, record):
        self.name = name
        self.capture = capture
        self.record = record
        self._decoded = None

    @property
    def decoded(self):
        if self._decoded is None:
            self._decoded = decode(self.capture, self.record["port"])
        return self._decoded


def checked_in_sessions():
    return sorted(glob.glob(os.path.join(CAPTURES, "*.pcapng")))


@pytest.fixture(scope="session")
def recorded(tmp_path_factory):
    """The session in both codings over TCP and UDP, recorded now."""
    if not BIN or not DISSECTOR:
        pytest.fail("LX36_BIN_DIR and LX36_DISSECTOR must name the build's bin folder and lx36.lua")
    out = str(tmp_path_factory.mktemp("captures"))
    sessions = {}
    for coding in ("ascii", "binary"):
        for udp in (False, True):
            name = f"{coding}-{'udp' if udp else 'tcp'}"
            record = record_session.record(BIN, out, name, coding, udp)
            sessions[name] = Session(name, os.path.join(out, name + ".pcapng"), record)
    return sessions


def checked_in(path):
    with open(path[: -len(".pcapng")] + ".json", encoding="utf-8") as f:
        return Session(os.path.basename(path), path, json.load(f))


@pytest.fixture(scope="session")
def all_sessions(recorded):
    return list(recorded.values()) + [checked_in(p) for p in checked_in_sessions()]
