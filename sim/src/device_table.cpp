/*
 * Describes the devices in one constant table and looks entries up by text or binary code. An
 * entry gives the number radix, whether points are bits, the point count and a storage index.
 * Lookups return pointers into the table, which callers may keep for the whole run, or null. The
 * two storage functions tell how many memories exist and how large each must be.
 */
#include "lx36sim/device_table.h"

#include <array>

namespace lx36sim {
namespace {

// Storage indexes; aliases share one.
enum Storage : uint8_t {
  kSM,
  kSD,
  kX,
  kY,
  kM,
  kL,
  kF,
  kV,
  kB,
  kD,
  kW,
  kTS,
  kTC,
  kTN,
  kSS,
  kSC,
  kSN,
  kCS,
  kCC,
  kCN,
  kSB,
  kSW,
  kS,
  kZ,
  kZR,
  // Equals the number of indexes above, so new ones go before it.
  kStorageCount
};

// R* and ZR share a storage, so R100 and ZR number 100 (hex 64) are the same word.
constexpr std::array<DeviceEntry, 28> kDevices{{
    {"SM", 0x91, 10, true, 2048, kSM},   {"SD", 0xA9, 10, false, 2048, kSD},
    {"X*", 0x9C, 16, true, 0x2000, kX},  {"Y*", 0x9D, 16, true, 0x2000, kY},
    {"M*", 0x90, 10, true, 32768, kM},   {"L*", 0x92, 10, true, 8192, kL},
    {"F*", 0x93, 10, true, 2048, kF},    {"V*", 0x94, 10, true, 2048, kV},
    {"B*", 0xA0, 16, true, 0x8000, kB},  {"D*", 0xA8, 10, false, 32768, kD},
    {"W*", 0xB4, 16, false, 0x8000, kW}, {"TS", 0xC1, 10, true, 2048, kTS},
    {"TC", 0xC0, 10, true, 2048, kTC},   {"TN", 0xC2, 10, false, 2048, kTN},
    {"SS", 0xC7, 10, true, 1024, kSS},   {"SC", 0xC6, 10, true, 1024, kSC},
    {"SN", 0xC8, 10, false, 1024, kSN},  {"CS", 0xC4, 10, true, 1024, kCS},
    {"CC", 0xC3, 10, true, 1024, kCC},   {"CN", 0xC5, 10, false, 1024, kCN},
    {"SB", 0xA1, 16, true, 0x8000, kSB}, {"SW", 0xB5, 16, false, 0x8000, kSW},
    {"S*", 0x98, 10, true, 8192, kS},    {"DX", 0xA2, 16, true, 0x2000, kX},
    {"DY", 0xA3, 16, true, 0x2000, kY},  {"Z*", 0xCC, 10, false, 20, kZ},
    {"R*", 0xAF, 10, false, 32768, kZR}, {"ZR", 0xB0, 16, false, 0xFE800, kZR},
}};

}  // namespace

const DeviceEntry* FindDevice(std::string_view codeText) {
  if (codeText.empty() || codeText.size() > 2) return nullptr;
  char first = codeText[0];
  // "D", "D " and "D*" all become D and '*'. Case matters: "d" finds nothing.
  char second = codeText.size() == 2 ? codeText[1] : '*';
  if (second == ' ') second = '*';
  for (const DeviceEntry& d : kDevices) {
    if (d.text[0] == first && d.text[1] == second) return &d;
  }
  return nullptr;
}

const DeviceEntry* FindDeviceByCode(uint8_t binaryCode) {
  for (const DeviceEntry& d : kDevices) {
    if (d.binaryCode == binaryCode) return &d;
  }
  return nullptr;
}

int DeviceStorageCount() { return kStorageCount; }

// Takes the largest alias, so kZR gets 0xFE800 points, not the 32768 of R*; an index no entry uses
// gives 0.
uint32_t DeviceStoragePoints(int s) {
  uint32_t most = 0;
  for (const DeviceEntry& d : kDevices) {
    if (d.storage == s && d.points > most) most = d.points;
  }
  return most;
}

}  // namespace lx36sim
