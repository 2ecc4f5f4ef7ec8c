"""Writes small captures by hand: frames of the dissector's protocol over UDP, or over one TCP
connection whose segments are cut where a test wants them."""

import struct

CLIENT = ("127.0.0.1", 40000)
CONTROLLER = ("127.0.0.1", 5000)


def _ip(address):
    return bytes(int(part) for part in address.split("."))


def _packet(source, destination, protocol, transport):
    ip = struct.pack("!BBHHHBBH4s4s", 0x45, 0, 20 + len(transport), 0, 0x4000, 64, protocol, 0,
                     _ip(source[0]), _ip(destination[0]))
    ethernet = b"\x00" * 12 + b"\x08\x00"
    return ethernet + ip + transport


class Capture:
    """Packets in order; save() writes them as a pcap file (Ethernet, one microsecond apart)."""

    def __init__(self):
        self.packets = []
        self.sequence = {}

    def udp(self, payload, to_controller=True):
        source, destination = (CLIENT, CONTROLLER) if to_controller else (CONTROLLER, CLIENT)
        header = struct.pack("!HHHH", source[1], destination[1], 8 + len(payload), 0)
        self.packets.append(_packet(source, destination, 17, header + payload))

    def tcp(self, payload, to_controller=True, client=CLIENT):
        """One segment of the connection client (CLIENT unless given) to CONTROLLER, in the
        direction given."""
        source, destination = (client, CONTROLLER) if to_controller else (CONTROLLER, client)
        seq = self.sequence.get(source, 1000)
        ack = self.sequence.get(destination, 1000)
        header = struct.pack("!HHIIBBHHH", source[1], destination[1], seq, ack, 5 << 4, 0x18, 65535, 0, 0)
        self.sequence[source] = seq + len(payload)
        self.packets.append(_packet(source, destination, 6, header + payload))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(struct.pack("<IHHiIII", 0xA1B2C3D4, 2, 4, 0, 0, 65535, 1))
            for i, packet in enumerate(self.packets):
                f.write(struct.pack("<IIII", 1700000000, i, len(packet), len(packet)))
                f.write(packet)
