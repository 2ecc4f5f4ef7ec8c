#!/usr/bin/env python3
"""Records a scripted lx36ctl session against lx36sim with dumpcap on the loopback interface.

Every command family the driver sends runs once in the coding and transport asked for; the
capture holds only the simulator's port (in its transport) and the port of the marks: datagrams that show where
the capture starts, where each step ends and where the capture ends. Beside each
NAME.pcapng goes NAME.json: the simulator's --log-json lines and what lx36ctl --json printed
for each step, which is what the dissector's decoding is checked against.

    tools/wireshark/record_session.py --bin build/linux/bin --out DIR [--coding ascii|binary]
                                      [--tcp | --udp] [--prefix PREFIX]
"""

import argparse
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time

START_TIMEOUT = 15
START_MARK = b"lx36-capture-start"
END_MARK = b"lx36-capture-end"
STEP_MARK = b"lx36-step-end"

# The session: lx36ctl subcommands, in order. Each runs on its own connection.
STEPS = [
    ["write", "D100", "1", "2", "0x1F"],
    ["read", "D100", "3"],
    ["read", "X0", "4"],
    ["random-read", "D100", "M0", "X1F"],
    ["random-write", "D200=7", "W10=0x1234"],
    ["bit-on", "M0", "Y1F"],
    ["bit-off", "M0"],
    ["blocks", "read", "D100:3", "M0:2"],
    ["blocks", "write", "D100=1,2,0x1F", "M16=0xFF"],
    ["monitor", "D100", "M0", "--repeat", "2", "--interval", "1"],
    ["identify"],
    ["status"],
    ["errors"],
    ["clock"],
    ["clock", "set", "2027-01-02T03:04:06"],
    ["stop"],
    ["pause"],
    ["run", "--mode", "1", "--clear", "0"],
    ["pause", "--mode", "1"],
    ["stop"],
    ["reset"],
    ["latch-clear"],
    ["run"],
    ["buffer", "write", "0x100", "5", "6"],
    ["buffer", "read", "0x100", "2"],
    ["module", "write", "3", "0x20", "9", "8"],
    ["module", "read", "3", "0x20", "2"],
    ["ls", "0"],
    ["get", "0:SUB.TPG", "{work}/sub.tpg"],
    ["put", "{work}/note.txt", "0:NOTE.TXT"],
    ["cp", "0:NOTE.TXT", "0:COPY.TXT"],
    ["attr", "0:COPY.TXT", "0x20"],
    ["touch", "0:COPY.TXT", "2026-05-06T07:08:10"],
    ["resize", "0:COPY.TXT", "64"],
    ["change", "0:COPY.TXT", "0x20", "32", "2026-05-06T07:08:10"],
    ["rm", "0:COPY.TXT"],
    ["get", "0:MISSING.TXT", "{work}/missing.txt"],
    ["arrange", "0"],
]


def mark_socket():
    """A UDP socket the marks are sent to. It stays bound while the session records, so no other
    program on the machine (another recording among them) is given its port."""
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    return s


def read_line_until(stream, pattern, what, timeout=START_TIMEOUT):
    """Reads lines of stream until one matches pattern (a regular expression); returns the match."""
    deadline = time.monotonic() + timeout
    seen = []
    while time.monotonic() < deadline:
        line = stream.readline()
        if not line:
            break
        seen.append(line.rstrip())
        match = re.search(pattern, line)
        if match:
            return match
    raise RuntimeError(f"{what} did not print {pattern!r}; it printed: {seen}")


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        return process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.communicate()


def send_mark(port, mark):
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.sendto(mark, ("127.0.0.1", port))


def wait_for_mark(path, port, mark, timeout=5):
    """Sends mark to port until dumpcap has written it: dumpcap reports that it is capturing a
    moment before its filter sees packets, and writes a packet a moment after it passed."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        send_mark(port, mark)
        time.sleep(0.05)
        if os.path.exists(path):
            with open(path, "rb") as f:
                if mark in f.read():
                    return
    raise RuntimeError(f"{path}: dumpcap did not write its mark within {timeout} s")


def run_steps(bin_dir, port, coding, udp, work, steps, mark_port):
    outputs = []
    base = [os.path.join(bin_dir, "lx36ctl"), "--host", "127.0.0.1", "--port", str(port), "--json", "--yes"]
    if coding == "binary":
        base.append("--binary")
    if udp:
        base.append("--udp")
    for step in steps:
        args = [a.replace("{work}", work) for a in step]
        done = subprocess.run(base + args, capture_output=True, text=True, timeout=60, check=False)
        try:
            lines = [json.loads(line) for line in done.stdout.replace(work, "{work}").splitlines() if line.strip()]
        except json.JSONDecodeError:
            lines = []
        if len(lines) == 1:
            output = lines[0]
        elif lines:
            # monitor prints one object a sample: kept as one output with its samples
            output = {"ok": all(line.get("ok") for line in lines), "devices": lines[0].get("devices"),
                      "samples": lines}
        else:
            output = {"unparsed": done.stdout, "stderr": done.stderr}
        outputs.append({"args": step, "exit": done.returncode, "output": output})
        # Over UDP a step's exchanges need not share a port pair: a mark ends each step.
        send_mark(mark_port, STEP_MARK)
    return outputs


def dropped(dumpcap_errors):
    """The packets dumpcap reports it dropped (and the interface dropped), from its closing lines."""
    found = re.search(r"received/dropped on interface .*: (\d+)/(\d+) \(.*ps_ifdrop:(\d+)\)", dumpcap_errors)
    if not found:
        raise RuntimeError(f"dumpcap did not report its packet counts: {dumpcap_errors!r}")
    return int(found.group(2)) + int(found.group(3))


def record(bin_dir, out_dir, name, coding="ascii", udp=False, steps=None, attempts=3):
    """Records the session into out_dir/name.pcapng and out_dir/name.json; returns the record.
    A capture from which dumpcap dropped packets, or that lacks a step's mark (a machine under
    load), is made again, up to attempts times in all."""
    for attempt in range(1, attempts + 1):
        result, lost = record_once(bin_dir, out_dir, name, coding, udp, steps)
        if lost == 0:
            return result
        print(f"{name}: the capture lost {lost} packets (attempt {attempt} of {attempts})", file=sys.stderr)
    raise RuntimeError(f"{name}: the capture lost packets in each of {attempts} attempts")


def record_once(bin_dir, out_dir, name, coding, udp, steps):
    steps = STEPS if steps is None else steps
    os.makedirs(out_dir, exist_ok=True)
    capture = os.path.join(out_dir, name + ".pcapng")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "note.txt"), "wb") as f:
            f.write(b"lx36 capture note\n")
        sim_args = [os.path.join(bin_dir, "lx36sim"), "--port", "0", "--" + coding, "--sample", "--log-json"]
        if udp:
            sim_args.append("--udp")
        sim = subprocess.Popen(sim_args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        dumpcap = marks = None
        try:
            port = int(read_line_until(sim.stdout, r"listening on 127\.0\.0\.1:(\d+)", "lx36sim").group(1))
            marks = mark_socket()
            mark_port = marks.getsockname()[1]
            # The simulator's and the marks' sockets by address and port: the same port number
            # may be bound on another loopback address (127.0.0.2, ...) by another program.
            # (pcap filters give "and" and "or" the same precedence: every group is bracketed.)
            sim_side = f"(src host 127.0.0.1 and src port {port}) or (dst host 127.0.0.1 and dst port {port})"
            traffic = (f"({'udp' if udp else 'tcp'} and ({sim_side}))"
                       f" or (udp and dst host 127.0.0.1 and dst port {mark_port})")
            dumpcap = subprocess.Popen(
                ["dumpcap", "-i", "lo", "-B", "16", "-f", traffic, "-w", capture],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            read_line_until(dumpcap.stderr, r"^Capturing on", "dumpcap")
            wait_for_mark(capture, mark_port, START_MARK)
            outputs = run_steps(bin_dir, port, coding, udp, work, steps, mark_port)
            wait_for_mark(capture, mark_port, END_MARK)
        finally:
            dumpcap_errors = stop(dumpcap)[1] if dumpcap is not None else ""
            if marks is not None:
                marks.close()
            _, sim_errors = stop(sim)
    log = [json.loads(line) for line in sim_errors.splitlines() if line.startswith("{")]
    result = {"coding": coding, "transport": "udp" if udp else "tcp", "port": port, "log": log,
              "steps": outputs}
    with open(os.path.join(out_dir, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(result, f, indent=1)
        f.write("\n")
    with open(capture, "rb") as f:
        # A mark the capture lacks (loopback under heavy load) means packets are missing too.
        missing = len(steps) - f.read().count(STEP_MARK)
    return result, dropped(dumpcap_errors) + max(missing, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="folder of lx36sim and lx36ctl")
    parser.add_argument("--out", required=True, help="folder the captures are written to")
    parser.add_argument("--coding", choices=["ascii", "binary"], help="one coding (default: both)")
    parser.add_argument("--udp", action="store_true", help="UDP only (default: TCP and UDP)")
    parser.add_argument("--tcp", action="store_true", help="TCP only")
    parser.add_argument("--prefix", default="session", help="captures are named PREFIX-CODING-TRANSPORT")
    options = parser.parse_args()
    codings = [options.coding] if options.coding else ["ascii", "binary"]
    if options.udp and options.tcp:
        parser.error("--udp and --tcp: give one, or neither for both")
    transports = [True] if options.udp else [False] if options.tcp else [False, True]
    for coding in codings:
        for udp in transports:
            name = f"{options.prefix}-{coding}-{'udp' if udp else 'tcp'}"
            result = record(options.bin, options.out, name, coding, udp)
            failed = [s["args"] for s in result["steps"] if s["exit"] != 0]
            print(f"{name}.pcapng: {len(result['log'])} requests, lx36ctl steps that failed: {failed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
