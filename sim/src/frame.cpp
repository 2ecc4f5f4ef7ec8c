/*
 * Finds where a request frame ends, decodes its header and builds the response, in ASCII or binary
 * coding. RequestFrameLength lets a stream reader cut out one frame, DecodeRequestHeader then
 * checks that whole frame, and BuildResponse echoes the address fields of the decoded header. Both
 * request functions take the data length from ReadLength, so they agree on the frame's end.
 */
#include "frame.h"

#include "field_codec.h"

namespace lx36sim {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Fails when the length field is not fully present or, in ASCII, when its four characters do not
// parse as hex; binary bytes always give a number.
bool ReadLength(Coding coding, const uint8_t* frame, size_t have, uint32_t* length) {
  const FrameLayout& l = LayoutOf(coding);
  if (have < l.lengthEnd) return false;
  if (coding == Coding::kBinary) {
    *length = Le16(frame + 7);
    return true;
  }
  return ParseHex(frame + 14, 4, length);
}

}  // namespace

size_t RequestFrameLength(Coding coding, const uint8_t* frame, size_t have) {
  uint32_t length = 0;
  if (have < LayoutOf(coding).lengthEnd) return 0;
  // A length field that is no number cannot say where the frame ends: take what is there.
  if (!ReadLength(coding, frame, have, &length)) return have;
  // The count starts at the timer, right after the length field: a binary length of 12 gives 9 +
  // 12 = 21 bytes in all.
  return LayoutOf(coding).lengthEnd + length;
}

uint16_t DecodeRequestHeader(Coding coding, const uint8_t* frame, size_t size, RequestHeader* h) {
  const FrameLayout& l = LayoutOf(coding);
  uint32_t v = 0;
  // Network and PC are read before any check can refuse the frame, so that an error response can
  // still carry them. A field that does not parse keeps its earlier value.
  if (coding == Coding::kAscii) {
    if (size >= 8 && ParseHex(frame + 4, 2, &v)) h->network = static_cast<uint8_t>(v);
    if (size >= 8 && ParseHex(frame + 6, 2, &v)) h->pc = static_cast<uint8_t>(v);
  } else if (size >= 4) {
    h->network = frame[2];
    h->pc = frame[3];
  }
  uint32_t length = 0;
  if (!ReadLength(coding, frame, size, &length)) return kEndRequestMalformed;
  if (l.lengthEnd + length != size) return kEndLengthMismatch;
  // The length can match and still be too small for the fixed fields: a binary length of 4 gives
  // 13 bytes, and the subcommand at offset 13 would lie past the end.
  if (size < l.header) return kEndRequestMalformed;
  h->dataLength = static_cast<uint16_t>(length);
  if (coding == Coding::kBinary) {
    if (frame[0] != 0x50 || frame[1] != 0x00) return kEndRequestMalformed;
    h->io = Le16(frame + 4);
    h->station = frame[6];
    h->timer = Le16(frame + 9);
    h->command = Le16(frame + 11);
    h->subcommand = Le16(frame + 13);
  } else {
    uint32_t io = 0;
    uint32_t station = 0;
    uint32_t timer = 0;
    uint32_t command = 0;
    uint32_t sub = 0;
    // Network and PC are parsed again as one field, since a failure above went unreported. The
    // other values go to locals, so a bad digit leaves the defaults in *h.
    bool ok = frame[0] == '5' && frame[1] == '0' && frame[2] == '0' && frame[3] == '0' &&
              ParseHex(frame + 4, 4, &v) && ParseHex(frame + 8, 4, &io) &&
              ParseHex(frame + 12, 2, &station) && ParseHex(frame + 18, 4, &timer) &&
              ParseHex(frame + 22, 4, &command) && ParseHex(frame + 26, 4, &sub);
    if (!ok) return kEndRequestMalformed;
    h->io = static_cast<uint16_t>(io);
    h->station = static_cast<uint8_t>(station);
    h->timer = static_cast<uint16_t>(timer);
    h->command = static_cast<uint16_t>(command);
    h->subcommand = static_cast<uint16_t>(sub);
  }
  // Tested last, so a frame refused for its destination still has all its header fields filled in.
  if (h->io != 0x03FF || h->station != 0) return kEndDestinationInvalid;
  return 0;
}

std::vector<uint8_t> BuildResponse(Coding coding, const RequestHeader& h, uint16_t endCode,
                                   const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  // An error response carries the end code alone; data is dropped. The conditional yields a
  // temporary, which the reference keeps alive to the end of the function.
  const std::vector<uint8_t>& body = endCode == 0 ? data : std::vector<uint8_t>();
  if (coding == Coding::kAscii) {
    const char head[] = "D000";
    out.insert(out.end(), head, head + 4);
    AppendHex(&out, h.network, 2);
    AppendHex(&out, h.pc, 2);
    AppendHex(&out, h.io, 4);
    AppendHex(&out, h.station, 2);
    // The length counts the end code too, in characters here and in bytes below: a body of 10
    // gives 000E in ASCII and 0C 00 in binary.
    AppendHex(&out, static_cast<uint32_t>(4 + body.size()), 4);
    AppendHex(&out, endCode, 4);
  } else {
    size_t length = 2 + body.size();
    const uint8_t head[] = {0xD0,
                            0x00,
                            h.network,
                            h.pc,
                            static_cast<uint8_t>(h.io),
                            static_cast<uint8_t>(h.io >> 8),
                            h.station,
                            static_cast<uint8_t>(length),
                            static_cast<uint8_t>(length >> 8),
                            static_cast<uint8_t>(endCode),
                            static_cast<uint8_t>(endCode >> 8)};
    out.insert(out.end(), head, head + sizeof head);
  }
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace lx36sim
