"""Nothing lost while the broker is away: samples journaled on disk, replayed in order with
their original times, the bound dropping the oldest and counting them, and a journal left by a
killed gateway replayed after its restart."""

import datetime
import signal
import time

import gate_rig

PERIOD_MS = 100
# Every cycle sees a new value: the ramp climbs one count a millisecond.
ANIMATE = ("--animate", "D0:ramp:0:60000:60000")


def seconds(iso):
    return datetime.datetime.strptime(iso, "%Y-%m-%dT%H:%M:%S.%fZ").replace(
        tzinfo=datetime.timezone.utc).timestamp()


def samples(sub, topic):
    """Times of the samples on topic, duplicates (the same time again) dropped, in arrival order."""
    seen, out = set(), []
    for p in sub.on(topic):
        if p.get("q") == "good" and p["t"] not in seen:
            seen.add(p["t"])
            out.append(seconds(p["t"]))
    return out


def ramp_gateway(tmp_path, broker, sims, names, settings=""):
    body = "".join(gate_rig.controller_toml(n, sims.ports[n], [{"name": "ramp", "tag": "D0"}], PERIOD_MS)
                   for n in names)
    return gate_rig.Gateway(str(tmp_path), broker, body, gateway_settings="refresh_s = 0\n" + settings)


def test_a_broker_outage_loses_nothing_and_keeps_order(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), 2, *ANIMATE)
    gate = ramp_gateway(tmp_path, broker, sims, ["plc1", "plc2"])
    try:
        for n in ("plc1", "plc2"):
            subscriber.wait(f"lx36/{n}/ramp")
        broker.stop()
        away = time.time()
        time.sleep(10)
        back = time.time()
        broker.start()
        gate_rig.wait_for("the journal to drain",
                          lambda: gate.metrics()[("lx36gate_journal_depth", None)] == 0, timeout=30)
        time.sleep(1)
        for n in ("plc1", "plc2"):
            times = samples(subscriber, f"lx36/{n}/ramp")
            assert times == sorted(times), f"{n}: out of order"
            during = [t for t in times if away + 0.3 < t < back - 0.3]
            assert len(during) >= 0.8 * (back - away - 0.6) * 1000 / PERIOD_MS, f"{n}: {len(during)} samples"
            gaps = [b - a for a, b in zip(times, times[1:])]
            assert max(gaps) < 5 * PERIOD_MS / 1000, f"{n}: a gap of {max(gaps):.3f} s"
        assert gate.metrics()[("lx36gate_broker_reconnects_total", None)] >= 1
    finally:
        assert gate.stop() == 0, gate.log()
        sims.stop()


def test_the_bound_drops_the_oldest_and_a_killed_gateway_replays_its_journal(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), 1, *ANIMATE)
    gate = ramp_gateway(tmp_path, broker, sims, ["plc1"], "journal_max = 30")
    try:
        subscriber.wait("lx36/plc1/ramp")
        broker.stop()
        away = time.time()
        time.sleep(5)  # about 50 samples for a journal of 30
        gate.stop(signal.SIGKILL)
        killed = time.time()
        broker.start()
        gate.start()
        status = subscriber.wait("lx36/_gateway/gate", lambda p: p.get("dropped", 0) > 0)
        assert status["state"] == "online"
        replayed = [t for t in samples(subscriber, "lx36/plc1/ramp") if away < t < killed]
        assert replayed == sorted(replayed)
        assert 20 <= len(replayed) <= 30, len(replayed)
        assert replayed[0] > away + 1.0, "the oldest were dropped"
        assert replayed[-1] > killed - 0.5, "the newest before the kill were kept"
        assert status["dropped"] + len(replayed) >= 40
        subscriber.wait("lx36/plc1/ramp", lambda p: seconds(p["t"]) > killed + 1, timeout=10)
    finally:
        assert gate.stop() == 0, gate.log()
        sims.stop()


def test_a_gateway_started_before_its_broker_publishes_what_it_read_meanwhile(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), 1, *ANIMATE)
    broker.stop()
    gate = ramp_gateway(tmp_path, broker, sims, ["plc1"])
    try:
        time.sleep(1.5)
        back = time.time()
        broker.start()
        early = subscriber.wait("lx36/plc1/ramp", lambda p: seconds(p["t"]) < back - 0.5, timeout=30)
        assert early["q"] == "good"
        times = samples(subscriber, "lx36/plc1/ramp")
        assert times == sorted(times)
    finally:
        assert gate.stop() == 0, gate.log()
        sims.stop()
