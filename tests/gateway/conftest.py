"""A scratch folder, a broker and a subscriber per test; every process a test starts ends with it."""

import pytest

import gate_rig


@pytest.fixture
def broker(tmp_path):
    b = gate_rig.Broker(str(tmp_path))
    yield b
    b.stop()


@pytest.fixture
def subscriber(broker):
    s = gate_rig.Subscriber(broker, "lx36/#")
    yield s
    s.stop()
