// File commands against frames written out by hand, in both codings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "lx36sim/controller.h"
#include "sim_requests.h"

namespace {

using lx36sim::Coding;
using lx36sim::Controller;
using simtest::AsciiRequest;
using simtest::AsciiResponse;
using simtest::Ask;
using simtest::BinaryRequest;
using simtest::BinaryResponse;
using simtest::Bytes;
using simtest::EndCodeOf;

// ASCII drive block: keyword (6), flag (2), drive (4 hex digits).
std::string Block(int drive, const std::string& keyword = "000000", const std::string& flag = "00") {
  char d[8];
  // Four upper-case hex digits and the terminator fit in the buffer. Block(2) gives 000000, 00 and
  // 0002, twelve characters in all.
  std::snprintf(d, sizeof d, "%04X", static_cast<unsigned>(drive));
  return keyword + flag + d;
}

// Eight characters for the name and three for the extension, each padded with blanks, and a
// twelfth that must be blank.
const std::string kMain = "MAIN    TPG ";  // name field of MAIN.TPG

// Gives bytes 1, 8, 15, 22 and so on, modulo 256. Neighbours differ, so a read or copy that is off
// by one position shows up in the comparison.
std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 1);
  return v;
}

// GoogleTest builds the fixture anew for each test, so drives, locks and log start fresh and file
// numbers begin at 1 again.
class AsciiFiles : public ::testing::Test {
 protected:
  Controller sim{Coding::kAscii};
};

TEST_F(AsciiFiles, SearchAnswersNumberAndSizeOr4022) {
  // This file takes number 1, so the search has to answer 2 and cannot pass by returning a fixed
  // first number.
  sim.model().files().drive(0).Put("OTHER.TXT", {});
  // The name is put in lower case and searched in upper case, so the match does not depend on how
  // Put was given it. The size needs more than 16 bits, which tests the eight-digit size field.
  sim.model().files().drive(0).Put("main.tpg", Pattern(0x12345));
  EXPECT_EQ(AsciiResponse("0000",
                          "0002"
                          "00012345"),
            Ask(sim, AsciiRequest("0203", "0000", Block(0) + kMain)));
  EXPECT_EQ(AsciiResponse("4022", ""), Ask(sim, AsciiRequest("0203", "0000", Block(1) + kMain)));
  // An unknown drive has its own end code, 4020, distinct from the 4022 of a file that is missing
  // on an existing drive.
  EXPECT_EQ(AsciiResponse("4020", ""), Ask(sim, AsciiRequest("0203", "0000", Block(5) + kMain)));
  EXPECT_EQ(0, sim.log()[0].drive);
  EXPECT_EQ(2, sim.log()[0].fileNumber);
}

// The driver's FileWrite of a missing file: search (4022), create, lock, write in pieces,
// stamp, unlock; then its FileRead: search, lock, read, unlock.
TEST_F(AsciiFiles, WriteAndReadAFileAsTheDriverDoes) {
  EXPECT_EQ(AsciiResponse("4022", ""), Ask(sim, AsciiRequest("0203", "0000", Block(2) + kMain)));
  // This frame is spelled out instead of using AsciiRequest, so its length field is checked
  // independently. 0038 is 56 characters, counted from the 0010 after it: 4 + 4 + 4 + 12 + 8 + 12
  // + 8 + 4. The answer is the new file's number.
  EXPECT_EQ(AsciiResponse("0000", "0001"), Ask(sim,
                                               "500000FF03FF00"
                                               "0038"
                                               "0010"
                                               "1202"
                                               "0000" +
                                                   Block(2) +
                                                   "0000"
                                                   "0000" +
                                                   kMain +
                                                   "00000005"
                                                   "0000"));
  // Requests on an existing file name it twice, by number and by name. The number is the one that
  // the create request has just answered.
  const std::string ref = "0001" + kMain;
  // Subcommand 0001 locks and 0000 unlocks. The data has no drive block: four zeros come first,
  // then the drive, then the file reference.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("0808", "0001",
                                                             "0000"
                                                             "0002" +
                                                                 ref)));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim,
                                           "500000FF03FF00"
                                           "003A"
                                           "0010"
                                           "1203"
                                           "0000" +
                                               Block(2) + ref +
                                               "00000000"
                                               "0003"
                                               "0A0B0C"));
  // The second piece starts at offset 3, right behind the first three bytes, and fills the five
  // bytes reserved at creation. A write does not extend the file, so the size must be right from
  // the start.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1203", "0000",
                                                             Block(2) + ref +
                                                                 "00000003"
                                                                 "0002"
                                                                 "0D0E")));
  // Pattern 000C selects time and date together. With subcommand 0000 the data ends after these
  // two fields.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1204", "0000",
                                                             Block(2) + ref +
                                                                 "000C"
                                                                 "528F"
                                                                 "306F")));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("0808", "0000",
                                                             "0000"
                                                             "0002" +
                                                                 ref)));

  const lx36sim::SimFile* f = sim.model().files().drive(2).Find("MAIN.TPG");
  // An assertion that ends the test is needed here, because the lines below dereference the
  // pointer.
  ASSERT_NE(nullptr, f);
  EXPECT_EQ((std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0x0E}), f->data);
  EXPECT_EQ(0x528F, f->time);
  EXPECT_EQ(0x306F, f->date);
  EXPECT_FALSE(f->locked);

  EXPECT_EQ(AsciiResponse("0000",
                          "0001"
                          "00000005"),
            Ask(sim, AsciiRequest("0203", "0000", Block(2) + kMain)));
  // Offset 1 and count 3 pick 0B, 0C and 0D, which spans the border between the two written
  // pieces.
  EXPECT_EQ(AsciiResponse("0000", "0B0C0D"), Ask(sim, AsciiRequest("0206", "0000",
                                                                   Block(2) + ref +
                                                                       "00000001"
                                                                       "0003")));
}

TEST_F(AsciiFiles, LocksNumbersRangesAndNames) {
  // The file is ten bytes long, and the range steps below depend on it: reading 3 from offset 8
  // and writing 1 at offset 10 would both need an eleventh byte.
  sim.model().files().drive(0).Put("MAIN.TPG", Pattern(10));
  const std::string ref = "0001" + kMain;
  struct Step {
    const char* what;
    std::string command, sub, data, endCode;
  };
  // The steps share one drive, so their order counts. The lock has to be in place for the two 4023
  // answers and gone before the delete near the end, after which the same reference gives 4022.
  // The file has to exist for the 4021 of a second creation. A wrong number with the right name is
  // refused with 4025, so both parts of the reference must agree.
  const Step steps[] = {
      {"lock", "0808", "0001",
       "0000"
       "0000" +
           ref,
       "0000"},
      {"second lock", "0808", "0001",
       "0000"
       "0000" +
           ref,
       "4023"},
      {"delete while locked", "1205", "0000", Block(0) + ref, "4023"},
      {"unlock", "0808", "0000",
       "0000"
       "0000" +
           ref,
       "0000"},
      {"lock subcommand 0002", "0808", "0002",
       "0000"
       "0000" +
           ref,
       "C103"},
      {"wrong number", "0206", "0000",
       Block(0) + "0002" + kMain +
           "00000000"
           "0001",
       "4025"},
      {"read past the end", "0206", "0000",
       Block(0) + ref +
           "00000008"
           "0003",
       "4026"},
      {"read of 0 bytes", "0206", "0000",
       Block(0) + ref +
           "00000000"
           "0000",
       "C106"},
      {"write past the end", "1203", "0000",
       Block(0) + ref +
           "0000000A"
           "0001"
           "FF",
       "4026"},
      {"write with a byte missing", "1203", "0000",
       Block(0) + ref +
           "00000000"
           "0002"
           "FF",
       "C100"},
      {"create over an existing file", "1202", "0000",
       Block(0) + "00000000" + kMain +
           "00000001"
           "0000",
       "4021"},
      {"create with a blank name", "1202", "0000",
       Block(0) + "00000000"
                  "        TPG "
                  "00000001"
                  "0000",
       "4028"},
      {"create with a lower-case name", "1202", "0000",
       Block(0) + "00000000"
                  "main2   TPG "
                  "00000001"
                  "0000",
       "4028"},
      {"create with byte 11 not blank", "1202", "0000",
       Block(0) + "00000000"
                  "MAIN2   TPG!"
                  "00000001"
                  "0000",
       "C107"},
      {"create past the capacity", "1202", "0000",
       Block(0) + "00000000"
                  "BIG     BIN "
                  "00200000"
                  "0000",
       "4027"},
      {"change pattern not of 1204/0000", "1204", "0000",
       Block(0) + ref +
           "0020"
           "0000"
           "0000",
       "C107"},
      {"drive 5", "1207", "0000", Block(5), "4020"},
      {"flag 02", "1207", "0000",
       "00000002"
       "0000",
       "C100"},
      {"delete", "1205", "0000", Block(0) + ref, "0000"},
      {"read after delete", "0206", "0000",
       Block(0) + ref +
           "00000000"
           "0001",
       "4022"},
  };
  // The expected data is empty in each step, even for the accepted ones, since lock, unlock and
  // delete answer with an end code alone.
  for (const Step& s : steps) {
    EXPECT_EQ(AsciiResponse(s.endCode, ""), Ask(sim, AsciiRequest(s.command, s.sub, s.data))) << s.what;
  }
}

TEST_F(AsciiFiles, ADriveWithAKeywordRefusesRequestsWithoutIt) {
  lx36sim::Drive& d = sim.model().files().drive(1);
  // A shorter keyword is filled up with zeros on the right, so 1234 has to be sent as 123400.
  d.SetKeyword("1234");
  d.Put("A.B", Pattern(4));
  const std::string name = "A       B   ";
  EXPECT_EQ(AsciiResponse("402A", ""), Ask(sim, AsciiRequest("0203", "0000", Block(1) + name)));
  EXPECT_EQ(AsciiResponse("402A", ""),
            Ask(sim, AsciiRequest("0203", "0000", Block(1, "123499", "01") + name)));
  // The keyword is right here but the flag is 00, and the request is refused as if no keyword had
  // been sent. The flag has to be 01 for the keyword to count.
  EXPECT_EQ(AsciiResponse("402A", ""),
            Ask(sim, AsciiRequest("0203", "0000", Block(1, "123400", "00") + name)));
  EXPECT_EQ(AsciiResponse("0000",
                          "0001"
                          "00000004"),
            Ask(sim, AsciiRequest("0203", "0000", Block(1, "123400", "01") + name)));
  // The lock request carries no keyword.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("0808", "0001",
                                                             "0000"
                                                             "0001"
                                                             "0001" +
                                                                 name)));
}

TEST_F(AsciiFiles, CreationAndGrowthWaitForAnArrangedDrive) {
  lx36sim::Drive& d = sim.model().files().drive(3);
  d.Put("OLD.DAT", Pattern(4));
  d.SetNeedsArrange(true);
  // Both requests are built once and sent twice, before and after the drive is arranged, so the
  // change of answer comes from the drive and not from the frame.
  const std::string create = AsciiRequest("1202", "0000",
                                          Block(3) +
                                              "00000000"
                                              "NEW     DAT "
                                              "00000010"
                                              "0000");
  // Pattern 0020 selects the size. Subcommand 0001 is needed because its data carries a size
  // field; the blank name and attribute are placeholders that the pattern leaves unused.
  const std::string grow = AsciiRequest("1204", "0001",
                                        Block(3) +
                                            "0001"
                                            "OLD     DAT "
                                            "0020"
                                            "           "
                                            " "
                                            "00000008"
                                            "0000");
  EXPECT_EQ(AsciiResponse("4029", ""), Ask(sim, create));
  EXPECT_EQ(AsciiResponse("4029", ""), Ask(sim, grow));
  // Command 1207 arranges the drive and lifts the block. After it, the same creation succeeds and
  // gets number 2, behind OLD.DAT.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1207", "0000", Block(3))));
  EXPECT_EQ(1, d.arrangeCount());
  EXPECT_EQ(AsciiResponse("0000", "0002"), Ask(sim, create));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, grow));
  // Growing from 4 to 8 bytes keeps the old content and fills the new tail with zeros.
  EXPECT_EQ((std::vector<uint8_t>{1, 8, 15, 22, 0, 0, 0, 0}), d.Find("OLD.DAT")->data);
}

TEST_F(AsciiFiles, ModifyChangesAttributeNameTimeDateAndSize) {
  lx36sim::Drive& d = sim.model().files().drive(0);
  d.Put("MAIN.TPG", Pattern(6));
  // Subcommand 0002 carries the fields of 0001 plus time and date. Pattern 002E is 0020 for the
  // size, 000C for time and date and 0002 for the attribute. The attribute is one raw character,
  // not hex digits, and its literal stands alone because a hex escape would otherwise swallow the
  // digits of 528F.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim,
                                           "500000FF03FF00"
                                           "004C"
                                           "0010"
                                           "1204"
                                           "0002" +
                                               Block(0) + "0001" + kMain +
                                               "002E"
                                               "           "
                                               "\x01"
                                               "528F"
                                               "306F"
                                               "00000002"
                                               "0000"));
  const lx36sim::SimFile* f = d.FindNumber(1);
  EXPECT_EQ(0x01, f->attribute);
  EXPECT_EQ(0x528F, f->time);
  // The file had six bytes, so the size field can shorten a file as well as lengthen it.
  EXPECT_EQ(2u, f->data.size());
  EXPECT_EQ("MAIN.TPG", lx36sim::FileNameText(f->name)) << "pattern 002E leaves the name";
  // Pattern 0001 selects the name alone. The size field holds zero but is not applied, as its bit
  // is not set. The file keeps number 1 under its new name.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1204", "0001",
                                                             Block(0) + "0001" + kMain +
                                                                 "0001"
                                                                 "SUB     TPG"
                                                                 "\x20"
                                                                 "00000000"
                                                                 "0000")));
  EXPECT_EQ("SUB.TPG", lx36sim::FileNameText(d.FindNumber(1)->name));
}

TEST_F(AsciiFiles, DirectoryIsReadInPieces) {
  lx36sim::Drive& d = sim.model().files().drive(4);
  // File number, name and size all follow from i, so an entry shows by itself whether it is the
  // right one.
  for (int i = 1; i <= 25; ++i) d.Put("F" + std::to_string(i) + ".DAT", Pattern(static_cast<size_t>(i)));
  d.FindNumber(1)->time = 0x528F;
  d.FindNumber(1)->date = 0x306F;
  std::string r = Ask(sim, AsciiRequest("0201", "0000",
                                        Block(4) + "0001"
                                                   "000A"));
  ASSERT_EQ(0, EndCodeOf(r));
  // The data starts at offset 22, after the end code. It opens with the number of files on the
  // drive, 0019 for 25, and the number of entries in this response, 000A for 10.
  EXPECT_EQ(
      "0019"
      "000A",
      r.substr(22, 8));
  EXPECT_EQ(
      "0001"
      "F1      DAT "
      "528F"
      "306F"
      "00000001",
      r.substr(30, 32));
  // An entry takes 4 + 12 + 4 + 4 + 8 = 32 characters, behind 22 of frame and 8 of counts.
  EXPECT_EQ(30u + 10 * 32, r.size());
  // Start 0015 is file 21. Ten entries are asked for but five are left, 21 to 25, so the response
  // is shorter and its second count says 0005. Entries of command 0202 have 32 more characters for
  // the header text.
  r = Ask(sim, AsciiRequest("0202", "0000",
                            Block(4) + "0015"
                                       "000A"));
  EXPECT_EQ(
      "0019"
      "0005",
      r.substr(22, 8));
  EXPECT_EQ(
      "0015"
      "F21     DAT ",
      r.substr(30, 16));
  EXPECT_EQ(30u + 5 * 64, r.size());
  EXPECT_EQ(std::string(32, ' '), r.substr(30 + 32, 32)) << "header text";
  // A start beyond the last file is not an error. Start 0101 answers the total of 25 with no
  // entries, so a reader that goes on too far simply gets an empty piece.
  EXPECT_EQ(AsciiResponse("0000",
                          "0019"
                          "0000"),
            Ask(sim, AsciiRequest("0201", "0000",
                                  Block(4) + "0101"
                                             "0001")));
  // The count is hexadecimal, so 0025 asks for 37 entries, which is more than one request may ask
  // for.
  EXPECT_EQ(AsciiResponse("C106", ""), Ask(sim, AsciiRequest("0201", "0000",
                                                             Block(4) + "0001"
                                                                        "0025")));
}

TEST_F(AsciiFiles, CopyMovesBytesBetweenDrives) {
  sim.model().files().drive(0).Put("SRC.DAT", Pattern(8));
  sim.model().files().drive(1).Put("DST.DAT", std::vector<uint8_t>(8, 0));
  // Source offset 2 and length 4 take 15, 22, 29 and 36 from the pattern, and destination offset 1
  // places them behind the first zero. The offsets differ so that mixing them up would change the
  // result. The length 005C is 92 characters.
  const std::string request =
      "500000FF03FF00"
      "005C"
      "0010"
      "1206"
      "0000" +
      Block(0) +
      "0001"
      "SRC     DAT "
      "00000002"
      "0004"
      "0001" +
      Block(1) +
      "0001"
      "DST     DAT "
      "00000001";
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, request));
  // The bytes around the copied range stay zero and the file keeps its eight bytes, so the copy
  // overwrites in place.
  EXPECT_EQ((std::vector<uint8_t>{0, 15, 22, 29, 36, 0, 0, 0}),
            sim.model().files().drive(1).Find("DST.DAT")->data);
}

class BinaryFiles : public ::testing::Test {
 protected:
  Controller sim{Coding::kBinary};
};

// Joins the parts in order, so a request body can be written field by field, with each braced list
// as one field.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// Names go out as plain characters in the binary coding too, one byte each, with the same blank
// padding as in ASCII.
Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }
// Binary drive block: flag, keyword as BCD with the last digit pair first, drive (LE16).
Bytes BinBlock(int drive, Bytes keyword = {0, 0, 0}, uint8_t flag = 0) {
  // The flag leads here, whereas the ASCII block puts the keyword first. The keyword must have
  // three bytes, as they are indexed directly, and the drive must fit in one byte because the high
  // byte is fixed at 0.
  return {flag, keyword[0], keyword[1], keyword[2], static_cast<uint8_t>(drive), 0};
}

TEST_F(BinaryFiles, WriteAndReadAFileAsTheDriverDoes) {
  EXPECT_EQ(BinaryResponse(0x4022, {}), Ask(sim, BinaryRequest(0x0203, 0, Cat({BinBlock(0), Text(kMain)}))));
  // The size 3 goes as four bytes, low byte first, followed by two zero bytes. The answer 01 00 is
  // the file number that the reference below repeats.
  EXPECT_EQ(
      BinaryResponse(0, {0x01, 0x00}),
      Ask(sim, BinaryRequest(
                   0x1202, 0,
                   Cat({BinBlock(0), {0, 0, 0, 0}, Text(kMain), {0x03, 0x00, 0x00, 0x00, 0x00, 0x00}}))));
  const Bytes ref = Cat({{0x01, 0x00}, Text(kMain)});
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x0808, 1, Cat({{0, 0, 0, 0}, ref}))));
  // A 3-byte write is 44 bytes with data length 35.
  Bytes write = BinaryRequest(0x1203, 0, Cat({BinBlock(0), ref, {0, 0, 0, 0, 0x03, 0x00, 0xA1, 0xB2, 0xC3}}));
  EXPECT_EQ(44u, write.size());
  // Byte 7 is the low byte of the length. It counts what follows the two length bytes, so 44 bytes
  // in total less the first 9 gives 35.
  EXPECT_EQ(35, write[7]);
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, write));
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x0808, 0, Cat({{0, 0, 0, 0}, ref}))));
  EXPECT_EQ(BinaryResponse(0, {0x01, 0x00, 0x03, 0x00, 0x00, 0x00}),
            Ask(sim, BinaryRequest(0x0203, 0, Cat({BinBlock(0), Text(kMain)}))));
  // Offset 1 and count 2 leave out A1 and return the last two bytes written.
  EXPECT_EQ(BinaryResponse(0, {0xB2, 0xC3}),
            Ask(sim, BinaryRequest(0x0206, 0, Cat({BinBlock(0), ref, {1, 0, 0, 0, 0x02, 0x00}}))));
}

TEST_F(BinaryFiles, KeywordTravelsAsBcdLastPairFirst) {
  sim.model().files().drive(2).SetKeyword("12");  // stored as 120000
  sim.model().files().drive(2).Put("MAIN.TPG", Pattern(1));
  const Bytes search = Text(kMain);
  EXPECT_EQ(0x402A, EndCodeOf(Ask(sim, BinaryRequest(0x0203, 0, Cat({BinBlock(2), search})))));
  // The stored keyword 120000 in reading order is refused. The next request sends the pairs
  // reversed, 00 00 12, and is accepted.
  EXPECT_EQ(0x402A,
            EndCodeOf(Ask(sim, BinaryRequest(0x0203, 0, Cat({BinBlock(2, {0x12, 0x00, 0x00}, 1), search})))));
  EXPECT_EQ(0,
            EndCodeOf(Ask(sim, BinaryRequest(0x0203, 0, Cat({BinBlock(2, {0x00, 0x00, 0x12}, 1), search})))));
  // The keyword is the accepted one, so the flag value 2 alone causes the refusal, and the end
  // code is C100 rather than the 402A of a wrong keyword.
  EXPECT_EQ(0xC100,
            EndCodeOf(Ask(sim, BinaryRequest(0x0203, 0, Cat({BinBlock(2, {0x00, 0x00, 0x12}, 2), search})))));
}

TEST_F(BinaryFiles, DirectoryEntriesAreTwentyTwoOrFiftyFourBytes) {
  lx36sim::SimFile* f = sim.model().files().drive(0).Put("MAIN.TPG", Pattern(3));
  // Put returns a pointer to the stored file, so filling the header through it changes what the
  // directory request answers.
  f->header.fill('h');
  Bytes r = Ask(sim, BinaryRequest(0x0201, 0, Cat({BinBlock(0), {0x01, 0x00, 0x05, 0x00}})));
  // After 11 bytes up to the end code come the total and the entry count, then one entry of 2 + 12
  // + 2 + 2 + 4 = 22 bytes. Five entries were asked for, but the drive has one file.
  EXPECT_EQ(Cat({{0x01, 0x00, 0x01, 0x00, 0x01, 0x00}, Text(kMain), {0, 0}, {0, 0}, {0x03, 0, 0, 0}}),
            Bytes(r.begin() + 11, r.end()));
  r = Ask(sim, BinaryRequest(0x0202, 0, Cat({BinBlock(0), {0x01, 0x00, 0x05, 0x00}})));
  // With the 32 header bytes an entry grows from 22 to 54, and the header comes last.
  EXPECT_EQ(11u + 4 + 54, r.size());
  EXPECT_EQ(Text(std::string(32, 'h')), Bytes(r.end() - 32, r.end()));
}

TEST(SimFileSystem, LoadsDriveFoldersFromADirectory) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("lx36sim_load_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The folder names are the drive numbers: files below 0 end up on drive 0, files below 3 on
  // drive 3.
  fs::create_directories(dir / "0");
  fs::create_directories(dir / "3");
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // LoadDirectory reads it.
  std::ofstream(dir / "0" / "main.tpg", std::ios::binary) << "abc";
  std::ofstream(dir / "3" / "PARAM.TPA", std::ios::binary) << "";
  // Eleven characters do not fit the eight of a name field. The file is left out of the count, and
  // loading still succeeds with the other two.
  std::ofstream(dir / "3" / "toolongname.txt", std::ios::binary) << "x";
  lx36sim::FileSystem files;
  std::string error;
  EXPECT_EQ(2, files.LoadDirectory(dir.string(), &error));
  ASSERT_NE(nullptr, files.drive(0).Find("MAIN.TPG"));
  EXPECT_EQ((std::vector<uint8_t>{'a', 'b', 'c'}), files.drive(0).Find("MAIN.TPG")->data);
  EXPECT_NE(nullptr, files.drive(3).Find("PARAM.TPA"));
  // A missing folder gives -1, which a caller can tell from a count of loaded files.
  EXPECT_EQ(-1, files.LoadDirectory((dir / "missing").string(), &error));
  fs::remove_all(dir);
}

}  // namespace
