// FileList through the exported entry against the simulated controller in both codings: the
// count query and the listing in pieces, their stops, their refusals, and responses that do not
// keep to what was asked (scripted).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "file_log_support.h"
#include "fixtures/progress_watcher.h"

namespace lx36test {
namespace {

// Selects the limit on how many entries one directory request may ask for. The tests lower it so
// that a few files already need several pieces.
constexpr int32_t kDirectoryChunk = 14;

// Consecutive values from the seed on, wrapping after 255.
std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i);
  return bytes;
}

// Files F1.DAT ... Fn.DAT, numbered 1 to n, file k of k bytes.
void PutFiles(lx36sim::Drive& drive, int n) {
  // The numbers follow from the order of the Put calls, so the drive has to be empty beforehand.
  for (int k = 1; k <= n; ++k) drive.Put("F" + std::to_string(k) + ".DAT", Bytes(static_cast<size_t>(k), 0));
}

// The directory request for count entries from first, in the unit's coding (drive 0, no keyword).
std::vector<uint8_t> DirRequest(bool binary, uint16_t command, uint16_t first, uint16_t count) {
  // Twelve zeros and two words of four digits make 20 characters, which fit with the terminating
  // zero.
  char ascii[32];
  std::snprintf(ascii, sizeof ascii, "000000000000%04X%04X", first, count);
  return Request(
      binary, command, 0, ascii,
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(first), static_cast<uint8_t>(first >> 8),
       static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)});
}

class Directory : public TelkFilesLog {};
INSTANTIATE_TEST_SUITE_P(Telk, Directory, ::testing::Values("Telk", "BinaryTelk"));

TEST_P(Directory, CountQueryProbesThenReadsThePieces) {
  PutFiles(Drive(0), 25);
  FixtureCpuSetLimit(kDirectoryChunk, 10);
  StatusInitialize(h.unit, 0);
  int32_t count = -1;
  ASSERT_RC(0, FileList(h.unit, 0, &count, nullptr));
  EXPECT_EQ(25, count);
  const std::vector<std::vector<uint8_t>> frames = Frames();
  ASSERT_EQ(4u, frames.size());
  // The probe asks for a single entry; what it is needed for is the total number of files that
  // comes with the answer.
  EXPECT_EQ(DirRequest(binary, 0x0201, 1, 1), frames[0]);
  EXPECT_EQ(DirRequest(binary, 0x0201, 1, 10), frames[1]);
  EXPECT_EQ(DirRequest(binary, 0x0201, 11, 10), frames[2]);
  // 20 of the 25 files are read by now, so the last piece asks for the remaining 5 instead of the
  // full 10.
  EXPECT_EQ(DirRequest(binary, 0x0201, 21, 5), frames[3]);
  // Counting does not touch the progress.
  EXPECT_EQ(0, h.Status().progressPercent);
}

TEST_P(Directory, ListingFillsTheCapacityInPiecesWithTheControllersEntries) {
  PutFiles(Drive(0), 25);
  lx36sim::SimFile* third = Drive(0).FindNumber(3);
  third->attribute = 0x01;
  third->time = 0x528F;
  third->date = 0x306F;
  // A run of different bytes, so that a shifted or shortened header would show: the 32 bytes go
  // from 0xA0 to 0xBF.
  for (size_t i = 0; i < third->header.size(); ++i) third->header[i] = static_cast<uint8_t>(0xA0 + i);
  FixtureCpuSetLimit(kDirectoryChunk, 10);
  StatusInitialize(h.unit, 0);
  // One record more than the capacity of 12, as a guard behind the room offered.
  std::vector<FileEntryLong> records(13);
  std::memset(records.data(), 0xEE, records.size() * sizeof(FileEntryLong));
  // On entry the count is the room in records, on return the number stored.
  int32_t count = 12;
  ASSERT_RC(0, FileList(h.unit, 0, &count, records.data()));
  EXPECT_EQ(12, count);
  // Counting reads its pieces with 0201, while a listing uses that command for the probe and 0202
  // for the pieces, whose entries also carry the header text. Room for 12 at 10 a piece makes two
  // of them.
  EXPECT_EQ((std::vector<std::string>{"0201", "0202", "0202"}), Requests());
  EXPECT_EQ(100, h.Status().progressPercent);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(i + 1, records[static_cast<size_t>(i)].fileNumber);
  const FileEntryLong& entry = records[2];
  // The twelfth byte of the name field is the file's attribute, here 0x01.
  EXPECT_EQ(0, std::memcmp(entry.nameField, "F3      DAT\x01", 12));
  EXPECT_EQ(0x528F, entry.timeWord);
  EXPECT_EQ(0x306F, entry.dateWord);
  const uint32_t size = entry.size;  // packed: read by value, never bound to a reference
  EXPECT_EQ(3u, size);
  EXPECT_EQ(static_cast<char>(0xA0), entry.headerText[0]);
  EXPECT_EQ(static_cast<char>(0xBF), entry.headerText[31]);
  // Nothing beyond the capacity.
  const auto* beyond = reinterpret_cast<const uint8_t*>(&records[12]);
  for (size_t i = 0; i < sizeof(FileEntryLong); ++i) EXPECT_EQ(0xEE, beyond[i]);
}

TEST_P(Directory, ListingCountsOneStepAPiece) {
  PutFiles(Drive(0), 30);
  FixtureCpuSetLimit(kDirectoryChunk, 10);
  ProgressWatcher watcher{&h, &sim, {}};
  h.UseSimulator(watcher);
  StatusInitialize(h.unit, 0);
  std::vector<FileEntryLong> records(30);
  int32_t count = 30;
  ASSERT_RC(0, FileList(h.unit, 0, &count, records.data()));
  // Four requests are seen: the probe and the first piece at 0, then 1/3 and 2/3 cut down to 33
  // and 66. The step to 100 follows the last answer.
  EXPECT_EQ((std::vector<int32_t>{0, 0, 33, 66}), watcher.percents);
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(Directory, PiecesContinueAfterTheHighestNumberAndStopAt256) {
  PutFiles(Drive(0), 256);
  for (uint16_t n = 1; n <= 250; ++n) Drive(0).Remove(n);  // 251 to 256 remain
  FixtureCpuSetLimit(kDirectoryChunk, 4);
  std::vector<FileEntryLong> records(6);
  int32_t count = 6;
  ASSERT_RC(0, FileList(h.unit, 0, &count, records.data()));
  EXPECT_EQ(6, count);
  const std::vector<std::vector<uint8_t>> frames = Frames();
  ASSERT_EQ(3u, frames.size());
  EXPECT_EQ(DirRequest(binary, 0x0202, 1, 4), frames[1]);
  // The first piece returned 251 to 254, so the next starts at 255 and not at 5, where a plain
  // step of four would lead. It asks for two entries because 256 is the last number.
  EXPECT_EQ(DirRequest(binary, 0x0202, 255, 2), frames[2]);
  EXPECT_EQ(256, records[5].fileNumber);
}

TEST_P(Directory, AFullPieceEndingAt256EndsTheListing) {
  PutFiles(Drive(0), 256);
  for (uint16_t n = 1; n <= 252; ++n) Drive(0).Remove(n);  // 253 to 256
  FixtureCpuSetLimit(kDirectoryChunk, 4);
  int32_t count = -1;
  ASSERT_RC(0, FileList(h.unit, 0, &count, nullptr));
  EXPECT_EQ(4, count);
  // A further piece would have to start at 257, beyond the last number, so none is sent.
  EXPECT_EQ(2u, Requests().size());  // the probe and one piece that ends at 256
}

TEST_P(Directory, EmptyDriveSendsOnlyTheProbe) {
  StatusInitialize(h.unit, 0);
  int32_t count = -1;
  ASSERT_RC(0, FileList(h.unit, 3, &count, nullptr));
  EXPECT_EQ(0, count);
  FileEntryLong record{};
  count = 5;
  ASSERT_RC(0, FileList(h.unit, 3, &count, &record));
  EXPECT_EQ(0, count);
  // One probe for each of the two calls; a total of 0 files ends both there.
  EXPECT_EQ((std::vector<std::string>{"0201", "0201"}), Requests());
  // This comes from the second call, since the counting form leaves the progress alone.
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(Directory, RefusedBeforeAnythingIsSent) {
  FileEntryLong record{};
  int32_t count = 1;
  EXPECT_RC(ErrDriveInvalid, FileList(h.unit, 5, &count, &record));
  EXPECT_RC(ErrDriveInvalid, FileList(h.unit, -1, &count, nullptr));
  // With a limit of 0 no piece could hold an entry, so both forms are refused before the probe.
  FixtureCpuSetLimit(kDirectoryChunk, 0);
  EXPECT_RC(ErrSizeInvalid, FileList(h.unit, 0, &count, &record));
  EXPECT_RC(ErrSizeInvalid, FileList(h.unit, 0, &count, nullptr));
  EXPECT_EQ(0, h.SentCount());
}

TEST_P(Directory, AFailedPieceReturnsItsCodeWithTheRecordsStoredSoFar) {
  PutFiles(Drive(0), 25);
  FixtureCpuSetLimit(kDirectoryChunk, 10);
  // Requests are counted from 1: the probe, the first piece, and then the second piece, which
  // fails.
  sim.faults().EndCodeOnRequest(3, 0x4A01);
  std::vector<FileEntryLong> records(25);
  int32_t count = 25;
  EXPECT_RC(EndCodeBase + 0x4A01, FileList(h.unit, 0, &count, records.data()));
  // The count is set in spite of the error and tells the caller how many records are valid.
  EXPECT_EQ(10, count);
  EXPECT_EQ(10, records[9].fileNumber);
}

// Scripted responses: what the controller answers is not what was asked.
class DirectoryScripted : public ::testing::TestWithParam<const char*> {
 protected:
  // The limits are set without reference to a harness, so they are reset on both sides of a test
  // to keep one test's limit out of the next.
  void SetUp() override { FixtureCpuReset(); }
  void TearDown() override { FixtureCpuReset(); }

  // A directory answer of files and the given entries (numbers only, the rest blank or zero).
  static void QueueDirectory(Harness& h, bool withHeader, uint16_t files,
                             const std::vector<uint16_t>& numbers) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X%04X", files, static_cast<unsigned>(numbers.size()));
    std::string ascii = text;
    // The number of entries gets a fixed zero as its high byte, so this helper serves lists of up
    // to 255 entries.
    std::vector<uint8_t> binary = {static_cast<uint8_t>(files), static_cast<uint8_t>(files >> 8),
                                   static_cast<uint8_t>(numbers.size()), 0};
    for (uint16_t number : numbers) {
      std::snprintf(text, sizeof text, "%04X", number);
      // One entry is 32 characters: number 4, name field 12, time 4, date 4 and size 8. In binary
      // it is 22 bytes, and the header adds 32 in either coding.
      ascii += std::string(text) + "X       DAT " + "0000" + "0000" + "00000001";
      binary.push_back(static_cast<uint8_t>(number));
      binary.push_back(static_cast<uint8_t>(number >> 8));
      for (char c : std::string("X       DAT ")) binary.push_back(static_cast<uint8_t>(c));
      for (uint8_t b : {0, 0, 0, 0, 1, 0, 0, 0}) binary.push_back(b);
      if (withHeader) {
        ascii += std::string(32, 'H');
        binary.insert(binary.end(), 32, 'H');
      }
    }
    h.QueueAnswer(0, ascii, binary);
  }
};
INSTANTIATE_TEST_SUITE_P(Telk, DirectoryScripted, ::testing::Values("Telk", "BinaryTelk"));

TEST_P(DirectoryScripted, MoreEntriesThanAskedForAreRefusedAndNothingIsWrittenPastTheRoom) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  FixtureCpuSetLimit(kDirectoryChunk, 10);
  // The probe asks for one entry and gets two.
  QueueDirectory(h, false, 5, {1, 2});
  int32_t count = -1;
  EXPECT_RC(ErrResponseShort, FileList(h.unit, 0, &count, nullptr));
  // A failed counting call leaves the caller's variable alone, whereas the failed listing below
  // sets it to 0 records stored.
  EXPECT_EQ(-1, count);
  // The listing asks for one (the room offered) and gets two.
  QueueDirectory(h, false, 5, {1});
  // The probe's answer above is in order this time, so the refusal comes from the piece.
  QueueDirectory(h, true, 5, {1, 2});
  FileEntryLong records[2];
  std::memset(records, 0xEE, sizeof records);
  count = 1;
  EXPECT_RC(ErrResponseShort, FileList(h.unit, 0, &count, records));
  EXPECT_EQ(0, count);
  const auto* bytes = reinterpret_cast<const uint8_t*>(records);
  // Even the first entry, for which there was room, is not stored: the piece is checked before any
  // of it is copied out.
  for (size_t i = 0; i < sizeof records; ++i) ASSERT_EQ(0xEE, bytes[i]) << i;
}

TEST_P(DirectoryScripted, FewerEntriesThanAskedForEndTheListingWhateverTheFileCountSays) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  FixtureCpuSetLimit(kDirectoryChunk, 10);
  QueueDirectory(h, false, 30, {1});
  // Ten entries were asked for and three came. The listing takes that as the end, although 30
  // files announced would mean two more pieces.
  QueueDirectory(h, true, 30, {1, 2, 3});
  std::vector<FileEntryLong> records(30);
  int32_t count = 30;
  ASSERT_RC(0, FileList(h.unit, 0, &count, records.data()));
  EXPECT_EQ(3, count);
  EXPECT_EQ(2, h.SentCount());
}

TEST_P(DirectoryScripted, AChunkTooLargeForTheFrameIsClippedToWhatOneResponseCarries) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  FixtureCpuSetLimit(kDirectoryChunk, 0xFFFF);
  QueueDirectory(h, false, 100, {1});
  // An empty piece ends the listing, so exactly one piece request is left to look at.
  QueueDirectory(h, true, 100, {});
  std::vector<FileEntryLong> records(100);
  int32_t count = 100;
  ASSERT_RC(0, FileList(h.unit, 0, &count, records.data()));
  ASSERT_EQ(2, h.SentCount());
  // Entries whose whole response fits the 2040 bytes received: ASCII 30 + 64n, binary 15 + 54n.
  const std::vector<uint8_t> piece = h.Sent(1);
  if (h.unitClass.binary) {
    // 15 + 54 * 37 is 2013, and a 38th entry would make 2067. The count follows the first entry
    // number, at bytes 23 and 24.
    EXPECT_EQ(37, piece.at(23) | piece.at(24) << 8);
  } else {
    // 30 + 64 * 31 is 2014, and a 32nd entry would make 2078; 31 is 001F.
    EXPECT_EQ("001F", std::string(piece.begin() + 46, piece.begin() + 50));
  }
}

TEST_P(DirectoryScripted, ARecordsShortResponseIsRefused) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());
  // Says two entries, carries none.
  h.QueueAnswer(0, "00020002", {2, 0, 2, 0});
  int32_t count = -1;
  // The answer ends after its two count words, so there is no entry data behind the number it
  // announces.
  EXPECT_RC(ErrResponseShort, FileList(h.unit, 0, &count, nullptr));
}

}  // namespace
}  // namespace lx36test
