"""Read and write controller devices through the lx36ether driver.

    import lx36
    with lx36.connect("tcp://127.0.0.1:5000") as plc:
        print(plc.read_words("D100", 3))

Every failure raises lx36.Error (code, name, meaning); lx36client.h states the word order of
typed values, the reconnect policy and the thread rule, which hold here unchanged.
"""

from ._native import Clock, Status
from .connection import Connection, Error, connect, error_text

__all__ = ["Clock", "Connection", "Error", "Status", "connect", "error_text"]
