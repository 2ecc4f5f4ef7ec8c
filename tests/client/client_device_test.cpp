// Device access through the client against the simulator, in both codings: what arrives in the
// controller's memory is read from the simulator's model, so a codec fault cannot hide.
#include <cmath>
#include <cstring>
#include <vector>

#include "client_fixture.h"
#include "lx36ether/lx36ether.h"

namespace clienttest {
namespace {

// Each test sends values through the client's C calls and compares them with the simulator's
// memory through model(), or puts values in the model and reads them through the client. The
// fixture supplies a simulator as sim and a connected handle as client, and the status macros turn
// a nonzero return code into its error text. The later tests cover monitor registration, whose
// result depends on earlier calls on the same handle, and the refusals of bad arguments. The suite
// line at the end runs every case once for each coding.
TEST_P(ClientTest, WordsWrittenArriveInOrderAndReadBack) {
  const uint16_t written[] = {1, 0xFFFF, 0x1234};
  ASSERT_CLIENT_OK(Lx36WriteWords(client, "D100", 3, written));
  EXPECT_EQ((std::vector<uint16_t>{1, 0xFFFF, 0x1234}), model().Words("D*", 100, 3));
  uint16_t read[3] = {};
  ASSERT_CLIENT_OK(Lx36ReadWords(client, "D100", 3, read));
  EXPECT_EQ(0, std::memcmp(written, read, sizeof(read)));
}

TEST_P(ClientTest, LongRunsAreDividedByTheDriver) {
  std::vector<uint16_t> values(1500);
  // The largest value is 1499 * 7 = 10493, which fits in 16 bits, so every word is different and a
  // piece that is lost, repeated or swapped shows in the comparison.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(i * 7);
  ASSERT_CLIENT_OK(Lx36WriteWords(client, "D0", 1500, values.data()));
  std::vector<uint16_t> back(1500);
  ASSERT_CLIENT_OK(Lx36ReadWords(client, "D0", 1500, back.data()));
  EXPECT_EQ(values, back);
}

TEST_P(ClientTest, BitsReadFromWordsAndWrittenPointByPoint) {
  // X is numbered in hexadecimal: X1E, X1F, X20 cross a digit boundary.
  const uint8_t on[] = {1, 0, 1, 1};
  ASSERT_CLIENT_OK(Lx36WriteBits(client, "X1E", 4, on));
  // The four points are X1E, X1F, X20 and X21, so the pattern 1, 0, 1, 1 leaves only X1F off.
  EXPECT_TRUE(model().Bit("X*", 0x1E));
  EXPECT_FALSE(model().Bit("X*", 0x1F));
  EXPECT_TRUE(model().Bit("X*", 0x20));
  EXPECT_TRUE(model().Bit("X*", 0x21));
  // Twenty points from X1E reach X31. Nothing has switched on the last sixteen, so the loop below
  // expects zeros.
  uint8_t read[20] = {};
  ASSERT_CLIENT_OK(Lx36ReadBits(client, "X1E", 20, read));
  EXPECT_EQ(0, std::memcmp(on, read, sizeof(on)));
  for (size_t i = 4; i < 20; ++i) EXPECT_EQ(0, read[i]) << i;

  ASSERT_CLIENT_OK(Lx36SetBit(client, "M7", 1));
  EXPECT_TRUE(model().Bit("M*", 7));
  ASSERT_CLIENT_OK(Lx36SetBit(client, "M7", 0));
  EXPECT_FALSE(model().Bit("M*", 7));
  // A link relay's code is itself a hexadecimal digit.
  const uint8_t one[] = {1, 1};
  ASSERT_CLIENT_OK(Lx36WriteBits(client, "B0F", 2, one));
  EXPECT_TRUE(model().Bit("B*", 0x0F));
  EXPECT_TRUE(model().Bit("B*", 0x10));
  // D is a word device, so a write by bits is refused.
  EXPECT_CLIENT_RC(ErrDeviceInvalid, Lx36WriteBits(client, "D0", 1, one));
}

TEST_P(ClientTest, RandomAccessKeepsTheCallersOrder) {
  // The list mixes a decimal address, a hexadecimal one and a bit. The bit M3 takes one value like
  // the words do: 1 switches it on and it reads back as 1.
  const char* names[] = {"D5", "W1F", "M3"};
  const uint16_t values[] = {55, 0x1F1F, 1};
  ASSERT_CLIENT_OK(Lx36WriteRandom(client, names, 3, values));
  EXPECT_EQ(55, model().Word("D*", 5));
  EXPECT_EQ(0x1F1F, model().Word("W*", 0x1F));
  EXPECT_TRUE(model().Bit("M*", 3));
  uint16_t read[3] = {};
  ASSERT_CLIENT_OK(Lx36ReadRandom(client, names, 3, read));
  EXPECT_EQ(0, std::memcmp(values, read, sizeof(read)));
}

TEST_P(ClientTest, TwoWordValuesKeepTheLowWordFirst) {
  const int32_t i32[] = {-2, 0x12345678};
  ASSERT_CLIENT_OK(Lx36WriteInt32(client, "D200", 2, i32));
  // -2 is 0xFFFFFFFE, so D200 holds 0xFFFE and D201 holds 0xFFFF. 0x12345678 follows as 0x5678 and
  // then 0x1234.
  EXPECT_EQ((std::vector<uint16_t>{0xFFFE, 0xFFFF, 0x5678, 0x1234}), model().Words("D*", 200, 4));
  int32_t i32Back[2] = {};
  ASSERT_CLIENT_OK(Lx36ReadInt32(client, "D200", 2, i32Back));
  EXPECT_EQ(-2, i32Back[0]);
  EXPECT_EQ(0x12345678, i32Back[1]);

  const uint32_t u32[] = {0xFFFFFFFFu};
  ASSERT_CLIENT_OK(Lx36WriteUInt32(client, "D210", 1, u32));
  uint32_t u32Back = 0;
  ASSERT_CLIENT_OK(Lx36ReadUInt32(client, "D210", 1, &u32Back));
  EXPECT_EQ(0xFFFFFFFFu, u32Back);

  // 1.5f is 0x3FC00000.
  const float f[] = {1.5f, -0.0f};
  ASSERT_CLIENT_OK(Lx36WriteFloat(client, "D220", 2, f));
  // -0.0f is 0x80000000, which puts its only set bit in the second word of the pair.
  EXPECT_EQ((std::vector<uint16_t>{0x0000, 0x3FC0, 0x0000, 0x8000}), model().Words("D*", 220, 4));
  float fBack[2] = {};
  ASSERT_CLIENT_OK(Lx36ReadFloat(client, "D220", 2, fBack));
  EXPECT_EQ(1.5f, fBack[0]);
  // -0.0f compares equal to 0.0f, so only the sign bit shows that the value came back unchanged.
  EXPECT_TRUE(std::signbit(fBack[1]));

  const int16_t i16[] = {-32768, 32767};
  ASSERT_CLIENT_OK(Lx36WriteInt16(client, "D230", 2, i16));
  EXPECT_EQ(0x8000, model().Word("D*", 230));
  int16_t i16Back[2] = {};
  ASSERT_CLIENT_OK(Lx36ReadInt16(client, "D230", 2, i16Back));
  EXPECT_EQ(-32768, i16Back[0]);
  EXPECT_EQ(32767, i16Back[1]);
}

TEST_P(ClientTest, TextTakesTwoCharactersAWordFirstInTheLowByte) {
  ASSERT_CLIENT_OK(Lx36WriteText(client, "D300", 3, "ABC"));
  // 'A' is 0x41 and 'B' is 0x42, which gives 0x4241. The odd 'C' shares its word with a zero byte,
  // and the unused third word is written as zero.
  EXPECT_EQ((std::vector<uint16_t>{0x4241, 0x0043, 0x0000}), model().Words("D*", 300, 3));
  // Three words hold six characters, and the seventh byte is for the terminator. The read with
  // room for 6 below is refused for want of that byte.
  char text[7] = {};
  ASSERT_CLIENT_OK(Lx36ReadText(client, "D300", 3, text, sizeof(text)));
  EXPECT_STREQ("ABC", text);
  EXPECT_CLIENT_RC(ClientTextTooLong, Lx36WriteText(client, "D300", 1, "ABC"));
  EXPECT_CLIENT_RC(ClientRoomTooSmall, Lx36ReadText(client, "D300", 3, text, 6));
  // Two characters fill the word exactly: the terminator takes no room in the controller.
  ASSERT_CLIENT_OK(Lx36WriteText(client, "D300", 1, "XY"));
  EXPECT_EQ(0x5958, model().Word("D*", 300));
}

TEST_P(ClientTest, MonitorReadsTheRegisteredDevices) {
  model().SetWord("D*", 10, 77);
  model().SetBit("M*", 2, true);
  // K8M100 stands for 32 bit points from M100, so the three names give 1 + 1 + 2 = 4 values.
  const char* names[] = {"D10", "M2", "K8M100"};
  ASSERT_CLIENT_OK(Lx36MonitorRegister(client, names, 3));
  uint16_t values[8] = {};
  int32_t count = 0;
  ASSERT_CLIENT_OK(Lx36MonitorRead(client, values, 8, &count));
  ASSERT_EQ(4, count);  // K8M100 spans two words
  EXPECT_EQ(77, values[0]);
  EXPECT_EQ(1, values[1]);
  model().SetWord("D*", 10, 78);
  ASSERT_CLIENT_OK(Lx36MonitorRead(client, values, 8, &count));
  EXPECT_EQ(78, values[0]);
  // The registration gives four values and there is room for three. The call fails as a whole and
  // sets count to 0, although it held 4 before.
  EXPECT_CLIENT_RC(ClientRoomTooSmall, Lx36MonitorRead(client, values, 3, &count));
  EXPECT_EQ(0, count);
}

TEST_P(ClientTest, MonitorBeforeRegisteringIsRefused) {
  uint16_t values[4];
  // Starting at -1 shows that the refused call itself stores the 0.
  int32_t count = -1;
  EXPECT_CLIENT_RC(ErrMonitorNotRegistered, Lx36MonitorRead(client, values, 4, &count));
  EXPECT_EQ(0, count);
}

TEST_P(ClientTest, MonitorLimitIsTheRegistrationsAnswer) {
  int32_t limit = -1;
  ASSERT_CLIENT_OK(Lx36MonitorLimit(client, &limit));
  // With nothing registered the limit is 0, and this is a success, not an error.
  EXPECT_EQ(0, limit);
  const char* names[] = {"D10"};
  ASSERT_CLIENT_OK(Lx36MonitorRegister(client, names, 1));
  ASSERT_CLIENT_OK(Lx36MonitorLimit(client, &limit));
  EXPECT_GT(limit, 0);
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36MonitorLimit(client, nullptr));
}

// A device of 5 to 8 digits takes two values, low word first, among one-value devices.
TEST_P(ClientTest, RandomReadGivesTwoValuesForADoubleWordDevice) {
  model().SetWord("D*", 5, 11);
  // Only M0 and M16 are on, so the low word and the high word are both 1.
  for (int bit = 0; bit < 32; ++bit) model().SetBit("M*", bit, bit == 0 || bit == 16);
  const char* names[] = {"D5", "K8M0", "D5"};
  uint16_t values[5] = {};
  ASSERT_CLIENT_OK(Lx36ReadRandom(client, names, 3, values));
  EXPECT_EQ(11, values[0]);
  EXPECT_EQ(1, values[1]);
  EXPECT_EQ(1, values[2]);
  // The second D5 comes after both words of K8M0, at index 3 and not 2. A device named twice is
  // answered twice.
  EXPECT_EQ(11, values[3]);
}

TEST_P(ClientTest, RefusalsComeBackUnchanged) {
  uint16_t v[2] = {};
  // The controller's end code, the CPU-support module's refusal and the client's own checks.
  sim->controller.faults().EndCodeOnRequest(1, 0xC051);
  EXPECT_CLIENT_RC(EndCodeBase + 0xC051, Lx36ReadWords(client, "D0", 1, v));
  // An end code is an answer from the controller, so the connection stays open.
  EXPECT_EQ(1, Lx36IsConnected(client));
  EXPECT_CLIENT_RC(0x01900002u, Lx36ReadWords(client, "QQ0", 1, v));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ReadWords(client, "D0", 0, v));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ReadWords(client, nullptr, 1, v));
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36ReadWords(nullptr, "D0", 1, v));
  // 0x40000000 values of two words are 0x80000000 words, one more than an int32_t can hold. The
  // refusal must come before anything is stored, because v has room for only one value.
  EXPECT_CLIENT_RC(ClientArgumentInvalid,
                   Lx36ReadInt32(client, "D0", 0x40000000, reinterpret_cast<int32_t*>(v)));
}

INSTANTIATE_TEST_SUITE_P(Codings, ClientTest,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
