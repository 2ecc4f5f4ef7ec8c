// A unit built directly from its class, opened on the fixture modules, for tests of the frame
// builders against the bytes they send and the responses they decode.
#ifndef LX36_TESTS_FRAME_FRAME_UNIT_H
#define LX36_TESTS_FRAME_FRAME_UNIT_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/fixture_api.h"
#include "fixtures/frames.h"
#include "unit/ether_unit_telk.h"

namespace lx36test {

template <typename Unit>
struct BasicFrameUnit {
  // Opens with network 0x1F, PC 0xFF and timer 0x0010; bufferSize 0 keeps the unit's own size.
  explicit BasicFrameUnit(uint32_t bufferSize = 0) {
    port = FixturePortCreate();
    portRecord.slot[0] = LoadModule("lx36_port_fixture");
    portRecord.slot[1] = port;
    cpuRecord.slot[0] = LoadModule("lx36_cpu_fixture");
    FixtureCpuReset();
    if (bufferSize != 0) FixturePortSetOpenBufferSize(port, bufferSize);
    uint8_t record[80] = {};
    record[4] = 0x1F;
    record[8] = 0xFF;
    record[68] = 0x10;
    opened = unit.Open(record);
    FixturePortClearLog(port);
  }
  ~BasicFrameUnit() {
    unit.Close();
    FixturePortDestroy(port);
    FixtureCpuReset();
  }
  BasicFrameUnit(const BasicFrameUnit&) = delete;
  BasicFrameUnit& operator=(const BasicFrameUnit&) = delete;

  // A response with end code and data: ASCII "D000" header with its length field, or binary.
  void AnswerAscii(uint16_t endCode, const std::string& data = "") { Queue(AsciiAnswer(endCode, data)); }
  void AnswerBinary(uint16_t endCode, const std::vector<uint8_t>& data = {}) {
    Queue(BinaryAnswer(endCode, data));
  }
  // Queueing changes the script of the port this unit owns, so it is not a const operation.
  // NOLINTNEXTLINE(readability-make-member-function-const)
  void Queue(const std::string& text) {
    FixturePortQueueResponse(port, text.data(), static_cast<int32_t>(text.size()));
  }
  // NOLINTNEXTLINE(readability-make-member-function-const)
  void Queue(const std::vector<uint8_t>& bytes) {
    FixturePortQueueResponse(port, bytes.data(), static_cast<int32_t>(bytes.size()));
  }

  int32_t SentCount() const { return FixturePortSentCount(port); }
  std::vector<uint8_t> Sent(int32_t index) const {
    const int32_t length = FixturePortSent(port, index, nullptr, 0);
    std::vector<uint8_t> frame(static_cast<size_t>(length < 0 ? 0 : length));
    if (length > 0) FixturePortSent(port, index, frame.data(), length);
    return frame;
  }
  std::string SentText(int32_t index) const {
    const std::vector<uint8_t> frame = Sent(index);
    return {frame.begin(), frame.end()};
  }
  // The room the last "DataReceive" was offered.
  intptr_t OfferedRoom() const { return FixturePortLastArg(port, "DataReceive", 1); }

  FixturePort* port = nullptr;
  PortModule portRecord{};
  CpuModule cpuRecord{};
  Unit unit{&cpuRecord, 0, &portRecord};
  uint32_t opened = 0;
};

// Both codings' device builders are slots of every class; an ASCII class reaches each form
// directly. The Telk-level builders of binary coding need the binary class.
using FrameUnit = BasicFrameUnit<lx36::EtherUnitTelk>;
using BinaryFrameUnit = BasicFrameUnit<lx36::EtherUnitTelkBinary>;

}  // namespace lx36test

#endif
