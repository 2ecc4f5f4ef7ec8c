"""Tag groups from Python, blocking and under asyncio, against lx36sim processes."""

import asyncio
import datetime
import json
import os
import subprocess
import tempfile

import pytest

import lx36
from conftest import simulator_path


def test_read_gives_each_tag_its_typed_value(sim):
    with lx36.connect(sim.url()) as plc:
        plc.write_int32("D100", [-5])
        plc.write_float("D200", [1.5, 2.5, -3.0, 0.25])
        plc.write_text("D300", 4, "TANK7")
        plc.write_bits("M0", [True])
        plc.write_words("D400", [0xFFFF, 8])
        tags = ["D100:int32", "D200:float32[4]", "D300:text[4]", "M0", "D400", "D400:int16", "D401.3", "X10:bit[2]"]
        group = plc.group(tags)
        assert group.tags == tags
        assert group.status["M0"] == "ClientTagNotRead"
        assert group.read() == {"D100:int32": -5, "D200:float32[4]": [1.5, 2.5, -3.0, 0.25],
                                "D300:text[4]": "TANK7", "M0": True, "D400": 0xFFFF, "D400:int16": -1,
                                "D401.3": True, "X10:bit[2]": [False, False]}
        assert set(group.status.values()) == {None}
        assert group.frames == 1
        assert "random read" in group.plan()


def test_a_failing_tag_is_none_and_its_status_names_the_error(sim):
    with lx36.connect(sim.url()) as plc:
        group = plc.group(["D31999", "D32000", "D1"])
        values = group.read()
        assert values["D32000"] is None and values["D31999"] == 0 and values["D1"] == 0
        assert group.status["D32000"] == "EndDeviceFault"
        assert group.status["D1"] is None


def test_bad_tags_and_values_are_refused_and_nothing_is_written(sim, tmp_path):
    with lx36.connect(sim.url()) as plc:
        group = plc.group()
        with pytest.raises(lx36.Error) as refused:
            group.add("D100:int33")
        assert refused.value.name == "ClientTagInvalid"
        assert 'tag "D100:int33": unknown type "int33"' in str(refused.value)
        tag_file = tmp_path / "tags.txt"
        tag_file.write_text("# pumps\nD10:uint16\n\nD11:int16  # offset\nM5\nD12:float32[2]\nD20:text[2]\n")
        group.add_file(tag_file)
        assert group.tags == ["D10:uint16", "D11:int16", "M5", "D12:float32[2]", "D20:text[2]"]
        plc.write_words("D10", [7, 7])
        bad = [({"D10:uint16": 65536}, ValueError), ({"D10:uint16": -1}, ValueError),
               ({"D11:int16": 40000}, ValueError), ({"D10:uint16": 1.5}, TypeError), ({"M5": 2}, ValueError),
               ({"D12:float32[2]": [1.0]}, ValueError), ({"D12:float32[2]": [1e39, 0]}, ValueError),
               ({"D20:text[2]": "too long"}, ValueError), ({"D99": 1}, ValueError)]
        for values, error in bad:
            with pytest.raises(error):
                group.write(values)
        assert plc.read_words("D10", 2) == [7, 7]
        group.write({"D11:int16": -2, "M5": True, "D20:text[2]": "ok"})
        assert plc.read_words("D10", 2) == [7, 0xFFFE]
        assert plc.read_bits("M5", 1) == [True]
        assert plc.read_text("D20", 2) == "ok"
        assert group.status["D10:uint16"] == "ClientTagNotRead"


class _LoggedSimulator:
    """An lx36sim process whose requests are logged as JSON lines, each answered after a delay."""

    def __init__(self, coding, delay_ms):
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([simulator_path(), "--port", "0", "--" + coding, "--log-json",
                                         "--fault", "delay:%d:1" % delay_ms],
                                        stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.port = int(self.process.stdout.readline().split(":")[1].split()[0])
        self.url = "tcp://127.0.0.1:%d?coding=%s" % (self.port, coding)

    def stop(self):
        """Stops the process; the times of the requests it logged."""
        self.process.terminate()
        self.process.wait(timeout=30)
        self.process.stdout.close()
        self.log.seek(0)
        lines = [json.loads(line) for line in self.log if line.startswith("{")]
        self.log.close()
        return [datetime.datetime.fromisoformat(line["time"]) for line in lines]


@pytest.mark.parametrize("coding", ["ascii", "binary"])
def test_aio_reads_of_ten_controllers_overlap(coding):
    delay = datetime.timedelta(milliseconds=400)
    sims = [_LoggedSimulator(coding, int(delay.total_seconds() * 1000)) for _ in range(10)]
    try:
        async def poll(url, index):
            async with lx36.aio.connect(url) as plc:
                await plc.write_int32("D0", [index])
                group = await plc.group(["D0:int32", "M1"])
                return await group.read()

        async def poll_all():
            return await asyncio.gather(*[poll(s.url, i) for i, s in enumerate(sims)])

        results = asyncio.run(poll_all())
    finally:
        logged = [s.stop() for s in sims]
    assert [r["D0:int32"] for r in results] == list(range(10))
    # Each simulator saw the delayed write and then the group's one read. Served one after the
    # other, ten delayed writes would lie at least nine delays apart; overlapping, all lie
    # within one delay of each other.
    assert all(len(times) == 2 for times in logged)
    first = [times[0] for times in logged]
    assert max(first) - min(first) < delay


def test_aio_offers_every_blocking_call(sim):
    async def session():
        plc = await lx36.aio.connect(sim.url())
        try:
            await plc.write_words("D5", [1, 2])
            assert await plc.read_words("D5", 2) == [1, 2]
            assert plc.connected
            group = await plc.group(["D5", "D6:int16"])
            assert await group.read() == {"D5": 1, "D6:int16": 2}
            await group.write({"D6:int16": -1})
            assert await plc.read_int16("D6") == [-1]
            assert (await group.frames()) == 1
            assert group.status == {"D5": None, "D6:int16": None}
            with pytest.raises(lx36.Error):
                await group.add("D5:int99")
        finally:
            await plc.close()
    asyncio.run(session())
    missing = [name for name in vars(lx36.Connection) if not name.startswith("_")
               and not hasattr(lx36.aio.AsyncConnection, name)]
    assert missing == []
