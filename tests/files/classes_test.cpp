// The file operations belong to the Telk pair: every other class answers ErrUnsupported at once,
// the network-module pair included although it inherits from Telk.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/unit_harness.h"

namespace lx36test {
namespace {

struct FileOperation {
  const char* name;
  std::function<uint32_t(void* unit)> call;
};

uint8_t buffer[64];
int32_t size = 0;

const FileOperation kFileOperations[] = {
    {"KeywordSetting", [](void* u) { return KeywordSetting(u, 4, 0, "1234"); }},
    {"FileRead", [](void* u) { return FileRead(u, 0, "MAIN", 1, &size, buffer); }},
    {"FileWrite", [](void* u) { return FileWrite(u, 0, "MAIN", 1, 8, buffer); }},
    {"CommonHeaderRead", [](void* u) { return CommonHeaderRead(u, 0, "MAIN", 1, &size, buffer); }},
    {"CommonHeaderWrite", [](void* u) { return CommonHeaderWrite(u, 0, "MAIN", 1, 8, buffer); }},
    {"FilePartsRead", [](void* u) { return FilePartsRead(u, 0, "MAIN", 1, 0, 8, &size, buffer); }},
    {"FilePartsWrite", [](void* u) { return FilePartsWrite(u, 0, "MAIN", 1, 0, 8, buffer); }},
    {"FileCopy", [](void* u) { return FileCopy(u, 0, "MAIN", 1, "COPY", 1); }},
    {"BreakdownHistoryRead", [](void* u) { return BreakdownHistoryRead(u, 1, "FAULT", &size, buffer); }},
};

class NotTelk : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Classes, NotTelk, ::testing::Values("Vora", "BinaryVora", "NLK60", "BinaryNLK60"));

TEST_P(NotTelk, FileOperationsAreUnsupportedAndSendNothing) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  StatusInitialize(h.unit, 0);
  for (const FileOperation& op : kFileOperations) {
    SCOPED_TRACE(op.name);
    size = -7;
    EXPECT_RC(ErrUnsupported, op.call(h.unit));
    EXPECT_EQ(-7, size);
  }
  EXPECT_EQ(0, h.SentCount());
  EXPECT_EQ(0, h.Status().progressPercent);
}

}  // namespace
}  // namespace lx36test
