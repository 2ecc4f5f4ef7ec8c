"""The dissector over hand-made captures: malformed frames and the fuzz corpus give expert info
and never a Lua error, frames split over TCP segments and several in one segment are
reassembled and paired, and a drive keyword is shown present or absent, never its digits."""

import glob
import os
import struct

import pytest

from conftest import ROOT, decode, lua_errors, tshark
from pcap_writer import Capture


def ascii_request(command, subcommand, data, length=None):
    length = 12 + len(data) if length is None else length
    return f"500000FF03FF00{length:04X}0010{command}{subcommand}{data}".encode()


def ascii_response(end_code="0000", data=""):
    return f"D00000FF03FF00{4 + len(data):04X}{end_code}{data}".encode()


def binary_request(command, subcommand, data, length=None):
    length = 6 + len(data) if length is None else length
    return struct.pack("<BBBBHBHHHH", 0x50, 0, 0, 0xFF, 0x03FF, 0, length, 0x10, command, subcommand) + data


def binary_response(end_code=0, data=b""):
    return struct.pack("<BBBBHBHH", 0xD0, 0, 0, 0xFF, 0x03FF, 0, 2 + len(data), end_code) + data


# A malformed request, sent alone in a datagram, and the expert info it must give.
MALFORMED = [
    ("ascii header cut short", b"500000FF03FF", "lx36.short"),
    ("ascii data length not hex", ascii_request("0401", "0000", "D*0001000003")[:14] + b"00G8"
     + ascii_request("0401", "0000", "D*0001000003")[18:], "lx36.bad_hex"),
    ("ascii count not hex", ascii_request("0401", "0000", "D*00010000x3"), "lx36.bad_hex"),
    ("ascii data length too long", ascii_request("0401", "0000", "D*0001000003", length=40), "lx36.length_mismatch"),
    ("ascii data length too short", ascii_request("0401", "0000", "D*0001000003", length=20),
     "lx36.length_mismatch"),
    ("ascii unknown command", ascii_request("0999", "0000", ""), "lx36.unknown_command"),
    ("ascii unknown subcommand", ascii_request("0401", "0007", "D*0001000003"), "lx36.unknown_command"),
    ("ascii unknown device code", ascii_request("0401", "0000", "QQ0001000003"), "lx36.bad_device"),
    ("ascii decimal device with hex digits", ascii_request("0401", "0000", "D*00A1000003"), "lx36.bad_device"),
    ("ascii extra bytes after the fields", ascii_request("0401", "0000", "D*000100000399"), "lx36.length_mismatch"),
    ("binary header cut short", binary_request(0x0401, 0, b"")[:6], "lx36.short"),
    ("binary data length too long", binary_request(0x0401, 0, b"\x64\x00\x00\xA8\x03\x00", length=30),
     "lx36.length_mismatch"),
    ("binary unknown command", binary_request(0x0999, 0, b""), "lx36.unknown_command"),
    ("binary unknown device code", binary_request(0x0401, 0, b"\x64\x00\x00\xEE\x03\x00"), "lx36.bad_device"),
    ("binary write shorter than its count", binary_request(0x1401, 0, b"\x64\x00\x00\xA8\x03\x00\x01\x00"),
     "lx36.short"),
    ("ascii stop without its fixed word 0001", ascii_request("1002", "0000", "0002"), "lx36.unexpected_value"),
    ("binary create with a reserved word set", binary_request(0x1202, 0, b"\x00" + b"\x00" * 3 + b"\x00\x00"
                                                              + b"\x07\x00\x00\x00" + b"NOTE    TXT " + b"\x10\x00\x00\x00"
                                                              + b"\x00\x00"), "lx36.unexpected_value"),
    ("neither coding", b"HELLO", "lx36.not_frame"),
]


def test_malformed_requests_give_expert_info(tmp_path):
    capture = Capture()
    for _, payload, _ in MALFORMED:
        capture.udp(payload)
    capture.udp(ascii_response())  # a response no request waits for
    path = str(tmp_path / "malformed.pcap")
    capture.save(path)
    decoded = decode(path)
    assert not lua_errors(decoded.text)
    by_frame = {}
    for pdu in decoded.pdus:
        by_frame.setdefault(pdu.frame, []).extend(pdu.experts)
    for frame, (label, _, expert) in enumerate(MALFORMED, start=1):
        assert expert in by_frame.get(frame, []), f"{label}: {by_frame.get(frame)}"
    assert "lx36.unpaired" in by_frame[len(MALFORMED) + 1]


def corpus(name):
    return sorted(glob.glob(os.path.join(ROOT, "fuzz", "corpus", name, "*")))


def test_fuzz_corpus_never_raises_a_lua_error_and_cut_frames_give_expert_info(tmp_path):
    # The simulator's seeds open with a byte that picks the coding; the driver's are responses.
    frames = [(open(p, "rb").read()[1:], True) for p in corpus("fuzz_sim_request")]
    frames += [(open(p, "rb").read(), False) for p in corpus("fuzz_driver_response")]
    frames = [(f, to_controller) for f, to_controller in frames if f]
    assert frames, "no fuzz corpus found"
    capture = Capture()
    for frame, to_controller in frames:
        capture.udp(frame, to_controller)
    cut = [(frame[: len(frame) // 2], to) for frame, to in frames if len(frame) >= 4]
    for frame, to_controller in cut:
        capture.udp(frame, to_controller)
    path = str(tmp_path / "fuzz.pcap")
    capture.save(path)
    decoded = decode(path)
    assert not lua_errors(decoded.text), lua_errors(decoded.text)[:5]
    malformed = {"lx36.short", "lx36.bad_hex", "lx36.length_mismatch", "lx36.not_frame"}
    for frame in range(len(frames) + 1, len(frames) + len(cut) + 1):
        experts = {e for p in decoded.pdus if p.frame == frame for e in p.experts}
        assert experts & malformed, f"cut frame {frame}: {experts}"


def test_fuzz_streams_over_tcp_never_raise_a_lua_error(tmp_path):
    # The server seeds: a coding byte, then pieces behind a one-byte length, on one connection.
    capture = Capture()
    for number, path in enumerate(corpus("fuzz_sim_server")):
        data, at = open(path, "rb").read(), 1
        while at < len(data):
            piece = data[at + 1: at + 1 + data[at]]
            at += 1 + data[at]
            if piece:
                capture.tcp(piece, client=("127.0.0.1", 41000 + number))
    assert capture.packets, "no fuzz corpus found"
    path = str(tmp_path / "fuzz-tcp.pcap")
    capture.save(path)
    assert not lua_errors(decode(path).text)


READ_D100 = ascii_request("0401", "0000", "D*0001000003")
READ_M0 = ascii_request("0401", "0001", "M*0000000004")


def test_tcp_frames_split_over_segments_and_several_in_one_segment(tmp_path):
    capture = Capture()
    capture.tcp(READ_D100[:10])
    capture.tcp(READ_D100[10:33])
    capture.tcp(READ_D100[33:])
    capture.tcp(ascii_response(data="000100020003")[:5], to_controller=False)
    capture.tcp(ascii_response(data="000100020003")[5:], to_controller=False)
    capture.tcp(READ_M0 + READ_D100)
    capture.tcp(ascii_response(data="1011") + ascii_response("C104"), to_controller=False)
    path = str(tmp_path / "tcp.pcap")
    capture.save(path)
    decoded = decode(path)
    assert not lua_errors(decoded.text)
    seen = [(p.frame, p.name, p.response) for p in decoded.pdus]
    assert seen == [(3, "BatchReadWord", False), (5, "BatchReadWord", True), (6, "BatchReadBit", False),
                    (6, "BatchReadWord", False), (7, "BatchReadBit", True), (7, "BatchReadWord", True)]
    assert all(not p.experts for p in decoded.pdus[:5])
    first, bits, refused = decoded.pdus[1], decoded.pdus[4], decoded.pdus[5]
    assert first.numbers("lx36.word") == [1, 2, 3] and first.number("lx36.request_in") == 3
    assert bits.numbers("lx36.bit") == [1, 0, 1, 1]
    assert refused.number("lx36.end_code") == 0xC104 and refused.first("lx36.end_name") == "kEndDeviceInvalid"


@pytest.mark.parametrize("coding", ["ascii", "binary"])
def test_a_drive_keyword_is_shown_present_never_its_digits(tmp_path, coding):
    name = b"SECRET  TXT "
    if coding == "ascii":
        frame = ascii_request("0203", "0000", "73915201" + "0002" + name.decode())
    else:
        frame = binary_request(0x0203, 0, b"\x01" + bytes.fromhex("529173") + b"\x02\x00" + name)
    capture = Capture()
    capture.udp(frame)
    path = str(tmp_path / "keyword.pcap")
    capture.save(path)
    text, _ = tshark(path, "-V")
    assert "Drive keyword: present" in text and "SECRET.TXT" in text
    assert "739152" not in text and "529173" not in text


@pytest.mark.parametrize("preference, decoded_as", [("Detected", "BatchReadWord"), ("Binary", "BatchReadWord"),
                                                    ("ASCII", None)])
def test_the_coding_is_detected_or_fixed_by_the_preference(tmp_path, preference, decoded_as):
    capture = Capture()
    capture.udp(binary_request(0x0401, 0, b"\x64\x00\x00\xA8\x03\x00"))
    path = str(tmp_path / "binary.pcap")
    capture.save(path)
    pdu = decode(path, 5000, "-o", f"lx36.coding:{preference}").pdus[0]
    assert pdu.name == decoded_as
    assert pdu.experts == ([] if decoded_as else ["lx36.not_frame"])
