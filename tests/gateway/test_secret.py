"""The broker's password: taken only from a file that its owner alone can read, and never shown
on the gateway's output or in anything it publishes."""

import os
import subprocess
import time

import gate_rig

PASSWORD = "pw-7f3a9c"


def password_file(folder, mode):
    path = os.path.join(folder, "password")
    with open(path, "w", encoding="utf-8") as f:
        f.write(PASSWORD + "\n")
    os.chmod(path, mode)
    return path


def gateway(folder, broker, path, sims=None):
    port = sims.ports["plc1"] if sims else 1
    return gate_rig.Gateway(folder, broker, gate_rig.controller_toml("plc1", port, [{"name": "level", "tag": "D100"}]),
                            broker_settings=f'username = "gate"\npassword_file = "{path}"', start=False)


def test_a_password_file_others_may_read_is_refused_at_start_and_nothing_is_published(tmp_path):
    broker = gate_rig.Broker(str(tmp_path), users={"gate": PASSWORD, "sub": "sub-pw"})
    sub = gate_rig.Subscriber(broker, "lx36/#", login=("-u", "sub", "-P", "sub-pw"))
    try:
        path = password_file(str(tmp_path), 0o644)
        gate = gateway(str(tmp_path), broker, path)
        done = subprocess.run([gate_rig.program("lx36gate"), gate.config], capture_output=True, text=True,
                              timeout=30, check=False)
        assert done.returncode == 2, done.stderr
        assert f"the password file '{path}' is readable by other users (mode 0644)" in done.stderr, done.stderr
        assert "broker.password_file_unsafe = true" in done.stderr, done.stderr
        assert PASSWORD not in done.stderr + done.stdout
        time.sleep(0.5)
        assert sub.all() == []
        with open(os.path.join(str(tmp_path), "mosquitto.log"), encoding="utf-8") as log:
            assert " as gate " not in log.read()
    finally:
        sub.stop()
        broker.stop()


def test_a_password_file_only_its_owner_reads_logs_in_and_the_password_never_shows(tmp_path):
    broker = gate_rig.Broker(str(tmp_path), users={"gate": PASSWORD, "sub": "sub-pw"})
    sub = gate_rig.Subscriber(broker, "#", login=("-u", "sub", "-P", "sub-pw"))
    sims = gate_rig.Simulators(str(tmp_path), 1)
    try:
        gate = gateway(str(tmp_path), broker, password_file(str(tmp_path), 0o600), sims)
        gate.start()
        sub.wait("lx36/plc1/level")
        assert sub.wait("lx36/_gateway/gate")["state"] == "online"
        assert gate.stop() == 0, gate.log()
        with open(os.path.join(str(tmp_path), "gate.err"), encoding="utf-8") as errors:
            assert PASSWORD not in errors.read() + gate.process.stdout.read()
        with open(os.path.join(str(tmp_path), "mosquitto.log"), encoding="utf-8") as log:
            assert " as gate " in log.read()  # what the refusal's test looks for
        assert all(PASSWORD not in f"{topic} {payload} {correlation}" for topic, payload, correlation in sub.all())
    finally:
        sims.stop()
        sub.stop()
        broker.stop()
