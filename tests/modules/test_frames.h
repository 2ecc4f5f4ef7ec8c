// Request and response frames for the port module tests, built here from the frame layouts so
// that the tests share no framing code with the module.
//
// ASCII: 18-character head, data length (4 hex characters at 14) counting from offset 18.
// Binary: 9-byte head, data length (LE16 at 7) counting from byte 9.
#ifndef LX36_TESTS_MODULES_TEST_FRAMES_H
#define LX36_TESTS_MODULES_TEST_FRAMES_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes AsciiFrame(const char* subheader, const std::string& afterLength) {
  char length[5];
  std::snprintf(length, sizeof length, "%04X", static_cast<unsigned>(afterLength.size()));
  const std::string text = std::string(subheader) + "00FF03FF00" + length + afterLength;
  return {text.begin(), text.end()};
}

// Made at its final size and filled in place: nothing is appended, so nothing is moved.
inline Bytes BinaryFrame(uint8_t subheader, const Bytes& afterLength) {
  const uint8_t head[] = {subheader,
                          0x00,
                          /*net*/ 0x00,
                          /*pc*/ 0xFF,
                          /*io*/ 0xFF,
                          0x03,
                          /*st*/ 0x00,
                          static_cast<uint8_t>(afterLength.size() & 0xFF),
                          static_cast<uint8_t>(afterLength.size() >> 8)};
  Bytes frame(sizeof head + afterLength.size());
  std::copy(afterLength.begin(), afterLength.end(),
            std::copy(std::begin(head), std::end(head), frame.begin()));
  return frame;
}

// A batch word read of 3 words at D100: 42 characters or 21 bytes.
inline Bytes ReadRequest(bool binary) {
  if (binary) {
    return BinaryFrame(0x50, {/*timer*/ 0x10, 0x00, /*cmd*/ 0x01, 0x04, /*sub*/ 0x00, 0x00,
                              /*D100*/ 0x64, 0x00, 0x00, 0xA8, /*n*/ 0x03, 0x00});
  }
  return AsciiFrame("5000", "001004010000D*0001000003");
}

// A successful response whose data are the given words (tag them to tell responses apart).
inline Bytes WordResponse(bool binary, std::initializer_list<uint16_t> words) {
  if (binary) {
    Bytes data = {/*end code*/ 0x00, 0x00};
    for (uint16_t w : words) {
      data.push_back(static_cast<uint8_t>(w & 0xFF));
      data.push_back(static_cast<uint8_t>(w >> 8));
    }
    return BinaryFrame(0xD0, data);
  }
  std::string data = "0000";
  for (uint16_t w : words) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(w));
    data += hex;
  }
  return AsciiFrame("D000", data);
}

#endif
