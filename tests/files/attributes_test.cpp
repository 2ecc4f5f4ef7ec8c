// FileInformationChange1 to 4 and FileDelete through the exported entries against the simulated
// controller in both codings: the exact 1204 and 1205 frames, the request sequences, the file as
// the controller keeps it afterwards, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_log_support.h"

namespace lx36test {
namespace {

// With this type the name carries its own extension: "MAIN.TPG" becomes the field "MAIN    TPG ".
// Type 1 with plain "main" leads to the same field in the Change3 test.
constexpr int32_t kNameAsGiven = 10;
const std::string kBlock = "000000000000";  // drive 0, no keyword
// Twelve characters: the name padded to eight, the extension in three, and a last one left blank.
// The padding matters because the frames are compared whole.
const std::string kMain = "MAIN    TPG ";
// The same block in binary: four zero bytes for the absent keyword, then the drive in two.
const std::vector<uint8_t> kBinaryBlock = {0, 0, 0, 0, 0, 0};

// Joins the pieces in the order given, so that each field of a binary frame can stand in its own
// braces.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
std::vector<uint8_t> Chars(const std::string& text) { return {text.begin(), text.end()}; }

// Each test runs once per coding. MAIN.TPG is stored first and OTHER.DAT second, which gives them
// the file numbers 1 and 2 that the expected frames carry. Changing that order changes the frames.
class Attributes : public TelkFilesLog {
 protected:
  void SetUp() override {
    TelkFilesLog::SetUp();
    Drive(0).Put("MAIN.TPG", std::vector<uint8_t>(1000, 0x5A));
    Drive(0).Put("OTHER.DAT", {1, 2, 3});
    StatusInitialize(h.unit, 0);
  }
  // The change request of a four-request change (search, lock, change, unlock).
  std::vector<uint8_t> ChangeFrame() {
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value. The empty vector for a wrong count keeps frames[2] within bounds, and the caller's
    // comparison then fails as well.
    const auto frames = Frames();
    EXPECT_EQ(4u, frames.size());
    return frames.size() == 4 ? frames[2] : std::vector<uint8_t>{};
  }
  // Looks the file up anew at each call, so it shows the state after the operation. The file must
  // exist: Find gives nullptr for a missing one, as the delete test shows.
  const lx36sim::SimFile& Main() { return *Drive(0).Find("MAIN.TPG"); }
};
INSTANTIATE_TEST_SUITE_P(Telk, Attributes, ::testing::Values("Telk", "BinaryTelk"));

TEST_P(Attributes, Change1SetsAttributeTimeDateAndSizeInOneRequest) {
  ASSERT_RC(0, FileInformationChange1(h.unit, 0, "MAIN.TPG", kNameAsGiven, 0x528F, 0x306F, 'A', 0x12345));
  // The word 002E after the name selects what changes: 02 for the attribute, 0C for time and date,
  // 20 for the size, the values the other three changes send alone. Words are sent low byte first
  // in binary, so time 528F becomes 8F 52.
  EXPECT_EQ(Request(binary, 0x1204, 0x0002,
                    kBlock + "0001" + kMain + "002E" + std::string(11, ' ') + "A" + "528F306F" + "00012345" +
                        "0000",
                    Cat({kBinaryBlock,
                         {1, 0},
                         Chars(kMain),
                         {0x2E, 0},
                         Chars(std::string(11, ' ')),
                         {'A'},
                         {0x8F, 0x52, 0x6F, 0x30},
                         {0x45, 0x23, 0x01, 0x00},
                         {0, 0}})),
            ChangeFrame());
  // 0808/0001 takes the lock and 0808/0000 releases it, so the change lies between the two.
  EXPECT_EQ((std::vector<std::string>{"0203", "0808/0001", "1204/0002", "0808/0000"}), Requests());
  EXPECT_EQ('A', Main().attribute);
  EXPECT_EQ(0x528F, Main().time);
  EXPECT_EQ(0x306F, Main().date);
  EXPECT_EQ(0x12345u, Main().data.size());
  EXPECT_FALSE(Main().locked);
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(Attributes, Change2SetsTheAttributeOnly) {
  // Only the low byte of the attribute goes out: 0x141 is sent as 0x41, which is 'A'.
  ASSERT_RC(0, FileInformationChange2(h.unit, 0, "MAIN.TPG", kNameAsGiven, 0x141));
  EXPECT_EQ(Request(binary, 0x1204, 0x0001,
                    kBlock + "0001" + kMain + "0002" + std::string(11, ' ') + "A" + "00000000" + "0000",
                    Cat({kBinaryBlock,
                         {1, 0},
                         Chars(kMain),
                         {0x02, 0},
                         Chars(std::string(11, ' ')),
                         {'A'},
                         {0, 0, 0, 0},
                         {0, 0}})),
            ChangeFrame());
  EXPECT_EQ('A', Main().attribute);
  // The request carries a zero size field, but selection 0002 leaves the size out, so the file
  // keeps its 1000 bytes.
  EXPECT_EQ(1000u, Main().data.size());
}

TEST_P(Attributes, Change3SetsTheSizeWithAZeroAttributeByte) {
  ASSERT_RC(0, FileInformationChange3(h.unit, 0, "main", 1, 2000));
  // The attribute is one raw character even in ASCII, not two hex digits. It is built with
  // std::string(1, '\0') because a "\0" literal would add nothing to the text. Size 2000 is
  // 000007D0.
  EXPECT_EQ(Request(binary, 0x1204, 0x0001,
                    kBlock + "0001" + kMain + "0020" + std::string(11, ' ') + std::string(1, '\0') +
                        "000007D0" + "0000",
                    Cat({kBinaryBlock,
                         {1, 0},
                         Chars(kMain),
                         {0x20, 0},
                         Chars(std::string(11, ' ')),
                         {0},
                         {0xD0, 0x07, 0, 0},
                         {0, 0}})),
            ChangeFrame());
  EXPECT_EQ(2000u, Main().data.size());
  // Selection 0020 covers the size alone, so the zero attribute byte in the request is not taken
  // over.
  EXPECT_EQ(0x20, Main().attribute);
}

TEST_P(Attributes, Change4BuildsTheTimeAndDateWords) {
  // Date: (2004 - 1980) << 9 | 3 << 5 | 15 is 0x306F. Time: 10 << 11 | 20 << 5 | 31 / 2 is 0x528F,
  // the seconds being kept in steps of two.
  ASSERT_RC(0, FileInformationChange4(h.unit, 0, "MAIN.TPG", kNameAsGiven, 2004, 3, 15, 10, 20, 31));
  EXPECT_EQ(Request(binary, 0x1204, 0x0000, kBlock + "0001" + kMain + "000C" + "528F" + "306F",
                    Cat({kBinaryBlock, {1, 0}, Chars(kMain), {0x0C, 0}, {0x8F, 0x52, 0x6F, 0x30}})),
            ChangeFrame());
  EXPECT_EQ(0x528F, Main().time);
  EXPECT_EQ(0x306F, Main().date);
}

TEST_P(Attributes, Change4MasksOutOfRangeValuesInsteadOfRefusingThem) {
  // 1979 - 1980 in 7 bits is 127; month 17 in 4 bits is 1; day 33 in 5 bits is 1; hour 24 is 24;
  // minute 64 is 0; second 257 modulo 256 is 1, halved 0.
  ASSERT_RC(0, FileInformationChange4(h.unit, 0, "MAIN.TPG", kNameAsGiven, 1979, 17, 33, 24, 64, 257));
  EXPECT_EQ(static_cast<uint16_t>(127 << 9 | 1 << 5 | 1), Main().date);
  // Hour 24 fits the five hour bits and so survives, giving 0xC000, while minute and second add
  // nothing.
  EXPECT_EQ(static_cast<uint16_t>(24 << 11), Main().time);
}

TEST_P(Attributes, DeleteSearchesThenDeletesWithoutALock) {
  ASSERT_RC(0, FileDelete(h.unit, 0, "OTHER.DAT", kNameAsGiven));
  const auto frames = Frames();
  ASSERT_EQ(2u, frames.size());
  // The number 2 comes from the search's answer, and the name goes along with it.
  EXPECT_EQ(Request(binary, 0x1205, 0, kBlock + "0002" + "OTHER   DAT ",
                    Cat({kBinaryBlock, {2, 0}, Chars("OTHER   DAT ")})),
            frames[1]);
  EXPECT_EQ((std::vector<std::string>{"0203", "1205"}), Requests());
  EXPECT_EQ(nullptr, Drive(0).Find("OTHER.DAT"));
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(Attributes, DeleteReportsTheControllersRefusalAndStillFinishesProgress) {
  // The lock is set directly on the simulated file, so that the controller refuses the delete with
  // 4023.
  Drive(0).Find("OTHER.DAT")->locked = true;
  EXPECT_RC(EndCodeBase + 0x4023, FileDelete(h.unit, 0, "OTHER.DAT", kNameAsGiven));
  // Unlike a failed change, which leaves the progress at 0, a refused delete ends at 100.
  EXPECT_EQ(100, h.Status().progressPercent);
  EXPECT_NE(nullptr, Drive(0).Find("OTHER.DAT"));
}

TEST_P(Attributes, AMissingFileIsTheSearchsEndCode) {
  EXPECT_RC(EndCodeBase + 0x4022, FileInformationChange3(h.unit, 0, "NONE.DAT", kNameAsGiven, 10));
  // MAIN.TPG exists on drive 0, but this search goes to drive 1.
  EXPECT_RC(EndCodeBase + 0x4022, FileInformationChange2(h.unit, 1, "MAIN.TPG", kNameAsGiven, 0));
  EXPECT_RC(EndCodeBase + 0x4022, FileDelete(h.unit, 0, "NONE.DAT", kNameAsGiven));
  // One search per call: nothing was locked, so no unlock follows either.
  EXPECT_EQ((std::vector<std::string>{"0203", "0203", "0203"}), Requests());
}

TEST_P(Attributes, AFailedChangeUnlocksAndReturnsItsCode) {
  sim.faults().EndCodeOnCommand(0x1204, 0x4A02);
  EXPECT_RC(EndCodeBase + 0x4A02,
            FileInformationChange1(h.unit, 0, "MAIN.TPG", kNameAsGiven, 0, 0x306F, 0x20, 100));
  // The unlock goes out although the change failed, and its own success does not replace the
  // change's code.
  EXPECT_EQ((std::vector<std::string>{"0203", "0808/0001", "1204/0002", "0808/0000"}), Requests());
  EXPECT_FALSE(AnyLocked(0));
  EXPECT_EQ(1000u, Main().data.size());
  EXPECT_EQ(0, h.Status().progressPercent);
}

// The argument checks, in their order, before anything is sent.
struct CheckCase {
  const char* label;
  const char* name;
  int32_t drive;
  int32_t type;
  int32_t size;
  uint32_t result;
};
// A row with two faults shows which check wins. Drive 5 with size 0 gives the drive's error, and
// size 0 with a name that is too long gives the size's error, so drive and type come before size,
// and size before name.
const CheckCase kSizeChecks[] = {
    {"SizeZero", "MAIN.TPG", 0, kNameAsGiven, 0, ErrSizeInvalid},
    {"SizeNegative", "MAIN.TPG", 0, kNameAsGiven, -1, ErrSizeInvalid},
    {"SizeBeforeName", "TOOLONGNAME.TPG", 0, kNameAsGiven, 0, ErrSizeInvalid},
    {"DriveBeforeSize", "MAIN.TPG", 5, kNameAsGiven, 0, ErrDriveInvalid},
    {"TypeBeforeSize", "MAIN.TPG", 0, 4, 0, ErrFileTypeInvalid},
    {"NameWithGoodSize", "TOOLONGNAME.TPG", 0, kNameAsGiven, 8, ErrFileNameInvalid},
};

TEST_P(Attributes, ArgumentChecksComeBeforeAnyRequest) {
  for (const CheckCase& c : kSizeChecks) {
    SCOPED_TRACE(c.label);
    EXPECT_RC(c.result, FileInformationChange3(h.unit, c.drive, c.name, c.type, c.size));
    // The same rows hold for Change1, which also takes a size; its time, date and attribute are 0
    // here.
    EXPECT_RC(c.result, FileInformationChange1(h.unit, c.drive, c.name, c.type, 0, 0, 0, c.size));
  }
  EXPECT_RC(ErrDriveInvalid, FileInformationChange2(h.unit, -1, "MAIN.TPG", kNameAsGiven, 0));
  // Nothing stands before the dot, so there is no name to send.
  EXPECT_RC(ErrFileNameInvalid, FileInformationChange4(h.unit, 0, ".TPG", kNameAsGiven, 2000, 1, 1, 0, 0, 0));
  EXPECT_RC(ErrFileTypeInvalid, FileDelete(h.unit, 0, "MAIN.TPG", 0));
  EXPECT_EQ(0, h.SentCount());
}

}  // namespace
}  // namespace lx36test
