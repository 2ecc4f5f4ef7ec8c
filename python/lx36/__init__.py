"""Read and write controller devices through the lx36ether driver.

    import lx36
    with lx36.connect("tcp://127.0.0.1:5000?coding=binary") as plc:
        print(plc.read_words("D100", 3))

connect(url) opens a Connection from a connection string (tcp:// or udp://, host and port, then
keys such as coding=ascii|binary, class=..., timeout=...; lx36client.h lists them all). A
Connection is a context manager and offers:

    words and bits    read_words, write_words, read_bits, write_bits, set_bit,
                      read_random, write_random
    typed values      read_/write_int16, _int32, _uint32, _float (two words for 32 bits, the
                      low word first), read_text, write_text (two characters a word)
    monitor           monitor_register, monitor_read
    controller        read_clock, write_clock, run, stop, pause, reset, latch_clear,
                      identify, status, error_information
    memory            read_buffer, write_buffer, read_module, write_module
    files             read_file, write_file, delete_file
    tag groups        group([tag, ...]) gives a Group whose read() returns {tag: value} in few
                      frames, with status {tag: None or the error's name}; write({tag: value})

lx36.aio offers the same calls to await under asyncio, each connection with a worker thread of
its own: async with lx36.aio.connect(url) as plc: values = await (await plc.group(tags)).read().

Every value written is checked before anything is sent: a word outside 0..65535, an integer
outside its type, a finite float beyond a 32-bit float's range or text longer than its words
raises ValueError naming the device and the value, and nothing is written (lx36.values holds
the checks). Every failure of the driver or the controller raises lx36.Error (code, name,
meaning, source, end_code); error_text(code) explains any result code.

The package finds liblx36client, the driver and the reference modules beside itself (a wheel
carries them), else through the system's search; LX36_CLIENT_LIBRARY (the client library's
file) and LX36_MODULE_DIR (a folder holding them all) override that. lx36client.h states the
reconnect policy and the thread rule, which hold here unchanged.
"""

from ._native import Clock, Status
from .connection import Connection, Error, connect, error_text
from . import aio
from .group import Group

__all__ = ["Clock", "Connection", "Error", "Group", "Status", "aio", "connect", "error_text"]
