"""Tag groups: a list of typed tags read in few frames, again and again, and written by name.

    with lx36.connect(url) as plc:
        group = plc.group(["D100:int32", "D200:float32[4]", "M0", "D300:text[8]"])
        values = group.read()          # {"D100:int32": -5, "D200:float32[4]": [...], ...}
        group.status                   # {"D100:int32": None, ...} or the error's name
        group.write({"D100:int32": 7})

A tag is a device name, ':' and a type (bit, int16, uint16, int32, uint32, float32, float64,
text[N] of N words); a count in brackets makes an array. A bare name is one uint16 on a word
device, one bit on a bit device; "D100.3" is one bit of a word. lx36client.h describes the
plan (batch, random and, for a group made with monitor=True, monitor reads) and the statuses.
"""

import ctypes
import numbers
from ctypes import byref, c_double, c_int32, c_size_t, c_void_p

from . import values as checks
from ._native import TagInfo, lib
from .connection import Error, _check

_TAG_FAILED = 0x0192000B
_BIT, _INT16, _UINT16, _INT32, _UINT32, _FLOAT32, _FLOAT64, _TEXT = range(8)
_INTEGERS = {_UINT16: checks.WORD, _INT16: checks.INT16, _INT32: checks.INT32, _UINT32: checks.UINT32}


def _float64(tag, value):
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError("%s: %r is not a number; nothing was written" % (tag, value))
    return float(value)


class Group:
    """Tags of one connection, read together by read() and written by write(); the connection
    must stay open while the group is used. Use a group from one thread at a time."""

    def __init__(self, connection, tags=(), monitor=False):
        self._connection = connection  # kept: the group's handle lives on the connection's
        self._handle = c_void_p()
        _check(lib.Lx36GroupCreate(connection._handle, 1 if monitor else 0, byref(self._handle)))
        self._tags = []
        self._index = {}  # tag string -> its first index
        self._info = []
        for tag in tags:
            self.add(tag)

    def close(self):
        """Frees the group; closing twice is harmless."""
        if self._handle:
            lib.Lx36GroupDestroy(self._handle)
            self._handle = c_void_p()

    def __del__(self):
        self.close()

    def __len__(self):
        return len(self._tags)

    def _refused(self, rc):
        if rc != 0:
            raise Error(rc, lib.Lx36GroupMessage(self._handle).decode())

    def _added(self, count):
        for index in range(len(self._tags), count):
            info = TagInfo()
            _check(lib.Lx36GroupTagInfo(self._handle, index, byref(info)))
            self._tags.append(info.text.decode())
            self._index.setdefault(self._tags[-1], index)
            self._info.append((info.type, info.elements, bool(info.is_array), info.words))

    def add(self, tag):
        """Adds one tag ("D100:int32"); a bad tag raises lx36.Error (ClientTagInvalid) naming the
        tag and the rule it breaks."""
        if not isinstance(tag, str):
            raise TypeError("%r is not a tag string such as \"D100:int32\"" % (tag,))
        self._refused(lib.Lx36GroupAdd(self._handle, tag.encode(), None))
        self._added(lib.Lx36GroupCount(self._handle))

    def add_file(self, path):
        """Adds the tags of a tag file: one a line, '#' comments, blank lines skipped; a bad
        line raises lx36.Error naming the file, the line and the rule, and adds none."""
        self._refused(lib.Lx36GroupAddFile(self._handle, str(path).encode()))
        self._added(lib.Lx36GroupCount(self._handle))

    @property
    def tags(self):
        """The tag strings, in the order they were added."""
        return list(self._tags)

    def _value(self, index):
        kind, elements, is_array, words = self._info[index]
        if kind == _TEXT:
            text = ctypes.create_string_buffer(2 * words + 1)
            _check(lib.Lx36GroupGetText(self._handle, index, text, len(text)))
            return text.value.decode("latin-1")
        numbers = (c_double * elements)()
        _check(lib.Lx36GroupGetNumbers(self._handle, index, numbers, elements, None))
        if kind == _BIT:
            found = [bool(v) for v in numbers]
        elif kind in (_FLOAT32, _FLOAT64):
            found = list(numbers)
        else:
            found = [int(v) for v in numbers]
        return found if is_array else found[0]

    def read(self):
        """Reads every tag and returns a dict from each tag string to its value: int, float,
        bool for a bit, str for text, a list for an array; None for a tag that failed, whose
        status says why. Raises lx36.Error only when nothing could be planned or sent."""
        rc = lib.Lx36GroupRead(self._handle)
        if rc not in (0, _TAG_FAILED):
            _check(rc)
        return {tag: (self._value(i) if lib.Lx36GroupStatus(self._handle, i) == 0 else None)
                for i, tag in enumerate(self._tags)}

    @property
    def status(self):
        """A dict from each tag string to None (read or written) or the name of the error of
        its last read or write ("ClientTagNotRead" before the first read)."""
        result = {}
        for i, tag in enumerate(self._tags):
            rc = lib.Lx36GroupStatus(self._handle, i)
            result[tag] = None if rc == 0 else lib.Lx36ErrorName(rc).decode()
        return result

    def _stage(self, index, value):
        tag = self._tags[index]
        kind, elements, is_array, words = self._info[index]
        if kind == _TEXT:
            _check(lib.Lx36GroupSetText(self._handle, index, checks.text(tag, words, value)))
            return
        series = list(value) if is_array else [value]
        if is_array and len(series) != elements:
            raise ValueError("%s: takes %d values, not %d; nothing was written" % (tag, elements, len(series)))
        if kind == _BIT:
            staged = [float(checks.integer(tag, v, checks.BIT, i)) for i, v in enumerate(series)]
        elif kind == _FLOAT32:
            staged = checks.floats(tag, series)
        elif kind == _FLOAT64:
            staged = [_float64(tag, v) for v in series]
        else:
            staged = [float(v) for v in checks.integers(tag, series, _INTEGERS[kind])]
        self._refused(lib.Lx36GroupSetNumbers(self._handle, index, (c_double * len(staged))(*staged), len(staged)))

    def write(self, values):
        """Writes the tags of values, a dict from tag string to value, and only those. Every
        value is checked against its tag's type first (ValueError or TypeError naming the tag;
        nothing is written). Raises lx36.Error naming the tags that failed."""
        indexes = []
        for tag in values:
            if tag not in self._index:
                raise ValueError("%r is not a tag of this group; nothing was written" % (tag,))
            indexes.append(self._index[tag])
        for index in indexes:
            self._stage(index, values[self._tags[index]])
        if not indexes:
            return
        rc = lib.Lx36GroupWrite(self._handle, (c_int32 * len(indexes))(*indexes), len(indexes))
        if rc == _TAG_FAILED:
            failed = [self._tags[i] for i in indexes if lib.Lx36GroupStatus(self._handle, i) != 0]
            first = lib.Lx36GroupStatus(self._handle, self._index[failed[0]])
            raise Error(first, "not written: " + ", ".join(failed))
        self._refused(rc)

    def plan(self):
        """The frames a read sends, one line each with the tags it serves, and the frames per
        cycle."""
        length = c_size_t()
        _check(lib.Lx36GroupPlan(self._handle, None, 0, byref(length)))
        text = ctypes.create_string_buffer(length.value + 1)
        _check(lib.Lx36GroupPlan(self._handle, text, len(text), byref(length)))
        return text.value.decode()

    @property
    def frames(self):
        """Frames per read cycle under the plan."""
        frames = c_int32()
        _check(lib.Lx36GroupFrames(self._handle, byref(frames)))
        return frames.value
