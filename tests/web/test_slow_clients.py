"""Clients that hold connections open cannot keep lx36web from a good client: an attacker on
127.0.0.2 (all of 127/8 is the loopback) trickles request headers one byte a second over more
connections than its share while eight event streams are open, and every request of a client on
127.0.0.1 is still answered within 5 s. The trickling connections are closed once their header
is overdue, and those over the share at once."""

import select
import socket
import threading
import time
import urllib.request

from conftest import Web

ATTACKER = "127.0.0.2"
CONNECTIONS = 16
SHARE = 12  # what one client address may hold
ANSWER_WITHIN = 5.0
HEADER_DEADLINE = 4.0


class Trickle(threading.Thread):
    """Keeps CONNECTIONS connections from ATTACKER, each sending one more byte of an endless
    header every second, and reconnecting when lx36web closes one."""

    def __init__(self, port):
        super().__init__(daemon=True)
        self.port = port
        self.done = threading.Event()
        self.lifetimes = []  # (seconds, first bytes lx36web sent) of each closed connection
        self.text = b"GET /api/status HTTP/1.1\r\nHost: x\r\n" + b"X-Pad: " + b"a" * 100000

    def connect(self):
        connection = socket.socket()
        connection.bind((ATTACKER, 0))
        connection.connect(("127.0.0.1", self.port))
        return {"socket": connection, "start": time.monotonic(), "sent": 0}

    def closed(self, slot):
        """The reply of a connection lx36web has closed, or None while it stays open."""
        readable, _, _ = select.select([slot["socket"]], [], [], 0)
        if not readable:
            return None
        try:
            data = slot["socket"].recv(4096)
        except OSError:
            data = b""
        return data if data == b"" or b"503" in data else None

    def run(self):
        slots = [self.connect() for _ in range(CONNECTIONS)]
        while not self.done.wait(1.0):
            for i, slot in enumerate(slots):
                reply = self.closed(slot)
                if reply is None:
                    try:
                        slot["socket"].send(self.text[slot["sent"]:slot["sent"] + 1])
                        slot["sent"] += 1
                        continue
                    except OSError:
                        reply = b""
                self.lifetimes.append((time.monotonic() - slot["start"], reply[:12]))
                slot["socket"].close()
                slots[i] = self.connect()
        for slot in slots:
            slot["socket"].close()


def test_slow_clients_and_open_streams_leave_every_good_request_answered():
    web = Web()
    streams = [urllib.request.urlopen(f"{web.base}/api/monitor/events?token={web.token}", timeout=15)
               for _ in range(8)]
    trickle = Trickle(int(web.base.rsplit(":", 1)[1]))
    try:
        trickle.start()
        time.sleep(1.5)
        slowest = 0.0
        end = time.monotonic() + 2 * HEADER_DEADLINE + 3
        while time.monotonic() < end:
            start = time.monotonic()
            request = urllib.request.Request(web.base + "/api/status", headers={"X-LX36-Token": web.token})
            with urllib.request.urlopen(request, timeout=ANSWER_WITHIN) as response:
                assert response.status == 200
            slowest = max(slowest, time.monotonic() - start)
            time.sleep(0.25)
        assert slowest < ANSWER_WITHIN
    finally:
        trickle.done.set()
        trickle.join()
        for stream in streams:
            stream.close()
        assert web.stop() == 0, web.log()
    refused = [life for life, reply in trickle.lifetimes if reply.startswith(b"HTTP/1.1 503")]
    overdue = [life for life, reply in trickle.lifetimes if reply == b""]
    assert len(refused) >= CONNECTIONS - SHARE and max(refused) < HEADER_DEADLINE, trickle.lifetimes
    # Closed by lx36web (the trickle never closes one itself before the end): none lasted the test.
    assert overdue and max(overdue) < HEADER_DEADLINE + 6, trickle.lifetimes
