"""Checks of the values a write sends, made before anything is sent.

A value that does not fit the words it goes to is refused with ValueError (TypeError for a value
that is not a number), naming the device and the value, so that nothing is written rather than
a wrapped or cut value. Every write of lx36 goes through these checks; each takes the device
name the value goes to and returns the value as it is stored.
"""

import math
import numbers
import operator
import struct

WORD = ("a word", 0, 0xFFFF)
INT16 = ("a 16-bit signed value", -0x8000, 0x7FFF)
INT32 = ("a 32-bit signed value", -0x80000000, 0x7FFFFFFF)
UINT32 = ("a 32-bit unsigned value", 0, 0xFFFFFFFF)
BIT = ("a bit", 0, 1)


def _where(device, index):
    return device if index is None else "%s (index %d of the values)" % (device, index)


def integer(device, value, kind=WORD, index=None):
    """value as an int within kind (WORD, INT16, INT32, UINT32 or BIT): ValueError when it lies
    outside or is a bool for a number (True is no 1 a caller meant to write), TypeError when it
    is no whole number."""
    what, lowest, highest = kind
    if isinstance(value, bool) and kind is not BIT:
        raise ValueError("%s: %r is a truth value, not %s; nothing was written"
                         % (_where(device, index), value, what))
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError("%s: %r is not a whole number, as %s must be; nothing was written"
                        % (_where(device, index), value, what)) from None
    if not lowest <= number <= highest:
        raise ValueError("%s: %d is outside %s's range %d..%d; nothing was written"
                         % (_where(device, index), number, what, lowest, highest))
    return number


def float32(device, value, index=None):
    """value as a float for a 32-bit float: a finite value beyond its range raises ValueError;
    NaN and the infinities are stored as they are."""
    if not isinstance(value, numbers.Real):
        raise TypeError("%s: %r is not a number, as a 32-bit float must be; nothing was written"
                        % (_where(device, index), value))
    number = float(value)
    if math.isfinite(number):
        try:
            struct.pack("<f", number)
        except OverflowError:
            raise ValueError("%s: %r is beyond a 32-bit float's range (about +-3.4e38); nothing was written"
                             % (_where(device, index), value)) from None
    return number


def integers(device, values, kind=WORD):
    """Every value of a series written from device on, checked as integer() does."""
    return [integer(device, value, kind, index) for index, value in enumerate(values)]


def floats(device, values):
    """Every value of a series written from device on, checked as float32() does."""
    return [float32(device, value, index) for index, value in enumerate(values)]


def text(device, words, value):
    """value as the bytes written to words words (two characters a word, Latin-1): text longer
    than that, or with a character Latin-1 lacks, raises ValueError."""
    if not isinstance(value, str):
        raise TypeError("%s: %r is not text; nothing was written" % (device, value))
    try:
        encoded = value.encode("latin-1")
    except UnicodeEncodeError as e:
        raise ValueError("%s: %r holds %r, which is not a Latin-1 character; nothing was written"
                         % (device, value, value[e.start])) from None
    room = 2 * integer(device, words, UINT32)
    if len(encoded) > room:
        raise ValueError("%s: %r has %d characters; %d words hold at most %d; nothing was written"
                         % (device, value, len(encoded), words, room))
    return encoded
