"""lx36sim's switches for test rigs, seen through the Python package: a preload file, faults, the
request log and the summary at a clean stop."""

import json
import signal
import subprocess

import pytest

import lx36
from conftest import simulator_path


class RigSimulator:
    def __init__(self, *args):
        self.process = subprocess.Popen([simulator_path(), "--port", "0", "--binary", *args],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        self.port = int(line.split(":")[1].split()[0])
        self.url = "tcp://127.0.0.1:%d?coding=binary" % self.port

    def stop(self, sig=signal.SIGTERM):
        """Stops with sig; returns the exit code and the lines on stderr."""
        self.process.send_signal(sig)
        _, err = self.process.communicate(timeout=30)
        return self.process.returncode, err.splitlines()


def test_preload_fills_devices_buffer_modules_and_drives(tmp_path):
    preload = tmp_path / "rig.json"
    preload.write_text(json.dumps({
        "devices": {"D100": [1, 2, 3], "X1F": [1, 0, 1], "W10": 7},
        "buffer": {"0x100": [5, 6]},
        "modules": {"3": {"0x20": [9, 8]}},
        "drives": {"0": {"TEXT.TXT": "hello", "DATA.BIN": {"hex": "00FF"}}},
    }))
    sim = RigSimulator("--preload", str(preload))
    with lx36.connect(sim.url) as plc:
        assert plc.read_words("D100", 3) == [1, 2, 3]
        assert plc.read_bits("X1F", 3) == [True, False, True]
        assert plc.read_words("W10", 1) == [7]
        assert plc.read_buffer(0x100, 2) == [5, 6]
        assert plc.read_module(3, 0x20, 1) == b"\x09\x08"
    code, _ = sim.stop()
    assert code == 0


@pytest.mark.parametrize("content, complaint", [
    ({"devices": {"Q1": [1]}}, "not a device name: Q1"),
    ({"devices": {"M0": [2]}}, "out of range"),
    ({"devices": {"D32767": [1, 2]}}, "out of range"),
    ({"buffer": {"0x10000": [1]}}, "out of range"),
    ({"drives": {"5": {}}}, "drives are 0 to 4"),
    ({"colours": {}}, "unknown or malformed section"),
])
def test_a_bad_preload_file_stops_the_start(tmp_path, content, complaint):
    preload = tmp_path / "bad.json"
    preload.write_text(json.dumps(content))
    done = subprocess.run([simulator_path(), "--port", "0", "--preload", str(preload)], capture_output=True,
                          text=True, timeout=30)
    assert done.returncode == 1
    assert complaint in done.stderr


def test_faults_from_the_command_line():
    sim = RigSimulator("--fault", "end:2:C051", "--fault", "command:0401:4031:-1")
    with lx36.connect(sim.url) as plc:
        plc.write_words("D0", [1])  # request 1
        with pytest.raises(lx36.Error) as second:
            plc.write_words("D0", [1])
        assert second.value.end_code == 0xC051
        for _ in range(2):
            with pytest.raises(lx36.Error) as read:
                plc.read_words("D0", 1)
            assert read.value.end_code == 0x4031
    sim.stop()
    for bad in ["end:0", "command:zz", "delay:-5", "explode"]:
        done = subprocess.run([simulator_path(), "--port", "0", "--fault", bad], capture_output=True, text=True,
                              timeout=30)
        assert done.returncode == 2, bad
        assert "not a fault" in done.stderr


def test_a_dropped_response_is_a_timeout_and_the_next_call_reconnects():
    sim = RigSimulator("--fault", "drop:1")
    with lx36.connect(sim.url + "&response_timeout=300&retries=2&backoff=10") as plc:
        with pytest.raises(lx36.Error) as dropped:
            plc.read_words("D0", 1)
        assert dropped.value.name == "PortResponseTimeout"
        assert plc.read_words("D0", 1) == [0]
    sim.stop()


def test_the_request_log_and_the_summary_at_a_clean_stop():
    sim = RigSimulator("--log-json", "--fault", "end:3")
    with lx36.connect(sim.url) as plc:
        plc.write_words("W1F", [1, 2])
        plc.read_words("D100", 4)
        with pytest.raises(lx36.Error):
            plc.read_words("D0", 1)
    code, lines = sim.stop(signal.SIGINT)
    assert code == 0
    entries = [json.loads(line) for line in lines if line.startswith("{")]
    assert [(e["command"], e["device"], e["count"], e["endCode"]) for e in entries] == [
        ("1401/0000", "W1F", 2, "0000"), ("0401/0000", "D100", 4, "0000"), ("0401/0000", "", 0, "C1F0")]
    assert all("T" in e["time"] for e in entries)
    assert lines[-1] == "lx36sim: stopped; served 3 requests (1 refused with an end code) on 1 connections"

    text = RigSimulator("--log")
    with lx36.connect(text.url) as plc:
        plc.read_words("X1F", 1)
    _, lines = text.stop()
    assert lines[0].split()[1:] == ["0401/0000", "X1F", "1", "0000"]
