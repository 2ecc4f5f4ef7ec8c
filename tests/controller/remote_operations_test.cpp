// Remote run, stop, pause, reset and latch clear through the exported entries: record checks
// before anything is sent, exact frames in both codings, and the simulated controller's state.
#include <gtest/gtest.h>

#include <cstring>

#include "controller_frames.h"
#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace lx36test {
namespace {

using RemoteEntry = uint32_t(LX36_CALL*)(void*, const void*);

// Builds a record that passes the size and zero-word checks, with size 22 and the zero word left
// at 0 by the initialisation. The reserved bytes are filled with 0xEE so that an operation that
// looked at them or sent them would be noticed.
RemoteOperationRecord Record(uint32_t mode, int32_t clearMode) {
  RemoteOperationRecord record{};
  record.size = 22;
  record.mode = mode;
  record.clearMode = clearMode;
  std::memset(record.reserved, 0xEE, sizeof record.reserved);
  return record;
}

// With withRecord false the entry gets a null pointer and must use its own defaults; mode and
// clearMode are then only placeholders.
struct FrameCase {
  const char* label;
  RemoteEntry entry;
  bool withRecord;
  uint32_t mode;
  int32_t clearMode;
  uint16_t command;
  const char* asciiData;
  std::vector<uint8_t> binaryData;
};

// Run sends the mode as a word, the clear mode as one byte and a zero byte, so mode 3 with clear
// mode 2 becomes "0003", "02", "00". Without a record the mode is 1 and the clear mode 0. Pause
// sends its mode alone, and the remaining operations send a fixed 1.
const FrameCase kFrameCases[] = {
    {"RunDefaults", RemoteRun, false, 0, 0, 0x1001, "00010000", {0x01, 0x00, 0x00, 0x00}},
    {"RunMode3Clear2", RemoteRun, true, 3, 2, 0x1001, "00030200", {0x03, 0x00, 0x02, 0x00}},
    // Stop, reset and latch clear send 0001 whatever mode and clear mode hold.
    {"StopIgnoresModes", RemoteStop, true, 77, -9, 0x1002, "0001", {0x01, 0x00}},
    {"StopDefaults", RemoteStop, false, 0, 0, 0x1002, "0001", {0x01, 0x00}},
    {"PauseDefaults", RemotePause, false, 0, 0, 0x1003, "0001", {0x01, 0x00}},
    // Pause does not look at the clear mode.
    {"PauseMode3Clear7", RemotePause, true, 3, 7, 0x1003, "0003", {0x03, 0x00}},
    {"Reset", RemoteReset, true, 0, 0, 0x1006, "0001", {0x01, 0x00}},
    {"LatchClear", RemoteLatchClear, false, 0, 0, 0x1005, "0001", {0x01, 0x00}},
};

// gtest finds this by argument lookup and prints the label in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.label; }

// The tuple pairs a class name with a case. ClassAndCaseName joins both into the test name, such
// as TelkRunDefaults, so labels must be unique within the table and made of characters gtest
// accepts in names.
class RemoteFrames : public ::testing::TestWithParam<std::tuple<const char*, FrameCase>> {};

TEST_P(RemoteFrames, SendsOneExactRequestAndFinishesProgress) {
  const FrameCase& c = std::get<1>(GetParam());
  Harness h(UnitClassNamed(std::get<0>(GetParam())));
  ASSERT_RC(0, h.Open());
  // Progress has to be switched on first, otherwise the percentage would remain at 0 after a
  // success.
  StatusInitialize(h.unit, 0);
  h.QueueAnswer(0);
  const RemoteOperationRecord record = Record(c.mode, c.clearMode);
  EXPECT_RC(0, c.entry(h.unit, c.withRecord ? &record : nullptr));
  ASSERT_EQ(1, h.SentCount());
  // The ASCII frame is compared as text, which keeps a mismatch readable; the binary one is
  // compared byte by byte.
  if (h.unitClass.binary) {
    EXPECT_EQ(BinaryRequest(c.command, 0x0000, c.binaryData), h.Sent(0));
  } else {
    EXPECT_EQ(AsciiRequest(c.command, 0x0000, c.asciiData), h.SentText(0));
  }
  EXPECT_EQ(100, h.Status().progressPercent);
}

INSTANTIATE_TEST_SUITE_P(Telk, RemoteFrames,
                         ::testing::Combine(::testing::Values("Telk", "BinaryTelk"),
                                            ::testing::ValuesIn(kFrameCases)),
                         ClassAndCaseName());

// The record checks run in a fixed order, and nothing is sent when one fails.
struct CheckCase {
  // The size and zero fields are put into an otherwise well-formed record, and expected names the
  // first check that must fail.
  const char* label;
  RemoteEntry entry;
  uint32_t size;
  uint16_t zero;
  uint32_t mode;
  int32_t clearMode;
  uint32_t expected;
};

// Several rows break two rules at once to pin down the order. RunSize21 has a wrong size and a
// non-zero word and must report the size; RunModeBeforeClearMode has mode 2 and clear mode 5 and
// must report the mode. Modes 1 and 3 are the ones accepted in these tables, and clear mode 3 is
// already too large.
const CheckCase kCheckCases[] = {
    // The size is looked at before the zero word.
    {"RunSize21", RemoteRun, 21, 1, 1, 0, ErrRecordSize},
    {"StopSize0", RemoteStop, 0, 0, 1, 0, ErrRecordSize},
    {"ResetZeroWord", RemoteReset, 22, 1, 1, 0, ErrReservedNonZero},
    {"LatchClearZeroWord", RemoteLatchClear, 22, 0x8000, 1, 0, ErrReservedNonZero},
    // The zero word before the mode, the mode before the clear mode.
    {"RunZeroWordBeforeMode", RemoteRun, 22, 1, 2, 5, ErrReservedNonZero},
    {"RunModeBeforeClearMode", RemoteRun, 22, 0, 2, 5, ErrModeInvalid},
    // The whole 32-bit mode counts: 1 in its low and its high half is not 1.
    {"RunModeHighHalf", RemoteRun, 22, 0, 0x00010001, 0, ErrModeInvalid},
    {"PauseMode0", RemotePause, 22, 0, 0, 0, ErrModeInvalid},
    {"PauseMode2", RemotePause, 22, 0, 2, 0, ErrModeInvalid},
    {"RunClearModeNegative", RemoteRun, 22, 0, 1, -1, ErrClearModeInvalid},
    {"RunClearMode3", RemoteRun, 22, 0, 3, 3, ErrClearModeInvalid},
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.label; }

class RemoteChecks : public ::testing::TestWithParam<std::tuple<const char*, CheckCase>> {};

TEST_P(RemoteChecks, RefusesBeforeSending) {
  const CheckCase& c = std::get<1>(GetParam());
  Harness h(UnitClassNamed(std::get<0>(GetParam())));
  ASSERT_RC(0, h.Open());
  RemoteOperationRecord record = Record(c.mode, c.clearMode);
  // Size and zero word are overwritten after Record has filled in valid ones, so each case departs
  // from a good record only where its row says so.
  record.size = c.size;
  record.zero = c.zero;
  EXPECT_RC(c.expected, c.entry(h.unit, &record));
  // No answer is queued in this test, because a refused record must not lead to a request.
  EXPECT_EQ(0, h.SentCount());
}

INSTANTIATE_TEST_SUITE_P(Telk, RemoteChecks,
                         ::testing::Combine(::testing::Values("Telk", "BinaryTelk"),
                                            ::testing::ValuesIn(kCheckCases)),
                         ClassAndCaseName());

class TelkPair : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Telk, TelkPair, ::testing::Values("Telk", "BinaryTelk"));

// The tests below call these with a null record, so the record checks play no part and each entry
// goes straight to building its frame.
const RemoteEntry kEntries[] = {RemoteRun, RemoteStop, RemotePause, RemoteReset, RemoteLatchClear};

// Two sources of failure are told apart: an end code from the controller is added to EndCodeBase,
// while a code from the port's receive step comes back exactly as it was.
TEST_P(TelkPair, ControllerRefusalAndTransportCodesPassUnchanged) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  for (RemoteEntry entry : kEntries) {
    h.QueueAnswer(0x4A5B);
    EXPECT_RC(EndCodeBase + 0x4A5B, entry(h.unit, nullptr));
    // The failure is armed for the next receive only, so it has to be set again for each entry.
    FixturePortFailNext(h.port, "DataReceive", 0x01234567);
    EXPECT_RC(0x01234567u, entry(h.unit, nullptr));
  }
  // Without StatusInitialize the percentage is not touched, even by a success.
  h.QueueAnswer(0);
  EXPECT_RC(0, RemoteStop(h.unit, nullptr));
  EXPECT_EQ(0, h.Status().progressPercent);
}

TEST_P(TelkPair, RequestThatDoesNotFitTheFrameBufferIsNotSent) {
  Harness h(UnitClassNamed(GetParam()));
  // The size takes effect when the unit is opened, so it must be set before Open. Opening with 16
  // bytes still succeeds; the shortage is noticed when an operation builds its frame.
  FixturePortSetOpenBufferSize(h.port, 16);
  ASSERT_RC(0, h.Open());
  for (RemoteEntry entry : kEntries) EXPECT_RC(ErrSizeInvalid, entry(h.unit, nullptr));
  EXPECT_EQ(0, h.SentCount());
}

// Open is left out on purpose. The buffer and special unit operations are included to show that
// they give the same answer as the remote ones.
TEST_P(TelkPair, UnitWithoutFrameBufferSendsNothing) {
  Harness h(UnitClassNamed(GetParam()));
  for (RemoteEntry entry : kEntries) EXPECT_RC(ErrNotOpen, entry(h.unit, nullptr));
  uint16_t words[2] = {};
  EXPECT_RC(ErrNotOpen, BufferRead(h.unit, 0, 2, words));
  EXPECT_RC(ErrNotOpen, SpecialUnitDataWrite(h.unit, 0, 0, 1, words));
  EXPECT_EQ(0, h.SentCount());
}

TEST_P(TelkPair, DrivesTheSimulatedController) {
  Harness h(UnitClassNamed(GetParam()));
  lx36sim::Controller sim(h.unitClass.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
  // The simulator is connected before Open, and its coding follows the class under test.
  h.UseSimulator(sim);
  ASSERT_RC(0, h.Open());
  EXPECT_RC(0, RemoteStop(h.unit, nullptr));
  EXPECT_EQ(lx36sim::RunState::kStop, sim.model().runState());
  EXPECT_RC(0, RemoteReset(h.unit, nullptr));
  EXPECT_EQ(1, sim.model().resetCount());
  EXPECT_RC(0, RemoteLatchClear(h.unit, nullptr));
  EXPECT_EQ(1, sim.model().latchClearCount());
  // Run gets an explicit record with mode 3 and clear mode 2, so the simulator also has to accept
  // values other than the defaults.
  const RemoteOperationRecord run = Record(3, 2);
  EXPECT_RC(0, RemoteRun(h.unit, &run));
  EXPECT_EQ(lx36sim::RunState::kRun, sim.model().runState());
  EXPECT_RC(0, RemotePause(h.unit, nullptr));
  EXPECT_EQ(lx36sim::RunState::kPause, sim.model().runState());
  // Five operations leave five log entries, so none of them sends an extra request.
  EXPECT_EQ(5u, sim.log().size());
}

// Only the Telk pair offers remote operations; the network module pair answers unsupported too.
class WithoutRemote : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Others, WithoutRemote,
                         ::testing::Values("Vora", "BinaryVora", "NLK60", "BinaryNLK60"));

TEST_P(WithoutRemote, AnswersUnsupported) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  // The class refuses before it looks at the record, so a null pointer is enough for every entry.
  for (RemoteEntry entry : kEntries) EXPECT_RC(ErrUnsupported, entry(h.unit, nullptr));
  EXPECT_EQ(0, h.SentCount());
}

}  // namespace
}  // namespace lx36test
