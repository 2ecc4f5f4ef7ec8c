// Where a request frame carries a drive keyword, so that the wire trace never shows one. Every
// file request but the lock opens its data with a drive block, and a copy carries a second one
// for its destination:
//   ASCII  (header 30 characters, command at 22 as 4 hex digits)  keyword: 6 characters at 30,
//          and at 74 in a copy (1206)
//   binary (header 15 bytes, command LE16 at 11)                   keyword: 3 bytes at 16, and
//          at 44 in a copy
// Responses carry none.
#ifndef LX36PORT_SRC_KEYWORD_MASK_H
#define LX36PORT_SRC_KEYWORD_MASK_H

#include <cstddef>
#include <cstdint>

namespace lx36port {

struct KeywordPlace {
  size_t at;
  size_t length;
};

// The keyword places of a request frame of length bytes (none, one or two), each cut to the
// frame; returns how many were stored in places.
size_t KeywordPlaces(const uint8_t* frame, size_t length, KeywordPlace places[2]);

}  // namespace lx36port

#endif
