// lx36sim serving several controllers from one process, with devices that change on their
// own, and the switches it refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/sim_process.h"
#include "lx36net/socket.h"
#include "sim_requests.h"

namespace {

using simtest::Bytes;

// Runs the lx36sim program as a separate process and judges it from outside. The first test starts
// three controllers, learns their ports from the JSON file the program writes, and talks to them
// over TCP: ReadD builds a request, Exchange sends it on a new connection and strips the header,
// and Word decodes the data. The second passes command lines that must be refused to RunShell and
// compares exit code and message.
constexpr int kWaitMs = 5000;

// One binary exchange with the simulator on port; the response's data after the end code.
Bytes Exchange(uint16_t port, const Bytes& request) {
  lx36net::Socket s;
  EXPECT_EQ(lx36net::NetStatus::kOk, lx36net::TcpConnect("127.0.0.1", port, kWaitMs, nullptr, &s));
  EXPECT_EQ(lx36net::NetStatus::kOk, lx36net::SendAll(s, request.data(), request.size(), kWaitMs, nullptr));
  uint8_t buffer[256];
  size_t got = 0;
  EXPECT_EQ(lx36net::NetStatus::kOk, lx36net::ReceiveSome(s, buffer, sizeof buffer, &got, kWaitMs, nullptr));
  EXPECT_GE(got, 11u);
  // These checks do not stop the function, so the code below must also cope with a short or failed
  // response.
  EXPECT_EQ(0, simtest::EndCodeOf(Bytes(buffer, buffer + got)));
  // The min keeps the start from passing the end when fewer than 11 bytes came; the result is then
  // empty.
  return {buffer + std::min<size_t>(got, 11), buffer + got};
}

// D<number>, count words: 3 bytes of number, the device code, the count.
Bytes ReadD(uint32_t number, uint16_t count) {
  // The third number byte is fixed at 0, so this reaches D0 to D65535 only. D100 with count 1
  // becomes 64 00 00 A8 01 00.
  return simtest::BinaryRequest(0x0401, 0,
                                {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8), 0, 0xA8,
                                 static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)});
}

uint16_t Word(const Bytes& data, size_t i) {
  // The shift binds tighter than the |, so bytes 07 00 give 7. at() throws on data that is too
  // short, which fails the test instead of reading past the end.
  return static_cast<uint16_t>(data.at(2 * i) | data.at(2 * i + 1) << 8);
}

TEST(SimFleet, ServesIndependentControllersWhoseDevicesMove) {
  const std::string portsFile = testing::TempDir() + "/fleet_ports.json";
  // A file left by an earlier run would otherwise pass for this run's and name dead ports.
  std::remove(portsFile.c_str());
  lx36fixtures::SimProcess sim;
  // Port 0 leaves the choice of ports to the system, which is why the ports file is needed. D0x2
  // animates two devices, D0 and D1, between 0 and 60000 with a period of 400 ms.
  ASSERT_TRUE(
      sim.Start(lx36fixtures::SimProgram(), {"--controllers", "3", "--port", "0", "--ports-file", portsFile,
                                             "--binary", "--animate", "D0x2:ramp:0:60000:400"}))
      << sim.firstLine();
  std::ifstream in(portsFile);
  // With exceptions off, a missing or broken file yields a discarded value, which the is_object
  // check then reports.
  const nlohmann::json ports = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(ports.is_object()) << portsFile;
  ASSERT_EQ(3u, ports.size());
  EXPECT_EQ(sim.port(), ports["plc1"].get<uint16_t>()) << "the first line names plc1";

  for (const char* name : {"plc1", "plc2", "plc3"}) {
    SCOPED_TRACE(name);
    const auto port = ports[name].get<uint16_t>();
    const Bytes before = Exchange(port, ReadD(0, 2));
    // 100 ms is a quarter of the period; waiting a whole period could bring D0 back to the value
    // it had before.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Bytes after = Exchange(port, ReadD(0, 2));
    EXPECT_NE(Word(before, 0), Word(after, 0)) << "D0 moves";
    // Both words come from the same response, so time passing between two reads cannot explain the
    // difference.
    EXPECT_NE(Word(after, 0), Word(after, 1)) << "D1 runs half a period behind";
  }
  // A write reaches one controller only.
  Exchange(ports["plc1"].get<uint16_t>(), simtest::BinaryRequest(0x1401, 0, {100, 0, 0, 0xA8, 1, 0, 7, 0}));
  // D100 lies outside the animated range, so the written 7 stays put until it is read back.
  EXPECT_EQ(7, Word(Exchange(ports["plc1"].get<uint16_t>(), ReadD(100, 1)), 0));
  EXPECT_EQ(0, Word(Exchange(ports["plc2"].get<uint16_t>(), ReadD(100, 1)), 0));
  EXPECT_TRUE(sim.Stop());
}

// Runs a shell command; its exit code, with stdout and stderr in *output.
int RunShell(const std::string& command, std::string* output) {
  // popen captures stdout only, so stderr is merged in the shell. There is no time limit: a
  // command that starts serving instead of refusing would hold the test in the read loop.
  FILE* p = popen((command + " 2>&1").c_str(), "r");  // NOLINT(cert-env33-c): the cases are shell lines
  if (p == nullptr) return -1;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p) != nullptr) output->append(buffer);
  const int status = pclose(p);
  // WEXITSTATUS has a meaning only after a normal exit. The -1 for anything else matches no exit
  // code the cases expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimFleet, RefusesWhatItCannotServeWithTheReason) {
  const std::string sim = "'" + lx36fixtures::SimProgram() + "'";
  const std::string portsFile = testing::TempDir() + "/refused_ports.json";
  // Bad arguments end with 2, a limit of the system with 1. Three controllers from port 65534
  // would need 65534, 65535 and 65536, one too many. The ulimit line lowers the limit only in the
  // shell that popen starts, and exec passes it on to the simulator.
  const struct {
    std::string command;
    int exitCode;
    const char* says;
  } cases[] = {
      {sim + " --animate D0:ramp:5:5:100", 2, "--animate D0:ramp:5:5:100: LOW and HIGH"},
      {sim + " --animate Q0:ramp:0:5:100", 2, "no device Q0"},
      {sim + " --animate D0:saw:0:5:100", 2, "KIND is ramp, square, sine or walk"},
      {sim + " --animate D0x0:sine:0:5:100", 2, "COUNT is 1 to 65536"},
      {sim + " --animate D0:sine:0:5:0", 2, "PERIOD_MS"},
      {sim + " --controllers 0", 2, "--controllers takes 1 to 5000"},
      {sim + " --animate-every 0", 2, "--animate-every takes 1 to 60000 milliseconds, not 0"},
      {sim + " --controllers 3 --port 0", 2, "needs --ports-file"},
      {sim + " --controllers 3 --port 65534", 2, "run past port 65535"},
      {"ulimit -n 64 && exec " + sim + " --controllers 100 --port 0 --ports-file " + portsFile, 1,
       "100 controllers with 1 connections each need 332 open files; this system allows 64"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(c.exitCode, RunShell(c.command, &output)) << c.command << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(c.says)) << c.command << "\n" << output;
  }
  // Only the last case names this file, so the check covers the refusal for too few open files.
  std::ifstream written(portsFile);
  EXPECT_FALSE(written.good()) << "nothing written when it cannot serve";
}

}  // namespace
