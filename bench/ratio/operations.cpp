/*
 * Prepares each operation's names and values once, outside the timed call, and returns lambdas
 * that hold them through shared pointers. Copies of an Operation therefore work on the same
 * buffers. The unit is passed in at call time, so one Operation can run on several units in turn.
 * The units count the whole call, while the payload words are those of one request.
 */
#include "operations.h"

#include <string>
#include <vector>

#include "bench_unit.h"
#include "lx36ether/lx36ether.h"

namespace lx36bench {
namespace {

// Words of one batch request: the reference CPU-support module's limits 3 and 4.
constexpr int32_t kReadWordsPerRequest = 504;
constexpr int32_t kWriteWordsPerRequest = 533;
constexpr int32_t kRandomReadPerRequest = 255;

int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace

Operation BatchRead(int32_t words, const char* device) {
  auto values = std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(words));
  auto name = std::make_shared<CString>(device);
  // A read of 1000 words has 1000 units but 504 payload words, the size of a full request; a read
  // of 1 word has 1 of each.
  return {"batch read " + std::to_string(words) + " words",
          words,
          Smaller(words, kReadWordsPerRequest),
          Payload::kRead,
          {},
          [values, name, words](void* unit) {
            // The count handed back is dropped; a call is judged by its return code alone, 0 being
            // success.
            int32_t count = 0;
            return DeviceRead(unit, name.get(), words, &count, values->data());
          }};
}

Operation BatchWrite(int32_t words) {
  auto values = std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(words), 0x1234);
  auto name = std::make_shared<CString>("D0");
  return {"batch write " + std::to_string(words) + " words",
          words,
          Smaller(words, kWriteWordsPerRequest),
          Payload::kWrite,
          {},
          [values, name, words](void* unit) {
            int32_t count = 0;
            return DeviceWrite(unit, name.get(), words, &count, values->data());
          }};
}

Operation RandomRead(int32_t count) {
  auto names = std::make_shared<std::vector<CString>>(WordNames(0, count));
  auto values = std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(count));
  return {"random read " + std::to_string(count) + " names",
          count,
          Smaller(count, kRandomReadPerRequest),
          Payload::kRead,
          {},
          [names, values, count](void* unit) {
            return DeviceRandomRead(unit, names->data(), count, 0, 0, 0, values->data());
          }};
}

Operation RandomWrite(int32_t count, bool withWordBit) {
  auto names = std::make_shared<std::vector<CString>>(WordNames(0, count));
  // The last name is replaced, so the list keeps its length: with count 10 it holds D0 to D8 and
  // then D0.1, a bit of a word already listed. The list must not be empty here.
  if (withWordBit) names->back().Assign("D0.1");
  auto values = std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(count), 1);
  // No payload and 0 words make the baseline 0, so no ratio is formed for this operation.
  return {"random write " + std::to_string(count) + " names" + (withWordBit ? " with a word bit" : ""),
          count,
          0,
          Payload::kNone,
          {},
          [names, values, count](void* unit) {
            return DeviceRandomWrite(unit, names->data(), count, values->data());
          }};
}

Operation MonitorRead(int32_t entries) {
  auto texts = std::make_shared<std::vector<std::string>>();
  for (int32_t i = 0; i < entries; ++i) texts->push_back("D" + std::to_string(i));
  auto values = std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(entries));
  // The setup must have succeeded on a unit before the call runs on it, since the read passes no
  // names and relies on the registration.
  return {"monitor read " + std::to_string(entries) + " entries",
          entries,
          entries,
          Payload::kRead,
          [texts, entries](void* unit) {
            // The pointers are valid for the registration call because texts owns the strings and
            // is not changed after it is filled.
            std::vector<const char*> names;
            for (const std::string& text : *texts) names.push_back(text.c_str());
            int32_t limit = 0;
            return DeviceMonitorRegist(unit, names.data(), &limit, entries) == 0;
          },
          [values](void* unit) {
            int32_t points = 0;
            return DeviceMonitorRead(unit, &points, 0, 0, values->data());
          }};
}

}  // namespace lx36bench
