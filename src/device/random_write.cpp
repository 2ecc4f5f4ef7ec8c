// DeviceRandomWrite: a list of single devices of every kind, turned into the bit points of
// command 1402/0001 and the word points of 1402/0000.
#include <cstdint>
#include <memory>

#include "device/device_address.h"
#include "device/point_list_request.h"
#include "device/point_name_index.h"
#include "device/random_access.h"
#include "device/random_devices.h"
#include "frame/chunked_transfer.h"
#include "frame/request_limit.h"
#include "lx36ether/lx36ether.h"
#include "platform/working_storage.h"

namespace lx36 {
namespace {

// Bit and word points gathered for 1402 requests, in gathering order. Every word point is its
// own point, except the words that the call changes through bits of a word device: such a word is
// held once, and every change of the call to it (its bits, or the whole word) changes the value
// gathered for it, so all of them take effect, in name order, from one read.
struct WritePoints {
  std::unique_ptr<CString[]> bitNames, wordNames;
  std::unique_ptr<uint16_t[]> bitValues, wordValues;
  int64_t bits = 0, words = 0;
  // The point names of the words changed through their bits, each with the index of its word
  // point once gathered (-1 before), and the storage the index's names point into.
  std::unique_ptr<CString[]> bitWordNames;
  PointNameIndex combined;

  uint32_t AddBit(const DeviceAddress& device, int64_t number, uint16_t value) {
    const uint32_t result = PointNameOf(device, number, &bitNames[bits]);
    if (result == 0) bitValues[bits++] = value;
    return result;
  }
  uint32_t SetWord(const DeviceAddress& device, int64_t number, uint16_t value) {
    CString pointName;
    const uint32_t result = PointNameOf(device, number, &pointName);
    if (result != 0) return result;
    int64_t* held = combined.Find(pointName.c_str());
    if (held != nullptr && *held >= 0) {
      wordValues[*held] = value;
      return 0;
    }
    if (!wordNames[words].Assign(pointName.c_str())) return ErrNoMemory;
    wordValues[words] = value;
    if (held != nullptr) *held = words;
    ++words;
    return 0;
  }
};

// Indexes the words that bits of word devices change, before anything is gathered.
uint32_t IndexWordsChangedByBits(const DeviceAddress* devices, int32_t count, WritePoints* points) {
  int64_t wordBits = 0;
  for (int32_t i = 0; i < count; ++i) wordBits += DeviceKindIsWordBit(devices[i].kind) ? 1 : 0;
  points->bitWordNames = AllocateStorage<CString>(wordBits);
  if (!points->bitWordNames || !points->combined.Reserve(wordBits)) return ErrNoMemory;
  int64_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!DeviceKindIsWordBit(devices[i].kind)) continue;
    CString& name = points->bitWordNames[n++];
    const uint32_t result = PointNameOf(devices[i], devices[i].number, &name);
    if (result != 0) return result;
    if (!points->combined.Insert(name.c_str(), -1)) return ErrNoMemory;
  }
  return 0;
}

struct WriteNeeds {
  int64_t bits;
  int64_t words;
};

// Bit and word points of one device; false for a kind that the write passes over.
bool WriteNeedsOf(const DeviceAddress& device, WriteNeeds* needs) {
  if (device.kind == DeviceKindBit) {
    *needs = {1, 0};
  } else if (IsSingleKind(device.kind)) {
    *needs = {0, 1};
  } else if (DeviceKindIsDigit(device.kind)) {
    const uint32_t digits = DeviceKindDigits(device.kind);
    *needs = {4 * static_cast<int64_t>(digits % 4), digits / 4};
  } else {
    return false;
  }
  return true;
}

// Before anything is sent: digit counts, addresses, and every device within one request of
// each kind. Sums the points the call can gather.
uint32_t CheckWritable(const DeviceAddress* devices, int32_t count, uint32_t bitLimit, uint32_t wordLimit,
                       WriteNeeds* total) {
  *total = {0, 0};
  for (int32_t i = 0; i < count; ++i) {
    WriteNeeds needs{};
    if (!WriteNeedsOf(devices[i], &needs)) continue;
    const uint32_t digits = DeviceKindDigits(devices[i].kind);
    if (DeviceKindIsDigit(devices[i].kind) && (digits < 1 || digits > 8)) return ErrDeviceInvalid;
    const uint32_t result = CheckAddress(devices[i]);
    if (result != 0) return result;
    if (needs.bits > bitLimit || needs.words > wordLimit) return ErrSizeInvalid;
    total->bits += needs.bits;
    total->words += needs.words;
  }
  return 0;
}

uint32_t GatherDigitDevice(const DeviceAddress& device, const uint16_t* values, int64_t v,
                           WritePoints* points) {
  const uint32_t digits = DeviceKindDigits(device.kind);
  const int64_t s = device.number;
  uint32_t result = 0;
  if (digits >= 4) result = points->SetWord(device, s, values[v]);
  if (result == 0 && digits == 8) result = points->SetWord(device, s + 16, values[v + 1]);
  const int64_t bitStart = digits >= 4 ? s + 16 : s;
  const uint16_t bitSource = digits >= 5 ? values[v + 1] : values[v];
  for (uint32_t j = 0; result == 0 && j < 4 * (digits % 4); ++j) {
    result = points->AddBit(device, bitStart + j, (bitSource >> j) & 1);
  }
  return result;
}

// The word of a bit of a word device is read once, when the call first changes it (unless the
// call wrote the whole word before, which the bit then changes).
uint32_t GatherWordBit(DeviceSlots& unit, const DeviceAddress& device, uint16_t value, WritePoints* points) {
  CString pointName;
  uint32_t result = PointNameOf(device, device.number, &pointName);
  if (result != 0) return result;
  const int64_t* held = points->combined.Find(pointName.c_str());
  if (held == nullptr) return ErrNoMemory;
  if (*held < 0) {
    uint16_t word = 0;
    result = unit.CmdBatchReadWord(pointName, 1, &word);
    if (result == 0) result = points->SetWord(device, device.number, word);
    if (result != 0) return result;
  }
  uint16_t& word = points->wordValues[*held];
  const auto bit = static_cast<uint16_t>(1u << DeviceKindBitNumber(device.kind));
  word = (value & 1) != 0 ? (word | bit) : (word & ~bit);
  return 0;
}

uint32_t Gather(DeviceSlots& unit, const DeviceAddress* devices, int32_t count, const uint16_t* values,
                WritePoints* points) {
  int64_t v = 0;
  for (int32_t i = 0; i < count; ++i, ++v) {
    const DeviceAddress& device = devices[i];
    uint32_t result = 0;
    if (device.kind == DeviceKindBit) {
      result = points->AddBit(device, device.number, values[v] & 1);
    } else if (device.kind == DeviceKindWord || device.kind == DeviceKindFileRegister) {
      result = points->SetWord(device, device.number, values[v]);
    } else if (DeviceKindIsWordBit(device.kind)) {
      result = GatherWordBit(unit, device, values[v], points);
    } else if (DeviceKindIsDigit(device.kind)) {
      result = GatherDigitDevice(device, values, v, points);
      if (DeviceKindDigits(device.kind) >= 5) ++v;
    }
    if (result != 0) return result;
  }
  return 0;
}

uint16_t Smaller(int64_t remaining, uint32_t limit) {
  return static_cast<uint16_t>(remaining < limit ? remaining : limit);
}

// Bit and word requests alternate, bits first, each kind in gathering order. Progress counts the
// requests of this call against the plan.
uint32_t SendWritePoints(DeviceSlots& unit, const WritePoints& points, uint32_t bitLimit,
                         uint32_t wordLimit) {
  unit.Link().ProgressPlan(RequestsFor(points.bits, bitLimit) + RequestsFor(points.words, wordLimit));
  int32_t requests = 0;
  auto sent = [&unit, &requests](uint32_t result) {
    if (result == 0) unit.Link().ProgressStepOfCall(++requests);
    return result;
  };
  int64_t bitsSent = 0;
  int64_t wordsSent = 0;
  while (bitsSent < points.bits || wordsSent < points.words) {
    if (bitsSent < points.bits) {
      const uint16_t n = Smaller(points.bits - bitsSent, bitLimit);
      const uint32_t result =
          sent(unit.CmdRandomWriteBit(&points.bitNames[bitsSent], n, &points.bitValues[bitsSent]));
      if (result != 0) return result;
      bitsSent += n;
    }
    if (wordsSent < points.words) {
      const uint16_t n = Smaller(points.words - wordsSent, wordLimit);
      const uint32_t result =
          sent(unit.CmdRandomWriteWord(&points.wordNames[wordsSent], n, 0, &points.wordValues[wordsSent]));
      if (result != 0) return result;
      wordsSent += n;
    }
  }
  return 0;
}

}  // namespace

uint32_t RandomDevicesWrite(DeviceSlots& unit, const CString* names, int32_t count, const uint16_t* values) {
  if (count <= 0) return ErrSizeInvalid;
  auto devices = AllocateStorage<DeviceAddress>(count);
  if (!devices) return ErrNoMemory;
  uint32_t result = ConvertAll(unit, names, count, devices.get());
  if (result != 0) return result;
  const uint32_t bitLimit =
      RequestLimitThatFits(unit.Frame(), LimitRandomBitWrite, [](const auto& codec, uint32_t n) {
        return RandomWriteBit(codec, nullptr, static_cast<uint16_t>(n), nullptr);
      });
  const uint32_t wordLimit =
      RequestLimitThatFits(unit.Frame(), LimitRandomWordWrite, [](const auto& codec, uint32_t n) {
        return RandomWriteWord(codec, nullptr, static_cast<uint16_t>(n), 0, nullptr);
      });
  if (bitLimit == 0 || wordLimit == 0) return ErrSizeInvalid;
  WriteNeeds total{};
  result = CheckWritable(devices.get(), count, bitLimit, wordLimit, &total);
  if (result != 0) return result;

  WritePoints points;
  result = IndexWordsChangedByBits(devices.get(), count, &points);
  if (result != 0) return result;
  points.bitNames = AllocateStorage<CString>(total.bits);
  points.bitValues = AllocateStorage<uint16_t>(total.bits);
  points.wordNames = AllocateStorage<CString>(total.words);
  points.wordValues = AllocateStorage<uint16_t>(total.words);
  if (!points.bitNames || !points.bitValues || !points.wordNames || !points.wordValues) return ErrNoMemory;
  result = Gather(unit, devices.get(), count, values, &points);
  if (result != 0) return result;
  return SendWritePoints(unit, points, bitLimit, wordLimit);
}

}  // namespace lx36
