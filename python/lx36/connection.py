"""A connection to a controller: the calls of liblx36client with Python values."""

import ctypes
from ctypes import byref, c_char_p, c_float, c_int16, c_int32, c_uint8, c_uint16, c_uint32, c_void_p

from ._native import Clock, Status, lib

_END_CODE_BASE = 0x01060000
_ROOM_TOO_SMALL = 0x01920008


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


def _check(code):
    if code != 0:
        raise Error(code)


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
        return bool(self._handle) and lib.Lx36IsConnected(self._handle) == 1

    def cancel(self):
        lib.Lx36Cancel(self._handle)

    def _read(self, fn, ctype, device, count):
        values = (ctype * max(count, 1))()
        _check(fn(self._handle, device.encode(), count, values))
        return list(values[:count])

    def _write(self, fn, ctype, device, values):
        values = list(values)
        array = (ctype * max(len(values), 1))(*values)
        _check(fn(self._handle, device.encode(), len(values), array))

    # Words and bits.
    def read_words(self, device, count):
        return self._read(lib.Lx36ReadWords, c_uint16, device, count)

    def write_words(self, device, values):
        self._write(lib.Lx36WriteWords, c_uint16, device, values)

    def read_bits(self, device, count):
        return [bool(b) for b in self._read(lib.Lx36ReadBits, c_uint8, device, count)]

    def write_bits(self, device, bits):
        self._write(lib.Lx36WriteBits, c_uint8, device, [1 if b else 0 for b in bits])

    def set_bit(self, device, on=True):
        _check(lib.Lx36SetBit(self._handle, device.encode(), 1 if on else 0))

    def read_random(self, devices):
        names, count = _names(devices)
        values = (c_uint16 * max(count, 1))()
        _check(lib.Lx36ReadRandom(self._handle, names, count, values))
        return list(values[:count])

    def write_random(self, points):
        """points: a dict or pairs of device name and 16-bit value."""
        pairs = list(points.items()) if isinstance(points, dict) else list(points)
        names, count = _names([name for name, _ in pairs])
        values = (c_uint16 * max(count, 1))(*[value for _, value in pairs])
        _check(lib.Lx36WriteRandom(self._handle, names, count, values))

    # Typed values: two words for 32 bits, the low word first.
    def read_int16(self, device, count=1):
        return self._read(lib.Lx36ReadInt16, c_int16, device, count)

    def write_int16(self, device, values):
        self._write(lib.Lx36WriteInt16, c_int16, device, values)

    def read_int32(self, device, count=1):
        return self._read(lib.Lx36ReadInt32, c_int32, device, count)

    def write_int32(self, device, values):
        self._write(lib.Lx36WriteInt32, c_int32, device, values)

    def read_uint32(self, device, count=1):
        return self._read(lib.Lx36ReadUInt32, c_uint32, device, count)

    def write_uint32(self, device, values):
        self._write(lib.Lx36WriteUInt32, c_uint32, device, values)

    def read_float(self, device, count=1):
        return self._read(lib.Lx36ReadFloat, c_float, device, count)

    def write_float(self, device, values):
        self._write(lib.Lx36WriteFloat, c_float, device, values)

    def read_text(self, device, words):
        """Text of at most 2 * words characters, two a word, the first in the low byte."""
        buffer = ctypes.create_string_buffer(max(words, 0) * 2 + 1)
        _check(lib.Lx36ReadText(self._handle, device.encode(), words, buffer, len(buffer)))
        return buffer.value.decode("latin-1")

    def write_text(self, device, words, text):
        _check(lib.Lx36WriteText(self._handle, device.encode(), words, text.encode("latin-1")))

    # Monitor.
    def monitor_register(self, devices):
        names, count = _names(devices)
        _check(lib.Lx36MonitorRegister(self._handle, names, count))

    def monitor_read(self):
        values = (c_uint16 * 512)()
        count = c_int32()
        _check(lib.Lx36MonitorRead(self._handle, values, len(values), byref(count)))
        return list(values[:count.value])

    # Clock and remote operations.
    def read_clock(self):
        clock = Clock()
        _check(lib.Lx36ClockRead(self._handle, byref(clock)))
        return clock

    def write_clock(self, when):
        """when: a Clock, or a datetime.datetime (its day of the week is worked out again)."""
        clock = when if isinstance(when, Clock) else Clock(when.year, when.month, when.day, when.hour,
                                                           when.minute, when.second, 0)
        _check(lib.Lx36ClockWrite(self._handle, byref(clock)))

    def run(self, mode=1, clear_mode=0):
        _check(lib.Lx36RemoteRun(self._handle, mode, clear_mode))

    def stop(self):
        _check(lib.Lx36RemoteStop(self._handle))

    def pause(self, mode=1):
        _check(lib.Lx36RemotePause(self._handle, mode))

    def reset(self):
        _check(lib.Lx36RemoteReset(self._handle))

    def latch_clear(self):
        _check(lib.Lx36RemoteLatchClear(self._handle))

    # Identification and status.
    def identify(self):
        """(cpu type code, model text)."""
        code = c_uint32()
        model = ctypes.create_string_buffer(32)
        _check(lib.Lx36Identify(self._handle, byref(code), model, len(model)))
        return code.value, model.value.decode("latin-1")

    def status(self):
        status = Status()
        _check(lib.Lx36StatusRead(self._handle, byref(status)))
        return status

    def error_information(self):
        words = (c_uint16 * 64)()
        count = c_int32()
        _check(lib.Lx36ErrorInformationRead(self._handle, words, len(words), byref(count)))
        return list(words[:count.value])

    # Buffer memory (word addresses) and intelligent-module data (byte addresses).
    def read_buffer(self, address, count):
        values = (c_uint16 * max(count, 1))()
        _check(lib.Lx36BufferRead(self._handle, address, count, values))
        return list(values[:count])

    def write_buffer(self, address, values):
        values = list(values)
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
        size = c_int32()
        _check(lib.Lx36FileRead(self._handle, drive, name.encode(), None, 0, byref(size)))
        while True:
            buffer = ctypes.create_string_buffer(max(size.value, 1))
            rc = lib.Lx36FileRead(self._handle, drive, name.encode(), buffer, size.value, byref(size))
            if rc == _ROOM_TOO_SMALL:  # the file grew since its length was asked
                continue
            _check(rc)
            return buffer.raw[:size.value]

    def write_file(self, drive, name, data):
        data = bytes(data)
        _check(lib.Lx36FileWrite(self._handle, drive, name.encode(), data, len(data)))

    def delete_file(self, drive, name):
        _check(lib.Lx36FileDelete(self._handle, drive, name.encode()))
