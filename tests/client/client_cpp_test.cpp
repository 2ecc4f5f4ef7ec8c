// The header-only C++ wrapper: the five-line read, typed helpers, errors as exceptions.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "lx36client/lx36client.hpp"
#include "lx36ether/lx36ether.h"
#include "lx36port/port_tcp.h"

namespace clienttest {
namespace {

TEST(ClientCpp, ReadsWritesAndTypedValues) {
  SimulatedController sim(lx36sim::Coding::kBinary);
  // The model takes the device code and the number apart ("D*", 100), where the client takes
  // "D100".
  sim.controller.model().SetWords("D*", 100, {7, 8, 9});
  lx36::Connection plc(sim.Url());
  EXPECT_EQ((std::vector<uint16_t>{7, 8, 9}), plc.ReadWords("D100", 3));

  // 2.25 has an exact binary form, so comparing for equality is sound.
  plc.WriteOne<float>("D10", 2.25f);
  EXPECT_EQ(2.25f, plc.ReadOne<float>("D10"));
  // Neither value fits in 16 bits, so both words of each must arrive; the pair fills D20 to D23.
  plc.Write<int32_t>("D20", {-70000, 70000});
  EXPECT_EQ((std::vector<int32_t>{-70000, 70000}), plc.Read<int32_t>("D20", 2));
  plc.WriteText("D30", 4, "PUMP1");
  // Four words hold eight characters, and the three left over after "PUMP1" must not come back as
  // part of the text.
  EXPECT_EQ("PUMP1", plc.ReadText("D30", 4));
  plc.WriteBits("M10", {true, false, true});
  EXPECT_EQ((std::vector<bool>{true, false, true}), plc.ReadBits("M10", 3));
  plc.WriteRandom({{"D1", 11}, {"W2", 22}});
  EXPECT_EQ((std::vector<uint16_t>{11, 22}), plc.ReadRandom({"D1", "W2"}));
  plc.MonitorRegister({"D1", "D100"});
  // Depends on earlier steps: D1 holds 11 from WriteRandom and D100 still holds the 7 put into the
  // model.
  EXPECT_EQ((std::vector<uint16_t>{11, 7}), plc.MonitorRead());
  EXPECT_EQ("T4RCPU", plc.Identify().model);
  plc.WriteFile(0, "A.BIN", {1, 2, 3});
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), plc.ReadFile(0, "A.BIN"));

  lx36::Connection moved = std::move(plc);
  EXPECT_EQ(nullptr, plc.handle());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_TRUE(moved.connected());
}

// A file that grew once is read whole with its new length; one that grows after every search
// (another host appending, or a hostile controller) ends in ClientFileChanged after a few reads.
TEST(ClientCpp, ReadFileOfAGrowingFileRetriesAFewTimesThenFails) {
  struct Case {
    int growths;
    size_t bytes;       // read, when it succeeds
    std::string error;  // else the start of what()
  };
  const std::vector<Case> cases{{1, 24, ""}, {-1, 0, "0:A.BIN grew from 32 to 40 bytes while it was read: "}};
  for (lx36sim::Coding coding : {lx36sim::Coding::kAscii, lx36sim::Coding::kBinary}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("coding " + std::to_string(static_cast<int>(coding)) + ", growths " +
                   std::to_string(c.growths));
      SimulatedController sim(coding);
      lx36::Connection plc(sim.Url());
      plc.WriteFile(0, "A.BIN", std::vector<uint8_t>(16, 1));
      sim.controller.faults().GrowAfterNextSearch(8, c.growths);
      auto read = std::async(std::launch::async, [&plc] {
        try {
          return std::make_pair(plc.ReadFile(0, "A.BIN").size(), std::string());
        } catch (const lx36::Error& e) {
          EXPECT_EQ(uint32_t{ClientFileChanged}, e.code());
          return std::make_pair(size_t{0}, std::string(e.what()));
        }
      });
      if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "ReadFile kept reading a file that keeps growing";
        sim.controller.faults().Clear();  // lets the read end
      }
      const auto [bytes, error] = read.get();
      EXPECT_EQ(c.bytes, bytes);
      EXPECT_EQ(0u, error.find(c.error)) << error;
    }
  }
}

TEST(ClientCpp, FailuresThrowWithCodeNameAndMeaning) {
  SimulatedController sim(lx36sim::Coding::kAscii);
  lx36::Connection plc(sim.Url());
  sim.controller.faults().EndCodeOnRequest(1, 0xC051);
  try {
    plc.ReadWords("D0", 1);
    FAIL() << "no exception";
  } catch (const lx36::Error& e) {
    EXPECT_EQ(EndCodeBase + 0xC051, e.code());
    EXPECT_EQ(0xC051, e.endCode());
    EXPECT_EQ("EndCode", e.name());
    EXPECT_NE(std::string::npos, std::string(e.what()).find("EndCode 0xC051"));
  }
  try {
    lx36::Connection none("tcp://127.0.0.1:1?retries=0");
    FAIL() << "no exception";
  } catch (const lx36::Error& e) {
    EXPECT_EQ(uint32_t{PortConnectRefused}, e.code());
    EXPECT_EQ("PortConnectRefused", e.name());
    // The open's message already gives the cause: it is said once.
    const std::string what = e.what();
    EXPECT_EQ(0u, what.find("cannot open the unit to 127.0.0.1:1: PortConnectRefused (")) << what;
    EXPECT_EQ(what.find("PortConnectRefused"), what.rfind("PortConnectRefused")) << what;
  }
  EXPECT_THROW(plc.ReadWords("D0", 0), lx36::Error);
}

}  // namespace
}  // namespace clienttest
