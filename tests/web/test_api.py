"""lx36web's JSON API against lx36sim, in both codings: every call, the token rule, read-only
mode, bad input, and the event stream of monitor samples."""

import json
import os
import subprocess
import time
import urllib.request

import pytest

from conftest import Simulator, Web, program, stop


def wait_for(check, timeout=10.0, step=0.1):
    """The first truthy value of check() within timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


# ---- access rules --------------------------------------------------------------------------

@pytest.mark.parametrize("method, path, how, status", [
    ("GET", "/api/status", "none", 401),
    ("GET", "/api/status", "wrong", 403),
    ("GET", "/api/status", "header", 200),
    ("GET", "/api/status", "query", 200),
    ("POST", "/api/write", "none", 401),
    ("POST", "/api/write", "query", 401),   # a POST must carry the header
    ("POST", "/api/write", "wrong", 403),
    ("POST", "/api/write", "header", 200),
])
def test_every_api_call_needs_the_token(web, method, path, how, status):
    query = f"?token={web.token}" if how == "query" else ""
    headers = {"X-LX36-Token": "0" * 32} if how == "wrong" else {}
    body = {"device": "D10", "values": [1]} if method == "POST" else None
    got, reply = web.request(method, path + query, body, headers=headers, token=how == "header")
    assert got == status, reply
    if status != 200:
        assert reply["ok"] is False and "token" in reply["message"]


def test_page_and_chart_library_are_served_without_the_token(web):
    status, page = web.get("/", token=False)
    assert status == 200 and "<canvas" in page and web.token not in page
    status, script = web.get("/chart.js", token=False)
    assert status == 200 and "Chart" in script
    with urllib.request.urlopen(web.base + "/app.js", timeout=10) as response:
        assert "default-src 'self'" in response.headers["Content-Security-Policy"]


def test_token_never_reaches_the_log(web):
    web.get(f"/api/status?token={web.token}", token=False)
    web.get("/api/status", token=False)  # refused: logged
    assert "/api/status" in web.log()
    assert web.token not in web.log()


# ---- controller information ----------------------------------------------------------------

def test_identify_status_errors_and_clock(web, sim):
    identity = web.ok("GET", "/api/identify")
    assert (identity["model"], identity["cpuType"], identity["cpuTypeHex"]) == ("T4RCPU", 0x21, "0x21")
    assert identity["coding"] == sim.coding and identity["embedded"] is False and identity["readOnly"] is False
    assert web.ok("GET", "/api/status")["state"] in ("RUN", "STOP", "PAUSE")
    errors = web.ok("GET", "/api/errors")
    assert errors["size"] == 54 and len(errors["values"]) == 27
    clock = web.ok("GET", "/api/clock")
    assert set(clock["raw"]) == {"year", "month", "day", "dayOfWeek", "hour", "minute", "second"}


def test_clock_set_is_read_back(web):
    reply = web.ok("POST", "/api/clock", {"time": "2031-02-28T23:59:30"})
    assert reply["set"] == "2031-02-28T23:59:30" and reply["dayName"] == "Friday"
    clock = web.ok("GET", "/api/clock")
    assert clock["valid"] and clock["time"][:16] == "2031-02-28T23:59"
    # The controller's clock runs on from the time set, across midnight and the month's end.
    web.ok("POST", "/api/clock", {"time": "2031-02-28T23:59:59"})
    time.sleep(1.2)
    clock = web.ok("GET", "/api/clock")
    assert clock["time"][:18] == "2031-03-01T00:00:0" and clock["dayName"] == "Saturday", clock
    assert web.ok("POST", "/api/clock", {})["set"][:2] in ("19", "20")  # the host's own time


def test_remote_operations_move_the_controller(web):
    assert web.ok("POST", "/api/remote/stop")["operation"] == "RemoteStop"
    assert web.ok("GET", "/api/status")["state"] == "STOP"
    # The simulator refuses a pause while stopped: the end code comes back named, as a 409.
    status, reply = web.post("/api/remote/pause", {"mode": 1})
    assert status == 409 and reply["result"]["source"] == "controller"
    assert reply["result"]["name"].startswith("EndCode 0x") and reply["operation"] == "RemotePause"
    web.ok("POST", "/api/remote/reset")
    web.ok("POST", "/api/remote/latch-clear")
    assert web.ok("POST", "/api/remote/run", {"mode": 3, "clear": 0}) == {
        "ok": True, "operation": "RemoteRun", "mode": 3, "clear": 0}
    assert web.ok("GET", "/api/status")["state"] == "RUN"
    web.ok("POST", "/api/remote/pause")
    assert web.ok("GET", "/api/status")["state"] == "PAUSE"
    web.ok("POST", "/api/remote/run")


@pytest.mark.parametrize("path, body, name", [
    ("/api/remote/run", {"mode": 2}, "ErrModeInvalid"),
    ("/api/remote/run", {"clear": 3}, "ErrClearModeInvalid"),
    ("/api/remote/pause", {"mode": 0x10001}, "ErrModeInvalid"),
])
def test_remote_arguments_the_driver_refuses(web, path, body, name):
    status, reply = web.post(path, body)
    assert status == 400 and reply["result"]["name"] == name and reply["result"]["source"] == "driver"


# ---- devices -------------------------------------------------------------------------------

def test_words_written_through_the_api_land_in_the_controller(web, sim):
    assert web.ok("POST", "/api/write", {"device": "D500", "values": [1, 0xFFFF, -1, 0x1234]})["count"] == 4
    assert sim.words("D500", 4) == [1, 0xFFFF, 0xFFFF, 0x1234]
    sim.ctl("write", "D600", "7", "8", "9")
    table = web.ok("GET", "/api/read?device=D600&count=3")
    assert table["kind"] == "word"
    assert [(p["name"], p["value"]) for p in table["points"]] == [("D600", 7), ("D601", 8), ("D602", 9)]


def test_bit_devices_read_as_single_points_named_in_their_radix(web, sim):
    sim.ctl("write", "X18", "0x0105")  # X18, X1A and X20 on
    table = web.ok("GET", "/api/read?device=X18&count=10")
    assert table["kind"] == "bit" and table["count"] == 10
    assert [p["name"] for p in table["points"]][6:] == ["X1E", "X1F", "X20", "X21"]
    assert [p["value"] for p in table["points"]] == [1, 0, 1, 0, 0, 0, 0, 0, 1, 0]


def test_bits_turned_on_and_off(web, sim):
    web.ok("POST", "/api/bit", {"device": "M77", "on": True})
    assert sim.ctl("random-read", "M77")["values"] == [1]
    web.ok("POST", "/api/bit", {"device": "M77", "on": False})
    assert sim.ctl("random-read", "M77")["values"] == [0]


def test_random_read_gives_each_device_its_values(web, sim):
    sim.ctl("write", "D700", "0x2222")
    sim.ctl("write", "M1600", "0x5678", "0x1234")  # K8M1600: 32 bits
    sim.ctl("bit-on", "M5")
    reply = web.ok("GET", "/api/random-read?devices=D700,K8M1600,M5")
    assert reply["devices"] == [{"device": "D700", "values": [0x2222]},
                                {"device": "K8M1600", "values": [0x5678, 0x1234]},
                                {"device": "M5", "values": [1]}]


# ---- monitor and its event stream ----------------------------------------------------------

def read_event(stream, name, timeout=10.0):
    """The data of the next event called name from an open event stream."""
    end = time.monotonic() + timeout
    event = None
    while time.monotonic() < end:
        line = stream.readline().decode().rstrip("\n")
        if line.startswith("event: "):
            event = line[7:]
        elif line.startswith("data: ") and event == name:
            return json.loads(line[6:])
    raise AssertionError(f"no {name} event within {timeout} s")


def test_monitor_samples_follow_the_controller(web, sim):
    sim.ctl("write", "D800", "11")
    sim.ctl("write", "M1700", "0x0001", "0x0002")
    plan = web.ok("POST", "/api/monitor", {"devices": ["D800", "M1700", "K8M1700"], "intervalMs": 100,
                                            "keepMinutes": 1})
    assert plan["running"] and plan["devices"] == ["D800", "M1700", "K8M1700"] and plan["limit"] > 0
    with urllib.request.urlopen(f"{web.base}/api/monitor/events?token={web.token}", timeout=15) as stream:
        assert stream.headers["Content-Type"].startswith("text/event-stream")
        assert read_event(stream, "sample")["values"] == [11, 1, 0x00020001]  # K8: low word, then high
        sim.ctl("write", "D800", "4660")
        assert wait_for(lambda: read_event(stream, "sample")["values"][0] == 4660)
    samples = web.ok("GET", "/api/monitor")["samples"]
    assert samples[-1]["values"][0] == 4660 and samples[0]["t"] <= samples[-1]["t"]
    assert web.ok("POST", "/api/monitor/stop")["running"] is False
    assert web.ok("GET", "/api/monitor")["running"] is False


def test_a_refused_registration_keeps_the_running_one(web):
    web.ok("POST", "/api/monitor", {"devices": ["D900"], "intervalMs": 100})
    status, reply = web.post("/api/monitor", {"devices": ["D901"] * 97, "intervalMs": 100})
    assert status == 400  # more than the trend takes
    status, reply = web.post("/api/monitor", {"devices": ["D1", "NOPE"]})
    assert status == 400 and "NOPE" in reply["message"]
    assert web.ok("GET", "/api/monitor")["devices"] == ["D900"]
    web.ok("POST", "/api/monitor/stop")


# ---- bad input -----------------------------------------------------------------------------

BAD_REQUESTS = [
    ("GET", "/api/read?count=3", None, 400, "'device'"),
    ("GET", "/api/read?device=QQ5&count=3", None, 400, "QQ5"),
    ("GET", "/api/read?device=D0&count=0", None, 400, "'count'"),
    ("GET", "/api/read?device=D0&count=4097", None, 400, "'count'"),
    ("GET", "/api/read?device=D0&count=abc", None, 400, "'count'"),
    ("GET", "/api/read?device=D%0A0&count=1", None, 400, "printable"),
    ("GET", "/api/read?device=" + "D" * 40 + "&count=1", None, 400, "printable"),
    ("GET", "/api/random-read?devices=D0,,D1", None, 400, "empty"),
    ("GET", "/api/random-read?devices=" + ",".join(["D0"] * 257), None, 400, "at most"),
    ("POST", "/api/write", b"{not json", 400, "not valid JSON"),
    ("POST", "/api/write", b"[1, 2]", 400, "JSON object"),
    ("POST", "/api/write", {"values": [1]}, 400, "'device'"),
    ("POST", "/api/write", {"device": "D0", "values": []}, 400, "'values'"),
    ("POST", "/api/write", {"device": "D0", "values": [65536]}, 400, "16-bit"),
    ("POST", "/api/write", {"device": "D0", "values": [-32769]}, 400, "16-bit"),
    ("POST", "/api/write", {"device": "D0", "values": [1.5]}, 400, "16-bit"),
    ("POST", "/api/write", {"device": "D0", "values": [2 ** 64 - 1]}, 400, "16-bit"),
    ("POST", "/api/write", {"device": "D0", "values": "12"}, 400, "'values'"),
    ("POST", "/api/write", {"device": "D0", "values": [0] * 4097}, 400, "'values'"),
    ("POST", "/api/bit", {"device": "M0", "on": 1}, 400, "'on'"),
    ("POST", "/api/clock", {"time": "2031-02-30T00:00:00"}, 400, "not a time"),
    ("POST", "/api/clock", {"time": 5}, 400, "'time'"),
    ("POST", "/api/remote/run", {"mode": "1"}, 400, "'mode'"),
    ("POST", "/api/monitor", {"devices": ["D0"], "intervalMs": 10}, 400, "'intervalMs'"),
    ("POST", "/api/monitor", {"devices": [3]}, 400, "device name"),
    ("POST", "/api/write", b"{\"device\": \"D0\", \"values\": [" + b"0," * 40000 + b"0]}", 413, "larger"),
    ("GET", "/api/nothing", None, 404, "no API call"),
    ("POST", "/api/status", {}, 404, "no API call"),
]


@pytest.mark.parametrize("method, path, body, status, reason", BAD_REQUESTS)
def test_bad_input_gets_a_4xx_with_the_reason(web, method, path, body, status, reason):
    raw = body if isinstance(body, bytes) else None
    got, reply = web.request(method, path, None if raw else body, raw=raw)
    assert got == status and reply["ok"] is False and reason in reply["message"], reply
    assert web.ok("GET", "/api/status")  # and the server goes on


def test_a_device_the_driver_refuses_names_the_code(web):
    status, reply = web.get("/api/read?device=D32767&count=2")  # runs past the end of D
    assert 400 <= status < 500 and reply["result"]["name"] and reply["result"]["meaning"], reply


# ---- read-only mode, unsupported operations, a controller that goes away -------------------

@pytest.fixture(scope="module")
def read_only(sim):
    server = Web("--host", "127.0.0.1", "--port", str(sim.port), "--" + sim.coding, "--read-only")
    yield server
    server.stop()


@pytest.mark.parametrize("path, body", [
    ("/api/write", {"device": "D1000", "values": [5]}),
    ("/api/bit", {"device": "M1000", "on": True}),
    ("/api/clock", {"time": "2031-01-01T00:00:00"}),
    ("/api/remote/stop", {}),
    ("/api/remote/run", {}),
    ("/api/remote/reset", {}),
])
def test_read_only_refuses_every_change(read_only, sim, path, body):
    sim.ctl("write", "D1000", "1")
    status, reply = read_only.post(path, body)
    assert status == 403 and "read-only" in reply["message"]
    assert sim.words("D1000") == [1]
    assert sim.ctl("status")["state"] == "RUN"


def test_read_only_still_reads_and_samples(read_only):
    assert read_only.ok("GET", "/api/identify")["readOnly"] is True
    read_only.ok("GET", "/api/read?device=D1000&count=2")
    read_only.ok("POST", "/api/monitor", {"devices": ["D1000"], "intervalMs": 100})
    assert wait_for(lambda: read_only.ok("GET", "/api/monitor")["samples"])
    read_only.ok("POST", "/api/monitor/stop")


@pytest.mark.parametrize("coding", ["ascii", "binary"])
def test_read_only_samples_by_random_reads_and_never_registers(coding):
    simulator = Simulator(coding, "--log")
    web = Web("--host", "127.0.0.1", "--port", str(simulator.port), "--" + coding, "--read-only")
    try:
        simulator.ctl("write", "D1000", "321")
        simulator.ctl("write", "M1600", "0x5678", "0x1234")
        plan = web.ok("POST", "/api/monitor", {"devices": ["D1000", "K8M1600", "M1600"], "intervalMs": 100})
        assert plan["reads"] == "DeviceRandomRead" and plan["limit"] == 0
        assert wait_for(lambda: web.ok("GET", "/api/monitor")["samples"])
        assert web.ok("GET", "/api/monitor")["samples"][-1]["values"] == [321, 0x12345678, 0]
        web.ok("POST", "/api/monitor/stop")
        commands = simulator.requests()
        assert "0403/0000" in commands
        assert not [c for c in commands if c.startswith(("0801", "0802"))], commands
    finally:
        assert web.stop() == 0, web.log()
        simulator.stop()


def test_sampling_stops_when_nobody_watches_and_resumes_for_a_new_stream():
    simulator = Simulator("binary", "--log")
    web = Web("--host", "127.0.0.1", "--port", str(simulator.port), "--binary", "--idle-stop", "1")
    reads = lambda: simulator.requests().count("0802/0000")  # noqa: E731
    quiet = lambda: (lambda before: time.sleep(0.6) or reads() == before)(reads())  # noqa: E731
    events = f"{web.base}/api/monitor/events?token={web.token}"
    try:
        plan = web.ok("POST", "/api/monitor", {"devices": ["D0"], "intervalMs": 100})
        assert plan["running"] and plan["idleStopMs"] == 1000 and plan["stopsInMs"] <= 1000
        # Nobody opened a stream: sampling stops a second after the plan was made.
        assert wait_for(quiet, timeout=4)
        assert web.ok("GET", "/api/monitor")["paused"] is True
        with urllib.request.urlopen(events, timeout=15) as stream:
            read_event(stream, "sample")
            time.sleep(1.5)  # longer than the idle stop: a stream keeps it going
            assert not quiet() and web.ok("GET", "/api/monitor")["viewers"] == 1
        # The stream closed: quiet within the idle stop and one sample that finds it gone.
        closed = time.monotonic()
        assert wait_for(quiet, timeout=4)
        assert time.monotonic() - closed < 3
        state = web.ok("GET", "/api/monitor")
        assert (state["running"], state["paused"], state["viewers"]) == (False, True, 0)
    finally:
        assert web.stop() == 0, web.log()
        simulator.stop()


def test_a_class_without_an_operation_answers_501():
    simulator = Simulator()
    web = Web("--host", "127.0.0.1", "--port", str(simulator.port), "--class", "vora")
    try:
        status, reply = web.get("/api/identify")
        assert status == 501 and reply["result"]["name"] == "ErrUnsupported"
        web.ok("GET", "/api/read?device=D0&count=1")
    finally:
        web.stop()
        simulator.stop()


def test_a_lost_controller_is_a_502_and_lx36web_stays_up():
    simulator = Simulator()
    web = Web("--host", "127.0.0.1", "--port", str(simulator.port), "--timeout", "1000")
    try:
        web.ok("POST", "/api/monitor", {"devices": ["D0"], "intervalMs": 100})
        simulator.stop()
        status, reply = web.get("/api/read?device=D0&count=1")
        assert status == 502 and reply["result"]["source"] == "port module", reply
        assert wait_for(lambda: web.ok("GET", "/api/monitor")["error"])
        assert web.get("/", token=False)[0] == 200
    finally:
        assert web.stop() == 0
        simulator.stop()


def test_embedded_simulator_by_default_and_a_clean_stop_with_a_stream_open():
    web = Web()
    try:
        assert web.ok("GET", "/api/identify")["embedded"] is True
        web.ok("POST", "/api/monitor", {"devices": ["D0"], "intervalMs": 100})
        stream = urllib.request.urlopen(f"{web.base}/api/monitor/events?token={web.token}", timeout=15)
        read_event(stream, "sample")
    finally:
        assert web.stop() == 0


# ---- drives --------------------------------------------------------------------------------

@pytest.fixture(scope="module")
def drives(tmp_path_factory):
    """A simulator holding one file on drive 0, and lx36web on it."""
    folder = tmp_path_factory.mktemp("drives")
    (folder / "0").mkdir()
    (folder / "0" / "MAIN.TPG").write_bytes(MAIN_BYTES)
    simulator = Simulator("binary", "--load", str(folder))
    server = Web("--host", "127.0.0.1", "--port", str(simulator.port), "--binary")
    yield simulator, server
    server.stop()
    simulator.stop()


MAIN_BYTES = bytes(range(256)) * 9 + b"\xff\x00end"  # several read chunks, every byte value


def octets(web, body):
    return web.request("POST", "/api/files/upload?drive=0&name=NEW.TPG", raw=body,
                       headers={"Content-Type": "application/octet-stream"})


def test_files_download_and_upload_whole(drives):
    _, web = drives
    status, data = web.get("/api/files/download?drive=0&name=main.tpg")
    assert status == 200 and data == MAIN_BYTES
    content = bytes((i * 7) % 256 for i in range(3000))
    status, reply = octets(web, content)
    assert status == 200 and reply == {"ok": True, "drive": 0, "name": "NEW.TPG", "size": 3000}
    assert web.get("/api/files/download?drive=0&name=NEW.TPG") == (200, content)
    status, reply = web.get("/api/files/download?drive=0&name=NONE.TPG")
    assert status == 409 and reply["result"]["source"] == "controller"


def test_uploads_are_safe_unless_asked_in_place(drives):
    """A safe upload goes through a temporary file that it renames: none is left behind."""
    _, web = drives
    for mode, seed in (("safe", 3), ("in-place", 5)):
        content = bytes((i * seed) % 256 for i in range(2000))
        status, reply = web.request("POST", "/api/files/upload?drive=0&name=SAFE.BIN&mode=" + mode,
                                    raw=content, headers={"Content-Type": "application/octet-stream"})
        assert status == 200, reply
        assert web.get("/api/files/download?drive=0&name=SAFE.BIN") == (200, content)
    status, reply = web.get("/api/files?drive=0")
    assert status == 200 and not [f for f in reply["files"] if f["name"].endswith(".TMP")]
    status, reply = web.request("POST", "/api/files/upload?drive=0&name=SAFE.BIN&mode=append", raw=b"x",
                                headers={"Content-Type": "application/octet-stream"})
    assert status == 400 and "'mode'" in reply["message"]
    for mode in ("safe", "in-place"):
        status, reply = web.request("POST", "/api/files/upload?drive=0&name=EMPTY.BIN&mode=" + mode, raw=b"",
                                    headers={"Content-Type": "application/octet-stream"})
        assert status == 400 and "empty" in reply["message"], (mode, reply)


def test_files_listing(drives):
    _, web = drives
    status, reply = web.get("/api/files?drive=0")
    assert status == 200
    main = next(f for f in reply["files"] if f["name"] == "MAIN.TPG")
    assert main["size"] == len(MAIN_BYTES) and main["number"] >= 1


@pytest.mark.parametrize("path, status, reason", [
    ("/api/files?drive=5", 400, "'drive'"),
    ("/api/files/download?name=MAIN.TPG", 400, "'drive'"),
    ("/api/files/download?drive=0&name=", 400, "'name'"),
    ("/api/files/download?drive=0&name=TOOLONGNAME.TPG", 400, "'name'"),
    ("/api/files/download?drive=0&name=../../X", 400, "'name'"),
    ("/api/files/download?drive=0&name=A.TPGX", 400, "'name'"),
])
def test_bad_file_requests(drives, path, status, reason):
    _, web = drives
    got, reply = web.get(path)
    assert got == status and reason in reply["message"], reply


def test_keywords_are_set_but_never_shown(drives):
    _, web = drives
    reply = web.ok("POST", "/api/files/keyword", {"drive": 1, "keyword": "472910"})
    assert reply == {"ok": True, "drive": 1, "keywordSet": True}
    status, reply = web.post("/api/files/keyword", {"drive": 1, "keyword": "58x2"})
    assert status == 400 and reply["result"]["name"] == "ErrKeywordInvalid"
    web.ok("POST", "/api/files/keyword", {"drive": 1})
    for secret in ("472910", "58x2"):
        assert secret not in json.dumps(reply) and secret not in web.log()


def test_a_keyword_file_others_may_read_is_refused_and_one_only_its_owner_reads_is_set(tmp_path):
    keys = tmp_path / "keys"
    keys.write_text("0=1234\n1=12x4\n")
    keys.chmod(0o644)
    done = subprocess.run([program("lx36web"), "--web-port", "0", "--keyword-file", str(keys)],
                          capture_output=True, text=True, timeout=30, check=False)
    assert done.returncode == 2 and f"'{keys}'" in done.stderr and "mode 0644" in done.stderr, done.stderr
    # Taken once only its owner reads it: the driver then refuses drive 1's keyword by name.
    keys.chmod(0o600)
    done = subprocess.run([program("lx36web"), "--web-port", "0", "--keyword-file", str(keys)],
                          capture_output=True, text=True, timeout=30, check=False)
    assert done.returncode == 3 and "drive 1" in done.stderr and "ErrKeywordInvalid" in done.stderr, done.stderr
    assert "12x4" not in done.stderr + done.stdout
    keys.write_text("0=1234\n")
    web = Web("--keyword-file", str(keys))
    try:
        web.ok("GET", "/api/files?drive=0")
    finally:
        assert web.stop() == 0


def test_lx36web_keeps_itself_out_of_core_dumps():
    """The page may set a drive keyword at any time, so lx36web is never dumpable: its /proc
    files belong to root, not to the user it runs as (nobody, when the tests run as root)."""
    user = 65534 if os.geteuid() == 0 else None
    process = subprocess.Popen([program("lx36web"), "--web-port", "0"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, user=user)
    try:
        assert "lx36web:" in process.stdout.readline()
        assert os.stat(f"/proc/{process.pid}/environ").st_uid == 0
    finally:
        stop(process)


def test_read_only_refuses_uploads_but_takes_keywords(drives):
    simulator, _ = drives
    web = Web("--host", "127.0.0.1", "--port", str(simulator.port), "--binary", "--read-only")
    try:
        status, reply = octets(web, b"data")
        assert status == 403 and "read-only" in reply["message"]
        web.ok("POST", "/api/files/keyword", {"drive": 0, "keyword": "1234"})
        web.ok("POST", "/api/files/keyword", {"drive": 0})
        assert web.get("/api/files/download?drive=0&name=MAIN.TPG") == (200, MAIN_BYTES)
    finally:
        web.stop()


# ---- several controllers -------------------------------------------------------------------

def test_several_controllers_each_with_its_own_calls_and_sampling_loop():
    east, west = Simulator("ascii"), Simulator("binary")
    web = Web("--controller", f"east=tcp://127.0.0.1:{east.port}",
              "--controller", f"west=tcp://127.0.0.1:{west.port}?coding=binary")
    try:
        east.ctl("write", "D10", "11")
        west.ctl("write", "D10", "22")
        assert web.ok("GET", "/api/c/west/identify")["coding"] == "binary"
        assert web.ok("GET", "/api/identify")["name"] == "east"  # the first is also plain /api
        for name, value in (("east", 11), ("west", 22)):
            web.ok("POST", f"/api/c/{name}/monitor", {"devices": ["D10"], "intervalMs": 100})
        for name, value in (("east", 11), ("west", 22)):
            assert wait_for(lambda n=name: web.ok("GET", f"/api/c/{n}/monitor")["samples"])
            assert web.ok("GET", f"/api/c/{name}/monitor")["samples"][-1]["values"] == [value]
        web.ok("POST", "/api/c/west/remote/stop")
        rows = {row["name"]: row for row in web.ok("GET", "/api/controllers")["controllers"]}
        assert (rows["east"]["state"], rows["west"]["state"]) == ("RUN", "STOP")
        assert rows["east"]["online"] and rows["west"]["clock"][:2] == "20"
        assert web.get("/api/c/north/status")[0] == 404
        west.stop()
        rows = {row["name"]: row for row in web.ok("GET", "/api/controllers")["controllers"]}
        assert not rows["west"]["online"] and rows["west"]["lastError"]["result"]["source"] == "port module"
        assert rows["east"]["online"]
    finally:
        assert web.stop() == 0, web.log()
        east.stop()
        west.stop()


@pytest.mark.parametrize("args, reason", [
    (["--controller", "east"], "is not NAME=URL"),
    (["--controller", "a b=tcp://127.0.0.1:1"], "is not NAME=URL"),
    (["--controller", "a=tcp://127.0.0.1:1", "--controller", "a=tcp://127.0.0.1:2"], "given twice"),
    (["--controller", "a=tcp://127.0.0.1:1", "--host", "127.0.0.1"], "--host and --controller"),
    (["--controllers", "/nonexistent/list"], "cannot read '/nonexistent/list'"),
    (["--controller", "a=tcp://127.0.0.1:1?coding=morse"], "controller a: 'tcp://127.0.0.1:1?coding=morse'"),
])
def test_bad_controller_lists_are_refused_by_name(args, reason):
    done = subprocess.run([program("lx36web"), "--web-port", "0", *args], capture_output=True, text=True,
                          timeout=30, check=False)
    assert done.returncode in (2, 3) and reason in done.stderr, done.stderr


def test_a_controller_file_names_each_line(tmp_path):
    listing = tmp_path / "controllers"
    listing.write_text("# plant\nok=tcp://127.0.0.1:1\n\nbroken line\n")
    done = subprocess.run([program("lx36web"), "--web-port", "0", "--controllers", str(listing)],
                          capture_output=True, text=True, timeout=30, check=False)
    assert done.returncode == 2 and f"{listing}:4: 'broken line' is not NAME=URL" in done.stderr, done.stderr
