"""The asyncio face of lx36: every call of the blocking face, awaitable.

    async with lx36.aio.connect("tcp://127.0.0.1:5000?coding=binary") as plc:
        print(await plc.read_words("D100", 3))
        group = await plc.group(["D100:int32", "D200:float32[4]"])
        values = await group.read()

Each connection has a worker thread of its own that makes its calls one after the other, so
many connections under one event loop never wait for each other, and the loop never waits for
a controller. cancel() and the connected property answer at once, as in the blocking face.
"""

import asyncio
import functools
from concurrent.futures import ThreadPoolExecutor

from .connection import Connection

# Blocking calls that are not made awaitable: they answer at once or are the face's own.
_IMMEDIATE = {"cancel", "close", "group", "connected"}


def _on_worker(method):
    @functools.wraps(method)
    async def call(self, *args, **kwargs):
        return await self._run(method, self._connection, *args, **kwargs)
    return call


class AsyncConnection:
    """One connection under asyncio; lx36.aio.connect() opens it. Every method of
    lx36.Connection is here as a coroutine with the same arguments and result."""

    def __init__(self, url):
        self._url = url
        self._connection = None
        self._worker = ThreadPoolExecutor(max_workers=1, thread_name_prefix="lx36-aio")

    async def _run(self, fn, *args, **kwargs):
        loop = asyncio.get_running_loop()
        return await loop.run_in_executor(self._worker, functools.partial(fn, *args, **kwargs))

    async def open(self):
        """Opens the connection on its worker; raises lx36.Error as Connection() does."""
        self._connection = await self._run(Connection, self._url)
        return self

    async def close(self):
        """Closes the connection and ends its worker; closing twice is harmless."""
        if self._connection is not None:
            await self._run(self._connection.close)
            self._connection = None
        self._worker.shutdown(wait=False)

    async def __aenter__(self):
        return self

    async def __aexit__(self, *exc):
        await self.close()

    @property
    def connected(self):
        """True while the link to the controller is up."""
        return self._connection is not None and self._connection.connected

    def cancel(self):
        """Asks the call under way to stop at its next exchange; returns at once."""
        if self._connection is not None:
            self._connection.cancel()

    async def group(self, tags=(), monitor=False):
        """A tag group on this connection (AsyncGroup), made on its worker."""
        group = await self._run(self._connection.group, list(tags), monitor)
        return AsyncGroup(self, group)


for _name, _method in vars(Connection).items():
    if not _name.startswith("_") and _name not in _IMMEDIATE and callable(_method):
        setattr(AsyncConnection, _name, _on_worker(_method))


class AsyncGroup:
    """An lx36.group.Group whose calls run on its connection's worker: await read(), write(),
    add(), add_file(), plan() and frames(); tags and status answer at once."""

    def __init__(self, connection, group):
        self._connection = connection
        self._group = group

    async def read(self):
        """Reads every tag: {tag: value}, None for a tag that failed (see status)."""
        return await self._connection._run(self._group.read)

    async def write(self, values):
        """Writes the tags of values ({tag: value}) and only those."""
        return await self._connection._run(self._group.write, values)

    async def add(self, tag):
        """Adds one tag string."""
        return await self._connection._run(self._group.add, tag)

    async def add_file(self, path):
        """Adds the tags of a tag file."""
        return await self._connection._run(self._group.add_file, path)

    async def plan(self):
        """The frames a read sends, with the tags each serves."""
        return await self._connection._run(self._group.plan)

    async def frames(self):
        """Frames per read cycle under the plan."""
        return await self._connection._run(lambda: self._group.frames)

    @property
    def tags(self):
        """The tag strings, in the order they were added."""
        return self._group.tags

    @property
    def status(self):
        """{tag: None or the error's name} after the last read or write; ask between calls."""
        return self._group.status


class _Opening:
    """What connect() returns: await it for an open AsyncConnection, or use it with async
    with, which closes the connection at the end."""

    def __init__(self, url):
        self._connection = AsyncConnection(url)

    def __await__(self):
        return self._connection.open().__await__()

    async def __aenter__(self):
        return await self._connection.open()

    async def __aexit__(self, *exc):
        await self._connection.close()


def connect(url="tcp://127.0.0.1:5000"):
    """Opens a connection under asyncio: async with lx36.aio.connect(url) as plc, or
    plc = await lx36.aio.connect(url) (then await plc.close())."""
    return _Opening(url)
