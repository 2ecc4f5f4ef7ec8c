// The unit object from the inside: the slots without an export and the progress arithmetic.
#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/fixture_api.h"
#include "frame/chunked_transfer.h"
#include "unit/ether_unit_nlk60.h"

namespace lx36test {
namespace {

// Builds unit objects directly on the fixture modules and reads fields that the exported entries
// do not show. Modules owns the port and the two records a unit receives by address, so it is
// declared before the unit and outlives it. The progress tests follow one count that
// StatusInitialize enables, ProgressPlan sizes and ProgressStep advances; RunChunks feeds the same
// count while handing pieces of a run to a callback.
struct Modules {
  Modules() {
    port = FixturePortCreate();
    portRecord.slot[0] = LoadModule("lx36_port_fixture");
    portRecord.slot[1] = port;
    cpuRecord.slot[0] = LoadModule("lx36_cpu_fixture");
  }
  ~Modules() { FixturePortDestroy(port); }
  FixturePort* port;
  PortModule portRecord{};
  CpuModule cpuRecord{};
};

TEST(UnitObject, ConstructionChainSetsEveryClassField) {
  Modules m;
  lx36::EtherUnitNLK60Binary unit(&m.cpuRecord, 77, &m.portRecord);
  EXPECT_EQ(77u, unit.hostData);
  EXPECT_EQ(nullptr, unit.sendBuffer);
  EXPECT_EQ(12u, unit.statusCode);
  EXPECT_EQ(0, unit.monitorCount);
  EXPECT_EQ(0x000F, unit.digitMaskTable[1]);
  EXPECT_EQ(0xFFFF, unit.digitMaskTable[4]);
  // Compared by length, as the fields hold the character '0' throughout and no terminator is
  // assumed.
  EXPECT_EQ(0, std::memcmp(unit.driveKeyword, "000000000000000000000000000000", 30));
  EXPECT_EQ(0, std::memcmp(unit.driveKeywordUse, "0000000000", 10));
  EXPECT_EQ(2176u, unit.BufferSizeGet());
}

TEST(UnitObject, OpenParameterOpensThePortAreaAndSetsHeaderFields) {
  Modules m;
  lx36::EtherUnitTelk unit(&m.cpuRecord, 0, &m.portRecord);
  uint8_t record[16] = {0x34, 0x12};
  EXPECT_EQ(0u, unit.OpenParameter(0x11F, 0x2FF, 0, record));
  EXPECT_EQ(reinterpret_cast<intptr_t>(record + 4), FixturePortLastArg(m.port, "Open", 0));
  EXPECT_EQ(0x1F, unit.networkNo);
  EXPECT_EQ(0xFF, unit.pcNo);
  EXPECT_EQ(0x1234, unit.monitorTimer);
  EXPECT_EQ(100, unit.progressPercent);
  EXPECT_EQ(nullptr, unit.sendBuffer);

  FixturePortFailNext(m.port, "Open", 0x01805555);
  unit.StatusInitialize(0);
  EXPECT_EQ(0x01805555u, unit.OpenParameter(1, 2, 0, record));
  EXPECT_EQ(0x1F, unit.networkNo);
  EXPECT_EQ(100, unit.progressPercent);
}

TEST(UnitObject, OpenUsesTheSizeThePortModuleLeaves) {
  Modules m;
  lx36::EtherUnitVora unit(&m.cpuRecord, 0, &m.portRecord);
  // Replaces the 2176 bytes a unit starts with, which shows that Open reads the size back after
  // the port call.
  FixturePortSetOpenBufferSize(m.port, 4096);
  uint8_t record[80] = {};
  // The open record carries the network number at byte 4, the PC number at 8 and the timer from
  // 68.
  record[4] = 0x1F;
  record[8] = 0xFF;
  record[68] = 0x10;
  ASSERT_EQ(0u, unit.Open(record));
  EXPECT_EQ(4096u, unit.bufferSize);
  EXPECT_EQ(0x1F, unit.networkNo);
  EXPECT_EQ(0xFF, unit.pcNo);
  EXPECT_EQ(0x0010, unit.monitorTimer);
  EXPECT_EQ(0, unit.progressPercent);
}

TEST(Progress, CountsOnlyAfterStatusInitializeAndPlansOnce) {
  Modules m;
  lx36::EtherUnitTelk unit(&m.cpuRecord, 0, &m.portRecord);
  unit.Link().ProgressPlan(3);
  unit.Link().ProgressStep();
  EXPECT_EQ(0, unit.progressTotal);
  EXPECT_EQ(0, unit.progressPercent);
  unit.StatusInitialize(0);
  unit.Link().ProgressPlan(3);
  unit.Link().ProgressPlan(9);
  EXPECT_EQ(3, unit.progressTotal);
  int percents[4];
  for (int& percent : percents) {
    unit.Link().ProgressStep();
    percent = unit.progressPercent;
  }
  // A second operation without a new StatusInitialize keeps counting against the first plan.
  EXPECT_EQ(33, percents[0]);
  EXPECT_EQ(66, percents[1]);
  EXPECT_EQ(100, percents[2]);
  EXPECT_EQ(133, percents[3]);
}

// Chunks as (index, count) pairs for a run of count elements and a limit.
std::vector<std::pair<int32_t, int32_t>> Chunks(int32_t count, uint32_t limit, lx36::ChunkOrder order,
                                                uint32_t* result = nullptr) {
  Modules m;
  lx36::EtherUnitTelk unit(&m.cpuRecord, 0, &m.portRecord);
  std::vector<std::pair<int32_t, int32_t>> seen;
  const uint32_t code = lx36::RunChunks(unit, count, limit, order, [&](lx36::Chunk c) {
    seen.emplace_back(c.index, c.count);
    return 0u;
  });
  if (result != nullptr) *result = code;
  return seen;
}

TEST(Chunks, EndFirstAndUpwardCoverTheRunOnce) {
  using V = std::vector<std::pair<int32_t, int32_t>>;
  // Working down from the end, 10 elements give 6 to 9, then 2 to 5, and the short piece 0 to 1
  // comes last. Upward, the short piece is at the top instead.
  EXPECT_EQ((V{{6, 4}, {2, 4}, {0, 2}}), Chunks(10, 4, lx36::ChunkOrder::kEndFirst));
  EXPECT_EQ((V{{4, 4}, {0, 4}}), Chunks(8, 4, lx36::ChunkOrder::kEndFirst));
  EXPECT_EQ((V{{0, 3}}), Chunks(3, 4, lx36::ChunkOrder::kEndFirst));
  EXPECT_EQ((V{{0, 4}, {4, 4}, {8, 2}}), Chunks(10, 4, lx36::ChunkOrder::kUpward));
  uint32_t result = 0;
  // A limit of 0 could never advance, so it is refused before the callback runs.
  EXPECT_TRUE(Chunks(10, 0, lx36::ChunkOrder::kUpward, &result).empty());
  EXPECT_EQ(static_cast<uint32_t>(ErrSizeInvalid), result);
}

TEST(Chunks, StopAtTheFirstFailureAfterCountingTheDoneOnes) {
  Modules m;
  lx36::EtherUnitTelk unit(&m.cpuRecord, 0, &m.portRecord);
  unit.StatusInitialize(0);
  int calls = 0;
  // Ten elements at four a piece make three chunks. The second call fails, so only the first is
  // counted, 1 * 100 / 3 = 33, and the third never runs.
  const uint32_t code = lx36::RunChunks(unit, 10, 4, lx36::ChunkOrder::kEndFirst,
                                        [&](lx36::Chunk) { return ++calls == 2 ? 0x01064A5Bu : 0u; });
  EXPECT_EQ(0x01064A5Bu, code);
  EXPECT_EQ(2, calls);
  EXPECT_EQ(3, unit.progressTotal);
  EXPECT_EQ(33, unit.progressPercent);
}

}  // namespace
}  // namespace lx36test
