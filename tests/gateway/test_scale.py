"""Scale-out and isolation: two gateways share 200 controllers by --shard, each polling and
taking the writes of its own only; a controller that stops answering or dies is reported
offline while the others keep their cycles."""

import signal
import time

import gate_rig

COUNT = 200
TAGS = [{"name": "v", "tag": "D0"}, {"name": "w", "tag": "D10", "writable": True}]
# Quick to give up, so that a dead controller shows at once.
FAST = "?connect_timeout=300&response_timeout=300&retries=0"


def polled(gate):
    return {c: v for (name, c), v in gate.metrics().items() if name == "lx36gate_polls_total"}


def test_two_shards_poll_every_controller_once_and_take_only_their_writes(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), COUNT)
    body = "".join(gate_rig.controller_toml(f"plc{i}", sims.ports[f"plc{i}"], TAGS, 500) for i in range(1, COUNT + 1))
    gates = [gate_rig.Gateway(str(tmp_path), broker, body, "--shard", f"{k}/2", name=f"gate{k}",
                              gateway_settings="refresh_s = 0") for k in (1, 2)]
    try:
        shares = [set(polled(g)) for g in gates]
        assert not shares[0] & shares[1], "a controller in both shares"
        assert shares[0] | shares[1] == {f"plc{i}" for i in range(1, COUNT + 1)}
        assert all(len(s) > COUNT // 4 for s in shares), [len(s) for s in shares]
        gate_rig.wait_for("every controller polled",
                          lambda: all(v > 0 for g in gates for v in polled(g).values()), timeout=30)
        for i in range(1, 21):
            gate_rig.publish(broker, f"lx36/plc{i}/w/set", str(1000 + i))
        gate_rig.wait_for("20 write results",
                          lambda: all(subscriber.on(f"lx36/plc{i}/w/set/result") for i in range(1, 21)))
        time.sleep(0.5)
        for i in range(1, 21):
            results = subscriber.on(f"lx36/plc{i}/w/set/result")
            assert len(results) == 1 and results[0]["ok"], (i, results)
        assert sims.ctl("plc7", "read", "D10", "1")["values"] == [1007]
    finally:
        for g in gates:
            assert g.stop() == 0, g.log()
        sims.stop()


def test_a_dead_controller_is_offline_while_the_others_keep_their_cycles(tmp_path, broker, subscriber):
    sims = gate_rig.Simulators(str(tmp_path), 3)
    lone = gate_rig.Simulators(str(tmp_path), 1, name="lone")
    body = "".join(gate_rig.controller_toml(f"plc{i}", sims.ports[f"plc{i}"], TAGS, 100) for i in (1, 2, 3))
    body += gate_rig.controller_toml("lone", lone.ports["plc1"], TAGS, 100, FAST)
    gate = gate_rig.Gateway(str(tmp_path), broker, body)
    try:
        subscriber.wait("lx36/lone/_status", lambda p: p["state"] == "online")

        def state_of_lone(state, after):
            return subscriber.wait("lx36/lone/_status", lambda p: p["state"] == state and p["t"] > after)

        def others():
            m = gate.metrics()
            return {n: (m[("lx36gate_polls_total", n)], m[("lx36gate_cycle_overruns_total", n)])
                    for n in ("plc1", "plc2", "plc3")}

        before = others()
        mark = subscriber.on("lx36/lone/_status")[-1]["t"]
        lone.process.send_signal(signal.SIGSTOP)  # stops answering
        stalled = state_of_lone("offline", mark)
        assert "Timeout" in stalled["error"] or "Port" in stalled["error"], stalled
        assert stalled["lastRead"] <= stalled["t"]
        time.sleep(1.5)
        lone.process.send_signal(signal.SIGCONT)
        back = state_of_lone("online", stalled["t"])
        lone.process.kill()  # and now it dies
        lone.process.wait()
        dead = state_of_lone("offline", back["t"])
        assert dead["error"], dead
        time.sleep(1)
        after = others()
        for n in before:
            assert after[n][0] >= before[n][0] + 20, f"{n} kept polling: {before[n]} -> {after[n]}"
            assert after[n][1] == 0, f"{n} overran"
        assert gate.metrics()[("lx36gate_reconnects_total", "lone")] >= 1
        assert "lone offline" in gate.log() and "lone online" in gate.log()
        assert subscriber.on("lx36/lone/v")[-1]["q"] != "good", "its tags carry the error as their quality"
    finally:
        assert gate.stop() == 0, gate.log()
        sims.stop()
