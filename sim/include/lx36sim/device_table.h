// The simulator's own table of devices: the two-character device code text as the requests
// carry it, the binary device code, the radix of the number, bit or word, and how many points
// the controller has. "DX"/"DY" reach the memory of "X"/"Y", and "R" is block 0 of "ZR".
#ifndef LX36SIM_DEVICE_TABLE_H
#define LX36SIM_DEVICE_TABLE_H

#include <cstdint>
#include <string_view>

namespace lx36sim {

struct DeviceEntry {
  char text[3];  // canonical code text: one-letter devices end in '*' ("D*")
  uint8_t binaryCode;
  uint8_t radix;    // 10 or 16
  bool bit;         // a bit device: one point per bit
  uint32_t points;  // valid numbers are 0 to points - 1
  uint8_t storage;  // index of the memory this device reads and writes
};

// Finds a device by code text: "D*", "D " and "D" all name D. Null when unknown.
const DeviceEntry* FindDevice(std::string_view codeText);
// Finds a device by binary device code. Null when unknown.
const DeviceEntry* FindDeviceByCode(uint8_t binaryCode);
// Number of distinct memories the table uses (storage indexes are 0 to this - 1).
int DeviceStorageCount();
// The points of storage index s.
uint32_t DeviceStoragePoints(int s);

}  // namespace lx36sim

#endif  // LX36SIM_DEVICE_TABLE_H
