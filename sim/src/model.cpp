/*
 * Keeps the controller's device memory, clock, buffer memories and run state. Device cells sit in
 * one vector per storage, which is allocated on first use for writing and reads as 0 while empty.
 * Calls that take a code text look up the device and check the range, then rely on ReadWord,
 * WriteWord, ReadBit and WriteBit, which check nothing themselves. Bit writes lead on to
 * AfterBitWrite, where switching on one of two SM bits copies the clock into SD or sets it from
 * there.
 */
#include "lx36sim/model.h"

#include <ctime>

namespace lx36sim {
namespace {

constexpr uint32_t kSmClockSet = 210, kSmClockRefused = 211, kSmClockLatch = 213;
constexpr uint32_t kSdClock = 210, kSdStatus = 203;

bool IsBcd(uint8_t b, uint8_t low, uint8_t high) {
  // Both digits are tested before decoding, since 0x1A would otherwise pass as 20.
  if ((b >> 4) > 9 || (b & 0x0F) > 9) return false;
  int v = (b >> 4) * 10 + (b & 0x0F);
  return v >= low && v <= high;
}

uint8_t ToBcd(int v) { return static_cast<uint8_t>((v / 10 % 10) << 4 | v % 10); }

int FromBcd(uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before. 2000-03-01 is thus day 0 of era 5, and 5 * 146097 - 719468 gives 11017.
  y -= m <= 2 ? 1 : 0;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, int* m, int* d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365, so that the last day of a leap year does not
  // spill into the next year.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = yoe + era * 400 + (*m <= 2 ? 1 : 0);
}

}  // namespace

ClockData HostClock() {
  std::time_t now = std::time(nullptr);
  std::tm* t = std::localtime(&now);
  ClockData c;
  if (t == nullptr) return c;
  c.year = ToBcd(t->tm_year % 100);
  c.month = ToBcd(t->tm_mon + 1);
  c.day = ToBcd(t->tm_mday);
  c.hour = ToBcd(t->tm_hour);
  c.minute = ToBcd(t->tm_min);
  c.second = ToBcd(t->tm_sec);
  c.dayOfWeek = static_cast<uint8_t>(t->tm_wday);
  return c;
}

ClockData ClockAfter(const ClockData& start, int64_t seconds) {
  const ClockData& c = start;
  bool valid = IsBcd(c.year, 0, 99) && IsBcd(c.month, 1, 12) && IsBcd(c.day, 1, 31) && IsBcd(c.hour, 0, 23) &&
               IsBcd(c.minute, 0, 59) && IsBcd(c.second, 0, 59);
  // A start that is not a valid BCD date and time cannot be advanced and comes back as it is. With
  // 0 seconds the stored day of week is kept too; otherwise it is worked out anew from the date.
  if (!valid || seconds == 0) return start;
  int year = FromBcd(c.year);
  // Two-digit years split at 80: 79 is 2079 and 80 is 1980.
  int64_t days = DaysFromCivil(year < 80 ? 2000 + year : 1900 + year, FromBcd(c.month), FromBcd(c.day));
  int64_t t = days * int64_t{86400} + FromBcd(c.hour) * int64_t{3600} + FromBcd(c.minute) * int64_t{60} +
              FromBcd(c.second) + seconds;
  // Rounds down for times before 1970: t = -1 gives day -1 and second 86399, where plain division
  // would give day 0 and a negative second.
  int64_t day = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  int64_t second = t - day * 86400;
  int64_t y = 0;
  int m = 0;
  int d = 0;
  CivilFromDays(day, &y, &m, &d);
  ClockData out;
  out.year = ToBcd(static_cast<int>(y % 100));
  out.month = ToBcd(m);
  out.day = ToBcd(d);
  out.hour = ToBcd(static_cast<int>(second / 3600));
  out.minute = ToBcd(static_cast<int>(second / 60 % 60));
  out.second = ToBcd(static_cast<int>(second % 60));
  // Adding 11 supplies Thursday's 4 and keeps the sum positive for negative days: day -1 gives 10
  // % 7 = 3, a Wednesday.
  out.dayOfWeek = static_cast<uint8_t>(((day % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  return out;
}

ClockData Model::clock() const {
  // The time is the last one set plus the steady time since, so a change of the host's clock does
  // not move it.
  auto elapsed = std::chrono::steady_clock::now() - clockSetAt_;
  return ClockAfter(clock_, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

void Model::SetClock(const ClockData& clock) {
  clock_ = clock;
  clockSetAt_ = std::chrono::steady_clock::now();
}

Model::Model() : bufferMemory_(kBufferMemoryWords, 0) {
  memory_.resize(static_cast<size_t>(DeviceStorageCount()));
  // Set directly in the cell, because WriteBit refuses to change this bit. The resize above must
  // come first, as Cells indexes memory_.
  Cells(FindDevice("SM")->storage)[kAlwaysOn.number] = 1;
  // Scan times in SD520-SD527 (current, minimum, maximum; milliseconds then microseconds).
  const uint16_t scan[8] = {5, 0, 3, 500, 9, 0, 12, 250};
  for (uint32_t i = 0; i < 8; ++i) SetWord("SD", 520 + i, scan[i]);
  SetRunState(RunState::kRun);
}

std::vector<uint16_t>& Model::Cells(uint8_t storage) {
  std::vector<uint16_t>& m = memory_[storage];
  if (m.empty()) m.assign(DeviceStoragePoints(storage), 0);
  return m;
}

bool Model::InRange(const DeviceEntry& d, uint32_t number, uint64_t points) {
  // Added in 64 bits, so a number near the 32-bit limit cannot wrap round into the range.
  return static_cast<uint64_t>(number) + points <= d.points;
}

uint16_t Model::ReadWord(const DeviceEntry& d, uint32_t number) const {
  const std::vector<uint16_t>& m = memory_[d.storage];
  if (m.empty()) return 0;
  if (!d.bit) return m[number];
  // A word of a bit device is 16 points from number on, the first in the lowest bit: only points 0
  // and 4 on reads as 0x0011.
  uint16_t w = 0;
  for (uint32_t i = 0; i < 16; ++i) {
    if (m[number + i] & 1) w = static_cast<uint16_t>(w | (1u << i));
  }
  return w;
}

void Model::WriteWord(const DeviceEntry& d, uint32_t number, uint16_t value) {
  if (!d.bit) {
    Cells(d.storage)[number] = value;
    return;
  }
  // Goes through WriteBit so that a word written over SM also keeps the always-on bit and starts
  // the clock actions.
  for (uint32_t i = 0; i < 16; ++i) WriteBit(d, number + i, (value >> i) & 1);
}

bool Model::ReadBit(const DeviceEntry& d, uint32_t number) const {
  const std::vector<uint16_t>& m = memory_[d.storage];
  return !m.empty() && (m[number] & 1) != 0;
}

void Model::WriteBit(const DeviceEntry& d, uint32_t number, bool on) {
  uint16_t& cell = Cells(d.storage)[number];
  // Read before the cell changes, as AfterBitWrite needs the old state to see the edge.
  bool was = (cell & 1) != 0;
  // The write is dropped without an error, so SetBit still returns true. Entries are compared by
  // address: d must be the table's own entry, not a copy.
  if (&d == FindDevice("SM") && number == kAlwaysOn.number) return;
  cell = on ? 1 : 0;
  AfterBitWrite(d, number, was, on);
}

void Model::AfterBitWrite(const DeviceEntry& d, uint32_t number, bool was, bool now) {
  // Only a change from off to on acts. The bit is not reset here, so it has to be written off
  // before it can act again.
  if (&d != FindDevice("SM") || was || !now) return;
  if (number == kSmClockLatch) LatchClock();
  if (number == kSmClockSet) TakeClock();
}

void Model::LatchClock() {
  const DeviceEntry& sd = *FindDevice("SD");
  const ClockData now = clock();
  // Two BCD bytes share a word, the first in the high half: year 0x24 and month 0x05 give 0x2405.
  WriteWord(sd, kSdClock, static_cast<uint16_t>(now.year << 8 | now.month));
  WriteWord(sd, kSdClock + 1, static_cast<uint16_t>(now.day << 8 | now.hour));
  WriteWord(sd, kSdClock + 2, static_cast<uint16_t>(now.minute << 8 | now.second));
  WriteWord(sd, kSdClock + 3, now.dayOfWeek);
}

void Model::TakeClock() {
  const DeviceEntry& sd = *FindDevice("SD");
  uint16_t w0 = ReadWord(sd, kSdClock);
  uint16_t w1 = ReadWord(sd, kSdClock + 1);
  uint16_t w2 = ReadWord(sd, kSdClock + 2);
  uint16_t w3 = ReadWord(sd, kSdClock + 3);
  ClockData c;
  c.year = static_cast<uint8_t>(w0 >> 8);
  c.month = static_cast<uint8_t>(w0);
  c.day = static_cast<uint8_t>(w1 >> 8);
  c.hour = static_cast<uint8_t>(w1);
  c.minute = static_cast<uint8_t>(w2 >> 8);
  c.second = static_cast<uint8_t>(w2);
  c.dayOfWeek = static_cast<uint8_t>(w3);
  // The weekday is tested as the whole word, since the byte kept in c would turn 0x0103 into a
  // valid 3.
  bool valid = IsBcd(c.year, 0, 99) && IsBcd(c.month, 1, 12) && IsBcd(c.day, 1, 31) && IsBcd(c.hour, 0, 23) &&
               IsBcd(c.minute, 0, 59) && IsBcd(c.second, 0, 59) && w3 <= 6;
  bool accepted = valid && !refuseClock_;
  if (accepted) SetClock(c);
  // Holds the outcome of the latest attempt: 1 for bad data or when refuseClock_ is set, with the
  // old clock left running.
  Cells(FindDevice("SM")->storage)[kSmClockRefused] = accepted ? 0 : 1;
}

bool Model::SetWord(std::string_view code, uint32_t number, uint16_t value) {
  const DeviceEntry* d = FindDevice(code);
  if (d == nullptr || !InRange(*d, number, d->bit ? 16 : 1)) return false;
  WriteWord(*d, number, value);
  return true;
}

uint16_t Model::Word(std::string_view code, uint32_t number) const {
  const DeviceEntry* d = FindDevice(code);
  if (d == nullptr || !InRange(*d, number, d->bit ? 16 : 1)) return 0;
  return ReadWord(*d, number);
}

bool Model::SetWords(std::string_view code, uint32_t number, const std::vector<uint16_t>& values) {
  const DeviceEntry* d = FindDevice(code);
  // The whole range is checked before the first write, so a refused call changes nothing. On a bit
  // device each value takes 16 points.
  if (d == nullptr || !InRange(*d, number, values.size() * (d->bit ? 16u : 1u))) return false;
  uint32_t step = d->bit ? 16 : 1;
  for (size_t i = 0; i < values.size(); ++i) {
    WriteWord(*d, number + static_cast<uint32_t>(i) * step, values[i]);
  }
  return true;
}

std::vector<uint16_t> Model::Words(std::string_view code, uint32_t number, uint32_t count) const {
  std::vector<uint16_t> out;
  const DeviceEntry* d = FindDevice(code);
  uint32_t step = d != nullptr && d->bit ? 16 : 1;
  for (uint32_t i = 0; i < count; ++i) {
    // Word checks the range each time, so the result has count entries, with 0 for those outside
    // the device.
    out.push_back(Word(code, number + i * step));
  }
  return out;
}

bool Model::SetBit(std::string_view code, uint32_t number, bool on) {
  const DeviceEntry* d = FindDevice(code);
  if (d == nullptr || !d->bit || !InRange(*d, number, 1)) return false;
  WriteBit(*d, number, on);
  return true;
}

bool Model::Bit(std::string_view code, uint32_t number) const {
  const DeviceEntry* d = FindDevice(code);
  if (d == nullptr || !d->bit || !InRange(*d, number, 1)) return false;
  return ReadBit(*d, number);
}

void Model::SetErrorInformation(const std::vector<uint16_t>& words) {
  // A list shorter than the area leaves the remaining words as they were.
  for (uint32_t i = 0; i < kErrorInformationWords && i < words.size(); ++i) SetWord("SD", i, words[i]);
}

bool Model::SetBufferWord(uint32_t address, uint16_t value) {
  if (address >= kBufferMemoryWords) return false;
  bufferMemory_[address] = value;
  return true;
}

uint16_t Model::BufferWord(uint32_t address) const {
  return address < kBufferMemoryWords ? bufferMemory_[address] : 0;
}

bool Model::SetModuleByte(uint16_t module, uint32_t address, uint8_t value) {
  if (address >= kModuleBufferBytes) return false;
  std::vector<uint8_t>& page = modulePages_[ModulePageKey(module, address)];
  // A new map entry starts as an empty vector and gets its full size here, before it is indexed.
  if (page.empty()) page.assign(kModulePageBytes, 0);
  page[address % kModulePageBytes] = value;
  return true;
}

uint8_t Model::ModuleByte(uint16_t module, uint32_t address) const {
  if (address >= kModuleBufferBytes) return 0;
  // Uses find so that reading an address never written creates no page.
  auto it = modulePages_.find(ModulePageKey(module, address));
  return it == modulePages_.end() ? 0 : it->second[address % kModulePageBytes];
}

void Model::SetRunState(RunState state) {
  runState_ = state;
  uint16_t code = state == RunState::kRun    ? kStatusRun
                  : state == RunState::kStop ? kStatusStop
                                             : kStatusPause;
  const DeviceEntry& sd = *FindDevice("SD");
  uint16_t old = ReadWord(sd, kSdStatus);
  // The run state takes the low four bits; the other twelve keep their value.
  WriteWord(sd, kSdStatus, static_cast<uint16_t>((old & 0xFFF0) | code));
}

void Model::ClearLatches() {
  ++latchClearCount_;
  // Emptying the vector is enough: reads then give 0 and the next write allocates it again.
  memory_[FindDevice("L")->storage].clear();
}

void Model::ClearDevices(bool latches) {
  // L must stay last, because the loop below leaves it out of the kept storages by stopping at 3
  // when latches is true.
  const uint8_t keep[] = {FindDevice("SM")->storage, FindDevice("SD")->storage, FindDevice("ZR")->storage,
                          FindDevice("L")->storage};
  for (size_t s = 0; s < memory_.size(); ++s) {
    bool kept = false;
    for (size_t k = 0; k < (latches ? 3u : 4u); ++k) kept = kept || keep[k] == s;
    if (!kept) memory_[s].clear();
  }
}

}  // namespace lx36sim
