"""The C interface of liblx36client, declared for ctypes."""

import ctypes
import os
import sys
from ctypes import POINTER, c_char, c_char_p, c_double, c_float, c_int16, c_int32, c_size_t, c_uint8
from ctypes import c_uint16, c_uint32, c_void_p


class Clock(ctypes.Structure):
    """The controller clock in plain numbers; day_of_week 0 is Sunday."""

    _fields_ = [("year", c_int32), ("month", c_int32), ("day", c_int32), ("hour", c_int32),
                ("minute", c_int32), ("second", c_int32), ("day_of_week", c_int32)]

    def __str__(self):
        return "%04d-%02d-%02dT%02d:%02d:%02d" % (self.year, self.month, self.day, self.hour, self.minute,
                                                 self.second)

    def __repr__(self):
        return "Clock(%s)" % self


class Status(ctypes.Structure):
    """Run state (0 RUN, 1 STOP, 2 PAUSE), switch code and the three scan values."""

    _fields_ = [("state", c_uint16), ("switch_code", c_uint16), ("scan_value_520", c_uint16),
                ("scan_value_524", c_uint16), ("scan_value_526", c_uint16)]


class TagInfo(ctypes.Structure):
    """What a group knows of one of its tags: its text, type, elements, array flag and words."""

    _fields_ = [("text", c_char_p), ("type", c_int32), ("elements", c_int32), ("is_array", c_int32),
                ("words", c_int32)]


# A wheel carries liblx36client, the driver and the reference modules in this folder; the
# client finds the driver and the modules beside itself.
_CARRIED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "native")


def _library_path():
    explicit = os.environ.get("LX36_CLIENT_LIBRARY")
    if explicit:
        return explicit
    name = "lx36client.dll" if sys.platform == "win32" else "liblx36client.so.0"
    for folder in (os.environ.get("LX36_MODULE_DIR"), _CARRIED):
        if folder and os.path.exists(os.path.join(folder, name)):
            return os.path.join(folder, name)
    return name


def _load():
    path = _library_path()
    try:
        lib = ctypes.CDLL(path)
    except OSError as e:
        raise OSError("cannot load %s (%s): set LX36_CLIENT_LIBRARY to the library's path or "
                      "LX36_MODULE_DIR to its folder" % (path, e)) from e
    handle = c_void_p
    names = POINTER(c_char_p)
    signatures = {
        "Lx36Open": (c_char_p, POINTER(handle)),
        "Lx36OpenMessage": (),
        "Lx36Close": (handle,),
        "Lx36Cancel": (handle,),
        "Lx36IsConnected": (handle,),
        "Lx36ErrorName": (c_uint32,),
        "Lx36ErrorMeaning": (c_uint32,),
        "Lx36ErrorSource": (c_uint32,),
        "Lx36ErrorText": (c_uint32,),
        "Lx36ReadWords": (handle, c_char_p, c_int32, POINTER(c_uint16)),
        "Lx36WriteWords": (handle, c_char_p, c_int32, POINTER(c_uint16)),
        "Lx36ReadBits": (handle, c_char_p, c_int32, POINTER(c_uint8)),
        "Lx36WriteBits": (handle, c_char_p, c_int32, POINTER(c_uint8)),
        "Lx36SetBit": (handle, c_char_p, c_int32),
        "Lx36ReadRandom": (handle, names, c_int32, POINTER(c_uint16)),
        "Lx36WriteRandom": (handle, names, c_int32, POINTER(c_uint16)),
        "Lx36ReadInt16": (handle, c_char_p, c_int32, POINTER(c_int16)),
        "Lx36WriteInt16": (handle, c_char_p, c_int32, POINTER(c_int16)),
        "Lx36ReadInt32": (handle, c_char_p, c_int32, POINTER(c_int32)),
        "Lx36WriteInt32": (handle, c_char_p, c_int32, POINTER(c_int32)),
        "Lx36ReadUInt32": (handle, c_char_p, c_int32, POINTER(c_uint32)),
        "Lx36WriteUInt32": (handle, c_char_p, c_int32, POINTER(c_uint32)),
        "Lx36ReadFloat": (handle, c_char_p, c_int32, POINTER(c_float)),
        "Lx36WriteFloat": (handle, c_char_p, c_int32, POINTER(c_float)),
        "Lx36ReadText": (handle, c_char_p, c_int32, POINTER(c_char), c_size_t),
        "Lx36WriteText": (handle, c_char_p, c_int32, c_char_p),
        "Lx36MonitorRegister": (handle, names, c_int32),
        "Lx36MonitorRead": (handle, POINTER(c_uint16), c_int32, POINTER(c_int32)),
        "Lx36ClockRead": (handle, POINTER(Clock)),
        "Lx36ClockWrite": (handle, POINTER(Clock)),
        "Lx36RemoteRun": (handle, c_int32, c_int32),
        "Lx36RemoteStop": (handle,),
        "Lx36RemotePause": (handle, c_int32),
        "Lx36RemoteReset": (handle,),
        "Lx36RemoteLatchClear": (handle,),
        "Lx36Identify": (handle, POINTER(c_uint32), POINTER(c_char), c_size_t),
        "Lx36StatusRead": (handle, POINTER(Status)),
        "Lx36ErrorInformationRead": (handle, POINTER(c_uint16), c_int32, POINTER(c_int32)),
        "Lx36BufferRead": (handle, c_int32, c_int32, POINTER(c_uint16)),
        "Lx36BufferWrite": (handle, c_int32, c_int32, POINTER(c_uint16)),
        "Lx36ModuleRead": (handle, c_int32, c_int32, c_int32, POINTER(c_uint8)),
        "Lx36ModuleWrite": (handle, c_int32, c_int32, c_int32, POINTER(c_uint8)),
        "Lx36FileRead": (handle, c_int32, c_char_p, c_void_p, c_int32, POINTER(c_int32)),
        "Lx36FileWrite": (handle, c_int32, c_char_p, c_char_p, c_int32),
        "Lx36FileDelete": (handle, c_int32, c_char_p),
        "Lx36GroupCreate": (handle, c_int32, POINTER(c_void_p)),
        "Lx36GroupDestroy": (c_void_p,),
        "Lx36GroupAdd": (c_void_p, c_char_p, POINTER(c_int32)),
        "Lx36GroupAddFile": (c_void_p, c_char_p),
        "Lx36GroupMessage": (c_void_p,),
        "Lx36GroupCount": (c_void_p,),
        "Lx36GroupTagInfo": (c_void_p, c_int32, POINTER(TagInfo)),
        "Lx36GroupRead": (c_void_p,),
        "Lx36GroupStatus": (c_void_p, c_int32),
        "Lx36GroupGetNumbers": (c_void_p, c_int32, POINTER(c_double), c_int32, POINTER(c_int32)),
        "Lx36GroupGetText": (c_void_p, c_int32, POINTER(c_char), c_size_t),
        "Lx36GroupSetNumbers": (c_void_p, c_int32, POINTER(c_double), c_int32),
        "Lx36GroupSetText": (c_void_p, c_int32, c_char_p),
        "Lx36GroupWrite": (c_void_p, POINTER(c_int32), c_int32),
        "Lx36GroupPlan": (c_void_p, POINTER(c_char), c_size_t, POINTER(c_size_t)),
        "Lx36GroupFrames": (c_void_p, POINTER(c_int32)),
    }
    texts = {"Lx36OpenMessage", "Lx36ErrorName", "Lx36ErrorMeaning", "Lx36ErrorSource", "Lx36ErrorText",
             "Lx36GroupMessage"}
    results = {"Lx36Close": None, "Lx36GroupDestroy": None, "Lx36GroupCount": c_int32}
    for name, arguments in signatures.items():
        fn = getattr(lib, name)
        fn.argtypes = list(arguments)
        fn.restype = c_char_p if name in texts else results.get(name, c_uint32)
    lib.Lx36IsConnected.restype = c_int32
    return lib


lib = _load()
