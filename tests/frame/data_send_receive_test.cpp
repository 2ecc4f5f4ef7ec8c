// DataSendReceive through the exported entry on every class: the host's own frames through the
// unit's frame buffer, and the refusals that keep them within it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/unit_harness.h"

namespace lx36test {
namespace {

// Runs each DataSendReceive case once per entry of kUnitClasses, with a harness that holds the
// unit and its scripted port for that one test. A case typically opens the unit, queues a response
// or arms a port fault, calls the exported function and compares the return code with the port's
// call counts. The length argument carries the caller's room in and the received count out, so it
// is checked on refusals as well as on success. Output arrays filled with '#' show whether a
// refused call copied anything.
class EveryClass : public ::testing::TestWithParam<UnitClass> {
 protected:
  EveryClass() : h(GetParam()) {}
  int32_t Calls(const char* entry) const { return FixturePortCallCount(h.port, entry); }
  Harness h;
};

TEST_P(EveryClass, PassesTheFrameBothWaysUnexamined) {
  ASSERT_RC(0, h.Open());
  RequestCancel(h.unit, 1);  // only frame exchanges look at the flag
  // The last four characters are an end code that would make FrameExchange return 0x01064A5B; here
  // the call returns 0, because the 22 characters are handed over uninterpreted.
  h.QueueResponse(std::string("D00000FF03FF0000044A5B"));
  char out[32];
  std::memset(out, '#', sizeof out);
  int32_t room = sizeof out;
  EXPECT_RC(0, DataSendReceive(h.unit, 5, "ABCDE", &room, out));
  EXPECT_EQ("ABCDE", h.SentText(0));
  EXPECT_EQ(22, room);
  EXPECT_EQ("D00000FF03FF0000044A5B##", std::string(out, 24));
  // The port is offered 2046, not the caller's 32, so a response can be measured in the unit's
  // buffer before any of it is copied out.
  EXPECT_EQ(2046, FixturePortLastArg(h.port, "DataReceive", 1));
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(EveryClass, NothingToSendOrReceiveCallsNoPortEntry) {
  ASSERT_RC(0, h.Open());
  int32_t room = 0;
  EXPECT_RC(0, DataSendReceive(h.unit, 0, nullptr, &room, nullptr));
  EXPECT_EQ(0, Calls("DataSend") + Calls("DataReceive"));
  EXPECT_EQ(100, h.Status().progressPercent);

  room = 0;
  // A room of 0 skips the receive altogether, which is why the null output pointer is acceptable.
  EXPECT_RC(0, DataSendReceive(h.unit, 3, "xyz", &room, nullptr));
  EXPECT_EQ(1, Calls("DataSend"));
  EXPECT_EQ(0, Calls("DataReceive"));
}

TEST_P(EveryClass, AResponseLongerThanTheRoomIsReportedNotCopied) {
  ASSERT_RC(0, h.Open());
  h.QueueResponse(std::string(20, 'R'));
  char out[10];
  std::memset(out, '#', sizeof out);
  int32_t room = sizeof out;
  EXPECT_RC(ErrSizeInvalid, DataSendReceive(h.unit, 0, nullptr, &room, out));
  // The caller learns the length it needs, 20, although only 10 were offered.
  EXPECT_EQ(20, room);
  EXPECT_EQ(std::string(10, '#'), std::string(out, 10));
  EXPECT_NE(100, h.Status().progressPercent);
}

// Refused before anything is sent: the frame must fit the buffer Open really allocated.
TEST_P(EveryClass, LengthsOutsideTheBufferAreRefused) {
  // Must precede Open, which allocates the buffer; 1000 is below the usual offer of 2046, so the
  // buffer becomes the limit.
  FixturePortSetOpenBufferSize(h.port, 1000);
  ASSERT_RC(0, h.Open());
  std::vector<uint8_t> frame(1001, 0x55);
  char out[8];
  struct Case {
    int32_t sendLength;
    int32_t room;
  } cases[] = {{-1, 8}, {0, -1}, {1001, 8}};
  for (const Case& c : cases) {
    int32_t room = c.room;
    EXPECT_RC(ErrSizeInvalid, DataSendReceive(h.unit, c.sendLength, frame.data(), &room, out))
        << c.sendLength << " " << c.room;
    EXPECT_EQ(c.room, room);
  }
  EXPECT_EQ(0, Calls("DataSend") + Calls("DataReceive"));

  h.QueueResponse(std::string("ok"));
  int32_t room = sizeof out;
  EXPECT_RC(0, DataSendReceive(h.unit, 1000, frame.data(), &room, out));
  EXPECT_EQ(1000, FixturePortLastArg(h.port, "DataReceive", 1));
}

// A port module that claims more than it was offered: nothing it left can be trusted.
TEST_P(EveryClass, AnOverReportedCountIsRefusedAndNothingCopied) {
  ASSERT_RC(0, h.Open());
  h.QueueResponse(std::string("short"));
  // The claim has to exceed the 2046 offered, not just the caller's 8; otherwise this would be the
  // too-long response, which writes the count back to room.
  FixturePortOverstateNext(h.port, 2046);
  char out[8];
  std::memset(out, '#', sizeof out);
  int32_t room = sizeof out;
  EXPECT_RC(ErrSizeInvalid, DataSendReceive(h.unit, 0, nullptr, &room, out));
  EXPECT_EQ(8, room);
  EXPECT_EQ(std::string(8, '#'), std::string(out, 8));
}

TEST_P(EveryClass, PortCodesPassUnchanged) {
  ASSERT_RC(0, h.Open());
  char out[8];
  int32_t room = sizeof out;
  FixturePortFailNext(h.port, "DataSend", 0x01805001);
  EXPECT_RC(0x01805001, DataSendReceive(h.unit, 2, "ab", &room, out));
  EXPECT_EQ(0, Calls("DataReceive"));
  // The armed send failure was used up by the call before, so this one gets as far as the receive.
  FixturePortFailNext(h.port, "DataReceive", 0x01805002);
  EXPECT_RC(0x01805002, DataSendReceive(h.unit, 2, "ab", &room, out));
  EXPECT_EQ(8, room);
}

TEST_P(EveryClass, AUnitWithoutFrameBufferRefuses) {
  char out[8];
  int32_t room = sizeof out;
  EXPECT_RC(ErrNotOpen, DataSendReceive(h.unit, 2, "ab", &room, out));
  ASSERT_RC(0, h.Open());
  ASSERT_RC(0, Close(h.unit));
  EXPECT_RC(ErrNotOpen, DataSendReceive(h.unit, 2, "ab", &room, out));
  EXPECT_EQ(0, Calls("DataSend") + Calls("DataReceive"));
}

INSTANTIATE_TEST_SUITE_P(DataSendReceive, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

}  // namespace
}  // namespace lx36test
