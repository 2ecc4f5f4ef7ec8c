// Confirmation (and its forwarders), StatusInformationRead and ErrorInformationRead through the
// exported entries, against scripted answers and the simulated controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "controller_frames.h"
#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace lx36test {
namespace {

// Unlike the clock reads this is command 0x0403, whose data begins with two counts, here 1 and 0,
// ahead of the device. SM400 is 0x190, so the binary number reads 90 01 00.
std::vector<uint8_t> Sm400Read(bool binary) {
  return Request(binary, 0x0403, 0x0000, "0100SM000400", {0x01, 0x00, 0x90, 0x01, 0x00, 0x91});
}

// Every test gets a simulator, but it answers only after Simulate. The other tests queue their
// answers by hand, mostly to bring about failures.
class TelkPair : public ::testing::TestWithParam<const char*> {
 protected:
  // Each member is built from the one before it: binary from h, sim from binary. The order of
  // declaration below has to match.
  TelkPair()
      : h(UnitClassNamed(GetParam())),
        binary(h.unitClass.binary),
        sim(binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii) {}
  void SetUp() override { ASSERT_RC(0, h.Open()); }
  void Simulate() { h.UseSimulator(sim); }
  // One word in both codings: 0xFFFE becomes the text "FFFE" and the bytes FE FF.
  void QueueWord(uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    h.QueueAnswer(0, text, {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
  }
  Harness h;
  bool binary;
  lx36sim::Controller sim;
};
INSTANTIATE_TEST_SUITE_P(Telk, TelkPair, ::testing::Values("Telk", "BinaryTelk"));

TEST_P(TelkPair, ConfirmationReportsTypeAndModelOfALiveCpu) {
  Simulate();
  StatusInitialize(h.unit, 0);
  // Starting from all ones shows that the full 32 bits of the code are written, not just a low
  // part.
  uint32_t code = 0xFFFFFFFF;
  char model[9];
  std::memset(model, '#', sizeof model);
  ASSERT_RC(0, Confirmation(h.unit, 0, &code, model));
  EXPECT_EQ(0x21u, code);
  // Comparing eight bytes covers the six letters, the terminator and the filler after it, which
  // shows that nothing is written beyond the terminator.
  EXPECT_EQ(0, std::memcmp(model, "T4RCPU\0#", 8));
  ASSERT_EQ(1, h.SentCount());
  EXPECT_EQ(Sm400Read(binary), h.Sent(0));
  EXPECT_EQ(100, h.Status().progressPercent);
}

// The caller's code is set to 0 on each failing path here, while the model text is written only
// for a live CPU.
TEST_P(TelkPair, ConfirmationOfACpuWhoseSm400IsNotOneLeavesCodeZeroAndModelAlone) {
  // SM400 is a bit device: the random read yields bit 0 of the word answered.
  for (uint16_t value : {0x0000, 0xFFFE}) {
    QueueWord(value);
    uint32_t code = 0xFFFFFFFF;
    char model[8] = "abcdefg";
    EXPECT_RC(ErrCpuNotAlive, Confirmation(h.unit, 0, &code, model));
    EXPECT_EQ(0u, code);
    EXPECT_STREQ("abcdefg", model);
  }
  // A failing read is passed on unchanged, code again 0.
  h.QueueAnswer(0x4A5B);
  uint32_t code = 0xFFFFFFFF;
  char model[8] = "abcdefg";
  EXPECT_RC(EndCodeBase + 0x4A5B, Confirmation(h.unit, 0, &code, model));
  EXPECT_EQ(0u, code);
}

TEST_P(TelkPair, OpenInitialAndConfirmation2SendTheConfirmationRequest) {
  QueueWord(1);
  // The arguments 5 and 6 leave no trace in the request: the frame compared below is the same as
  // for a plain Confirmation.
  EXPECT_RC(0, OpenInitial(h.unit, 5, 6));
  QueueWord(0);
  uint32_t code = 7;
  char model[8] = {};
  EXPECT_RC(ErrCpuNotAlive, Confirmation2(h.unit, 0, &code, 0, 0, model));
  ASSERT_EQ(2, h.SentCount());
  EXPECT_EQ(Sm400Read(binary), h.Sent(0));
  EXPECT_EQ(Sm400Read(binary), h.Sent(1));
  // The model goes to the last argument, not to either of the two it passes over.
  QueueWord(1);
  char other[8] = "abcdefg";
  // A valid buffer is passed as an integer in the fifth argument, so a model written to the wrong
  // place would show up as changed text in other.
  ASSERT_RC(0, Confirmation2(h.unit, 0, &code, 0, reinterpret_cast<intptr_t>(other), model));
  EXPECT_EQ(0x21u, code);
  EXPECT_STREQ("T4RCPU", model);
  EXPECT_STREQ("abcdefg", other);
}

// The codes of SD203 and SD200 (low 4 bits); unmapped values keep the caller's words.
struct StatusCase {
  uint16_t sd203, sd200;
  uint16_t stateCode, switchCode;
};
// The mapped codes lie between 0 and 4, so 0xBEEF in a record means that the field was left alone.
constexpr uint16_t kCallers = 0xBEEF;
// The state codes map 0, 1, 2, 3 to 0, 3, 1, 2 and the switch codes map 0, 1, 2 to 0, 1, 4. In the
// fourth row 0x0F23 is cut to 3 and gives 2, and in the last row 0x0012 is cut to 2 and gives 4
// while the state value 0xF has no mapping.
const StatusCase kStatusCases[] = {
    {0x0000, 0x0000, 0, 0},
    {0x0001, 0x0001, 3, 1},
    {0x0002, 0x0002, 1, 4},
    {0x0F23, 0xFFF1, 2, 1},  // only the low 4 bits count
    {0x0004, 0x0003, kCallers, kCallers},
    {0x000F, 0x0012, kCallers, 4},
};

TEST_P(TelkPair, StatusRecordMapsCodesAndKeepsCallersWordsForUnmappedValues) {
  Simulate();
  for (const StatusCase& c : kStatusCases) {
    sim.model().SetWord("SD", 203, c.sd203);
    sim.model().SetWord("SD", 200, c.sd200);
    StatusInformationRecord record{0, kCallers, kCallers, kCallers, kCallers, kCallers};
    // An unmapped value is no error: the call still succeeds and writes the length, so a caller
    // has to preset the words to notice it.
    ASSERT_RC(0, StatusInformationRead(h.unit, &record));
    EXPECT_EQ(14u, record.length);
    EXPECT_EQ(c.stateCode, record.stateCode) << "SD203 " << c.sd203;
    EXPECT_EQ(c.switchCode, record.switchCode) << "SD200 " << c.sd200;
  }
}

TEST_P(TelkPair, StatusRecordScanValuesAddOneWhenTheNextWordIsSet) {
  Simulate();
  StatusInitialize(h.unit, 0);
  // Each value is followed by the word that decides about the extra one. SD520 holds 0x10 and
  // SD521 is set, giving 0x11; SD524 holds 5 and SD525 is 0, giving 5; SD526 holds 0xFFFF and
  // SD527 is 0x8000, giving 0. The following word adds just one, whatever its size.
  const uint16_t sd520[8] = {0x0010, 0x0001, 0x1111, 0x2222, 5, 0, 0xFFFF, 0x8000};
  for (uint32_t i = 0; i < 8; ++i) sim.model().SetWord("SD", 520 + i, sd520[i]);
  StatusInformationRecord record{};
  ASSERT_RC(0, StatusInformationRead(h.unit, &record));
  EXPECT_EQ(5, record.scanValue524);
  EXPECT_EQ(0x0011, record.scanValue520);
  EXPECT_EQ(0x0000, record.scanValue526);  // 16-bit: 0xFFFF plus 1
  sim.model().SetWord("SD", 525, 1);
  ASSERT_RC(0, StatusInformationRead(h.unit, &record));
  EXPECT_EQ(6, record.scanValue524);
  EXPECT_EQ(100, h.Status().progressPercent);
  // Each call sends two requests: four words from SD200, which include SD203, and eight words from
  // SD520, which is 0x208.
  ASSERT_EQ(4, h.SentCount());
  EXPECT_EQ(Request(binary, 0x0401, 0x0000, "SD0002000004", {0xC8, 0x00, 0x00, 0xA9, 0x04, 0x00}), h.Sent(0));
  EXPECT_EQ(Request(binary, 0x0401, 0x0000, "SD0005200008", {0x08, 0x02, 0x00, 0xA9, 0x08, 0x00}), h.Sent(1));
}

TEST_P(TelkPair, FailedStatusReadLeavesOnlyTheLengthWritten) {
  for (int failing = 0; failing < 2; ++failing) {
    // In the second round the first read succeeds with SD200 and SD203 both 1, values that would
    // map to codes. They still do not reach the record, because it is filled only after both reads
    // have succeeded.
    if (failing == 1) h.QueueAnswer(0, "0001000200030001", {1, 0, 2, 0, 3, 0, 1, 0});
    h.QueueAnswer(0x4A5B);
    StatusInformationRecord record{0, kCallers, kCallers, kCallers, kCallers, kCallers};
    EXPECT_RC(EndCodeBase + 0x4A5B, StatusInformationRead(h.unit, &record));
    EXPECT_EQ(14u, record.length);
    EXPECT_EQ(kCallers, record.stateCode);
    EXPECT_EQ(kCallers, record.switchCode);
    EXPECT_EQ(kCallers, record.scanValue524);
    EXPECT_EQ(kCallers, record.scanValue526);
  }
}

TEST_P(TelkPair, ErrorInformationReadsSd0ToSd26OrOnlyItsSize) {
  Simulate();
  int32_t size = 0;
  // A null block asks only for the size, 27 words of two bytes, and needs no request.
  ASSERT_RC(0, ErrorInformationRead(h.unit, &size, nullptr));
  EXPECT_EQ(54, size);
  EXPECT_EQ(0, h.SentCount());

  // The model and the block both hold one word more than the operation should copy, so reading
  // SD27 as well would overwrite the filler in block[27].
  for (uint32_t i = 0; i < 28; ++i) sim.model().SetWord("SD", i, static_cast<uint16_t>(0x1100 + i));
  uint16_t block[28];
  std::fill(block, block + 28, 0xEEEE);
  size = 0;
  ASSERT_RC(0, ErrorInformationRead(h.unit, &size, block));
  EXPECT_EQ(54, size);
  for (uint32_t i = 0; i < 27; ++i) EXPECT_EQ(0x1100 + i, block[i]) << i;
  EXPECT_EQ(0xEEEE, block[27]);
}

// Here a failure still brings the percentage to 100 and leaves the size filled in, so neither of
// them tells a caller that the data arrived. Only the return code does.
TEST_P(TelkPair, FailedErrorInformationReadStillFinishesProgress) {
  StatusInitialize(h.unit, 0);
  h.QueueAnswer(0x4A5B);
  int32_t size = 0;
  uint16_t block[27] = {};
  EXPECT_RC(EndCodeBase + 0x4A5B, ErrorInformationRead(h.unit, &size, block));
  EXPECT_EQ(54, size);
  EXPECT_EQ(100, h.Status().progressPercent);
}

// The network module pair has a Confirmation of its own; the Vora pair has none.
class WithoutStatus : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Others, WithoutStatus,
                         ::testing::Values("Vora", "BinaryVora", "NLK60", "BinaryNLK60"));

TEST_P(WithoutStatus, AnswersUnsupported) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  StatusInformationRecord record{};
  int32_t size = 0;
  uint16_t block[27] = {};
  EXPECT_RC(ErrUnsupported, StatusInformationRead(h.unit, &record));
  EXPECT_RC(ErrUnsupported, ErrorInformationRead(h.unit, &size, block));
  // Confirmation and OpenInitial are checked for the Vora pair alone, since the other two classes
  // in this list bring a Confirmation of their own.
  if (h.unitClass.counterpart == Counterpart::kVora) {
    uint32_t code = 0;
    char model[8] = {};
    EXPECT_RC(ErrUnsupported, Confirmation(h.unit, 0, &code, model));
    EXPECT_RC(ErrUnsupported, OpenInitial(h.unit, 0, 0));
  }
  EXPECT_EQ(0, h.SentCount());
}

}  // namespace
}  // namespace lx36test
