"""Values written into a simulated controller arrive on their topics with their type, time and
quality; the deadband and the full refresh; writes through /set allowed and refused."""

import datetime
import json
import time

import pytest

import gate_rig

TAGS = [
    {"name": "level", "tag": "D100", "deadband": 5},
    {"name": "temp", "tag": "D101:int16"},
    {"name": "flow", "tag": "D102:float32"},
    {"name": "count", "tag": "D104:uint32"},
    {"name": "running", "tag": "M0"},
    {"name": "setpoint", "tag": "D110", "writable": True},
    {"name": "limit", "tag": "D111:int16", "writable": True},
]


@pytest.fixture
def rig(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), 1)
    gate = gate_rig.Gateway(str(tmp_path), broker, gate_rig.controller_toml("plc1", sims.ports["plc1"], TAGS),
                            gateway_settings="refresh_s = 2")
    subscriber.wait("lx36/plc1/level")
    yield sims, gate, subscriber
    assert gate.stop() == 0, gate.log()
    sims.stop()


def recent(payload, before):
    """The sample's time is ISO 8601 UTC with milliseconds, and not older than before."""
    t = datetime.datetime.strptime(payload["t"], "%Y-%m-%dT%H:%M:%S.%fZ").replace(tzinfo=datetime.timezone.utc)
    assert len(payload["t"]) == len("2027-01-03T15:07:02.123Z"), payload["t"]
    return t.timestamp() >= before - 0.5


def test_values_arrive_with_type_time_and_quality(rig):
    sims, _, sub = rig
    before = time.time()
    sims.ctl("plc1", "write", "D101", str(65536 - 5))          # -5 as int16
    sims.ctl("plc1", "write", "D102", "0x0000", "0x3FC0")      # 1.5 as float32, low word first
    sims.ctl("plc1", "write", "D104", "0x0002", "0x0001")      # 65538 as uint32
    sims.ctl("plc1", "bit-on", "M0")
    for topic, value in [("temp", -5), ("flow", 1.5), ("count", 65538), ("running", True)]:
        p = sub.wait(f"lx36/plc1/{topic}", lambda p, v=value: p["v"] == v)
        assert type(p["v"]) is type(value), p
        assert p["q"] == "good"
        assert recent(p, before), p
    status = sub.wait("lx36/plc1/_status")
    assert status["state"] == "online" and status["lastRead"], status
    assert sub.on("lx36/_gateway/gate")[0]["state"] == "online"


def test_the_deadband_holds_small_changes_and_the_refresh_sends_everything(rig):
    sims, _, sub = rig
    sims.ctl("plc1", "write", "D100", "5")  # not more than 5 from 0: held
    sims.ctl("plc1", "write", "D100", "3")
    sims.ctl("plc1", "write", "D101", "1")  # a marker that the cycles have seen the writes
    sub.wait("lx36/plc1/temp", lambda p: p["v"] == 1)
    start = len(sub.on("lx36/plc1/level"))
    time.sleep(0.5)
    assert [p["v"] for p in sub.on("lx36/plc1/level")[start:] if p["v"] != 3] == [], "within the deadband"
    sims.ctl("plc1", "write", "D100", "9")  # 9 - 0 > 5
    sub.wait("lx36/plc1/level", lambda p: p["v"] == 9)
    # Unchanged tags are published again at the full refresh, every 2 s.
    counted = len(sub.on("lx36/plc1/setpoint"))
    gate_rig.wait_for("a full refresh", lambda: len(sub.on("lx36/plc1/setpoint")) > counted, timeout=5)


def test_writes_allowed_refused_and_answered(rig, broker):
    sims, _, sub = rig
    gate_rig.publish(broker, "lx36/plc1/setpoint/set", "42")
    result = sub.wait("lx36/plc1/setpoint/set/result")
    assert result["ok"] is True and result["v"] == 42, result
    assert sims.ctl("plc1", "read", "D110", "1")["values"] == [42]
    # MQTT 5: the answer goes to the response topic with the correlation data.
    gate_rig.publish(broker, "lx36/plc1/limit/set", '{"v": -7}', "-D", "publish", "response-topic",
                     "response/me", "-D", "publish", "correlation-data", "req-17")
    answer = sub.wait("response/me")
    assert answer["ok"] is True, answer
    assert [m[2] for m in sub.all() if m[0] == "response/me"] == ["req-17"]
    assert sims.ctl("plc1", "read", "D111", "1")["values"] == [65536 - 7]
    # A response topic among the gateway's own would pass for a write to another tag: answered on
    # the tag's result topic instead.
    gate_rig.publish(broker, "lx36/plc1/setpoint/set", "43", "-D", "publish", "response-topic", "lx36/plc1/limit/set")
    assert sub.wait("lx36/plc1/setpoint/set/result", lambda p: p.get("v") == 43)["ok"] is True
    assert sims.ctl("plc1", "read", "D110", "2")["values"] == [43, 65536 - 7], "limit untouched"

    refused = [
        ("temp", "1", "temp is not writable"),
        ("limit", "40000", "limit (int16 at D111) takes an integer from -32768 to 32767, not 40000"),
        ("setpoint", "-1", "takes an integer from 0 to 65535, not -1"),
        ("setpoint", "\"high\"", "not \"high\""),
        ("setpoint", "{", "the value is not JSON"),
        ("nosuch", "1", "unknown tag \"nosuch\""),
        ("setpoint", "1" + " " * 1024, "the value is longer than 1024 bytes"),
    ]
    for tag, payload, reason in refused:
        gate_rig.publish(broker, f"lx36/plc1/{tag}/set", payload)
        r = sub.wait(f"lx36/plc1/{tag}/set/result", lambda p, why=reason: why in p.get("error", ""))
        assert r["ok"] is False, r
    assert sims.ctl("plc1", "read", "D110", "2")["values"] == [43, 65536 - 7], "nothing refused was written"
    assert sims.ctl("plc1", "read", "D101", "1")["values"] == [0]


def test_batches_carry_the_tags_that_changed(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), 1)
    gate = gate_rig.Gateway(str(tmp_path), broker, gate_rig.controller_toml("plc1", sims.ports["plc1"], TAGS),
                            gateway_settings='publish = "batch"\nrefresh_s = 0')
    try:
        first = subscriber.wait("lx36/plc1")
        assert set(first["v"]) == {t["name"] for t in TAGS}, first
        sims.ctl("plc1", "write", "D101", "3")
        changed = subscriber.wait("lx36/plc1", lambda p: p["v"].get("temp") == 3)
        assert changed["v"] == {"temp": 3} and changed["q"] == "good", changed
    finally:
        assert gate.stop() == 0, gate.log()
        sims.stop()
