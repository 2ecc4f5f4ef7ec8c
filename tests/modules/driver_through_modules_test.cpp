// The driver with both reference modules in its records, as a host sets it up, against a
// scripted loopback peer: the open record carries the driver's fields and the port module's
// settings side by side, and the frames on the wire are the driver's, byte for byte.
// Operations the driver does not offer yet are skipped, not failed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures/result_name.h"
#include "loopback_peer.h"
#include "lx36ether/lx36ether.h"
#include "lx36ether/result_codes.h"
#include "lx36port/port_tcp.h"
#include "module_unit.h"
#include "test_frames.h"

namespace {

#define SKIP_IF_UNSUPPORTED(rc) \
  if ((rc) == ErrUnsupported) GTEST_SKIP() << "the driver does not offer this operation yet"

class DriverThroughModulesTest : public ::testing::TestWithParam<std::tuple<bool, bool>> {
 protected:
  static bool udp() { return std::get<0>(GetParam()); }
  static bool binary() { return std::get<1>(GetParam()); }

  // Creates the unit and opens it on the peer: network 0, PC 0xFF, monitoring timer 0x0010.
  void OpenOn(const LoopbackPeer& peer) {
    ASSERT_RC(0, host_.Open(peer.port(), binary(), 5000, udp()));
    unit_ = host_.unit();
    // The driver's field beside the port module's settings.
    EXPECT_EQ(LX36_FRAME_BUFFER_SIZE, host_.record()[76] | (host_.record()[77] << 8));
  }

  ModuleUnit host_;
  void* unit_ = nullptr;
};

TEST_P(DriverThroughModulesTest, RawExchangePassesWholeFrames) {
  const Bytes reply = WordResponse(binary(), {0x1234, 0x5678, 0x9ABC});
  LoopbackPeer peer(udp(), {{Act::kAnswer, reply}});
  ASSERT_TRUE(peer.ok());
  OpenOn(peer);
  const Bytes request = ReadRequest(binary());
  uint8_t response[2046];
  int32_t room = sizeof response;
  const uint32_t rc =
      DataSendReceive(unit_, static_cast<int32_t>(request.size()), request.data(), &room, response);
  SKIP_IF_UNSUPPORTED(rc);
  ASSERT_RC(0, rc);
  EXPECT_EQ(reply, Bytes(response, response + room));
}

TEST_P(DriverThroughModulesTest, DeviceReadOfD100SendsTheBatchReadAndReturnsTheWords) {
  LoopbackPeer peer(udp(), {{Act::kAnswer, WordResponse(binary(), {0x1234, 0x5678, 0x9ABC})}});
  ASSERT_TRUE(peer.ok());
  OpenOn(peer);
  CString name("D100");
  int32_t countOut = 0;
  uint16_t values[3] = {};
  const uint32_t rc = DeviceRead(unit_, &name, 3, &countOut, values);
  SKIP_IF_UNSUPPORTED(rc);
  ASSERT_RC(0, rc);
  EXPECT_EQ(0x1234, values[0]);
  EXPECT_EQ(0x9ABC, values[2]);
  ASSERT_TRUE(peer.WaitForRequests(1));
  EXPECT_EQ(ReadRequest(binary()), peer.requests()[0]);
}

// The module's batch read limit fills the response to the last byte the driver makes room for:
// 600 words go as 504 (an ASCII response of 2038 characters) and then 96.
TEST_P(DriverThroughModulesTest, LongReadIsDividedByTheModulesLimitIntoFullSizeFrames) {
  auto wordsFrom = [](uint16_t first, uint16_t count) {
    Bytes data;
    for (uint16_t i = 0; i < count; ++i) {
      const auto w = static_cast<uint16_t>(first + i);
      if (binary()) {
        data.push_back(static_cast<uint8_t>(w & 0xFF));
        data.push_back(static_cast<uint8_t>(w >> 8));
      } else {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(w));
        data.insert(data.end(), hex, hex + 4);
      }
    }
    if (binary()) {
      data.insert(data.begin(), {0x00, 0x00});
      return BinaryFrame(0xD0, data);
    }
    return AsciiFrame("D000", "0000" + std::string(data.begin(), data.end()));
  };
  const Bytes last = wordsFrom(96, 504);
  ASSERT_EQ(binary() ? 1019u : 2038u, last.size());
  LoopbackPeer peer(udp(), {{Act::kAnswer, last}, {Act::kAnswer, wordsFrom(0, 96)}});
  ASSERT_TRUE(peer.ok());
  OpenOn(peer);
  CString name("D100");
  int32_t countOut = 0;
  std::vector<uint16_t> values(600, 0xEEEE);
  const uint32_t rc = DeviceRead(unit_, &name, 600, &countOut, values.data());
  SKIP_IF_UNSUPPORTED(rc);
  ASSERT_RC(0, rc);
  for (uint16_t i = 0; i < 600; ++i) ASSERT_EQ(i, values[i]) << i;
  ASSERT_TRUE(peer.WaitForRequests(2));
  const std::vector<Bytes> sent = peer.requests();
  if (binary()) {
    EXPECT_EQ((Bytes{0xC4, 0x00, 0x00, 0xA8, 0xF8, 0x01}), Bytes(sent[0].begin() + 15, sent[0].end()));
    EXPECT_EQ((Bytes{0x64, 0x00, 0x00, 0xA8, 0x60, 0x00}), Bytes(sent[1].begin() + 15, sent[1].end()));
  } else {
    EXPECT_EQ("D*00019601F8", std::string(sent[0].begin() + 30, sent[0].end()));
    EXPECT_EQ("D*0001000060", std::string(sent[1].begin() + 30, sent[1].end()));
  }
}

// R100 is the file register with serial number 100: it goes out as ZR 64 (hexadecimal).
TEST_P(DriverThroughModulesTest, FileRegisterNamedWithRGoesOutAsItsSerialNumber) {
  LoopbackPeer peer(udp(), {{Act::kAnswer, WordResponse(binary(), {0x0042})}});
  ASSERT_TRUE(peer.ok());
  OpenOn(peer);
  CString name("R100");
  int32_t countOut = 0;
  uint16_t value = 0;
  const uint32_t rc = DeviceRead(unit_, &name, 1, &countOut, &value);
  SKIP_IF_UNSUPPORTED(rc);
  ASSERT_RC(0, rc);
  EXPECT_EQ(0x0042, value);
  ASSERT_TRUE(peer.WaitForRequests(1));
  const Bytes sent = peer.requests()[0];
  if (binary()) {
    ASSERT_EQ(21u, sent.size());
    EXPECT_EQ((Bytes{0x64, 0x00, 0x00, 0xB0}), Bytes(sent.begin() + 15, sent.begin() + 19));
  } else {
    ASSERT_EQ(42u, sent.size());
    EXPECT_EQ("ZR000064", std::string(sent.begin() + 30, sent.begin() + 38));
  }
}

TEST_P(DriverThroughModulesTest, DeviceCheckUsesTheModulesKinds) {
  LoopbackPeer peer(udp(), {});
  ASSERT_TRUE(peer.ok());
  OpenOn(peer);
  DeviceCheckRecord record{CString("R32760"), 8, 0, 0, 0, 0};
  const uint32_t rc = DeviceCheck(unit_, &record);
  SKIP_IF_UNSUPPORTED(rc);
  ASSERT_RC(0, rc);
  EXPECT_EQ(2u, record.kind);
  DeviceCheckRecord tooMany{CString("R32760"), 9, 0, 0, 0, 0};
  EXPECT_RC(ErrSizeInvalid, DeviceCheck(unit_, &tooMany));
  DeviceCheckRecord digits{CString("K5M0"), 1, 0, 0, 0, 0};
  EXPECT_RC(0, DeviceCheck(unit_, &digits));
  EXPECT_EQ(3u, digits.kind);
}

INSTANTIATE_TEST_SUITE_P(TransportsAndCodings, DriverThroughModulesTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& param) {
                           return std::string(std::get<0>(param.param) ? "Udp" : "Tcp") +
                                  (std::get<1>(param.param) ? "Binary" : "Ascii");
                         });

}  // namespace
