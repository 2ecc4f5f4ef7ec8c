"""Values that do not fit what they are written to are refused before anything is sent."""

import inspect
import math
import pkgutil

import pytest

import lx36

REFUSED = [
    # (call, arguments, error, what the message names)
    ("write_words", ("D100", [70000]), ValueError, ["D100", "70000", "0..65535"]),
    ("write_words", ("D100", [65536]), ValueError, ["D100", "65536"]),
    ("write_words", ("D100", [7, -1]), ValueError, ["D100 (index 1 of the values)", "-1"]),
    ("write_words", ("D100", [1.5]), TypeError, ["D100", "1.5", "whole number"]),
    ("write_int16", ("D100", [40000]), ValueError, ["D100", "40000", "-32768..32767"]),
    ("write_int16", ("D100", [-32769]), ValueError, ["-32769"]),
    ("write_int32", ("D100", [2 ** 31]), ValueError, ["2147483648", "-2147483648..2147483647"]),
    ("write_uint32", ("D100", [-1]), ValueError, ["-1", "0..4294967295"]),
    ("write_int32", ("D100", [True]), ValueError, ["D100", "True", "truth value"]),
    ("write_words", ("D100", [7, False]), ValueError, ["D100 (index 1 of the values)", "False"]),
    ("write_random", ({"D100": True},), ValueError, ["D100", "True"]),
    ("write_float", ("D100", [1e39]), ValueError, ["D100", "1e+39", "32-bit float"]),
    ("write_float", ("D100", ["1.5"]), TypeError, ["D100", "'1.5'"]),
    ("write_text", ("D100", 1, "ABC"), ValueError, ["D100", "'ABC'", "1 words hold at most 2"]),
    ("write_text", ("D100", 2, "\u03a9"), ValueError, ["Latin-1"]),
    ("write_random", ({"D101": 5, "D100": 70000},), ValueError, ["D100", "70000"]),
    ("write_buffer", (0x10, [70000]), ValueError, ["buffer memory 0x10", "70000"]),
]


@pytest.mark.parametrize("call,arguments,error,named", REFUSED, ids=[c[0] + repr(c[1]) for c in REFUSED])
def test_a_value_that_does_not_fit_is_refused_and_nothing_is_written(sim, call, arguments, error, named):
    with lx36.connect(sim.url()) as plc:
        plc.write_words("D100", [11, 12])
        plc.write_buffer(0x10, [13])
        with pytest.raises(error) as refused:
            getattr(plc, call)(*arguments)
        for text in named + ["nothing was written"]:
            assert text in str(refused.value)
        assert plc.read_words("D100", 2) == [11, 12]
        assert plc.read_buffer(0x10, 1) == [13]


def test_the_edges_of_each_range_and_the_float_specials_are_written(sim):
    with lx36.connect(sim.url()) as plc:
        plc.write_words("D100", [0, 65535])
        assert plc.read_words("D100", 2) == [0, 65535]
        plc.write_uint32("D102", [0xFFFFFFFF])
        plc.write_int32("D104", [-2 ** 31])
        assert plc.read_words("D102", 4) == [0xFFFF, 0xFFFF, 0, 0x8000]
        plc.write_float("D110", [3.4028234e38, math.inf, -math.inf, math.nan])
        largest, up, down, nan = plc.read_float("D110", 4)
        assert (largest, up, down) == (pytest.approx(3.4028234e38), math.inf, -math.inf) and math.isnan(nan)
        plc.write_text("D120", 2, "ABCD")
        assert plc.read_text("D120", 2) == "ABCD"


def _public(module):
    for name, value in vars(module).items():
        if name.startswith("_") or getattr(value, "__module__", None) != module.__name__:
            continue
        yield module.__name__ + "." + name, value
        if inspect.isclass(value):
            for member, attribute in vars(value).items():
                if not member.startswith("_") and (inspect.isfunction(attribute) or isinstance(attribute, property)):
                    yield "%s.%s.%s" % (module.__name__, name, member), attribute


def test_every_public_name_has_a_docstring():
    modules = [lx36] + [__import__("lx36." + m.name, fromlist=["_"]) for m in pkgutil.iter_modules(lx36.__path__)]
    undocumented = [module.__name__ for module in modules if not (module.__doc__ or "").strip()]
    for module in modules:
        undocumented += [name for name, value in _public(module) if not (value.__doc__ or "").strip()]
    assert undocumented == []
