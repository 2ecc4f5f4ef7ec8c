"""The Python package against lx36sim, in both codings."""

import datetime
import threading

import pytest

import lx36
from conftest import Simulator


def test_five_line_read(sim):
    with lx36.connect(sim.url()) as plc:
        plc.write_words("D100", [1, 2, 0xFFFF])
        assert plc.read_words("D100", 3) == [1, 2, 0xFFFF]


def test_typed_values_keep_the_low_word_first(sim):
    with lx36.connect(sim.url()) as plc:
        plc.write_int32("D10", [-2, 0x12345678])
        assert plc.read_words("D10", 4) == [0xFFFE, 0xFFFF, 0x5678, 0x1234]
        assert plc.read_int32("D10", 2) == [-2, 0x12345678]
        plc.write_uint32("D20", [0xFFFFFFFF])
        assert plc.read_uint32("D20") == [0xFFFFFFFF]
        plc.write_float("D30", [1.5, -0.25])
        assert plc.read_words("D30", 2) == [0x0000, 0x3FC0]
        assert plc.read_float("D30", 2) == [1.5, -0.25]
        plc.write_int16("D40", [-32768, 32767])
        assert plc.read_int16("D40", 2) == [-32768, 32767]
        plc.write_text("D50", 3, "ABC")
        assert plc.read_words("D50", 2) == [0x4241, 0x0043]
        assert plc.read_text("D50", 3) == "ABC"


def test_bits_random_and_monitor(sim):
    with lx36.connect(sim.url()) as plc:
        plc.write_bits("X1E", [True, False, True])
        assert plc.read_bits("X1E", 3) == [True, False, True]
        plc.set_bit("M5")
        assert plc.read_random(["M5", "D0"]) == [1, 0]
        plc.write_random({"D7": 70, "W1F": 0x1F})
        assert plc.read_random(["D7", "W1F"]) == [70, 0x1F]
        plc.monitor_register(["D7", "M5"])
        assert plc.monitor_read() == [70, 1]


def test_controller_services(sim):
    with lx36.connect(sim.url()) as plc:
        plc.write_clock(datetime.datetime(2030, 6, 15, 8, 30, 0))
        clock = plc.read_clock()
        assert (clock.year, clock.month, clock.day, clock.hour, clock.minute) == (2030, 6, 15, 8, 30)
        assert clock.day_of_week == 6  # a Saturday
        plc.stop()
        assert plc.status().state == 1
        plc.run()
        assert plc.status().state == 0
        assert plc.identify() == (0x21, "T4RCPU")
        plc.write_buffer(0x10, [5, 6])
        assert plc.read_buffer(0x10, 2) == [5, 6]
        plc.write_module(2, 0x40, b"\x01\x02")
        assert plc.read_module(2, 0x40, 1) == b"\x01\x02"
        assert len(plc.error_information()) == 27
        plc.write_file(0, "DATA.BIN", b"\x00\x01" * 700)
        assert plc.read_file(0, "DATA.BIN") == b"\x00\x01" * 700
        plc.delete_file(0, "DATA.BIN")
        with pytest.raises(lx36.Error) as gone:
            plc.read_file(0, "DATA.BIN")
        assert gone.value.end_code is not None


@pytest.mark.parametrize("coding", ["ascii", "binary"])
def test_a_file_that_keeps_growing_fails_after_a_few_reads(coding, tmp_path):
    (tmp_path / "0").mkdir()
    (tmp_path / "0" / "A.BIN").write_bytes(b"\x01" * 16)
    # The file grows by 8 bytes after every search, as another host appending to it would.
    simulator = Simulator(coding, ["--load", str(tmp_path), "--fault", "grow:8:-1"])
    outcome = []

    def read():
        with lx36.connect(simulator.url()) as plc:
            try:
                outcome.append(plc.read_file(0, "A.BIN"))
            except lx36.Error as error:
                outcome.append(error)

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    reader.join(timeout=20)
    kept_reading = reader.is_alive()
    simulator.stop()  # ends a read that would not
    assert not kept_reading, "read_file kept reading a file that keeps growing"
    assert isinstance(outcome[0], lx36.Error) and outcome[0].name == "ClientFileChanged"
    assert str(outcome[0]).startswith("0:A.BIN grew from 32 to 40 bytes while it was read: ")


def test_failures_raise_with_code_name_and_meaning(sim):
    with lx36.connect(sim.url()) as plc:
        with pytest.raises(lx36.Error) as refused:
            plc.read_words("QQ0", 1)
        assert refused.value.name == "CpuDeviceUnknown"
        assert str(refused.value).startswith("QQ0: CpuDeviceUnknown")
        assert refused.value.source == "CPU-support module"
        assert refused.value.end_code is None
    with lx36.connect(sim.url("class=vora")) as plc:
        with pytest.raises(lx36.Error) as unsupported:
            plc.read_clock()
        assert unsupported.value.code == 0x01800001
    with pytest.raises(lx36.Error) as bad:
        lx36.connect("tcp://127.0.0.1:%d?colour=red" % sim.port)
    assert bad.value.name == "ClientUrlInvalid"
    assert lx36.error_text(0x0106C051).startswith("EndCode 0xC051 (0x0106C051, controller)")


def test_closed_connection_and_threads(sim):
    plc = lx36.connect(sim.url())
    errors = []

    def worker(base):
        try:
            for i in range(20):
                plc.write_words("D%d" % base, [base + i])
                if plc.read_words("D%d" % base, 1) != [base + i]:
                    errors.append(base)
        except lx36.Error as e:
            errors.append(e)

    threads = [threading.Thread(target=worker, args=(1000 * n,)) for n in range(1, 4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert errors == []
    assert plc.connected
    plc.close()
    assert not plc.connected
    with pytest.raises(lx36.Error) as closed:
        plc.read_words("D0", 1)
    assert closed.value.name == "ClientArgumentInvalid"


def test_reconnect_after_the_simulator_restarts(sim):
    plc = lx36.connect(sim.url("retries=50&backoff=20&backoff_max=200"))
    plc.write_words("D0", [9])
    sim.stop()
    with pytest.raises(lx36.Error) as lost:
        plc.read_words("D0", 1)
    assert lost.value.source == "port module"
    assert not plc.connected
    sim.start(sim.port)
    assert plc.read_words("D0", 1) == [0]  # a fresh controller
    assert plc.connected
    plc.close()
