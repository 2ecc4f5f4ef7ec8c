/*
 * Turns the raw SD words into a JSON list of named fields, each with its words and a readable
 * text. DecodeErrorWords first brings its copy to exactly 27 words, and the indexing in Field and
 * in the decoding rests on that. Field builds the common part of an entry; the value, text and
 * meaning are added afterwards where they apply.
 */
#include "error_words.h"

#include <cstdio>
#include <string>

#include "api_reply.h"
#include "lx36ether/lx36ether.h"

namespace lx36web {
namespace {

using Json = nlohmann::json;

std::string Hex16(uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof(text), "0x%04X", word);
  return text;
}

// The range starts at 0, which is why TimeText itself tests month and day against 1.
bool Bcd(uint8_t byte, int high, int* value) { return ClockBcdValue(byte, 0, high, value) != 0; }

// "2027-01-03 15:04:05", or empty when the words hold no time.
std::string TimeText(uint16_t yearMonth, uint16_t dayHour, uint16_t minuteSecond) {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // One BCD pair a byte: 0x2701, 0x0315, 0x0405 give 2027-01-03 15:04:05. Three zero words fail on
  // the month and give the empty text.
  bool valid = Bcd(static_cast<uint8_t>(yearMonth >> 8), 99, &year) &&
               Bcd(static_cast<uint8_t>(yearMonth), 12, &month) &&
               Bcd(static_cast<uint8_t>(dayHour >> 8), 31, &day) &&
               Bcd(static_cast<uint8_t>(dayHour), 23, &hour) &&
               Bcd(static_cast<uint8_t>(minuteSecond >> 8), 59, &minute) &&
               Bcd(static_cast<uint8_t>(minuteSecond), 59, &second) && month >= 1 && day >= 1;
  if (!valid) return "";
  char text[80];  // the optimiser cannot see the fields' ranges: room for any int
  // Two-digit years turn over at 80: 79 is 2079, 80 is 1980.
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", year < 80 ? 2000 + year : 1900 + year,
                month, day, hour, minute, second);
  return text;
}

// first + count must not pass the size of sd, as sd[i] is unchecked; the last field, 7 + 20, just
// reaches 27.
Json Field(const char* name, int first, int count, const std::vector<uint16_t>& sd) {
  Json words = Json::array();
  for (int i = first; i < first + count; ++i)
    words.push_back({{"device", "SD" + std::to_string(i)}, {"value", sd[i]}});
  return {{"name", name}, {"words", std::move(words)}};
}

}  // namespace

Json DecodeErrorWords(const std::vector<uint16_t>& words) {
  std::vector<uint16_t> sd(words);
  // Cuts a longer input as well as padding a shorter one.
  sd.resize(27, 0);
  Json fields = Json::array();

  Json code = Field("error code", 0, 1, sd);
  code["value"] = sd[0];
  if (sd[0] == 0) {
    code["text"] = "none";
    code["meaning"] = "no error is recorded";
  } else {
    // The base moves the controller's code into the range of result codes that DescribeResult
    // explains.
    Json result = DescribeResult(static_cast<uint32_t>(EndCodeBase) | sd[0]);
    code["text"] = result["name"];  // "EndCode 0xC10A", and the list's name where it has one
    code["meaning"] = result["meaning"];
  }
  fields.push_back(std::move(code));

  Json when = Field("time of the error", 1, 3, sd);
  std::string time = TimeText(sd[1], sd[2], sd[3]);
  when["text"] = time.empty() ? "not a time" : time;
  fields.push_back(std::move(when));

  Json step = Field("error step", 4, 2, sd);
  // Low word first: SD4 = 1 and SD5 = 2 make 0x00020001, step 131073.
  step["value"] = DoubleWordJoin(sd[4], sd[5]);
  step["text"] = std::to_string(step["value"].get<uint32_t>());
  fields.push_back(std::move(step));

  Json module = Field("module", 6, 1, sd);
  module["value"] = sd[6];
  module["text"] = "I/O " + Hex16(sd[6]);
  fields.push_back(std::move(module));

  Json detail = Field("further detail", 7, 20, sd);
  size_t set = 0;
  // Counts words that are not 0, not bits.
  for (size_t i = 7; i < sd.size(); ++i) set += sd[i] != 0 ? 1 : 0;
  detail["text"] = set == 0 ? "none" : std::to_string(set) + " words set";
  fields.push_back(std::move(detail));
  return fields;
}

}  // namespace lx36web
