// The file operations belong to the Telk pair: every other class answers ErrUnsupported at once,
// the network-module pair included although it inherits from Telk.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/unit_harness.h"

namespace lx36test {
namespace {

// The call takes the unit alone; each lambda fixes the remaining arguments, so that operations
// with different signatures fit one table.
struct FileOperation {
  const char* name;
  std::function<uint32_t(void* unit)> call;
};

// Shared targets for the output arguments. They stand at namespace scope so that the lambdas below
// can use them without a capture.
uint8_t buffer[64];
int32_t size = 0;
uint32_t programSize = 0;

// The test walks this table and nothing else, so an operation without a row is not covered.
// FileList is called in its counting form, with nullptr for the records.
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
    {"ProgramRead", [](void* u) { return ProgramRead(u, 0, "MAIN", &programSize, buffer, 0, -1); }},
    {"ProgramWrite", [](void* u) { return ProgramWrite(u, 0, "MAIN", 8, buffer, 0, -1, 0); }},
    {"ProgramSizeRead", [](void* u) { return ProgramSizeRead(u, 0, "MAIN", &programSize); }},
    {"ProgramRunSizeRead", [](void* u) { return ProgramRunSizeRead(u, 0, "MAIN", &programSize); }},
    {"ParameterRead", [](void* u) { return ParameterRead(u, 0, 0, &size, buffer); }},
    {"ParameterWrite", [](void* u) { return ParameterWrite(u, 0, 0, 8, buffer); }},
    {"DeviceCommentRead", [](void* u) { return DeviceCommentRead(u, 0, "LINE", &size, buffer); }},
    {"DeviceCommentWrite", [](void* u) { return DeviceCommentWrite(u, 0, "LINE", 8, buffer); }},
    {"DeviceInitialRead", [](void* u) { return DeviceInitialRead(u, 0, "LINE", &size, buffer); }},
    {"DeviceInitialWrite", [](void* u) { return DeviceInitialWrite(u, 0, "LINE", 8, buffer); }},
    {"DriveArrange", [](void* u) { return DriveArrange(u, 0); }},
    {"FileList", [](void* u) { return FileList(u, 0, &size, nullptr); }},
    {"FileInformationChange1", [](void* u) { return FileInformationChange1(u, 0, "MAIN", 1, 0, 0, 0, 8); }},
    {"FileInformationChange2", [](void* u) { return FileInformationChange2(u, 0, "MAIN", 1, 0); }},
    {"FileInformationChange3", [](void* u) { return FileInformationChange3(u, 0, "MAIN", 1, 8); }},
    {"FileInformationChange4",
     [](void* u) { return FileInformationChange4(u, 0, "MAIN", 1, 2004, 3, 15, 10, 20, 31); }},
    {"FileDelete", [](void* u) { return FileDelete(u, 0, "MAIN", 1); }},
};

// The parameter is the name of a unit class, which UnitClassNamed turns into the class the harness
// opens.
class NotTelk : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Classes, NotTelk, ::testing::Values("Vora", "BinaryVora", "NLK60", "BinaryNLK60"));

TEST_P(NotTelk, FileOperationsAreUnsupportedAndSendNothing) {
  Harness h(UnitClassNamed(GetParam()));
  // The unit is opened first, so the refusals below come from a unit whose open succeeded and not
  // from one that was never opened.
  ASSERT_RC(0, h.Open());
  StatusInitialize(h.unit, 0);
  for (const FileOperation& op : kFileOperations) {
    SCOPED_TRACE(op.name);
    // Set again before each call because the operations share this variable. A value of -7
    // afterwards shows that the refusal left the size output alone.
    size = -7;
    EXPECT_RC(ErrUnsupported, op.call(h.unit));
    EXPECT_EQ(-7, size);
  }
  // Checked once after the loop, so it covers all the calls together; opening the unit does not
  // add to the count either.
  EXPECT_EQ(0, h.SentCount());
  // On a Telk unit even a refused FileDelete takes the progress to 100. Here it stays where
  // StatusInitialize put it, so the refusal comes before any progress is counted.
  EXPECT_EQ(0, h.Status().progressPercent);
}

}  // namespace
}  // namespace lx36test
