// BufferRead/BufferWrite (word addresses, end first) and SpecialUnitDataRead/Write (byte
// addresses, upward, module number) through the exported entries: chunk order and addresses,
// exact frames in both codings, refusals before sending, and the simulated controller's memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controller_frames.h"
#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace lx36test {
namespace {

constexpr int32_t kBufferReadLimit = 10, kBufferWriteLimit = 11, kModuleReadLimit = 16,
                  kModuleWriteLimit = 17;

using AddressRanges = std::vector<std::pair<uint32_t, uint32_t>>;

class WithBuffers : public ::testing::TestWithParam<const char*> {
 protected:
  WithBuffers()
      : h(UnitClassNamed(GetParam())),
        binary(h.unitClass.binary),
        sim(binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii) {}
  void SetUp() override { ASSERT_RC(0, h.Open()); }
  void Simulate() { h.UseSimulator(sim); }
  // The buffer memory or module buffer requests the simulator saw: address and size.
  AddressRanges Seen() const {
    AddressRanges ranges;
    for (const lx36sim::RequestRecord& r : sim.log()) {
      if (r.devices.size() == 1) ranges.emplace_back(r.devices[0].number, r.devices[0].count);
    }
    return ranges;
  }
  Harness h;
  bool binary;
  lx36sim::Controller sim;
};
INSTANTIATE_TEST_SUITE_P(TelkAndNLK60, WithBuffers,
                         ::testing::Values("Telk", "BinaryTelk", "NLK60", "BinaryNLK60"));

TEST_P(WithBuffers, BufferReadWalksFromTheEndAndStoresEachChunkInPlace) {
  Simulate();
  for (uint32_t a = 100; a < 350; ++a) sim.model().SetBufferWord(a, static_cast<uint16_t>(a * 3));
  FixtureCpuSetLimit(kBufferReadLimit, 100);
  StatusInitialize(h.unit, 0);
  std::vector<uint16_t> values(251, 0xEEEE);
  ASSERT_RC(0, BufferRead(h.unit, 100, 250, values.data()));
  EXPECT_EQ((AddressRanges{{250, 100}, {150, 100}, {100, 50}}), Seen());
  for (uint32_t i = 0; i < 250; ++i) ASSERT_EQ(static_cast<uint16_t>((100 + i) * 3), values[i]) << i;
  EXPECT_EQ(0xEEEE, values[250]);
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(WithBuffers, BufferWriteWalksFromTheEndAndStopsAtTheFirstRefusal) {
  Simulate();
  FixtureCpuSetLimit(kBufferWriteLimit, 100);
  StatusInitialize(h.unit, 0);
  std::vector<uint16_t> values(250);
  for (uint32_t i = 0; i < 250; ++i) values[i] = static_cast<uint16_t>(0x4000 + i);
  sim.faults().EndCodeOnRequest(3);
  EXPECT_RC(EndCodeBase + lx36sim::kEndInjected, BufferWrite(h.unit, 100, 250, values.data()));
  EXPECT_EQ(3, h.SentCount());
  // The simulator records no range for the request it refused.
  EXPECT_EQ((AddressRanges{{250, 100}, {150, 100}}), Seen());
  // The two chunks before the refusal are written, the refused one is not.
  EXPECT_EQ(0x4000 + 249, sim.model().BufferWord(349));
  EXPECT_EQ(0x4000 + 50, sim.model().BufferWord(150));
  EXPECT_EQ(0, sim.model().BufferWord(149));
  EXPECT_EQ(66, h.Status().progressPercent);
}

// Only the request that starts at the run's first address may be shorter than the limit.
struct EndFirstCase {
  int32_t count;
  uint16_t limit;
  AddressRanges expected;
};
const EndFirstCase kEndFirstCases[] = {
    {4, 4, {{7, 4}}},
    {5, 4, {{8, 4}, {7, 1}}},
    {8, 4, {{11, 4}, {7, 4}}},
    {1, 1, {{7, 1}}},
};

TEST_P(WithBuffers, BufferReadChunksEndAtTheStartAddress) {
  Simulate();
  sim.model().SetBufferWord(7, 0x7777);
  for (const EndFirstCase& c : kEndFirstCases) {
    sim.ClearLog();
    FixtureCpuSetLimit(kBufferReadLimit, c.limit);
    uint16_t values[8] = {};
    ASSERT_RC(0, BufferRead(h.unit, 7, c.count, values));
    EXPECT_EQ(c.expected, Seen()) << c.count << " words, limit " << c.limit;
    EXPECT_EQ(0x7777, values[0]);
  }
}

TEST_P(WithBuffers, ModuleDataGoUpwardInByteChunksOfAnyLimit) {
  Simulate();
  FixtureCpuSetLimit(kModuleWriteLimit, 3);
  const uint8_t written[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_RC(0, SpecialUnitDataWrite(h.unit, 0x10003, 0x20, 5, written));
  EXPECT_EQ((AddressRanges{{0x20, 3}, {0x23, 3}, {0x26, 3}, {0x29, 1}}), Seen());
  // Module numbers above 65535 go out as their low 16 bits.
  for (const lx36sim::RequestRecord& r : sim.log()) EXPECT_EQ(3, r.module);
  EXPECT_EQ(10, sim.model().ModuleByte(3, 0x29));

  sim.ClearLog();
  FixtureCpuSetLimit(kModuleReadLimit, 4);
  StatusInitialize(h.unit, 0);
  uint8_t read[11];
  std::memset(read, 0xEE, sizeof read);
  ASSERT_RC(0, SpecialUnitDataRead(h.unit, 3, 0x20, 5, read));
  EXPECT_EQ((AddressRanges{{0x20, 4}, {0x24, 4}, {0x28, 2}}), Seen());
  EXPECT_EQ(0, std::memcmp(written, read, 10));
  EXPECT_EQ(0xEE, read[10]);
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(WithBuffers, ModuleReadOfThreeWordsWithLimitFourIsTwoRequests) {
  Simulate();
  FixtureCpuSetLimit(kModuleReadLimit, 4);
  uint16_t words[3] = {};
  ASSERT_RC(0, SpecialUnitDataRead(h.unit, 0, 100, 3, words));
  EXPECT_EQ((AddressRanges{{100, 4}, {104, 2}}), Seen());
}

TEST_P(WithBuffers, BufferReadFramesAndDecoding) {
  h.QueueAnswer(0, "ABCD12ef", {0xCD, 0xAB, 0xEF, 0x12});
  uint16_t values[2] = {};
  ASSERT_RC(0, BufferRead(h.unit, 0x12345678, 2, values));
  EXPECT_EQ(Request(binary, 0x0613, 0x0000,
                    "12345678"
                    "0002",
                    {0x78, 0x56, 0x34, 0x12, 0x02, 0x00}),
            h.Sent(0));
  EXPECT_EQ(0xABCD, values[0]);
  EXPECT_EQ(0x12EF, values[1]);
}

TEST_P(WithBuffers, BufferWriteFramesCarryNegativeAddressesAsTwosComplement) {
  FixtureCpuSetLimit(kBufferWriteLimit, 1);
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  const uint16_t values[2] = {0x1234, 0xABCD};
  ASSERT_RC(0, BufferWrite(h.unit, -1, 2, values));
  ASSERT_EQ(2, h.SentCount());
  EXPECT_EQ(Request(binary, 0x1613, 0x0000,
                    "00000000"
                    "0001"
                    "ABCD",
                    {0, 0, 0, 0, 0x01, 0x00, 0xCD, 0xAB}),
            h.Sent(0));
  EXPECT_EQ(Request(binary, 0x1613, 0x0000,
                    "FFFFFFFF"
                    "0001"
                    "1234",
                    {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x34, 0x12}),
            h.Sent(1));
}

TEST_P(WithBuffers, ModuleFramesCarryByteCountsAndTheModuleNumber) {
  FixtureCpuSetLimit(kModuleReadLimit, 4);
  h.QueueAnswer(0, "0102a0FF", {0x01, 0x02, 0xA0, 0xFF});
  h.QueueAnswer(0, "7F80", {0x7F, 0x80});
  uint8_t data[6] = {};
  ASSERT_RC(0, SpecialUnitDataRead(h.unit, 0x12345, 0x10, 3, data));
  EXPECT_EQ(Request(binary, 0x0601, 0x0000,
                    "00000010"
                    "0004"
                    "2345",
                    {0x10, 0, 0, 0, 0x04, 0x00, 0x45, 0x23}),
            h.Sent(0));
  EXPECT_EQ(Request(binary, 0x0601, 0x0000,
                    "00000014"
                    "0002"
                    "2345",
                    {0x14, 0, 0, 0, 0x02, 0x00, 0x45, 0x23}),
            h.Sent(1));
  const uint8_t expected[6] = {0x01, 0x02, 0xA0, 0xFF, 0x7F, 0x80};
  EXPECT_EQ(0, std::memcmp(expected, data, 6));

  h.QueueAnswer(0);
  const uint8_t source[2] = {0x34, 0x12};
  ASSERT_RC(0, SpecialUnitDataWrite(h.unit, 7, 0x7FFFFFFE, 1, source));
  EXPECT_EQ(Request(binary, 0x1601, 0x0000,
                    "7FFFFFFE"
                    "0002"
                    "0007"
                    "3412",
                    {0xFE, 0xFF, 0xFF, 0x7F, 0x02, 0x00, 0x07, 0x00, 0x34, 0x12}),
            h.Sent(2));
}

// Refusals before anything is sent: the argument checks in their order, module byte counts that
// leave 32 bits, and a limit of 0.
struct RefusalCase {
  const char* label;
  int op;  // 0 BufferRead, 1 BufferWrite, 2 SpecialUnitDataRead, 3 SpecialUnitDataWrite
  int32_t module, address, count;
  int32_t limit;  // for the operation's limit number
  uint32_t expected;
};
const RefusalCase kRefusals[] = {
    {"BufferReadCount0", 0, 0, 0, 0, 100, ErrSizeInvalid},
    {"BufferWriteCountNegative", 1, 0, -5, -1, 100, ErrSizeInvalid},
    {"BufferReadLimit0", 0, 0, 0, 1, 0, ErrSizeInvalid},
    {"BufferWriteLimit0", 1, 0, 0, 1, 0, ErrSizeInvalid},
    {"ModuleNumberFirst", 2, -1, -1, 0, 100, ErrModuleNoInvalid},
    {"ModuleAddressSecond", 3, 0, -1, 0, 100, ErrOffsetInvalid},
    {"ModuleCount0", 2, 0, 0, 0, 100, ErrSizeInvalid},
    {"ModuleWordsBeyond32BitBytes", 3, 0, 0, 0x40000000, 100, ErrSizeInvalid},
    {"ModuleReadLimit0", 2, 0, 0, 1, 0, ErrSizeInvalid},
    {"ModuleWriteLimit0", 3, 0, 0, 1, 0, ErrSizeInvalid},
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

uint32_t RunOperation(void* unit, int op, int32_t module, int32_t address, int32_t count, uint16_t* words) {
  switch (op) {
    case 0:
      return BufferRead(unit, address, count, words);
    case 1:
      return BufferWrite(unit, address, count, words);
    case 2:
      return SpecialUnitDataRead(unit, module, address, count, words);
    default:
      return SpecialUnitDataWrite(unit, module, address, count, words);
  }
}
constexpr int32_t kLimitNumbers[] = {kBufferReadLimit, kBufferWriteLimit, kModuleReadLimit,
                                     kModuleWriteLimit};

class Refusals : public ::testing::TestWithParam<std::tuple<const char*, RefusalCase>> {};
INSTANTIATE_TEST_SUITE_P(TelkAndNLK60, Refusals,
                         ::testing::Combine(::testing::Values("Telk", "BinaryTelk", "NLK60", "BinaryNLK60"),
                                            ::testing::ValuesIn(kRefusals)),
                         ClassAndCaseName());

TEST_P(Refusals, NothingIsSent) {
  const RefusalCase& c = std::get<1>(GetParam());
  Harness h(UnitClassNamed(std::get<0>(GetParam())));
  ASSERT_RC(0, h.Open());
  FixtureCpuSetLimit(kLimitNumbers[c.op], static_cast<uint16_t>(c.limit));
  uint16_t words[4] = {};
  EXPECT_RC(c.expected, RunOperation(h.unit, c.op, c.module, c.address, c.count, words));
  EXPECT_EQ(0, h.SentCount());
}

// The address and element count of each request sent, read from the frames in the unit's coding.
AddressRanges SentRanges(const Harness& h) {
  AddressRanges ranges;
  for (int32_t i = 0; i < h.SentCount(); ++i) {
    const std::vector<uint8_t> f = h.Sent(i);
    if (h.unitClass.binary) {
      ranges.emplace_back(f[15] | f[16] << 8 | f[17] << 16 | static_cast<uint32_t>(f[18]) << 24,
                          f[19] | f[20] << 8);
    } else {
      const std::string text(f.begin(), f.end());
      ranges.emplace_back(std::stoul(text.substr(30, 8), nullptr, 16),
                          std::stoul(text.substr(38, 4), nullptr, 16));
    }
  }
  return ranges;
}

// Runs that pass the last signed address are not refused by the unit: they are divided as any
// other run and each request's address goes out in 32-bit two's complement. The simulated
// controller refuses addresses outside its memory, so nothing wraps around into low addresses.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): fields in the order a case reads
struct PastTheEndCase {
  const char* label;
  int op;
  int32_t module, address, count, limit;
  AddressRanges sent;  // address and element count of each request, in order
  uint32_t expected;
};
const PastTheEndCase kPastTheEnd[] = {
    {"BufferWriteOneRequestAtTheLastAddress",
     1,
     0,
     0x7FFFFFFF,
     2,
     100,
     {{0x7FFFFFFF, 2}},
     EndCodeBase + lx36sim::kEndAddressInvalid},
    {"BufferReadEndFirstPastTheLastAddress",
     0,
     0,
     0x7FFFFF00,
     0x101,
     0x100,
     {{0x7FFFFF01, 0x100}},
     EndCodeBase + lx36sim::kEndAddressInvalid},
    {"ModuleReadAtTheLastAddress",
     2,
     1,
     0x7FFFFFFF,
     1,
     4,
     {{0x7FFFFFFF, 2}},
     EndCodeBase + lx36sim::kEndAddressInvalid},
    {"ModuleWriteFromTheLastAddresses",
     3,
     1,
     0x7FFFFFFE,
     2,
     4,
     {{0x7FFFFFFE, 4}},
     EndCodeBase + lx36sim::kEndAddressInvalid},
};
void PrintTo(const PastTheEndCase& c, std::ostream* os) { *os << c.label; }

class PastTheEnd : public ::testing::TestWithParam<std::tuple<const char*, PastTheEndCase>> {};
INSTANTIATE_TEST_SUITE_P(TelkAndNLK60, PastTheEnd,
                         ::testing::Combine(::testing::Values("Telk", "BinaryTelk", "NLK60", "BinaryNLK60"),
                                            ::testing::ValuesIn(kPastTheEnd)),
                         ClassAndCaseName());

TEST_P(PastTheEnd, IsSentAndAnsweredByTheController) {
  const PastTheEndCase& c = std::get<1>(GetParam());
  Harness h(UnitClassNamed(std::get<0>(GetParam())));
  lx36sim::Controller sim(h.unitClass.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
  ASSERT_RC(0, h.Open());
  h.UseSimulator(sim);
  FixtureCpuSetLimit(kLimitNumbers[c.op], static_cast<uint16_t>(c.limit));
  std::vector<uint16_t> words(static_cast<size_t>(c.count), 0x5A5A);
  EXPECT_RC(c.expected, RunOperation(h.unit, c.op, c.module, c.address, c.count, words.data()));
  EXPECT_EQ(c.sent, SentRanges(h));
  for (uint32_t a = 0; a < 4; ++a) {
    EXPECT_EQ(0, sim.model().BufferWord(a)) << a;
    EXPECT_EQ(0, sim.model().ModuleByte(static_cast<uint16_t>(c.module), a)) << a;
  }
}

// A run that crosses 0x7FFFFFFF: the requests beyond it carry 80000000 and up.
TEST_P(WithBuffers, RequestsPastTheLastAddressCarryTwosComplementAddresses) {
  FixtureCpuSetLimit(kBufferWriteLimit, 1);
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  const uint16_t values[2] = {0x1234, 0xABCD};
  ASSERT_RC(0, BufferWrite(h.unit, 0x7FFFFFFF, 2, values));
  EXPECT_EQ(Request(binary, 0x1613, 0x0000,
                    "80000000"
                    "0001"
                    "ABCD",
                    {0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0xCD, 0xAB}),
            h.Sent(0));
  EXPECT_EQ(Request(binary, 0x1613, 0x0000,
                    "7FFFFFFF"
                    "0001"
                    "1234",
                    {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x34, 0x12}),
            h.Sent(1));

  FixtureCpuSetLimit(kModuleWriteLimit, 2);
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  ASSERT_RC(0, SpecialUnitDataWrite(h.unit, 5, 0x7FFFFFFE, 2, values));
  EXPECT_EQ(Request(binary, 0x1601, 0x0000,
                    "80000000"
                    "0002"
                    "0005"
                    "CDAB",
                    {0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x05, 0x00, 0xCD, 0xAB}),
            h.Sent(3));
}

// A limit whose request or response would not fit the frame buffer or the room received is
// clipped to the largest that fits: a run of limit elements goes out as one request of limit - 1
// elements and one of 1, buffer memory from the end, module data upward.
struct FitCase {
  const char* label;
  int op;
  int32_t asciiLimit, binaryLimit;  // the smallest that does not fit
};
const FitCase kFitCases[] = {
    {"BufferReadResponse", 0, 505, 1015},   // 22 + 4n and 11 + 2n above 2040
    {"BufferWriteRequest", 1, 534, 1078},   // 42 + 4n and 21 + 2n above 2176
    {"ModuleReadResponse", 2, 1010, 2030},  // 22 + 2n and 11 + n above 2040
    {"ModuleWriteRequest", 3, 1066, 2154},  // 46 + 2n and 23 + n above 2176
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.label; }

class Fits : public ::testing::TestWithParam<std::tuple<const char*, FitCase>> {};
INSTANTIATE_TEST_SUITE_P(TelkAndNLK60, Fits,
                         ::testing::Combine(::testing::Values("Telk", "BinaryTelk", "NLK60", "BinaryNLK60"),
                                            ::testing::ValuesIn(kFitCases)),
                         ClassAndCaseName());

TEST_P(Fits, OversizedLimitIsClippedToWhatFits) {
  const FitCase& c = std::get<1>(GetParam());
  Harness h(UnitClassNamed(std::get<0>(GetParam())));
  ASSERT_RC(0, h.Open());
  const int32_t limit = h.unitClass.binary ? c.binaryLimit : c.asciiLimit;
  const uint32_t clipped = static_cast<uint32_t>(limit) - 1;
  const bool moduleOp = c.op >= 2;
  const bool read = c.op % 2 == 0;
  for (uint32_t n : {clipped, 1u}) {
    const uint32_t dataBytes = read ? (moduleOp ? n : 2 * n) : 0;
    h.QueueAnswer(0, std::string(size_t{2} * dataBytes, '0'), std::vector<uint8_t>(dataBytes));
  }
  // In words: module limits count bytes, and every limit here is even.
  const int32_t words = moduleOp ? limit / 2 : limit;
  std::vector<uint16_t> buffer(static_cast<size_t>(words), 0);
  FixtureCpuSetLimit(kLimitNumbers[c.op], static_cast<uint16_t>(limit));
  ASSERT_RC(0, RunOperation(h.unit, c.op, 0, 0, words, buffer.data()));
  EXPECT_EQ(moduleOp ? (AddressRanges{{0, clipped}, {clipped, 1}}) : (AddressRanges{{1, clipped}, {0, 1}}),
            SentRanges(h));
}

// The data-length field describes at most 65535 bytes after the first 9, whatever the frame
// buffer: a port module's larger buffer does not let a write past it.
TEST_P(WithBuffers, LargeFrameBufferStillBoundsTheRequestByItsLengthField) {
  Harness large(UnitClassNamed(GetParam()));
  FixturePortSetOpenBufferSize(large.port, 70000);
  ASSERT_RC(0, large.Open());
  FixtureCpuSetLimit(kBufferWriteLimit, 0xFFFF);
  // (65544 - 42) / 4 and (65544 - 21) / 2 words.
  const uint32_t fits = binary ? 32761 : 16375;
  large.QueueAnswer(0);
  large.QueueAnswer(0);
  std::vector<uint16_t> words(fits + 1);
  ASSERT_RC(0, BufferWrite(large.unit, 0, static_cast<int32_t>(fits + 1), words.data()));
  EXPECT_EQ((AddressRanges{{1, fits}, {0, 1}}), SentRanges(large));
}

TEST_P(WithBuffers, FrameBufferTooSmallForOneElementIsNotUsed) {
  Harness small(UnitClassNamed(GetParam()));
  FixturePortSetOpenBufferSize(small.port, 22);  // a binary write of one word needs 23, of one byte 24
  ASSERT_RC(0, small.Open());
  uint16_t words[2] = {};
  EXPECT_RC(ErrSizeInvalid, BufferWrite(small.unit, 0, 2, words));
  EXPECT_RC(ErrSizeInvalid, SpecialUnitDataWrite(small.unit, 0, 0, 2, words));
  EXPECT_EQ(0, small.SentCount());
}

// Responses whose data do not cover the read store nothing.
TEST_P(WithBuffers, ShortOrMalformedResponsesStoreNothing) {
  uint16_t values[2] = {0xEEEE, 0xEEEE};
  h.QueueAnswer(0, "1234", {0x34, 0x12});
  EXPECT_RC(ErrResponseShort, BufferRead(h.unit, 0, 2, values));
  EXPECT_EQ(0xEEEE, values[0]);
  EXPECT_EQ(0xEEEE, values[1]);
  h.QueueAnswer(0, "010203", {0x01, 0x02, 0x03});
  EXPECT_RC(ErrResponseShort, SpecialUnitDataRead(h.unit, 0, 0, 2, values));
  EXPECT_EQ(0xEEEE, values[0]);
  EXPECT_EQ(0xEEEE, values[1]);
  if (!binary) {
    h.QueueAnswer(0, "12G4ABCD");
    EXPECT_RC(ErrResponseShort, BufferRead(h.unit, 0, 2, values));
    h.QueueAnswer(0, "0102 304");
    EXPECT_RC(ErrResponseShort, SpecialUnitDataRead(h.unit, 0, 0, 2, values));
    EXPECT_EQ(0xEEEE, values[0]);
    EXPECT_EQ(0xEEEE, values[1]);
  }
}

TEST_P(WithBuffers, CanceledExchangeStoresNothingAndEndsTheRun) {
  Simulate();
  sim.model().SetBufferWord(3, 0x1234);
  FixtureCpuSetLimit(kBufferReadLimit, 2);
  ASSERT_RC(0, RequestCancel(h.unit, 1));
  uint16_t values[4] = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE};
  EXPECT_RC(ErrCanceled, BufferRead(h.unit, 0, 4, values));
  EXPECT_EQ(1u, sim.log().size());
  EXPECT_EQ(0xEEEE, values[3]);
}

TEST_P(WithBuffers, TransportAndControllerCodesPassUnchanged) {
  uint16_t values[2] = {};
  FixturePortFailNext(h.port, "DataSend", 0x01234567);
  EXPECT_RC(0x01234567u, BufferRead(h.unit, 0, 2, values));
  h.QueueAnswer(0x4A5B);
  EXPECT_RC(EndCodeBase + 0x4A5B, SpecialUnitDataWrite(h.unit, 0, 0, 2, values));
}

class WithoutBuffers : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Vora, WithoutBuffers, ::testing::Values("Vora", "BinaryVora"));

TEST_P(WithoutBuffers, AnswersUnsupported) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  uint16_t words[2] = {};
  for (int op = 0; op < 4; ++op) EXPECT_RC(ErrUnsupported, RunOperation(h.unit, op, 0, 0, 2, words));
  EXPECT_EQ(0, h.SentCount());
}

}  // namespace
}  // namespace lx36test
