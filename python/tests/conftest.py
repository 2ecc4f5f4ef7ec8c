"""lx36sim started as its own process on a free port, once per coding."""

import os
import subprocess
import sys

import pytest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))


def simulator_path():
    folder = os.environ.get("LX36_MODULE_DIR", ".")
    return os.path.join(folder, "lx36sim.exe" if sys.platform == "win32" else "lx36sim")


class Simulator:
    def __init__(self, coding, options=()):
        self.coding = coding
        self.options = list(options)  # more lx36sim options, such as ["--fault", "grow:8:-1"]
        self.process = None
        self.start(0)

    def start(self, port):
        """Serves on port (0: a free one, then kept in self.port)."""
        self.process = subprocess.Popen([simulator_path(), "--port", str(port), "--" + self.coding] + self.options,
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()  # "listening on 127.0.0.1:PORT (...)"
        self.port = int(line.split(":")[1].split()[0])

    def url(self, query=""):
        url = "tcp://127.0.0.1:%d?coding=%s" % (self.port, self.coding)
        return url + "&" + query if query else url

    def stop(self):
        if self.process is None:
            return
        self.process.terminate()
        self.process.wait(timeout=30)
        self.process.stdout.close()
        self.process = None


@pytest.fixture(params=["ascii", "binary"])
def sim(request):
    simulator = Simulator(request.param)
    yield simulator
    simulator.stop()
