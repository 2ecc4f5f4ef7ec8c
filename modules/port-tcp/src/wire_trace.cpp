#include "wire_trace.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "keyword_mask.h"

namespace lx36port {
namespace {

const char* DirectionName(int32_t direction) {
  switch (direction) {
    case LX36PORT_TRACE_SENT:
      return "sent";
    case LX36PORT_TRACE_RECEIVED:
      return "received";
    default:
      return "discarded";
  }
}

// Whether byte k of a sent frame belongs to a drive keyword, which is printed as '*'.
bool Masked(const KeywordPlace* places, size_t count, size_t k) {
  for (size_t i = 0; i < count; ++i) {
    if (k >= places[i].at && k < places[i].at + places[i].length) return true;
  }
  return false;
}

// One line per 16 bytes: offset, the bytes in hexadecimal, the bytes as text ('.' for bytes
// that do not print). The drive keywords of a sent file request show as '*' in both columns:
// they are the controller's secret. The whole frame goes out in one write so traces of threads
// do not mix.
void PrintFrame(int32_t direction, const uint8_t* data, size_t length, const KeywordPlace* places,
                size_t masked) {
  constexpr size_t kLine = 16;
  const size_t lines = (length + kLine - 1) / kLine;
  const size_t size = 64 + lines * 80;
  char* text = static_cast<char*>(std::malloc(size));
  if (text == nullptr) return;
  auto at = static_cast<size_t>(std::snprintf(text, size, "lx36port %s %lu bytes\n", DirectionName(direction),
                                              static_cast<unsigned long>(length)));
  for (size_t line = 0; line < lines; ++line) {
    at += static_cast<size_t>(
        std::snprintf(text + at, size - at, "  %04lx ", static_cast<unsigned long>(line * kLine)));
    for (size_t i = 0; i < kLine; ++i) {
      const size_t k = line * kLine + i;
      if (k < length && Masked(places, masked, k)) {
        at += static_cast<size_t>(std::snprintf(text + at, size - at, " **"));
      } else if (k < length) {
        at += static_cast<size_t>(std::snprintf(text + at, size - at, " %02X", data[k]));
      } else {
        at += static_cast<size_t>(std::snprintf(text + at, size - at, "   "));
      }
    }
    at += static_cast<size_t>(std::snprintf(text + at, size - at, "  "));
    for (size_t i = 0; i < kLine && line * kLine + i < length; ++i) {
      const uint8_t c = data[line * kLine + i];
      if (Masked(places, masked, line * kLine + i)) {
        text[at++] = '*';
      } else {
        text[at++] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
      }
    }
    text[at++] = '\n';
  }
  // A trace that cannot be written must not disturb the exchange.
  (void)std::fwrite(text, 1, at, stderr);
  (void)std::fflush(stderr);
  std::free(text);
}

}  // namespace

bool WireTrace::EnvironmentAsks() {
  const char* value = std::getenv("LX36_TRACE");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The callback gets a copy of a frame that carries keywords, with '*' for each of their bytes;
// a copy that cannot be made is not handed over at all.
void WireTrace::Frame(int32_t direction, const uint8_t* data, size_t length) const {
  KeywordPlace places[2];
  const size_t masked = direction == LX36PORT_TRACE_SENT ? KeywordPlaces(data, length, places) : 0;
  if (callback_ != nullptr) {
    const int32_t shown = length > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(length);
    if (masked == 0) {
      callback_(context_, direction, data, shown);
    } else if (auto* copy = static_cast<uint8_t*>(std::malloc(length))) {
      std::memcpy(copy, data, length);
      for (size_t i = 0; i < masked; ++i) std::memset(copy + places[i].at, '*', places[i].length);
      callback_(context_, direction, copy, shown);
      std::free(copy);
    }
  }
  if (toStderr_) PrintFrame(direction, data, length, places, masked);
}

}  // namespace lx36port
