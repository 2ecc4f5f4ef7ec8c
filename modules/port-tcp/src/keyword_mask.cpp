/*
 * Finds the byte ranges of a request frame that hold a drive keyword, which the wire trace prints
 * as asterisks. The first bytes pick the ASCII or binary layout, the command is read at that
 * layout's offset, and only commands in a fixed table yield places. Anything unrecognised, a
 * response included, yields none.
 */
#include "keyword_mask.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace lx36port {
namespace {

constexpr uint16_t kCopy = 0x1206;
constexpr uint16_t kWithDriveBlock[] = {0x0201, 0x0202, 0x0203, 0x0206, 0x1202,
                                        0x1203, 0x1204, 0x1205, 0x1206, 0x1207};

struct Layout {
  size_t commandAt;
  size_t keyword;      // first keyword place
  size_t copyKeyword;  // the destination's in a copy
  size_t keywordLength;
};
constexpr Layout kAsciiLayout{22, 30, 74, 6};
constexpr Layout kBinaryLayout{11, 16, 44, 3};

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool AsciiCommand(const uint8_t* frame, size_t length, uint16_t* command) {
  if (length < kAsciiLayout.commandAt + 4) return false;
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int digit = HexDigit(frame[kAsciiLayout.commandAt + i]);
    if (digit < 0) return false;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  *command = static_cast<uint16_t>(value);
  return true;
}

bool CarriesDriveBlock(uint16_t command) {
  return std::any_of(std::begin(kWithDriveBlock), std::end(kWithDriveBlock),
                     [command](uint16_t c) { return c == command; });
}

}  // namespace

size_t KeywordPlaces(const uint8_t* frame, size_t length, KeywordPlace places[2]) {
  uint16_t command = 0;
  const Layout* layout = nullptr;
  if (length >= 4 && frame[0] == '5' && frame[1] == '0' && frame[2] == '0' && frame[3] == '0') {
    if (!AsciiCommand(frame, length, &command)) return 0;
    layout = &kAsciiLayout;
  } else if (length >= kBinaryLayout.commandAt + 2 && frame[0] == 0x50 && frame[1] == 0x00) {
    // Low byte first: 0x06 0x12 reads as 0x1206, the copy command.
    command = static_cast<uint16_t>(frame[kBinaryLayout.commandAt] | frame[kBinaryLayout.commandAt + 1] << 8);
    layout = &kBinaryLayout;
  } else {
    return 0;
  }
  if (!CarriesDriveBlock(command)) return 0;
  size_t count = 0;
  for (size_t at : {layout->keyword, layout->copyKeyword}) {
    // The second pass is for the copy destination, so other commands stop after one place.
    if (at == layout->copyKeyword && command != kCopy) break;
    // Going on here would make end - at wrap around when the place lies beyond the frame.
    if (at >= length) break;
    // A keyword cut short is still reported: an ASCII frame of 33 characters gives 3 at offset 30.
    const size_t end = at + layout->keywordLength < length ? at + layout->keywordLength : length;
    places[count++] = {at, end - at};
  }
  return count;
}

}  // namespace lx36port
