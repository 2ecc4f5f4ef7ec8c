"""lx36gate under load: one lx36sim serving many controllers whose tags all change every cycle
(ten times a second, so that the simulator's own work stays small),
one gateway publishing them in batches once a second to a private Mosquitto, and a subscriber
counting what arrives. The tags per controller rise step by step until the first cycle overrun;
for each step: the tag updates per second delivered, and the latency from the read to the
subscriber (p50, p99). Beside it, in the same run, a plain libmosquitto publisher (mosquitto_pub)
sending messages of the same shape as fast as the broker takes them: the broker's own limit."""

import argparse
import calendar
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "gateway"))
import gate_rig  # noqa: E402  the tests' broker, simulator and process helpers


class Counter:
    """mosquitto_sub on the batch topics: tag updates and read-to-arrival latencies."""

    def __init__(self, broker, pattern):
        self.process = subprocess.Popen(
            ["mosquitto_sub", "-V", "5", "-q", "1", "-h", "127.0.0.1", "-p", str(broker.port), "-t", pattern,
             "-F", "%p"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1 << 20)
        self.lock = threading.Lock()
        self.tags = 0
        self.messages = 0
        self.latencies = []
        self.measuring = False
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            now = time.time()
            try:
                payload = json.loads(line)
            except ValueError:
                continue
            values = payload.get("v")
            if not isinstance(values, dict) or not self.measuring:
                continue
            with self.lock:
                self.tags += len(values)
                self.messages += 1
                if "t" in payload:
                    self.latencies.append(now - seconds(payload["t"]))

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


def gateway_step(folder, broker, sims, controllers, tags, warmup, duration):
    tag_list = [{"name": f"t{i}", "tag": f"D{i}"} for i in range(tags)]
    body = "".join(gate_rig.controller_toml(f"plc{c}", sims.ports[f"plc{c}"], tag_list, 1000)
                   for c in range(1, controllers + 1))
    gate = gate_rig.Gateway(folder, broker, body, name=f"bench{tags}",
                            gateway_settings='publish = "batch"\nrefresh_s = 0\njournal_max = 10000000')
    counter = Counter(broker, "lx36/+")
    try:
        time.sleep(warmup)
        rate, messages, latencies = counter.measure(duration)
        return rate, messages, latencies, overruns(gate.metrics_url)
    finally:
        counter.stop()
        gate.stop()


def plain_publisher(broker, tags, messages):
    """The broker's limit for messages of this shape: mosquitto_pub -l at QoS 1."""
    payload = json.dumps({"t": "2027-01-03T15:07:02.123Z", "q": "good",
                          "v": {f"t{i}": 30000 + i for i in range(tags)}}, separators=(",", ":"))
    counter = Counter(broker, "bench/plain")
    counter.measuring = True
    time.sleep(0.5)
    start = time.monotonic()
    publisher = subprocess.Popen(["mosquitto_pub", "-V", "5", "-q", "1", "-h", "127.0.0.1", "-p", str(broker.port),
                                  "-t", "bench/plain", "-l"], stdin=subprocess.PIPE, text=True)
    publisher.stdin.write((payload + "\n") * messages)
    publisher.stdin.close()
    publisher.wait()
    gate_rig.wait_for("the plain messages", lambda: counter.messages >= messages, timeout=120)
    elapsed = time.monotonic() - start
    counter.stop()
    return counter.tags / elapsed, counter.messages / elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--controllers", type=int, default=1000)
    parser.add_argument("--steps", default="50,100,200,400,800,1600,3200")
    parser.add_argument("--warmup", type=float, default=4)
    parser.add_argument("--duration", type=float, default=8)
    parser.add_argument("--json", help="also write the figures here")
    args = parser.parse_args()
    steps = [int(s) for s in args.steps.split(",")]
    folder = tempfile.mkdtemp(prefix="lx36gate-bench-")
    broker = gate_rig.Broker(folder)
    sims = gate_rig.Simulators(folder, args.controllers, "--animate", f"D0x{max(steps)}:ramp:0:60000:1000",
                               "--animate-every", "100")
    rows = []
    try:
        print(f"== lx36gate: {args.controllers} controllers, every tag changing every cycle, batched, period 1 s")
        print(f"{'tags/ctl':>8} {'updates/s':>12} {'msgs/s':>8} {'p50 ms':>8} {'p99 ms':>8} {'overruns':>8}")
        for tags in steps:
            rate, messages, latencies, over = gateway_step(folder, broker, sims, args.controllers, tags,
                                                           args.warmup, args.duration)
            rows.append({"tags": tags, "updates_per_s": rate, "messages_per_s": messages,
                         "p50_ms": percentile(latencies, 0.5), "p99_ms": percentile(latencies, 0.99),
                         "overruns": over})
            r = rows[-1]
            print(f"{tags:>8} {rate:>12.0f} {messages:>8.0f} {r['p50_ms']:>8.1f} {r['p99_ms']:>8.1f} {over:>8.0f}",
                  flush=True)
            if over > 0:
                break
        sustained = [r for r in rows if r["overruns"] == 0]
        best = max(sustained, key=lambda r: r["updates_per_s"]) if sustained else rows[0]
        plain_rate, plain_messages = plain_publisher(broker, best["tags"], 20000)
        print(f"plain libmosquitto publisher, {best['tags']} tags a message: {plain_rate:.0f} tag updates/s "
              f"({plain_messages:.0f} messages/s)")
        print(f"gateway's highest sustained rate: {best['updates_per_s']:.0f} tag updates/s at {best['tags']} tags "
              f"per controller, {best['updates_per_s'] / plain_rate:.2f} of the plain publisher's; "
              f"p99 {best['p99_ms']:.1f} ms")
        if args.json:
            with open(args.json, "w", encoding="utf-8") as f:
                json.dump({"steps": rows, "plain_updates_per_s": plain_rate, "best": best}, f, indent=1)
    finally:
        sims.stop()
        broker.stop()


if __name__ == "__main__":
    main()
