// How lx36web reads the controller's error information, SD0 to SD26:
//   SD0        the error's code, a controller end code (explained from the one list of codes)
//   SD1-SD3    when it happened, BCD: year and month, day and hour, minute and second
//   SD4, SD5   the program step at fault (low word, then high)
//   SD6        the module at fault, by its I/O number
//   SD7-SD26   further detail, shown as words
#ifndef LX36WEB_ERROR_WORDS_H
#define LX36WEB_ERROR_WORDS_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace lx36web {

// [{"name", "words" (the SD words read), "value", "text", and "meaning" for the code}], one
// entry a field above; words holds the 27 words as read (fewer: the missing count as 0).
nlohmann::json DecodeErrorWords(const std::vector<uint16_t>& words);

}  // namespace lx36web

#endif
