"""A connection to a controller: the calls of liblx36client with Python values."""

import ctypes
from ctypes import byref, c_char_p, c_float, c_int16, c_int32, c_uint8, c_uint16, c_uint32, c_void_p

from . import values as checks
from ._native import Clock, Status, lib

_END_CODE_BASE = 0x01060000
_ROOM_TOO_SMALL = 0x01920008
_FILE_CHANGED = 0x0192000D
_FILE_READ_ATTEMPTS = 3


class Error(Exception):
    """A failed call: code (the 32-bit result), name and meaning; end_code for a refusal of
    the controller itself, else None."""

    def __init__(self, code, context=""):
        self.code = code
        self.name = lib.Lx36ErrorName(code).decode()
        self.meaning = lib.Lx36ErrorMeaning(code).decode()
        self.source = lib.Lx36ErrorSource(code).decode()
        self.end_code = code & 0xFFFF if code & 0xFFFF0000 == _END_CODE_BASE else None
        text = error_text(code)
        super().__init__(context + ": " + text if context else text)


def error_text(code):
    """The sentence that explains any result code."""
    return lib.Lx36ErrorText(code).decode()


def _check(code, context=""):
    """Raises Error for a failed call; context (the device or file the call was about) leads
    its message."""
    if code != 0:
        raise Error(code, context)


def _names(devices):
    encoded = [d.encode() for d in devices]
    return (c_char_p * len(encoded))(*encoded), len(encoded)


def connect(url="tcp://127.0.0.1:5000"):
    """Opens a connection from a connection string (lx36client.h lists its keys)."""
    return Connection(url)


class Connection:
    """One open connection; a context manager that closes it. Safe to share between threads
    (calls are serialised inside); cancel() may be called from any thread."""

    def __init__(self, url="tcp://127.0.0.1:5000"):
        self._handle = c_void_p()
        rc = lib.Lx36Open(url.encode(), byref(self._handle))
        if rc != 0:
            raise Error(rc, lib.Lx36OpenMessage().decode())

    def close(self):
        """Closes the connection; later calls fail. Closing twice is harmless."""
        if self._handle:
            lib.Lx36Close(self._handle)
            self._handle = c_void_p()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __del__(self):
        self.close()

    @property
    def connected(self):
        """True while the link to the controller is up."""
        return bool(self._handle) and lib.Lx36IsConnected(self._handle) == 1

    def cancel(self):
        """Asks the call under way (from another thread) to stop at its next exchange."""
        lib.Lx36Cancel(self._handle)

    def _read(self, fn, ctype, device, count):
        values = (ctype * max(count, 1))()
        _check(fn(self._handle, device.encode(), count, values), device)
        return list(values[:count])

    def _write(self, fn, ctype, device, values):
        array = (ctype * max(len(values), 1))(*values)
        _check(fn(self._handle, device.encode(), len(values), array), device)

    # Words and bits.
    def read_words(self, device, count):
        """count 16-bit words from device on, as ints 0..65535."""
        return self._read(lib.Lx36ReadWords, c_uint16, device, count)

    def write_words(self, device, values):
        """Writes words from device on; each value must lie in 0..65535 (ValueError otherwise,
        and nothing is written)."""
        self._write(lib.Lx36WriteWords, c_uint16, device, checks.integers(device, values))

    def read_bits(self, device, count):
        """count bits from device on, as bools."""
        return [bool(b) for b in self._read(lib.Lx36ReadBits, c_uint8, device, count)]

    def write_bits(self, device, bits):
        """Writes bits from device on, each true or false."""
        self._write(lib.Lx36WriteBits, c_uint8, device, [1 if b else 0 for b in bits])

    def set_bit(self, device, on=True):
        """Sets one bit device on (or off)."""
        _check(lib.Lx36SetBit(self._handle, device.encode(), 1 if on else 0), device)

    def read_random(self, devices):
        """One word (or the bit as 0/1) of each named device, in the order given."""
        names, count = _names(devices)
        values = (c_uint16 * max(count, 1))()
        _check(lib.Lx36ReadRandom(self._handle, names, count, values), ", ".join(devices))
        return list(values[:count])

    def write_random(self, points):
        """Writes one word to each device; points: a dict or pairs of device name and a value
        0..65535 (ValueError naming the device otherwise, and nothing is written)."""
        pairs = list(points.items()) if isinstance(points, dict) else list(points)
        names, count = _names([name for name, _ in pairs])
        values = (c_uint16 * max(count, 1))(*[checks.integer(name, value) for name, value in pairs])
        _check(lib.Lx36WriteRandom(self._handle, names, count, values), ", ".join(name for name, _ in pairs))

    # Typed values: two words for 32 bits, the low word first.
    def read_int16(self, device, count=1):
        """count signed 16-bit values from device on."""
        return self._read(lib.Lx36ReadInt16, c_int16, device, count)

    def write_int16(self, device, values):
        """Writes signed 16-bit values (-32768..32767) from device on."""
        self._write(lib.Lx36WriteInt16, c_int16, device, checks.integers(device, values, checks.INT16))

    def read_int32(self, device, count=1):
        """count signed 32-bit values, two words each, from device on."""
        return self._read(lib.Lx36ReadInt32, c_int32, device, count)

    def write_int32(self, device, values):
        """Writes signed 32-bit values, two words each (low word first), from device on."""
        self._write(lib.Lx36WriteInt32, c_int32, device, checks.integers(device, values, checks.INT32))

    def read_uint32(self, device, count=1):
        """count unsigned 32-bit values, two words each, from device on."""
        return self._read(lib.Lx36ReadUInt32, c_uint32, device, count)

    def write_uint32(self, device, values):
        """Writes unsigned 32-bit values (0..4294967295), two words each, from device on."""
        self._write(lib.Lx36WriteUInt32, c_uint32, device, checks.integers(device, values, checks.UINT32))

    def read_float(self, device, count=1):
        """count 32-bit floats, two words each, from device on."""
        return self._read(lib.Lx36ReadFloat, c_float, device, count)

    def write_float(self, device, values):
        """Writes 32-bit floats from device on: a finite value beyond their range raises
        ValueError; NaN and the infinities are stored as they are."""
        self._write(lib.Lx36WriteFloat, c_float, device, checks.floats(device, values))

    def read_text(self, device, words):
        """Text of at most 2 * words characters, two a word, the first in the low byte."""
        buffer = ctypes.create_string_buffer(max(words, 0) * 2 + 1)
        _check(lib.Lx36ReadText(self._handle, device.encode(), words, buffer, len(buffer)), device)
        return buffer.value.decode("latin-1")

    def write_text(self, device, words, text):
        """Writes text into words words from device on, two characters a word, the rest
        cleared; text longer than 2 * words characters raises ValueError."""
        encoded = checks.text(device, words, text)
        _check(lib.Lx36WriteText(self._handle, device.encode(), words, encoded), device)

    # Monitor.
    def monitor_register(self, devices):
        """Registers the devices that monitor_read() then reads in one exchange."""
        names, count = _names(devices)
        _check(lib.Lx36MonitorRegister(self._handle, names, count), ", ".join(devices))

    def monitor_read(self):
        """The registered devices' values, in the order registered."""
        values = (c_uint16 * 512)()
        count = c_int32()
        _check(lib.Lx36MonitorRead(self._handle, values, len(values), byref(count)))
        return list(values[:count.value])

    # Clock and remote operations.
    def read_clock(self):
        """The controller's clock as a Clock."""
        clock = Clock()
        _check(lib.Lx36ClockRead(self._handle, byref(clock)))
        return clock

    def write_clock(self, when):
        """when: a Clock, or a datetime.datetime (its day of the week is worked out again)."""
        clock = when if isinstance(when, Clock) else Clock(when.year, when.month, when.day, when.hour,
                                                           when.minute, when.second, 0)
        _check(lib.Lx36ClockWrite(self._handle, byref(clock)))

    def run(self, mode=1, clear_mode=0):
        """Remote RUN: mode 1 (refused while another holds the controller) or 3 (forced); clear_mode 0 keeps devices, 1 clears all but the
        latched ones, 2 clears all. This starts a real machine."""
        _check(lib.Lx36RemoteRun(self._handle, mode, clear_mode))

    def stop(self):
        """Remote STOP."""
        _check(lib.Lx36RemoteStop(self._handle))

    def pause(self, mode=1):
        """Remote PAUSE: mode 1 (refused while another holds the controller) or 3 (forced)."""
        _check(lib.Lx36RemotePause(self._handle, mode))

    def reset(self):
        """Remote RESET."""
        _check(lib.Lx36RemoteReset(self._handle))

    def latch_clear(self):
        """Remote latch clear: clears the latched devices."""
        _check(lib.Lx36RemoteLatchClear(self._handle))

    # Identification and status.
    def identify(self):
        """(cpu type code, model text)."""
        code = c_uint32()
        model = ctypes.create_string_buffer(32)
        _check(lib.Lx36Identify(self._handle, byref(code), model, len(model)))
        return code.value, model.value.decode("latin-1")

    def status(self):
        """Run state and scan values as a Status."""
        status = Status()
        _check(lib.Lx36StatusRead(self._handle, byref(status)))
        return status

    def error_information(self):
        """The controller's error information words."""
        words = (c_uint16 * 64)()
        count = c_int32()
        _check(lib.Lx36ErrorInformationRead(self._handle, words, len(words), byref(count)))
        return list(words[:count.value])

    # Buffer memory (word addresses) and intelligent-module data (byte addresses).
    def read_buffer(self, address, count):
        """count words of buffer memory from the word address on."""
        values = (c_uint16 * max(count, 1))()
        _check(lib.Lx36BufferRead(self._handle, address, count, values))
        return list(values[:count])

    def write_buffer(self, address, values):
        """Writes words (0..65535 each) to buffer memory from the word address on."""
        values = checks.integers("buffer memory %#x" % address, values)
        _check(lib.Lx36BufferWrite(self._handle, address, len(values), (c_uint16 * max(len(values), 1))(*values)))

    def read_module(self, module, address, words):
        """2 * words bytes from the byte address on."""
        data = (c_uint8 * max(2 * words, 2))()
        _check(lib.Lx36ModuleRead(self._handle, module, address, words, data))
        return bytes(data[:2 * words])

    def write_module(self, module, address, data):
        """data: bytes of an even length."""
        data = bytes(data)
        if len(data) % 2 != 0:
            raise ValueError("module data is written in whole words: an even number of bytes")
        array = (c_uint8 * max(len(data), 2)).from_buffer_copy(data.ljust(2, b"\0"))
        _check(lib.Lx36ModuleWrite(self._handle, module, address, len(data) // 2, array))

    # Files of the drives (0 to 4), named with their extension.
    def read_file(self, drive, name):
        """The whole file's bytes."""
        size = c_int32()
        _check(lib.Lx36FileRead(self._handle, drive, name.encode(), None, 0, byref(size)))
        # A file that grew since its length was asked is read again with the new length, a few
        # times: one that keeps growing fails rather than asking for ever larger buffers.
        for attempt in range(1, _FILE_READ_ATTEMPTS + 1):
            room = size.value
            buffer = ctypes.create_string_buffer(max(room, 1))
            rc = lib.Lx36FileRead(self._handle, drive, name.encode(), buffer, room, byref(size))
            if rc == _ROOM_TOO_SMALL and attempt < _FILE_READ_ATTEMPTS:
                continue
            if rc in (_ROOM_TOO_SMALL, _FILE_CHANGED):
                change = "shrank" if size.value < room else "grew"
                raise Error(_FILE_CHANGED, "%d:%s %s from %d to %d bytes while it was read"
                            % (drive, name, change, room, size.value))
            _check(rc)
            return buffer.raw[:size.value]

    def write_file(self, drive, name, data):
        """Writes data (bytes) as the whole file."""
        data = bytes(data)
        _check(lib.Lx36FileWrite(self._handle, drive, name.encode(), data, len(data)))

    def delete_file(self, drive, name):
        """Deletes the file."""
        _check(lib.Lx36FileDelete(self._handle, drive, name.encode()))

    def group(self, tags=(), monitor=False):
        """A tag group on this connection (lx36.group.Group): tags is a list of tag strings
        such as "D100:int32"; monitor=True lets its reads use a registered monitor."""
        from .group import Group  # the group module builds on this one
        return Group(self, tags, monitor)
