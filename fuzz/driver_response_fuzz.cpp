// Whatever a peer answers, the driver reads and writes only within its frame buffer and the
// caller's buffers. The first byte picks the class and the operation; the rest is the response,
// or, split at each "||", the responses in turn, so that operations a host makes of several calls
// (a size, then a read within it) meet answers that disagree with each other.
#include <cstring>
#include <string>
#include <vector>

#include "bounded_file_read.h"
#include "fixtures/unit_harness.h"

namespace {

using lx36test::Harness;

// Guard words around the caller's buffer show any write past it (and the sanitizer run any read).
struct Guarded {
  // The three members are all uint16_t, so no padding separates the guards from values: a write
  // one element past either end lands on a guard.
  uint16_t before = 0xA5A5;
  uint16_t values[64] = {};
  uint16_t after = 0xA5A5;
  bool Intact() const { return before == 0xA5A5 && after == 0xA5A5; }
};

struct DriverExports {
  decltype(&::FileRead) FileRead = &::FileRead;
  decltype(&::FilePartsRead) FilePartsRead = &::FilePartsRead;
};

// What hosts make of several calls: a length or a count first, then a read within it.
void RunHostReads(Harness& h, int operation, Guarded& out) {
  auto* room = reinterpret_cast<uint8_t*>(out.values);
  const auto roomBytes = static_cast<int32_t>(sizeof out.values);
  switch (operation) {
    case 15: {
      int32_t size = 0;
      lx36client::BoundedFileRead(DriverExports{}, h.unit, 1, "MAIN.TPG", 10, room, roomBytes, &size);
      break;
    }
    case 16: {
      uint32_t size = 0;
      if (ProgramRead(h.unit, 1, "MAIN", &size, nullptr, 2, -1) == 0 && size / 4 > 0 &&
          size <= static_cast<uint32_t>(roomBytes)) {
        ProgramRead(h.unit, 1, "MAIN", &size, room, 2, static_cast<int32_t>(size / 4));
      }
      break;
    }
    default: {
      int32_t count = 0;
      if (FileList(h.unit, 1, &count, nullptr) == 0) {
        count = roomBytes / static_cast<int32_t>(sizeof(FileEntryLong));
        FileList(h.unit, 1, &count, room);
      }
      break;
    }
  }
}

// Operations made of several requests, or that decode digit-specified and word-bit devices.
void RunComposite(Harness& h, int operation, Guarded& out) {
  if (operation >= 15) {
    RunHostReads(h, operation, out);
    return;
  }
  switch (operation) {
    case 7: {
      CString names[6] = {CString("K8M3"), CString("K6M17"), CString("D0.F"),
                          CString("ZR20"), CString("X10"),   CString("K2Y4")};
      DeviceRandomRead(h.unit, names, 6, 0, 0, 0, out.values);
      break;
    }
    case 8: {
      CString names[5] = {CString("D5.3"), CString("D5"), CString("K4M0"), CString("K8M13"), CString("M7")};
      const uint16_t values[7] = {1, 0x1234, 0xFFFF, 0x5678, 0x9ABC, 1, 0};
      DeviceRandomWrite(h.unit, names, 5, values);
      break;
    }
    case 9: {
      CString name("D7.2");
      BitDeviceON(h.unit, &name);
      break;
    }
    case 10: {
      DeviceBlock blocks[3] = {{CString("D0"), 10}, {CString("X0"), 2}, {CString("R5"), 20}};
      int32_t totalBytes = 0;
      DeviceMemoryRead(h.unit, &totalBytes, 3, blocks, out.values);
      break;
    }
    case 11: {
      ClockRecord clock{};
      ClockDataRead(h.unit, &clock);
      ClockDataWrite(h.unit, &clock, 0, 0);
      break;
    }
    case 12: {
      uint32_t code = 0;
      char model[20] = {};
      Confirmation(h.unit, 0, &code, model);
      StatusInformationRecord status{};
      StatusInformationRead(h.unit, &status);
      break;
    }
    case 13: {
      CString name("M0");
      int32_t count = 0;
      DeviceRead(h.unit, &name, 64, &count, out.values);
      RemoteRun(h.unit, nullptr);
      break;
    }
    default: {
      const char* monitor[4] = {"K8M3", "D0.1", "K4X0", "W10"};
      int32_t limit = 0;
      DeviceMonitorRegist(h.unit, monitor, &limit, 4);
      int32_t points = 64;
      DeviceMonitorRead(h.unit, &points, 0, 0, out.values);
      break;
    }
  }
}

// Handles operations 0 to 6 and hands the others to RunComposite, whose default takes 14. Result
// codes are dropped on purpose, since an error is an acceptable outcome for a malformed response;
// only the memory around out matters.
void RunOperation(Harness& h, int operation, Guarded& out) {
  CString name("D100");
  CString names[3] = {CString("D100"), CString("M0"), CString("K4M16")};
  int32_t count = 0;
  switch (operation) {
    case 0:
      // The count of 64 matches the length of out.values; raising it means enlarging the array
      // too.
      DeviceRead(h.unit, &name, 64, &count, out.values);
      break;
    case 1:
      DeviceRandomRead(h.unit, names, 3, 0, 0, 0, out.values);
      break;
    case 2: {
      const char* monitor[2] = {"D0", "W10"};
      int32_t limit = 0;
      DeviceMonitorRegist(h.unit, monitor, &limit, 2);
      int32_t points = 64;
      DeviceMonitorRead(h.unit, &points, 0, 0, out.values);
      break;
    }
    case 3:
      BufferRead(h.unit, 0, 64, out.values);
      break;
    case 4:
      SpecialUnitDataRead(h.unit, 1, 0, 64, out.values);  // count in words
      break;
    case 5: {
      int32_t size = 0;
      ErrorInformationRead(h.unit, &size, out.values);
      break;
    }
    case 6: {
      // A size in bytes, 64 * 2 = 128, where the reads above pass 64 elements.
      int32_t room = sizeof out.values;
      DataSendReceive(h.unit, 0, nullptr, &room, out.values);
      break;
    }
    default:
      RunComposite(h, operation, out);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const lx36test::UnitClass& unitClass = lx36test::kUnitClasses[data[0] % 6];
  Harness h(unitClass);
  if (h.Open() != 0) return 0;
  // One answer for every request, or the answers in turn, again from the first when they run out.
  std::vector<std::vector<uint8_t>> responses(1);
  for (size_t i = 1; i < size; ++i) {
    if (i + 1 < size && data[i] == '|' && data[i + 1] == '|') {
      responses.emplace_back();
      ++i;
    } else {
      responses.back().push_back(data[i]);
    }
  }
  for (size_t i = 0; i < 16; ++i) h.QueueResponse(responses[i % responses.size()]);
  Guarded out;
  RunOperation(h, (data[0] / 6) % 18, out);
  if (!out.Intact()) __builtin_trap();
  return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  const std::string ascii =
      "D00000FF03FF00000C0000"
      "1234ABCD0001";
  const std::vector<uint8_t> binary = {0xD0, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00,
                                       0x06, 0x00, 0x00, 0x00, 0x34, 0x12};
  for (int pick = 0; pick < 108; ++pick) {
    std::vector<uint8_t> seed = {static_cast<uint8_t>(pick)};
    if (lx36test::kUnitClasses[pick % 6].binary) {
      seed.insert(seed.end(), binary.begin(), binary.end());
    } else {
      seed.insert(seed.end(), ascii.begin(), ascii.end());
    }
    seeds.push_back(seed);
    seeds.emplace_back(seed.begin(), seed.begin() + 12);  // short
    std::vector<uint8_t> junk(seed);
    junk.resize(2100, 'F');  // longer than any room offered
    seeds.push_back(junk);
  }
  // A search that answers 0x40 bytes, then 0x1000: a file that grew between a host's calls.
  const std::string grows =
      "D00000FF03FF00000C0000000100000040||D00000FF03FF00000C0000000100001000||D00000FF03FF0000040000";
  const std::vector<uint8_t> growsBinary = {
      0xD0, 0,   0,    0xFF, 0xFF, 0x03, 0,    0x08, 0,    0,    0, 1,    0, 0x40, 0, 0, 0,
      '|',  '|', 0xD0, 0,    0,    0xFF, 0xFF, 0x03, 0,    0x08, 0, 0,    0, 1,    0, 0, 0x10,
      0,    0,   '|',  '|',  0xD0, 0,    0,    0xFF, 0xFF, 0x03, 0, 0x02, 0, 0,    0};
  for (int pick = 90; pick < 96; ++pick) {
    std::vector<uint8_t> seed = {static_cast<uint8_t>(pick)};
    if (lx36test::kUnitClasses[pick % 6].binary) {
      seed.insert(seed.end(), growsBinary.begin(), growsBinary.end());
    } else {
      seed.insert(seed.end(), grows.begin(), grows.end());
    }
    seeds.push_back(seed);
  }
  return seeds;
}
