"""Fixtures for the lx36web tests: lx36sim and lx36web as separate processes, lx36ctl as an
independent way into the simulator, and a small JSON client."""

import json
import os
import re
import signal
import subprocess
import tempfile
import urllib.error
import urllib.request

import pytest

BIN = os.environ.get("LX36_BIN_DIR", "")
START_TIMEOUT = 15


def program(name):
    return os.path.join(BIN, name)


def first_lines(process, errors, pattern, count_hint=3):
    """Reads stdout lines until one matches pattern; returns the match."""
    for _ in range(count_hint + 5):
        line = process.stdout.readline()
        if not line:
            break
        match = re.search(pattern, line)
        if match:
            return match
    errors.seek(0)
    raise RuntimeError(f"{process.args[0]} did not print {pattern!r}: {errors.read()}")


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode


class Simulator:
    def __init__(self, coding="ascii", *extra):
        self.coding = coding
        self.errors = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(
            [program("lx36sim"), "--port", "0", "--" + coding, *extra],
            stdout=subprocess.PIPE, stderr=self.errors, text=True)
        self.port = int(first_lines(self.process, self.errors, r"listening on 127\.0\.0\.1:(\d+)").group(1))

    def ctl(self, *args):
        """lx36ctl against this simulator; the parsed JSON object."""
        done = subprocess.run(
            [program("lx36ctl"), "--host", "127.0.0.1", "--port", str(self.port), "--" + self.coding,
             "--json", *args], capture_output=True, text=True, timeout=30, check=False)
        assert done.returncode == 0, done.stderr
        return json.loads(done.stdout)

    def requests(self):
        """The commands of the requests lx36sim --log has logged so far ("0403/0000", ...)."""
        self.errors.seek(0)
        fields = [line.split() for line in self.errors.read().splitlines()]
        return [f[1] for f in fields if len(f) > 1 and "/" in f[1]]

    def words(self, device, count=1):
        return self.ctl("read", device, str(count))["values"]

    def stop(self):
        stop(self.process)


class Web:
    def __init__(self, *args):
        self.errors = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(
            [program("lx36web"), "--web-port", "0", *args],
            stdout=subprocess.PIPE, stderr=self.errors, text=True)
        match = first_lines(self.process, self.errors, r"open (http://[^/]+)/#token=([0-9a-f]{32})")
        self.base, self.token = match.group(1), match.group(2)
        self.url = f"{self.base}/#token={self.token}"

    def request(self, method, path, body=None, headers=None, token=True, raw=None):
        """(status, parsed JSON or text) of one request; the token goes in the header."""
        data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
        all_headers = {"Content-Type": "application/json"} if data is not None else {}
        if kind_of_body := (headers or {}).get("Content-Type"):
            all_headers["Content-Type"] = kind_of_body
        if token:
            all_headers["X-LX36-Token"] = self.token
        all_headers.update(headers or {})
        req = urllib.request.Request(self.base + path, data=data, method=method, headers=all_headers)
        try:
            with urllib.request.urlopen(req, timeout=30) as response:
                status, data, kind = response.status, response.read(), response.headers.get("Content-Type", "")
        except urllib.error.HTTPError as error:
            status, data, kind = error.code, error.read(), error.headers.get("Content-Type", "")
        except urllib.error.URLError as error:
            raise self.gone(f"{method} {path}: {error.reason}") from error
        if kind.startswith("application/json"):
            return status, json.loads(data)
        return status, data if kind.startswith("application/octet-stream") else data.decode()

    def get(self, path, **kwargs):
        return self.request("GET", path, **kwargs)

    def post(self, path, body=None, **kwargs):
        return self.request("POST", path, body if body is not None else {}, **kwargs)

    def ok(self, method, path, body=None):
        status, reply = self.request(method, path, body)
        assert status == 200 and reply["ok"], reply
        return reply

    def log(self):
        """What lx36web wrote to stderr so far."""
        self.errors.seek(0)
        return self.errors.read()

    def gone(self, what):
        """The error for a request that reached no server: lx36web listens from before it prints
        its URL, so a refused connection means it has ended, and its own report says why."""
        try:
            code = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            code = None
        state = "still running" if code is None else f"ended with {code}"
        return RuntimeError(f"{what} (lx36web {state}); its stderr:\n{self.log()}")

    def stop(self):
        """Ends lx36web as a user does; its exit code, 0 when it stopped cleanly."""
        return stop(self.process)


@pytest.fixture(scope="module", params=["ascii", "binary"])
def sim(request):
    simulator = Simulator(request.param)
    yield simulator
    simulator.stop()


@pytest.fixture(scope="module")
def web(sim):
    server = Web("--host", "127.0.0.1", "--port", str(sim.port), "--" + sim.coding)
    yield server
    assert server.stop() == 0, server.log()
