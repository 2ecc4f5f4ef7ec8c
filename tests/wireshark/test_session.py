"""The dissector over real sessions: lx36ctl against lx36sim in both codings over TCP and UDP,
recorded in this run, and the captures checked in beside these tests. What it decodes must
equal what the simulator logged and what lx36ctl wrote and read."""

import os

import pytest

from conftest import checked_in, checked_in_sessions, command_names, lua_errors

SESSIONS = ["ascii-tcp", "ascii-udp", "binary-tcp", "binary-udp"] + [
    os.path.basename(p) for p in checked_in_sessions()]


@pytest.fixture(params=SESSIONS)
def session(request, recorded):
    if request.param in recorded:
        return recorded[request.param]
    return checked_in(os.path.join(os.path.dirname(__file__), "captures", request.param))


def response_to(decoded, request):
    found = [r for r in decoded.responses() if r.number("lx36.request_in") == request.frame]
    assert len(found) == 1, f"frame {request.frame} ({request.name}): responses {[r.frame for r in found]}"
    return found[0]


def test_requests_match_the_simulator_log(session):
    decoded, log = session.decoded, session.record["log"]
    requests = decoded.requests()
    assert len(requests) == len(log), f"{len(requests)} requests decoded, the simulator logged {len(log)}"
    for request, line in zip(requests, log):
        where = f"{session.name} frame {request.frame} ({request.name}), log {line}"
        command = f"{request.number('lx36.command'):04X}/{request.number('lx36.subcommand'):04X}"
        assert command == line["command"], where
        assert request.name, where
        response = response_to(decoded, request)
        assert f"{response.number('lx36.end_code'):04X}" == line["endCode"], where
        assert response.name == request.name, where
        assert response.number("lx36.response_in") is None
        assert request.number("lx36.response_in") == response.frame, where
        device = line["device"]
        if device.startswith(("BM", "MB")):
            # Buffer memory and module buffers: the simulator logs the address and the words or bytes.
            assert request.number("lx36.address") == int(device[2:]), where
            size = "lx36.count" if device.startswith("BM") else "lx36.bytes"
            assert request.number(size) == line["count"], where
        elif device:
            assert request.first("lx36.device") == device, where
            assert request.number("lx36.count") == line["count"], where


def test_no_malformed_frame_and_no_lua_error(session):
    decoded = session.decoded
    assert not lua_errors(decoded.text)
    for pdu in decoded.pdus:
        assert set(pdu.experts) <= {"lx36.refused"}, f"{session.name} frame {pdu.frame}: {pdu.experts}"
    refused = [p for p in decoded.responses() if p.number("lx36.end_code")]
    assert all("lx36.refused" in p.experts and p.first("lx36.end_name") for p in refused)


def steps(session):
    """The lx36 frames of each lx36ctl step, as the session script's marks divide them."""
    decoded, recorded = session.decoded, session.record["steps"]
    assert len(decoded.marks) == len(recorded), f"{len(decoded.marks)} step marks for {len(recorded)} steps"
    start = 0
    for end, step in zip(decoded.marks, recorded):
        yield step, [p for p in decoded.pdus if start < p.frame < end]
        start = end


def named(pdus, name, response):
    return [p for p in pdus if p.name == name and p.response == response]


def words(pdus, name, response):
    return [w for p in named(pdus, name, response) for w in p.numbers("lx36.word")]


def hex_data(pdus, name, response):
    return "".join(v.replace(":", "") for p in named(pdus, name, response) for v in p.fields.get("lx36.data", []))


def clock_of(time):
    return time.replace("T", " ")


# Per lx36ctl subcommand: what its frames must carry, from what lx36ctl --json printed.
CHECKS = {
    "write": lambda f, o: words(f, "BatchWriteWord", False) == o["values"],
    "read": lambda f, o: words(f, "BatchReadWord", True) == o["values"],
    "random-read": lambda f, o: (words(f, "RandomRead", True) == o["values"]
                                 and named(f, "RandomRead", False)[0].fields["lx36.device"] == o["devices"]),
    "random-write": lambda f, o: (words(f, "RandomWriteWord", False) == o["values"]
                                  and named(f, "RandomWriteWord", False)[0].fields["lx36.device"] == o["devices"]),
    "bit-on": lambda f, o: ([p.first("lx36.device") for p in named(f, "RandomWriteBit", False)] == o["devices"]
                            and all(p.numbers("lx36.bit") == [1] for p in named(f, "RandomWriteBit", False))),
    "bit-off": lambda f, o: all(p.numbers("lx36.bit") == [0] for p in named(f, "RandomWriteBit", False)),
    "monitor": lambda f, o: ([p.numbers("lx36.word") for p in named(f, "MonitorRead", True)]
                             == [s["values"] for s in o["samples"]]
                             and named(f, "MonitorRegist", False)[0].fields["lx36.device"] == o["devices"]),
    "clock": lambda f, o: any(
        (p.first("lx36.clock") or "").startswith(clock_of(o.get("set") or o["time"]))
        for p in named(f, "BatchWriteWord" if "set" in o else "BatchReadWord", "set" not in o)),
    "run": lambda f, o: (named(f, "RemoteRun", False)[0].number("lx36.run_mode") == o["mode"]
                         and named(f, "RemoteRun", False)[0].number("lx36.clear_mode") == o["clearMode"]),
    "buffer": lambda f, o: (words(f, "BufferMemoryRead", True) or words(f, "BufferMemoryWrite", False))
    == o["values"],
    "module": lambda f, o: (hex_data(f, "ModuleBufferRead", True) == bytes(o["bytes"]).hex()
                            if "bytes" in o else hex_data(f, "ModuleBufferWrite", False)
                            == b"".join(v.to_bytes(2, "little") for v in o["values"]).hex()),
    "ls": lambda f, o: ([n for p in named(f, "FileDirReadHeader", True) for n in p.fields["lx36.file_name"]]
                        == [e["name"] for e in o["files"]]
                        and [s for p in named(f, "FileDirReadHeader", True) for s in p.numbers("lx36.size")]
                        == [e["size"] for e in o["files"]]),
    "get": lambda f, o: sum(p.number("lx36.bytes") for p in named(f, "FileRead", False)) == o["bytes"],
    "put": lambda f, o: hex_data(f, "FileWrite", False) == b"lx36 capture note\n".hex(),
    "touch": lambda f, o: named(f, "FileModifyTime", False)[0].first("lx36.file_time") == clock_of(o["time"]),
    "change": lambda f, o: (named(f, "FileModifyAll", False)[0].first("lx36.file_time") == clock_of(o["time"])
                            and named(f, "FileModifyAll", False)[0].number("lx36.size") == o["size"]),
    "resize": lambda f, o: named(f, "FileModify", False)[-1].number("lx36.size") == o["size"],
}


def test_values_match_what_lx36ctl_wrote_and_read(session):
    checked = set()
    for step, pdus in steps(session):
        output = step["output"]
        check = CHECKS.get(step["args"][0])
        if check is None or not output.get("ok"):
            continue
        assert check(pdus, output), f"{session.name} {step['args']}: {output}"
        checked.add(step["args"][0])
    assert checked == set(CHECKS), f"no step checked {sorted(set(CHECKS) - checked)}"


def test_every_command_the_driver_builds_is_in_some_capture(all_sessions):
    seen = {p.name for s in all_sessions for p in s.decoded.requests()}
    missing = [name for name in command_names() if name not in seen]
    assert not missing, f"commands in no capture: {missing}"
