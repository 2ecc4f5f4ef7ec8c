// A drive through the client as a host meets it: its directory, its keyword and the progress of
// a long transfer, through the real driver and port module against a simulated drive.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "lx36ether/lx36ether.h"
#include "lx36sim/file_system.h"

namespace clienttest {
namespace {

// These tests put files and keywords straight into a simulated drive through drive() and then look
// at the same drive through the client. The listing tests check the count and the limit on stored
// entries, and the keyword tests check that access follows the keyword held by the client. The
// progress test opens a second connection whose trace callback asks for the percentage while a
// file read is still running.
class ClientDriveTest : public ClientTest {
 protected:
  lx36sim::Drive& drive(int number) { return model().files().drive(number); }
};

TEST_P(ClientDriveTest, ListingCountsThenStoresAtMostTheRoomGiven) {
  for (const char* name : {"A.BIN", "B.BIN", "C.BIN"}) ASSERT_NE(nullptr, drive(2).Put(name, {1, 2, 3}));
  int32_t count = -1;
  // No buffer and room for 0 asks only for the number of files.
  ASSERT_CLIENT_OK(Lx36FileList(client, 2, nullptr, 0, &count));
  EXPECT_EQ(3, count);

  // Room for two of the three, and a guard record after them that nothing may touch.
  std::vector<FileEntryLong> entries(3);
  entries[2].fileNumber = 0xBEEF;
  ASSERT_CLIENT_OK(Lx36FileList(client, 2, entries.data(), 2, &count));
  // The count is now the number of entries stored, not the three files on the drive.
  EXPECT_EQ(2, count);
  // The name field is eight characters padded with blanks and then the three of the extension,
  // without a dot. The length 11 is given so that the string does not depend on a terminator.
  EXPECT_EQ(std::string("A       BIN"), std::string(entries[0].nameField, 11));
  EXPECT_EQ(3u, entries[1].size);
  EXPECT_EQ(0xBEEF, entries[2].fileNumber);

  ASSERT_CLIENT_OK(Lx36FileList(client, 2, entries.data(), 3, &count));
  EXPECT_EQ(3, count);
}

TEST_P(ClientDriveTest, ListingRefusesBadArgumentsBeforeSending) {
  FileEntryLong entry{};
  int32_t count = 0;
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36FileList(nullptr, 0, nullptr, 0, &count));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36FileList(client, 0, nullptr, 0, nullptr));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36FileList(client, 0, &entry, -1, &count));
  EXPECT_CLIENT_RC(ErrDriveInvalid, Lx36FileList(client, 5, nullptr, 0, &count));
}

TEST_P(ClientDriveTest, KeywordOpensAProtectedDriveUntilCleared) {
  drive(1).SetKeyword("4711");
  ASSERT_NE(nullptr, drive(1).Put("DATA.BIN", {7}));
  int32_t count = 0;
  const uint32_t refused = Lx36FileList(client, 1, nullptr, 0, &count);
  // Only the upper half is compared: the refusal must be an end code from the controller,
  // whichever one it is. The whole code is kept and must return after the keyword is cleared.
  EXPECT_EQ(EndCodeBase, refused & 0xFFFF0000u) << Lx36ErrorText(refused);

  ASSERT_CLIENT_OK(Lx36KeywordSet(client, 1, "4711"));
  ASSERT_CLIENT_OK(Lx36FileList(client, 1, nullptr, 0, &count));
  EXPECT_EQ(1, count);

  ASSERT_CLIENT_OK(Lx36KeywordClear(client, 1));
  EXPECT_EQ(refused, Lx36FileList(client, 1, nullptr, 0, &count));
}

TEST_P(ClientDriveTest, KeywordRefusals) {
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36KeywordSet(client, 1, nullptr));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36KeywordClear(nullptr, 1));
  EXPECT_CLIENT_RC(ErrKeywordInvalid, Lx36KeywordSet(client, 1, "12a"));
  EXPECT_CLIENT_RC(ErrDriveInvalid, Lx36KeywordSet(client, 7, "1234"));
}

// The trace context of the progress test. Lx36OpenWith fills in client after the options already
// point here, so the object must outlive the connection.
struct ProgressSeen {
  Lx36Client* client = nullptr;
  std::vector<int32_t> percents;
};

// Direction 1 is a received frame. Each one adds a reading to percents if the progress call
// succeeds, so the list shows how far the transfer was at each response.
void LX36CLIENT_CALL ReadProgress(void* context, int32_t direction, const uint8_t*, int32_t) {
  auto* seen = static_cast<ProgressSeen*>(context);
  int32_t percent = -1;
  // From inside the call that runs: it must not wait for the handle's own lock.
  if (direction == 1 && Lx36ProgressRead(seen->client, &percent) == 0) seen->percents.push_back(percent);
}

TEST_P(ClientDriveTest, ProgressIsReadFromTheTraceCallbackOfTheCallThatRuns) {
  ASSERT_NE(nullptr, drive(0).Put("BIG.BIN", std::vector<uint8_t>(20000, 0x5A)));
  ProgressSeen seen;
  Lx36Options options;
  Lx36OptionsInit(&options);
  char host[64];
  ASSERT_CLIENT_OK(Lx36OptionsParse(&options, sim->Url().c_str(), host, sizeof host));
  options.traceFn = &ReadProgress;
  options.traceContext = &seen;
  ASSERT_CLIENT_OK(Lx36OpenWith(&options, &seen.client));

  // Progress is started before the transfer, and it reads 0 until the file read moves it.
  ASSERT_CLIENT_OK(Lx36ProgressStart(seen.client));
  int32_t percent = -1;
  ASSERT_CLIENT_OK(Lx36ProgressRead(seen.client, &percent));
  EXPECT_EQ(0, percent);
  std::vector<uint8_t> data(20000);
  int32_t size = 0;
  ASSERT_CLIENT_OK(Lx36FileRead(seen.client, 0, "BIG.BIN", data.data(), 20000, &size));
  ASSERT_CLIENT_OK(Lx36ProgressRead(seen.client, &percent));
  EXPECT_EQ(100, percent);
  ASSERT_GE(seen.percents.size(), 3u) << "a 20000-byte read takes several responses";
  // A first reading below 100 shows that progress was seen during the transfer and not only at its
  // end.
  EXPECT_LT(seen.percents.front(), 100);
  // This handle belongs to the test. The fixture's own client is still open for the two refusals
  // below.
  Lx36Close(seen.client);

  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ProgressRead(client, nullptr));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ProgressStart(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Codings, ClientDriveTest,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
