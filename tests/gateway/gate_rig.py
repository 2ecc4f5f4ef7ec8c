"""The parts the lx36gate tests start for themselves on free loopback ports: a real Mosquitto
broker (persistent, so that it can be stopped and started again on the same port), lx36sim
serving several controllers, lx36gate with a configuration written for the test, and
mosquitto_sub / mosquitto_pub as the broker's other clients."""

import getpass
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

BIN = os.environ.get("LX36_BIN_DIR", "")


def program(name):
    return os.path.join(BIN, name)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, timeout=20.0, step=0.05):
    """Polls check() until it returns something true; that value, or an AssertionError naming what."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(step)
    raise AssertionError(f"timed out waiting for {what}")


def stop(process, sig=signal.SIGTERM):
    if process.poll() is None:
        process.send_signal(sig)
        try:
            process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return process.returncode


def mosquitto_program():
    for path in ("/usr/sbin/mosquitto", "/usr/bin/mosquitto", shutil.which("mosquitto") or ""):
        if path and os.access(path, os.X_OK):
            return path
    raise RuntimeError("mosquitto is not installed (apt-get install mosquitto)")


class Broker:
    """Mosquitto on a free loopback port, its state kept in a folder of its own across restarts.
    With users ({name: password}) it lets in only those."""

    def __init__(self, folder, users=None):
        self.folder = folder
        self.conf = os.path.join(folder, "mosquitto.conf")
        access = "allow_anonymous true\n"
        if users:
            passwords = os.path.join(folder, "mosquitto.passwd")
            for name, password in users.items():
                subprocess.run(["mosquitto_passwd", "-b", *(["-c"] if name == next(iter(users)) else []), passwords,
                                name, password], check=True, capture_output=True, timeout=10)
            access = f"allow_anonymous false\npassword_file {passwords}\n"
        self.process = None
        # A port found free may be taken by another program before mosquitto binds it: then
        # mosquitto ends ("Address already in use") and another port is tried.
        for _ in range(5):
            self.port = free_port()
            with open(self.conf, "w", encoding="utf-8") as f:
                # Run as root, mosquitto would drop to its own user and could not save its state here.
                f.write(f"user {getpass.getuser()}\nlistener {self.port} 127.0.0.1\n{access}"
                        f"persistence true\npersistence_location {folder}/\nmax_queued_messages 0\n"
                        "max_inflight_messages 0\n")
            if self.start(must=False):
                return
        raise RuntimeError(f"mosquitto found no free port: {self.log_text()}")

    def log_text(self):
        with open(os.path.join(self.folder, "mosquitto.log"), encoding="utf-8") as f:
            return f.read()

    def start(self, must=True):
        """Starts mosquitto and waits for its own word that it serves ("... running"), not for
        something listening on the port, which may be another program's. False, when must is
        false, if it ended because the port was taken."""
        self.log = open(os.path.join(self.folder, "mosquitto.log"), "a", encoding="utf-8")
        before = self.log.tell()
        self.process = subprocess.Popen([mosquitto_program(), "-c", self.conf], stdout=self.log,
                                        stderr=subprocess.STDOUT)
        wait_for(f"mosquitto on port {self.port}",
                 lambda: " running" in self.log_text()[before:] or self.process.poll() is not None)
        if self.process.poll() is not None:
            self.log.close()
            if not must and "Address already in use" in self.log_text()[before:]:
                return False
        assert self.process.poll() is None, self.log_text()
        return True

    def stop(self):
        stop(self.process)
        self.log.close()


class Subscriber:
    """mosquitto_sub at QoS 1 with a persistent session: it misses nothing across a broker restart.
    messages holds (topic, payload as JSON or text) in the order they arrived."""

    def __init__(self, broker, pattern, client_id=None, login=()):
        self.client_id = client_id or f"test-sub-{os.getpid()}-{free_port()}"
        self.process = subprocess.Popen(
            ["mosquitto_sub", "-V", "5", "-q", "1", "-c", "-x", "3600", "-i", self.client_id, "-h", "127.0.0.1",
             "-p", str(broker.port), *login, "-t", pattern, "-t", "response/#", "-F", "%t %D %p"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.messages = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            topic, _, rest = line.rstrip("\n").partition(" ")
            correlation, _, payload = rest.partition(" ")
            try:
                value = json.loads(payload)
            except ValueError:
                value = payload
            with self.lock:
                self.messages.append((topic, value, correlation))

    def on(self, topic):
        """Payloads that arrived on topic, in order."""
        with self.lock:
            return [m[1] for m in self.messages if m[0] == topic]

    def all(self):
        with self.lock:
            return list(self.messages)

    def wait(self, topic, check=lambda p: True, timeout=20.0):
        """The first payload on topic for which check holds, waiting for it."""
        def found():
            for p in self.on(topic):
                if check(p):
                    return [p]
            return None
        return wait_for(f"a message on {topic}", found, timeout)[0]

    def stop(self):
        stop(self.process)


def publish(broker, topic, payload, *properties):
    subprocess.run(["mosquitto_pub", "-V", "5", "-q", "1", "-h", "127.0.0.1", "-p", str(broker.port), "-t", topic,
                    "-m", payload, *properties], check=True, timeout=10)


class Simulators:
    """lx36sim serving count controllers plc1..plcN; ports maps each name to its port."""

    def __init__(self, folder, count, *extra, name="sims"):
        self.ports_file = os.path.join(folder, f"{name}.json")
        self.errors = tempfile.TemporaryFile("w+")
        self.process = subprocess.Popen(
            [program("lx36sim"), "--controllers", str(count), "--port", "0", "--ports-file", self.ports_file,
             "--binary", *extra], stdout=subprocess.PIPE, stderr=self.errors, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("listening on"), line + self._log()
        with open(self.ports_file, encoding="utf-8") as f:
            self.ports = json.load(f)

    def _log(self):
        self.errors.seek(0)
        return self.errors.read()

    def ctl(self, name, *args):
        done = subprocess.run([program("lx36ctl"), "--host", "127.0.0.1", "--port", str(self.ports[name]),
                               "--binary", "--json", *args], capture_output=True, text=True, timeout=30, check=False)
        assert done.returncode == 0, done.stderr
        return json.loads(done.stdout)

    def stop(self):
        stop(self.process)


def controller_toml(name, port, tags, period_ms=100, extra_url=""):
    lines = [f'[[controller]]\nname = "{name}"\nurl = "tcp://127.0.0.1:{port}{extra_url}"\ncoding = "binary"\n'
             f"period_ms = {period_ms}\ntags = ["]
    for tag in tags:
        fields = ", ".join(f"{k} = {json.dumps(v)}" for k, v in tag.items())
        lines.append(f"  {{ {fields} }},")
    lines.append("]\n")
    return "\n".join(lines)


class Gateway:
    """lx36gate with the configuration text given; metrics() reads its /metrics."""

    def __init__(self, folder, broker, body, *args, name="gate", gateway_settings="", broker_settings="",
                 start=True):
        self.folder = folder
        self.config = os.path.join(folder, f"{name}.toml")
        self.state = os.path.join(folder, f"{name}-state")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write(f'[broker]\nport = {broker.port}\nclient_id = "{name}"\n{broker_settings}\n'
                    f'[gateway]\nprefix = "lx36"\nstate_dir = "{self.state}"\nmetrics = "127.0.0.1:0"\n'
                    f"{gateway_settings}\n{body}")
        self.args = args
        self.name = name
        if start:
            self.start()

    def start(self):
        self.errors = open(os.path.join(self.folder, f"{self.name}.err"), "a+", encoding="utf-8")
        self.process = subprocess.Popen([program("lx36gate"), self.config, *self.args], stdout=subprocess.PIPE,
                                        stderr=self.errors, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"metrics (http://\S+)", line)
        assert match, line + self.log()
        self.metrics_url = match.group(1)

    def log(self):
        self.errors.flush()
        with open(os.path.join(self.folder, f"{self.name}.err"), encoding="utf-8") as f:
            return f.read()

    def metrics(self):
        """{(name, controller label or None): value} from /metrics."""
        with urllib.request.urlopen(self.metrics_url, timeout=10) as response:
            text = response.read().decode()
        values = {}
        for line in text.splitlines():
            m = re.match(r'^(\w+)(?:\{controller="([^"]+)"\})? (\S+)$', line)
            if m:
                values[(m.group(1), m.group(2))] = float(m.group(3))
        return values

    def stop(self, sig=signal.SIGTERM):
        code = stop(self.process, sig)
        self.errors.close()
        return code
