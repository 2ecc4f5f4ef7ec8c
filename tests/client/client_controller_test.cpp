// Controller services through the client: clock, remote operations, identification, status,
// error information, buffer memory and module data; and what a class does not offer.
#include <string>
#include <vector>

#include "client_fixture.h"
#include "lx36ether/lx36ether.h"
#include "lx36ether/result_codes.h"

namespace clienttest {
namespace {

using ControllerTest = ClientTest;

TEST_P(ControllerTest, ClockIsSetAndReadInPlainNumbers) {
  // The day of the week goes in as -1 and is expected back as 3, so it has to be worked out from
  // the date; counting starts at Sunday as 0.
  Lx36Clock set{2031, 12, 24, 23, 59, 58, -1};
  ASSERT_CLIENT_OK(Lx36ClockWrite(client, &set));
  Lx36Clock read{};
  ASSERT_CLIENT_OK(Lx36ClockRead(client, &read));
  EXPECT_EQ(2031, read.year);
  EXPECT_EQ(12, read.month);
  EXPECT_EQ(24, read.day);
  EXPECT_EQ(23, read.hour);
  EXPECT_EQ(59, read.minute);
  // Not an exact match, so that the clock may move on from 58 to 59 between the write and the
  // read.
  EXPECT_GE(read.second, 58);
  EXPECT_EQ(3, read.dayOfWeek);  // 24 December 2031 is a Wednesday
  // Refused before anything is sent: no 30 February, no year the controller cannot hold.
  for (Lx36Clock bad : {Lx36Clock{2032, 2, 30, 0, 0, 0, 0}, Lx36Clock{1979, 1, 1, 0, 0, 0, 0},
                        Lx36Clock{2080, 1, 1, 0, 0, 0, 0}, Lx36Clock{2030, 1, 1, 24, 0, 0, 0}}) {
    // 2032 is a leap year, so 30 February lies past even its 29 days. 1979 and 2080 try a year too
    // early and one too late, and the last entry tries hour 24.
    EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ClockWrite(client, &bad));
  }
}

// A clock never set may hold no date at all: the plain read refuses it, the record read shows
// the BCD fields as they are.
TEST_P(ControllerTest, ClockRecordComesAsTheControllerHoldsIt) {
  lx36sim::ClockData garbage;
  garbage.month = 0x1A;
  garbage.minute = 0x5F;
  model().SetClock(garbage);
  ClockRecord record{};
  ASSERT_CLIENT_OK(Lx36ClockRecordRead(client, &record));
  EXPECT_EQ(0x1A, record.month);
  EXPECT_EQ(0x5F, record.minute);
  EXPECT_EQ(0x26, record.year);
  Lx36Clock clock{};
  EXPECT_CLIENT_RC(ErrResponseShort, Lx36ClockRead(client, &clock));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ClockRecordRead(client, nullptr));
}

TEST_P(ControllerTest, RemoteOperationsChangeTheRunState) {
  ASSERT_CLIENT_OK(Lx36RemoteStop(client));
  // The state is checked in the simulator's model and again through Lx36StatusRead, so a status
  // decoded wrongly cannot pass for a failed operation. The read gives 1 for stop and 0 for run.
  EXPECT_EQ(lx36sim::RunState::kStop, model().runState());
  Lx36Status status{};
  ASSERT_CLIENT_OK(Lx36StatusRead(client, &status));
  EXPECT_EQ(1, status.state);
  ASSERT_CLIENT_OK(Lx36RemoteRun(client, 1, 0));
  EXPECT_EQ(lx36sim::RunState::kRun, model().runState());
  ASSERT_CLIENT_OK(Lx36StatusRead(client, &status));
  EXPECT_EQ(0, status.state);
  ASSERT_CLIENT_OK(Lx36RemotePause(client, 1));
  EXPECT_EQ(lx36sim::RunState::kPause, model().runState());
  // Reset and latch clear are refused while the controller runs.
  EXPECT_CLIENT_RC(EndCodeBase + 0xC10A, Lx36RemoteReset(client));
  // The controller is in pause here, and the reset was still refused; after a stop both the reset
  // and the latch clear go through.
  ASSERT_CLIENT_OK(Lx36RemoteStop(client));
  ASSERT_CLIENT_OK(Lx36RemoteReset(client));
  // A count of 1 shows that the refused reset above had no effect.
  EXPECT_EQ(1, model().resetCount());
  ASSERT_CLIENT_OK(Lx36RemoteLatchClear(client));
  EXPECT_EQ(1, model().latchClearCount());
  // The last argument was accepted as 0 earlier and is refused as 3, with one of the driver's own
  // codes and not an end code added to EndCodeBase.
  EXPECT_CLIENT_RC(ErrClearModeInvalid, Lx36RemoteRun(client, 1, 3));
}

TEST_P(ControllerTest, IdentificationAndErrorInformation) {
  uint32_t type = 0;
  char model[8] = {};
  ASSERT_CLIENT_OK(Lx36Identify(client, &type, model, sizeof(model)));
  EXPECT_EQ(0x21u, type);
  EXPECT_STREQ("T4RCPU", model);
  // Room for three characters and the terminator: the name is cut to "T4R" and the call still
  // succeeds, unlike the word block below, where too little room is an error.
  char small[4] = {};
  ASSERT_CLIENT_OK(Lx36Identify(client, &type, small, sizeof(small)));
  EXPECT_STREQ("T4R", small);

  std::vector<uint16_t> words(27);
  // Each word holds its own index, so a shifted block shows: the last is 0x100 + 26 = 0x11A.
  for (uint16_t i = 0; i < 27; ++i) words[i] = static_cast<uint16_t>(0x100 + i);
  // Needs this-> because the local array model hides the fixture's model().
  this->model().SetErrorInformation(words);
  uint16_t block[27] = {};
  int32_t count = 0;
  ASSERT_CLIENT_OK(Lx36ErrorInformationRead(client, block, 27, &count));
  EXPECT_EQ(27, count);
  EXPECT_EQ(0x11A, block[26]);
  EXPECT_CLIENT_RC(ClientRoomTooSmall, Lx36ErrorInformationRead(client, block, 26, &count));
}

TEST_P(ControllerTest, BufferMemoryAndModuleData) {
  const uint16_t words[] = {0xAAAA, 0x5555};
  ASSERT_CLIENT_OK(Lx36BufferWrite(client, 0x100, 2, words));
  // Buffer addresses count words, so the second word lies at 0x101.
  EXPECT_EQ(0x5555, model().BufferWord(0x101));
  uint16_t back[2] = {};
  ASSERT_CLIENT_OK(Lx36BufferRead(client, 0x100, 2, back));
  EXPECT_EQ(0xAAAA, back[0]);

  // Two words are four bytes, as they lie in memory.
  const uint8_t bytes[] = {1, 2, 3, 4};
  ASSERT_CLIENT_OK(Lx36ModuleWrite(client, 3, 0x20, 2, bytes));
  // Module addresses count bytes while the length counts words: 2 words from 0x20 fill 0x20 to
  // 0x23, and 0x24 must stay 0.
  EXPECT_EQ(4, model().ModuleByte(3, 0x23));
  EXPECT_EQ(0, model().ModuleByte(3, 0x24));
  // Filled with 9 so that a read running past its four bytes would show at index 4.
  uint8_t bytesBack[6] = {9, 9, 9, 9, 9, 9};
  ASSERT_CLIENT_OK(Lx36ModuleRead(client, 3, 0x20, 2, bytesBack));
  EXPECT_EQ(3, bytesBack[2]);
  EXPECT_EQ(9, bytesBack[4]);

  // The wire carries 16 bits of the module number: 65536 would write module 0.
  for (const int32_t module : {65536, -1}) {
    EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ModuleWrite(client, module, 0x20, 2, bytes));
    EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ModuleRead(client, module, 0x20, 2, bytesBack));
  }
  EXPECT_EQ(0, model().ModuleByte(0, 0x20));
}

TEST_P(ControllerTest, ClassesOfferWhatTheirCounterpartHas) {
  // A device-only counterpart refuses controller services; a network module has no bits.
  Lx36Client* vora = OpenAnother("class=vora");
  ASSERT_NE(nullptr, vora);
  Lx36Clock clock{};
  // The refusal concerns the service and not the connection: the word read below works on the same
  // client.
  EXPECT_CLIENT_RC(ErrUnsupported, Lx36ClockRead(vora, &clock));
  uint16_t word = 0;
  EXPECT_CLIENT_RC(0, Lx36ReadWords(vora, "D0", 1, &word));
  Lx36Close(vora);

  Lx36Client* network = OpenAnother("class=nlk60");
  ASSERT_NE(nullptr, network);
  uint32_t type = 0;
  char text[16] = {};
  ASSERT_CLIENT_OK(Lx36Identify(network, &type, text, sizeof(text)));
  EXPECT_STREQ("NX40NLK60", text);
  EXPECT_CLIENT_RC(ErrUnsupported, Lx36SetBit(network, "M0", 1));
  // A different refusal from the line above: this class has the read operation but does not accept
  // the device M.
  EXPECT_CLIENT_RC(ErrDeviceInvalid, Lx36ReadWords(network, "M0", 1, &word));
  Lx36Close(network);
}

TEST_P(ControllerTest, FilesAreWrittenReadAndDeleted) {
  std::string text(3000, 'x');  // more than one request each way
  // The letters repeat every 26 bytes, so a piece lost or misplaced between requests shows unless
  // it is shifted by a multiple of 26. The last byte, at index 2999, is 'J' (2999 % 26 = 9).
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('A' + i % 26);
  ASSERT_CLIENT_OK(Lx36FileWrite(client, 0, "NOTE.TXT", text.data(), static_cast<int32_t>(text.size())));
  int32_t size = 0;
  // A null buffer with room 0 asks for the size alone and counts as success.
  ASSERT_CLIENT_OK(Lx36FileRead(client, 0, "NOTE.TXT", nullptr, 0, &size));
  EXPECT_EQ(3000, size);
  std::string small(100, '\0');
  EXPECT_CLIENT_RC(ClientRoomTooSmall, Lx36FileRead(client, 0, "NOTE.TXT", small.data(), 100, &size));
  // The size is reported even when the room is too small, so a caller can allocate and try again.
  EXPECT_EQ(3000, size);
  EXPECT_EQ(std::string(100, '\0'), small);  // nothing read into a buffer too small
  std::string back(4000, '\0');
  ASSERT_CLIENT_OK(Lx36FileRead(client, 0, "NOTE.TXT", back.data(), 4000, &size));
  ASSERT_EQ(3000, size);
  EXPECT_EQ(text, back.substr(0, 3000));
  // The byte just past the file's 3000 is untouched; no terminator is needed to prove the length,
  // which comes back in size.
  EXPECT_EQ('\0', back[3000]);
  ASSERT_CLIENT_OK(Lx36FileDelete(client, 0, "NOTE.TXT"));
  uint32_t rc = Lx36FileRead(client, 0, "NOTE.TXT", nullptr, 0, &size);
  // The missing file is reported by the controller, so the test asks only that the result carries
  // an end code and does not fix which one.
  EXPECT_TRUE(Lx36EndCodeOf(rc, nullptr)) << Lx36ErrorText(rc);
  EXPECT_CLIENT_RC(ErrDriveInvalid, Lx36FileWrite(client, 5, "NOTE.TXT", text.data(), 1));
  // A length of 0 is refused by the client itself, so an empty file cannot be written with this
  // call.
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36FileWrite(client, 0, "NOTE.TXT", text.data(), 0));
}

// Runs each test above once in ASCII and once in binary coding.
INSTANTIATE_TEST_SUITE_P(Codings, ControllerTest,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
