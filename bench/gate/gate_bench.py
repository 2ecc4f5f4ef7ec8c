"""lx36gate under load: one lx36sim serving many controllers whose tags all change every cycle,
one gateway publishing them in batches once a second to a private Mosquitto, and a subscriber
counting what arrives. The tags per controller double step by step until the first cycle
overrun in the measured time (once the start, where every controller is connected and its group
built at once, has settled; its overruns are shown apart), and are then bisected between the
last step without one and the first with one; for
each step: the tag updates per second delivered, the latency from the read to the subscriber
(p50, p99) and the gateway's CPU and peak memory. A step the machine's free memory could not hold
ends the search, said as such. Beside it, in the same run, a plain libmosquitto publisher
(mosquitto_pub) sending messages of the same shape as fast as the broker takes them: the broker's
own limit."""

import argparse
import calendar
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "gateway"))
import gate_rig  # noqa: E402  the tests' broker, simulator and process helpers

TIME = re.compile(rb'"t":"([^"]+)"')
VALUES = b'"v":{'


class Counter:
    """mosquitto_sub on the batch topics: tag updates and read-to-arrival latencies. The values
    are numbers or literals and the names need no quotes inside, so every ':' after "v":{ is one
    tag: counted without parsing, so that the counter is never what bounds the rate."""

    def __init__(self, broker, pattern, latency=True):
        self.process = subprocess.Popen(
            ["mosquitto_sub", "-V", "5", "-q", "1", "-h", "127.0.0.1", "-p", str(broker.port), "-t", pattern,
             "-F", "%p"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=1 << 20)
        self.lock = threading.Lock()
        self.latency = latency
        self.tags = 0
        self.messages = 0
        self.latencies = []
        self.measuring = False
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            now = time.time()
            at = line.find(VALUES)
            if at < 0 or not self.measuring:
                continue
            tags = line.count(b":", at + len(VALUES))
            read = TIME.search(line, 0, at) if self.latency else None
            with self.lock:
                self.tags += tags
                self.messages += 1
                if read:
                    self.latencies.append(now - seconds(read.group(1).decode()))

    def measure(self, duration):
        with self.lock:
            self.tags, self.messages, self.latencies = 0, 0, []
        self.measuring = True
        time.sleep(duration)
        self.measuring = False
        with self.lock:
            return self.tags / duration, self.messages / duration, sorted(self.latencies)

    def stop(self):
        gate_rig.stop(self.process)


def seconds(iso):
    return calendar.timegm(time.strptime(iso[:19], "%Y-%m-%dT%H:%M:%S")) + float("0" + iso[19:-1])


def percentile(values, p):
    return values[min(len(values) - 1, int(len(values) * p))] * 1000 if values else float("nan")


def overruns(url):
    with urllib.request.urlopen(url, timeout=10) as response:
        text = response.read().decode()
    return sum(float(v) for v in re.findall(r"^lx36gate_cycle_overruns_total\{[^}]*\} (\S+)$", text, re.M))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_bytes(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        return int(re.search(r"^VmHWM:\s+(\d+) kB", f.read(), re.M).group(1)) * 1024


def available_bytes():
    with open("/proc/meminfo", encoding="ascii") as f:
        return int(re.search(r"^MemAvailable:\s+(\d+) kB", f.read(), re.M).group(1)) * 1024


def settle(url, warmup, most=60):
    """Waits warmup seconds, then until the overrun count has held still for two seconds (the
    first cycles connect and build every group at once, which may take longer than a period);
    the count then, which the step reports apart from the overruns of the cycles measured."""
    time.sleep(warmup)
    count, still, waited = overruns(url), 0, 0
    while still < 2 and waited < most:
        time.sleep(1)
        waited += 1
        now = overruns(url)
        still = still + 1 if now == count else 0
        count = now
    return count


def gateway_step(folder, broker, controllers, tags, warmup, duration):
    """One step: its own simulators, whose animation covers exactly the tags read (a ramp whose
    period is no divisor of the gateway's, so that every read finds every tag moved), and a
    gateway polling them."""
    sims = gate_rig.Simulators(folder, controllers, "--animate", f"D0x{tags}:ramp:0:60000:1300",
                               "--animate-every", "100", name=f"sims{tags}")
    tag_list = [{"name": f"t{i}", "tag": f"D{i}"} for i in range(tags)]
    body = "".join(gate_rig.controller_toml(f"plc{c}", sims.ports[f"plc{c}"], tag_list, 1000)
                   for c in range(1, controllers + 1))
    gate = gate_rig.Gateway(folder, broker, body, name=f"bench{tags}",
                            gateway_settings='publish = "batch"\nrefresh_s = 0\njournal_max = 10000000')
    del body, tag_list
    os.remove(gate.config)
    counter = Counter(broker, "lx36/+")
    pids = {"gateway": gate.process.pid, "simulator": sims.process.pid, "broker": broker.process.pid}
    try:
        started = settle(gate.metrics_url, warmup)
        before = {k: cpu_seconds(p) for k, p in pids.items()}
        rate, messages, latencies = counter.measure(duration)
        cpu = {k: (cpu_seconds(p) - before[k]) / duration for k, p in pids.items()}
        return {"tags": tags, "updates_per_s": rate, "messages_per_s": messages,
                "p50_ms": percentile(latencies, 0.5), "p99_ms": percentile(latencies, 0.99),
                "overruns": overruns(gate.metrics_url) - started, "start_overruns": started, "cpu": cpu,
                "gateway_peak_bytes": peak_bytes(gate.process.pid)}
    finally:
        counter.stop()
        gate.stop()
        sims.stop()


def plain_publisher(broker, tags, megabytes):
    """The broker's limit for messages of this shape: mosquitto_pub -l at QoS 1, fed about
    megabytes of them."""
    payload = (json.dumps({"t": "2027-01-03T15:07:02.123Z", "q": "good",
                           "v": {f"t{i}": 30000 + i for i in range(tags)}}, separators=(",", ":")) + "\n").encode()
    messages = max(2000, megabytes * 1000000 // len(payload))
    counter = Counter(broker, "bench/plain", latency=False)
    counter.measuring = True
    time.sleep(0.5)
    start = time.monotonic()
    publisher = subprocess.Popen(["mosquitto_pub", "-V", "5", "-q", "1", "-h", "127.0.0.1", "-p", str(broker.port),
                                  "-t", "bench/plain", "-l"], stdin=subprocess.PIPE)
    chunk = payload * 100
    for _ in range(messages // 100):
        publisher.stdin.write(chunk)
    publisher.stdin.close()
    publisher.wait()
    messages = messages // 100 * 100
    gate_rig.wait_for("the plain messages", lambda: counter.messages >= messages, timeout=120)
    elapsed = time.monotonic() - start
    counter.stop()
    return counter.tags / elapsed, counter.messages / elapsed


class Search:
    """The tags per controller: doubling from the first step until a step overruns, then halving
    the gap between the last step without an overrun and the first with one, until the gap is at
    most resolution of the last good step. A step whose gateway would not fit in half the
    machine's free memory (judged by the peak of the steps before) is not taken."""

    def __init__(self, first, most, resolution):
        self.good = None
        self.bad = None
        self.next = first
        self.most = most
        self.resolution = resolution
        self.bytes_per_tag = 0
        self.bound = None

    def take(self, row, controllers):
        if row["tags"] >= max(self.good or 0, self.bad or 0):  # the largest step says it best
            self.bytes_per_tag = row["gateway_peak_bytes"] / (row["tags"] * controllers)
        if row["overruns"] == 0:
            self.good = row["tags"]
        else:
            self.bad = row["tags"]
        if self.bad is None:
            self.next = min(self.good * 2, self.most) if self.good < self.most else None
            if self.next is None:
                self.bound = f"the most tried ({self.most} tags per controller) without an overrun"
        elif self.good is None:
            self.next = None
            self.bound = "the first step overran"
        else:
            gap = self.bad - self.good
            middle = (self.good + self.bad) // 100 * 50
            fine = gap <= max(50, self.good * self.resolution) or not self.good < middle < self.bad
            self.next = None if fine else middle
        if self.next is not None and self.next * controllers * self.bytes_per_tag > available_bytes() / 2:
            self.bound = (f"memory: {self.next} tags per controller would need about "
                          f"{self.next * controllers * self.bytes_per_tag / 1e9:.1f} GB for the gateway "
                          f"({self.bytes_per_tag:.0f} bytes a tag at its peak), more than half of the "
                          f"{available_bytes() / 1e9:.1f} GB free")
            self.next = None
        return self.next


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--controllers", type=int, default=1000)
    parser.add_argument("--first", type=int, default=100, help="tags per controller of the first step")
    parser.add_argument("--most", type=int, default=51200, help="tags per controller never exceeded")
    parser.add_argument("--resolution", type=float, default=0.1,
                        help="the bisection stops at this gap, as a fraction of the last good step")
    parser.add_argument("--warmup", type=float, default=4)
    parser.add_argument("--duration", type=float, default=8)
    parser.add_argument("--json", help="also write the figures here")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="lx36gate-bench-")
    broker = gate_rig.Broker(folder)
    search = Search(args.first, args.most, args.resolution)
    rows = []
    try:
        print(f"== lx36gate: {args.controllers} controllers, every tag changing every cycle, batched, period 1 s")
        print(f"{'tags/ctl':>8} {'updates/s':>12} {'msgs/s':>8} {'p50 ms':>8} {'p99 ms':>8} {'overruns':>8} "
              f"{'at start':>8} {'gate CPU':>8} {'sim CPU':>8} {'gate GB':>8}")
        tags = args.first
        while tags is not None:
            r = gateway_step(folder, broker, args.controllers, tags, args.warmup, args.duration)
            rows.append(r)
            print(f"{tags:>8} {r['updates_per_s']:>12.0f} {r['messages_per_s']:>8.0f} {r['p50_ms']:>8.1f} "
                  f"{r['p99_ms']:>8.1f} {r['overruns']:>8.0f} {r['start_overruns']:>8.0f} {r['cpu']['gateway']:>8.2f} "
                  f"{r['cpu']['simulator']:>8.2f} {r['gateway_peak_bytes'] / 1e9:>8.1f}", flush=True)
            tags = search.take(r, args.controllers)
        sustained = [r for r in rows if r["overruns"] == 0]
        best = max(sustained, key=lambda r: r["updates_per_s"]) if sustained else rows[0]
        plain_rate, plain_messages = plain_publisher(broker, best["tags"], 1000)
        ratio = best["updates_per_s"] / plain_rate
        print(f"plain libmosquitto publisher, {best['tags']} tags a message: {plain_rate:.0f} tag updates/s "
              f"({plain_messages:.0f} messages/s)")
        print(f"gateway's highest sustained rate: {best['updates_per_s']:.0f} tag updates/s at {best['tags']} tags "
              f"per controller, {ratio:.2f} of the plain publisher's; p99 {best['p99_ms']:.1f} ms")
        if search.bound:
            print(f"the search ended at {search.bound}")
        if args.json:
            with open(args.json, "w", encoding="utf-8") as f:
                json.dump({"steps": rows, "plain_updates_per_s": plain_rate, "plain_messages_per_s": plain_messages,
                           "best": best, "ratio": ratio, "bound": search.bound}, f, indent=1)
    finally:
        broker.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
