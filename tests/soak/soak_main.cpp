// The soak: tens of thousands of mixed operations through the driver and the reference modules
// over loopback TCP against lx36sim started as a separate process, in both codings, with
// responses cut in the middle now and then and hostile connections beside. Every value read is
// checked against what was written; a call fails only where a cut was injected (then it is
// repeated); the resident memory and the threads of both processes stay flat.
//
//   soak_test [OPERATIONS_PER_CODING]     (default 20000; lx36sim is found in LX36_MODULE_DIR)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cutting_proxy.h"
#include "fixtures/sim_process.h"
#include "lx36ether/cstring.h"
#include "lx36ether/lx36ether.h"
#include "lx36ether/result_codes.h"
#include "lx36net/socket.h"
#include "module_unit.h"
#include "process_use.h"

namespace {

// The sizes bound both the shadow copies and the random ranges, so each access drawn stays inside
// its area. W is counted in hexadecimal, as its addresses are written.
constexpr int kDWords = 8192;
constexpr int kWWords = 0x2000;
constexpr int kBufferWords = 4096;
constexpr int kModuleWords = 2048;  // module 1, byte addresses 0 to 4095
constexpr int kModule = 1;
// Growth allowed between the end of the warm-up and the end: allocator slack, not a leak.
constexpr long kResidentSlackKiB = 4096;

// W addresses and bit numbers are written in hexadecimal without a prefix: 31 gives 1F. Sixteen
// characters hold the eight digits of a 32-bit value and the terminating zero.
std::string Hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", v);
  return text;
}

// Runs one coding's share of the soak. The shadow vectors hold what the controller should contain:
// a write goes through Do and is then copied into the shadow, and a read goes through Do and is
// then compared by Expect. The first unexpected failure ends the loop in Run, since a shadow that
// may be wrong would make later comparisons meaningless.
class Soak {
 public:
  Soak(bool binary, uint16_t simPort, uint32_t seed) : binary_(binary), rng_(seed), simPort_(simPort) {}

  bool Run(int operations, pid_t sim) {
    if (!proxy_.Start(simPort_)) return Fail("the relay does not start");
    // The driver connects to the relay and not to the simulator, because only traffic through the
    // relay can be cut.
    if (host_.Open(proxy_.port(), binary_, 3000) != 0) return Fail("Open failed");
    FillEverything();
    ProcessUse selfStart;
    ProcessUse simStart;
    for (int i = 0; i < operations && unexpected_ == 0; ++i) {
      // With 20000 operations the baseline is taken at operation 4000, before that operation runs.
      if (i == operations / 5) {  // warmed up: pages touched, buffers grown
        selfStart = UseOf(0);
        simStart = UseOf(sim);
      }
      // Arms a cut at operations 750, 2250, 3750 and so on. The argument is 0 to 3, so the cut
      // hits one of the next four responses. A run of 750 operations or fewer arms none and fails
      // below for that reason.
      if (i % 1500 == 750) proxy_.CutAfter(static_cast<int>(rng_() % 4));
      Step();
    }
    const ProcessUse selfEnd = UseOf(0);
    const ProcessUse simEnd = UseOf(sim);
    // The figures are printed before the result is judged, so a failed run shows them too.
    std::printf(
        "%s: %d operations, %ld values checked, %d cuts injected and recovered, %d hostile connections;"
        " soak %ld->%ld KiB %ld->%ld threads, lx36sim %ld->%ld KiB %ld->%ld threads\n",
        binary_ ? "binary" : "ascii", operations, checked_, proxy_.cuts(), hostile_, selfStart.residentKiB,
        selfEnd.residentKiB, selfStart.threads, selfEnd.threads, simStart.residentKiB, simEnd.residentKiB,
        simStart.threads, simEnd.threads);
    if (unexpected_ != 0) return false;
    // Without a cut the run would say nothing about recovery, so it does not count as passed.
    if (proxy_.cuts() == 0) return Fail("no cut was injected");
    Flat("soak", selfStart, selfEnd);
    Flat("lx36sim", simStart, simEnd);
    return unexpected_ == 0;
  }

 private:
  // Returns false so that a caller can report and leave in one statement; the count it raises is
  // what stops the loop in Run.
  bool Fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", binary_ ? "binary" : "ascii", what.c_str());
    ++unexpected_;
    return false;
  }

  void Flat(const char* who, const ProcessUse& start, const ProcessUse& end) {
    // A start value of -1 means that the baseline was never read, which counts as a failure and
    // not as zero growth.
    if (start.residentKiB < 0 || end.residentKiB > start.residentKiB + kResidentSlackKiB) {
      Fail(std::string(who) + ": resident memory grew");
    }
    // A connection cut last may still be ending on the simulator's side.
    if (start.threads < 0 || end.threads > start.threads + 1) Fail(std::string(who) + ": threads grew");
  }

  // Both ends are included, so a caller that picks an index passes size - 1.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  uint16_t Value() { return static_cast<uint16_t>(rng_()); }

  // Runs call; a failure is expected only while a cut was injected during it, and then the call
  // is made again (a write must land, so that the shadow stays exact).
  void Do(const char* what, const std::function<uint32_t()>& call) {
    // Repeating is harmless because the calls set given values and toggle nothing: a write whose
    // response was lost may land twice with the same result.
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int cutsBefore = proxy_.cuts();
      const uint32_t rc = call();
      if (rc == 0) return;
      // The relay raises its counter before it closes the connection, so a call that ends with
      // PortPeerClosed already finds the higher count. Any other code is a failure even if a cut
      // took place.
      if (proxy_.cuts() == cutsBefore || rc != PortPeerClosed) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", rc);
        // The caller is not told and still updates or compares its shadow; the raised count ends
        // the run after this step.
        Fail(std::string(what) + " failed unexpectedly: " + code);
        return;
      }
    }
    Fail(std::string(what) + " kept failing");
  }

  void Expect(const char* what, uint16_t expected, uint16_t got) {
    ++checked_;
    // Mismatches are reported only while fewer than five failures are counted, or one bad block of
    // 1500 words could print 1500 lines. The run has failed by then, so the silent ones change
    // nothing.
    if (expected != got && unexpected_ < 5) {
      Fail(std::string(what) + ": expected " + Hex(expected) + ", read " + Hex(got));
    }
  }

  void WriteD(int first, int count) {
    std::vector<uint16_t> values(static_cast<size_t>(count));
    for (uint16_t& v : values) v = Value();
    const CString name(("D" + std::to_string(first)).c_str());
    int32_t done = 0;
    Do("DeviceWrite", [&] { return DeviceWrite(host_.unit(), &name, count, &done, values.data()); });
    // The shadow changes only after the call has returned, so it follows what was sent. The caller
    // keeps first + count within kDWords.
    for (size_t i = 0; i < values.size(); ++i) d_[static_cast<size_t>(first) + i] = values[i];
  }

  void ReadD(int first, int count) {
    std::vector<uint16_t> values(static_cast<size_t>(count));
    const CString name(("D" + std::to_string(first)).c_str());
    int32_t done = 0;
    Do("DeviceRead", [&] { return DeviceRead(host_.unit(), &name, count, &done, values.data()); });
    for (size_t i = 0; i < values.size(); ++i) Expect("D", d_[static_cast<size_t>(first) + i], values[i]);
  }

  // A random point: a D or a W word, its name and its place in the shadow.
  struct Point {
    std::string name;
    // Points into d_ or w_. It stays valid because those vectors get their full size at
    // construction and are never resized.
    uint16_t* shadow;
  };
  Point RandomPoint() {
    if (rng_() % 2 == 0) {
      const int n = Pick(0, kDWords - 1);
      return {"D" + std::to_string(n), &d_[static_cast<size_t>(n)]};
    }
    const int n = Pick(0, kWWords - 1);
    return {"W" + Hex(static_cast<unsigned>(n)), &w_[static_cast<size_t>(n)]};
  }

  // The same point may be drawn twice in one list. The shadow is then written in list order and
  // keeps the last value, so the controller is expected to do the same.
  void RandomAccess(bool write) {
    const int count = Pick(1, 40);
    std::vector<Point> points;
    std::vector<CString> names;
    for (int i = 0; i < count; ++i) {
      points.push_back(RandomPoint());
      names.emplace_back(points.back().name.c_str());
    }
    std::vector<uint16_t> values(static_cast<size_t>(count));
    if (write) {
      for (uint16_t& v : values) v = Value();
      Do("DeviceRandomWrite",
         [&] { return DeviceRandomWrite(host_.unit(), names.data(), count, values.data()); });
      for (size_t i = 0; i < values.size(); ++i) *points[i].shadow = values[i];
      return;
    }
    Do("DeviceRandomRead",
       [&] { return DeviceRandomRead(host_.unit(), names.data(), count, 0, 0, 0, values.data()); });
    for (size_t i = 0; i < values.size(); ++i) Expect("random", *points[i].shadow, values[i]);
  }

  void Monitor() {
    // A registration is kept and read many times; about one call in fifty replaces it. Other steps
    // write to the registered points in between, and since the comparison goes through the shadow
    // pointers, each read must show the newest values.
    if (monitored_.empty() || rng_() % 50 == 0) {
      monitored_.clear();
      const int count = Pick(1, 20);
      for (int i = 0; i < count; ++i) monitored_.push_back(RandomPoint());
      // The pointers are collected only once monitored_ is complete, because a push_back that
      // moves the strings would leave earlier ones dangling.
      std::vector<const char*> names;
      for (const Point& p : monitored_) names.push_back(p.name.c_str());
      int32_t limit = 0;
      Do("DeviceMonitorRegist", [&] {
        return DeviceMonitorRegist(host_.unit(), names.data(), &limit, static_cast<int32_t>(names.size()));
      });
    }
    std::vector<uint16_t> values(monitored_.size() + 8);
    int32_t points = 0;
    Do("DeviceMonitorRead", [&] { return DeviceMonitorRead(host_.unit(), &points, 0, 0, values.data()); });
    // The buffer is sized from the registered list and not from the returned count, so the
    // comparison below stays in range even after a wrong count.
    if (points != static_cast<int32_t>(monitored_.size())) Fail("DeviceMonitorRead: other point count");
    for (size_t i = 0; i < monitored_.size(); ++i) Expect("monitor", *monitored_[i].shadow, values[i]);
  }

  void Bit() {
    const int word = Pick(0, kDWords - 1);
    const int bit = Pick(0, 15);
    const bool on = rng_() % 2 == 0;
    // The word number is decimal and the bit a single hexadecimal digit: bit 15 of word 12 is
    // D12.F.
    const CString name(("D" + std::to_string(word) + "." + Hex(static_cast<unsigned>(bit))).c_str());
    Do(on ? "BitDeviceON" : "BitDeviceOFF",
       [&] { return on ? BitDeviceON(host_.unit(), &name) : BitDeviceOFF(host_.unit(), &name); });
    uint16_t& shadow = d_[static_cast<size_t>(word)];
    // The arithmetic is done in unsigned int and cut back to 16 bits. Turning bit 15 off in 0x8001
    // leaves 0x0001.
    shadow = static_cast<uint16_t>(on ? shadow | (1u << bit) : shadow & ~(1u << bit));
  }

  void BufferMemory(bool write, int first, int count) {
    std::vector<uint16_t> values(static_cast<size_t>(count));
    if (write) {
      for (uint16_t& v : values) v = Value();
      // The shadow is indexed by the same word address that the call takes, unlike module memory
      // below.
      Do("BufferWrite", [&] { return BufferWrite(host_.unit(), first, count, values.data()); });
      for (size_t i = 0; i < values.size(); ++i) buffer_[static_cast<size_t>(first) + i] = values[i];
      return;
    }
    Do("BufferRead", [&] { return BufferRead(host_.unit(), first, count, values.data()); });
    for (size_t i = 0; i < values.size(); ++i)
      Expect("buffer", buffer_[static_cast<size_t>(first) + i], values[i]);
  }

  void ModuleMemory(bool write, int first, int count) {
    std::vector<uint16_t> values(static_cast<size_t>(count));
    if (write) {
      for (uint16_t& v : values) v = Value();
      // The call takes a byte address but a count in words, while the shadow is indexed in words:
      // word 100 is at byte address 200.
      Do("SpecialUnitDataWrite",
         [&] { return SpecialUnitDataWrite(host_.unit(), kModule, 2 * first, count, values.data()); });
      for (size_t i = 0; i < values.size(); ++i) module_[static_cast<size_t>(first) + i] = values[i];
      return;
    }
    Do("SpecialUnitDataRead",
       [&] { return SpecialUnitDataRead(host_.unit(), kModule, 2 * first, count, values.data()); });
    for (size_t i = 0; i < values.size(); ++i)
      Expect("module", module_[static_cast<size_t>(first) + i], values[i]);
  }

  // The clock's fields are the controller's BCD bytes.
  uint16_t Bcd(int low, int high) {
    const int n = Pick(low, high);
    // Puts the tens into the high four bits: 59 becomes 5 * 16 + 9 = 0x59. This holds for 0 to 99.
    return static_cast<uint16_t>((n / 10) * 16 + n % 10);
  }

  void Clock() {
    ClockRecord set{};
    set.year = Bcd(0, 99);
    set.month = Bcd(1, 12);
    // Every month has a day 28, so no combination drawn here is an impossible date.
    set.day = Bcd(1, 28);
    set.dayOfWeek = static_cast<uint16_t>(Pick(0, 6));
    set.hour = Bcd(0, 23);
    set.minute = Bcd(0, 59);
    set.second = Bcd(0, 59);
    Do("ClockDataWrite", [&] { return ClockDataWrite(host_.unit(), &set, 0, 0); });
    ClockRecord got{};
    Do("ClockDataRead", [&] { return ClockDataRead(host_.unit(), &got); });
    Expect("clock year", set.year, got.year);
    Expect("clock month", set.month, got.month);
    Expect("clock day", set.day, got.day);
    Expect("clock hour", set.hour, got.hour);
    Expect("clock minute", set.minute, got.minute);
  }

  // Files on drive 2: written whole, read back whole. Not while a cut is armed: a transfer cut
  // in the middle leaves the file locked in the controller, which no repeat can undo.
  void Files() {
    // The step then does nothing, but it still counts as one of the operations.
    if (proxy_.armed()) return;
    const std::string name = "SOAK" + std::to_string(Pick(0, 7)) + ".BIN";
    std::vector<uint8_t>& shadow = files_[name];
    // An empty shadow means that this name has not been written yet: operator[] has just created
    // the entry, and a written file has at least one byte.
    if (shadow.empty() || rng_() % 2 == 0) {
      std::vector<uint8_t> bytes(static_cast<size_t>(Pick(1, 3000)));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng_());
      Do("FileWrite", [&] {
        return FileWrite(host_.unit(), 2, name.c_str(), 10, static_cast<int32_t>(bytes.size()), bytes.data());
      });
      shadow = bytes;
      return;
    }
    // 3000 is the largest size written above, so a file read back whole fits.
    std::vector<uint8_t> got(3000);
    int32_t size = 0;
    Do("FileRead", [&] { return FileRead(host_.unit(), 2, name.c_str(), 10, &size, got.data()); });
    if (size != static_cast<int32_t>(shadow.size())) Fail("FileRead: another size");
    for (size_t i = 0; i < shadow.size() && i < got.size(); ++i) Expect("file", shadow[i], got[i]);
  }

  // A peer that sends garbage (or half a frame) straight to the simulator and goes.
  void Hostile() {
    lx36net::Socket peer;
    // Goes straight to the simulator, because the relay serves one connection at a time and the
    // driver is using it.
    if (lx36net::TcpConnect(nullptr, simPort_, 2000, nullptr, &peer) != lx36net::NetStatus::kOk) {
      Fail("the simulator refused a connection");
      return;
    }
    std::vector<uint8_t> junk(static_cast<size_t>(Pick(1, 64)));
    for (uint8_t& b : junk) b = static_cast<uint8_t>(rng_());
    // The first byte is the one a request in this coding begins with, so the junk looks like the
    // start of a frame.
    junk[0] = binary_ ? 0x50 : '5';
    // The result is ignored, since the simulator may close the connection while the junk is still
    // being sent.
    lx36net::SendAll(peer, junk.data(), junk.size(), 2000, nullptr);
    ++hostile_;
  }

  // Writes every shadowed area once, so that the controller and the shadows agree before the first
  // read. The last block of an area is shortened: 8192 words of D make eight blocks of 1000 and
  // one of 192.
  void FillEverything() {
    for (int first = 0; first < kDWords; first += 1000) WriteD(first, std::min(1000, kDWords - first));
    for (int first = 0; first < kWWords; first += 500) {
      const int count = std::min(500, kWWords - first);
      std::vector<uint16_t> values(static_cast<size_t>(count));
      for (uint16_t& v : values) v = Value();
      const CString name(("W" + Hex(static_cast<unsigned>(first))).c_str());
      int32_t done = 0;
      Do("DeviceWrite W", [&] { return DeviceWrite(host_.unit(), &name, count, &done, values.data()); });
      // W has no write helper of its own, so the shadow is filled here, block by block at the same
      // offset.
      std::copy(values.begin(), values.end(), w_.begin() + first);
    }
    for (int first = 0; first < kBufferWords; first += 400)
      BufferMemory(true, first, std::min(400, kBufferWords - first));
    for (int first = 0; first < kModuleWords; first += 400)
      ModuleMemory(true, first, std::min(400, kModuleWords - first));
  }

  // Draws one operation by weight out of 100. Each bound is the sum of the shares before it and
  // its own: D reads take 0 to 21, which is 22 percent, and D writes take 22 to 39, which is 18
  // percent. A new operation needs the bounds after it moved.
  void Step() {
    const int roll = Pick(0, 99);
    if (roll < 22) {
      const int count = Pick(1, 1500);
      // The count is drawn first, and the start is then limited by it: with 1500 words it is at
      // most 6692, so the range ends inside the area.
      ReadD(Pick(0, kDWords - count), count);
    } else if (roll < 40) {
      const int count = Pick(1, 1500);
      WriteD(Pick(0, kDWords - count), count);
    } else if (roll < 52) {
      RandomAccess(false);
    } else if (roll < 62) {
      RandomAccess(true);
    } else if (roll < 74) {
      Monitor();
    } else if (roll < 80) {
      Bit();
    } else if (roll < 88) {
      const int count = Pick(1, 600);
      // The same roll decides the direction: 80 to 83 write and 84 to 87 read.
      BufferMemory(roll < 84, Pick(0, kBufferWords - count), count);
    } else if (roll < 96) {
      const int count = Pick(1, 500);
      // Rolls 88 to 91 write and 92 to 95 read.
      ModuleMemory(roll < 92, Pick(0, kModuleWords - count), count);
    } else if (roll < 97) {
      Clock();
    } else if (roll < 99) {
      Files();
    } else {
      Hostile();
    }
  }

  bool binary_;
  std::mt19937 rng_;
  uint16_t simPort_;
  CuttingProxy proxy_;
  // Declared after the relay and so destroyed before it, while the relay's thread is still
  // running.
  ModuleUnit host_;
  // This and w_ must keep their size, because monitored points hold pointers into them from one
  // step to the next.
  std::vector<uint16_t> d_ = std::vector<uint16_t>(kDWords);
  std::vector<uint16_t> w_ = std::vector<uint16_t>(kWWords);
  std::vector<uint16_t> buffer_ = std::vector<uint16_t>(kBufferWords);
  std::vector<uint16_t> module_ = std::vector<uint16_t>(kModuleWords);
  std::vector<Point> monitored_;
  // File contents by name, for up to eight names; a new write replaces the whole entry.
  std::map<std::string, std::vector<uint8_t>> files_;
  long checked_ = 0;
  int hostile_ = 0;
  int unexpected_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number becomes 0, and such a run fails because no cut is injected.
  const int operations = argc > 1 ? static_cast<int>(std::strtol(argv[1], nullptr, 10)) : 20000;
  const std::string program = lx36fixtures::SimProgram();
  bool ok = true;
  // Each coding gets a simulator process of its own, started with the flag that matches the
  // driver's setting.
  for (const bool binary : {false, true}) {
    lx36fixtures::SimProcess sim;
    if (!sim.Start(program, {"--port", "0", binary ? "--binary" : "--ascii", "--read-timeout", "500"})) {
      std::fprintf(stderr, "cannot start %s\n", program.c_str());
      return 1;
    }
    {
      // The block ends the driver and the relay before the simulator is told to stop. The seeds
      // are fixed, so the random draws can be repeated.
      Soak soak(binary, sim.port(), binary ? 2u : 1u);
      // Run stands on the left of &&, so the second coding is run even if the first one failed.
      ok = soak.Run(operations, sim.pid()) && ok;
    }
    // A simulator that does not end cleanly fails the soak even if every value was right.
    if (!sim.Stop()) {
      std::fprintf(stderr, "lx36sim did not end cleanly\n");
      ok = false;
    }
  }
  std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
  return ok ? 0 : 1;
}
