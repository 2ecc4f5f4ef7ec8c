// The program files the simulator seeds drives with: the header chain the driver walks.
#include <gtest/gtest.h>

#include "lx36sim/program_file.h"

namespace {

// Builds the number from its highest byte down, so the bytes 40 00 give 0x40. The width may be at
// most 4, and at() throws past the end instead of reading stray memory.
uint32_t LE(const std::vector<uint8_t>& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes.at(at + static_cast<size_t>(i));
  return value;
}

TEST(ProgramFile, HeaderChainStepCountAndSize) {
  const std::vector<uint8_t> bytes = lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{});
  ASSERT_EQ(1000u, bytes.size());
  // Each header length leads to the next header: 0x40, then 0x40 + 0x20 = 0x60, then 0x60 + 0x10 =
  // 0x70, where the four-byte step count stands. The pattern bytes follow it from 0x74.
  EXPECT_EQ(0x40u, LE(bytes, 0, 2));
  EXPECT_EQ(0x20u, LE(bytes, 0x40, 2));
  EXPECT_EQ(0x10u, LE(bytes, 0x60, 2));
  EXPECT_EQ(100u, LE(bytes, 0x70, 4));
  EXPECT_EQ(lx36sim::ProgramPatternByte(0x74), bytes[0x74]);
  EXPECT_EQ(lx36sim::ProgramPatternByte(999), bytes[999]);
}

TEST(ProgramFile, SamplesOnDriveZeroOnly) {
  lx36sim::FileSystem files;
  lx36sim::AddSampleFiles(&files);
  const lx36sim::SimFile* main = files.drive(0).Find("MAIN.TPG");
  // This has to be an ASSERT because main is dereferenced below.
  ASSERT_NE(nullptr, main);
  EXPECT_EQ(1000u, main->data.size());
  EXPECT_NE(0, main->date);
  for (const char* name : {"SUB.TPG", "PARAM.TPA", "COMMENT.TCD", "INITIAL.TDI"}) {
    EXPECT_NE(nullptr, files.drive(0).Find(name)) << name;
  }
  for (int d = 1; d < lx36sim::kDriveCount; ++d) EXPECT_TRUE(files.drive(d).files().empty());
}

}  // namespace
