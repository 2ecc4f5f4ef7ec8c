// The state of the simulated controller: device memory with bit and word views, buffer memory,
// module buffers per module number, the run state, the clock and the drives.
//
// Devices are named by their code text as the requests carry it ("D*", "W*", "M*", "X*", "SM",
// "SD", "ZR", "R*"; "D" and "D " name D too) and their number. A word at a bit device is the 16
// bits from that number on, bit 0 the bit of that number. Writes through this class behave like
// writes from a request: SM213 rising latches the clock into SD210-SD213, SM210 rising sets the
// clock from SD210-SD213 (or sets SM211 when they hold no valid time), SM400 stays 1.
#ifndef LX36SIM_MODEL_H
#define LX36SIM_MODEL_H

#include <chrono>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "lx36sim/device_table.h"
#include "lx36sim/file_system.h"

namespace lx36sim {

enum class RunState { kRun, kStop, kPause };

// The clock as the controller keeps it in SD210-SD213: every field one BCD byte.
struct ClockData {
  uint8_t year = 0x26, month = 0x01, day = 0x01;
  uint8_t hour = 0x00, minute = 0x00, second = 0x00;
  uint8_t dayOfWeek = 0x04;  // 0 Sunday to 6 Saturday
};

// The host's local time in the controller's form (the program starts its clock with it; tests
// keep the fixed default).
ClockData HostClock();

// start moved on by seconds, across days, months and years (two-digit years 80 to 99 are 1980
// to 1999, the others 2000 to 2079). A start that is not a valid time is returned unchanged.
ClockData ClockAfter(const ClockData& start, int64_t seconds);

class Model {
 public:
  Model();

  // Device memory by code text and number. The setters return false (and change nothing) for an
  // unknown device or a number out of range; the getters answer 0 there.
  bool SetWord(std::string_view code, uint32_t number, uint16_t value);
  uint16_t Word(std::string_view code, uint32_t number) const;
  bool SetWords(std::string_view code, uint32_t number, const std::vector<uint16_t>& values);
  std::vector<uint16_t> Words(std::string_view code, uint32_t number, uint32_t count) const;
  bool SetBit(std::string_view code, uint32_t number, bool on);
  bool Bit(std::string_view code, uint32_t number) const;

  // The same through a device of the table; the caller has checked the range.
  uint16_t ReadWord(const DeviceEntry& d, uint32_t number) const;
  void WriteWord(const DeviceEntry& d, uint32_t number, uint16_t value);
  bool ReadBit(const DeviceEntry& d, uint32_t number) const;
  void WriteBit(const DeviceEntry& d, uint32_t number, bool on);
  // True when count points (bits of a bit device, words otherwise) from number exist; a word
  // access at a bit device covers 16 bits per word.
  static bool InRange(const DeviceEntry& d, uint32_t number, uint64_t points);

  // Error information: SD0 to SD26 (at most 27 words are taken).
  void SetErrorInformation(const std::vector<uint16_t>& words);
  std::vector<uint16_t> ErrorInformation() const { return Words("SD", 0, kErrorInformationWords); }
  static constexpr uint32_t kErrorInformationWords = 27;

  // Buffer memory, by word address below kBufferMemoryWords.
  bool SetBufferWord(uint32_t address, uint16_t value);
  uint16_t BufferWord(uint32_t address) const;
  // Module buffers, by module number and byte address below kModuleBufferBytes.
  bool SetModuleByte(uint16_t module, uint32_t address, uint8_t value);
  uint8_t ModuleByte(uint16_t module, uint32_t address) const;

  // Run state, mirrored in the low 4 bits of SD203.
  RunState runState() const { return runState_; }
  void SetRunState(RunState state);
  // Counters of the remote operations carried out, for tests.
  int resetCount() const { return resetCount_; }
  int latchClearCount() const { return latchClearCount_; }
  void CountReset() { ++resetCount_; }
  void ClearLatches();              // L relays to 0
  void ClearDevices(bool latches);  // every device but SM/SD/file registers; L too when latches

  // The clock ticks with the host's: the time last set (or the default), plus the seconds since.
  ClockData clock() const;
  void SetClock(const ClockData& clock);
  // When set, every clock setting is refused (SM211 reads 1 after the SM210 pulse).
  void SetRefuseClockSetting(bool on) { refuseClock_ = on; }

  FileSystem& files() { return files_; }
  const FileSystem& files() const { return files_; }

 private:
  // The memory of a storage index, allocated on its first write (an empty one reads 0).
  std::vector<uint16_t>& Cells(uint8_t storage);
  void AfterBitWrite(const DeviceEntry& d, uint32_t number, bool was, bool now);
  void LatchClock();
  void TakeClock();

  std::vector<std::vector<uint16_t>> memory_;  // by storage index; bit devices hold 0 or 1
  std::vector<uint16_t> bufferMemory_;
  // Module buffers in pages made on first write, so what a peer can make the model hold grows
  // with what it writes, not with the module numbers it names.
  static constexpr uint32_t kModulePageBytes = 1024;
  static uint32_t ModulePageKey(uint16_t module, uint32_t address) {
    return static_cast<uint32_t>(module) << 16 | address / kModulePageBytes;
  }
  std::map<uint32_t, std::vector<uint8_t>> modulePages_;
  RunState runState_ = RunState::kRun;
  int resetCount_ = 0;
  int latchClearCount_ = 0;
  ClockData clock_;  // as set at clockSetAt_
  std::chrono::steady_clock::time_point clockSetAt_ = std::chrono::steady_clock::now();
  bool refuseClock_ = false;
  FileSystem files_;
};

}  // namespace lx36sim

#endif  // LX36SIM_MODEL_H
