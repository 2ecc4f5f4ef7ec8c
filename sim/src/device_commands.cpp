// Batch (0401, 1401), random (0403, 1402) and monitor (0801, 0802) device commands.
//
// 0401/1401 data: device field, point count (16 bits), for a write the values (words, or bit
// points for subcommand 0001). 0403 and 0801: word points, double-word points (8 bits each),
// then the device fields. 1402/0000: word points, double-word points, then per point a device
// field and its value (16 or 32 bits); 1402/0001: points (8 bits), per point a device field and
// a byte 00 or 01.
#include "commands.h"

namespace lx36sim {
namespace {

constexpr uint16_t kWordUnits = 0x0000, kBitUnits = 0x0001;

// Span in bits or words of `units` accessed from a device: a word at a bit device is 16 bits.
uint64_t Span(const DeviceEntry& d, uint64_t units, bool bitUnits) {
  // Three words at M100 span 48 bits, M100 to M147; three words at D100 span just 3. The result is
  // 64 bits wide, so adding it to a device number cannot wrap.
  return d.bit && !bitUnits ? 16 * units : units;
}

// Compares storage indexes, not codes, so an alias that shares the special device's memory matches
// too. The span is half open: 10 words from D31995 reach D32004 and so cover D32000, while 5 words
// end at D31999 and do not.
bool Covers(const DeviceEntry& d, uint32_t number, uint64_t span, const SpecialDevice& special) {
  const DeviceEntry* s = FindDevice(special.code);
  return s != nullptr && s->storage == d.storage && special.number >= number &&
         special.number < number + span;
}

// Runs before the access checks, so ref may name an unknown device; the text held in ref then
// stands in for the table's.
void Record(CommandContext& c, const DeviceRef& ref, uint32_t units) {
  std::string text = ref.deviceType != nullptr ? std::string(ref.deviceType->text, 2) : std::string(ref.text);
  c.record.devices.push_back({text, ref.number, units});
}

// Checks an access of `units` points or words from ref; 0 when it may go ahead.
uint16_t CheckAccess(CommandContext& c, const DeviceRef& ref, uint32_t units, bool bitUnits) {
  // Must come first, as every later check reads the table entry.
  if (ref.deviceType == nullptr) return kEndDeviceInvalid;
  const DeviceEntry& d = *ref.deviceType;
  if (bitUnits && !d.bit) return kEndAccessInvalid;
  uint64_t span = Span(d, units, bitUnits);
  if (!Model::InRange(d, ref.number, span)) return kEndDeviceOutOfRange;
  if (Covers(d, ref.number, span, kFaultDevice)) return kEndDeviceFault;
  // Armed faults match by storage and span like the fixed fault device above, which wins over
  // them; among several that match, the first in the list decides.
  for (const Faults::DeviceFault& f : c.faults.deviceFaults()) {
    if (f.storage == d.storage && f.number >= ref.number && f.number < ref.number + span) {
      return f.endCode;
    }
  }
  return 0;
}

// Dereferences the device entry, so call it only once CheckAccess has returned 0 for the same ref.
bool CoversShort(const DeviceRef& ref, uint32_t units, bool bitUnits) {
  return Covers(*ref.deviceType, ref.number, Span(*ref.deviceType, units, bitUnits), kShortDevice);
}

// The low word comes first. At a bit device the high word starts 16 bits on: from M0, bits M0 to
// M15 are the low half and M16 to M31 the high half. The caller must have checked 2 units.
uint32_t ReadDoubleWord(const Model& m, const DeviceEntry& d, uint32_t n) {
  uint32_t step = d.bit ? 16 : 1;
  return m.ReadWord(d, n) | static_cast<uint32_t>(m.ReadWord(d, n + step)) << 16;
}

void WriteDoubleWord(Model& m, const DeviceEntry& d, uint32_t n, uint32_t v) {
  uint32_t step = d.bit ? 16 : 1;
  m.WriteWord(d, n, static_cast<uint16_t>(v));
  m.WriteWord(d, n + step, static_cast<uint16_t>(v >> 16));
}

// Reads the two point counts and the device fields of a 0403 or 0801 request.
uint16_t ReadPointList(CommandContext& c, uint32_t most, std::vector<DeviceRef>* refs, uint8_t* words) {
  *words = c.in.U8();
  uint8_t doubles = c.in.U8();
  // Added in 32 bits, as two 8-bit counts can reach 510.
  uint32_t n = static_cast<uint32_t>(*words) + doubles;
  for (uint32_t i = 0; i < n && c.in.ok(); ++i) refs->push_back(c.in.Device());
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  if (n == 0 || n > most) return kEndCountInvalid;
  // Every point is recorded before the first is checked, so a refused request still leaves its
  // full device list in the record.
  for (size_t i = 0; i < refs->size(); ++i) Record(c, (*refs)[i], i < *words ? 1 : 2);
  // The first *words entries are single words and the rest double words; callers tell them apart
  // by the same index rule. The first point that fails decides the end code.
  for (size_t i = 0; i < refs->size(); ++i) {
    if (uint16_t code = CheckAccess(c, (*refs)[i], i < *words ? 1 : 2, false)) return code;
  }
  return 0;
}

}  // namespace

uint16_t BatchRead(CommandContext& c) {
  DeviceRef ref = c.in.Device();
  uint16_t count = c.in.U16();
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (c.subcommand != kWordUnits && c.subcommand != kBitUnits) return kEndSubcommandInvalid;
  bool bitUnits = c.subcommand == kBitUnits;
  Record(c, ref, count);
  if (count == 0 || count > (bitUnits ? kMaxBatchBits : kMaxBatchWords)) return kEndCountInvalid;
  if (uint16_t code = CheckAccess(c, ref, count, bitUnits)) return code;
  // A read that covers the short device still succeeds but carries one value too few: 10 words
  // asked give 9, and 1 gives none.
  uint32_t answered = CoversShort(ref, count, bitUnits) ? count - 1u : count;
  if (bitUnits) {
    std::vector<uint8_t> values;
    for (uint32_t i = 0; i < answered; ++i)
      values.push_back(c.model.ReadBit(*ref.deviceType, ref.number + i));
    c.out.Bits(values);
  } else {
    uint32_t step = ref.deviceType->bit ? 16 : 1;
    for (uint32_t i = 0; i < answered; ++i)
      c.out.U16(c.model.ReadWord(*ref.deviceType, ref.number + i * step));
  }
  return 0;
}

uint16_t BatchWrite(CommandContext& c) {
  DeviceRef ref = c.in.Device();
  uint16_t count = c.in.U16();
  // Tests only what has been read so far, because the values still follow; Complete has to wait
  // until they are taken.
  if (!c.in.ok()) return kEndRequestMalformed;
  if (c.subcommand != kWordUnits && c.subcommand != kBitUnits) return kEndSubcommandInvalid;
  bool bitUnits = c.subcommand == kBitUnits;
  Record(c, ref, count);
  // Bounds the count before it drives the reading of the values.
  if (count == 0 || count > (bitUnits ? kMaxBatchBits : kMaxBatchWords)) return kEndCountInvalid;
  std::vector<uint8_t> bitValues;
  std::vector<uint16_t> words;
  if (bitUnits) {
    bitValues = c.in.Bits(count);
  } else {
    for (uint32_t i = 0; i < count && c.in.ok(); ++i) words.push_back(c.in.U16());
  }
  if (!c.in.Complete()) return kEndRequestMalformed;
  // Nothing has been written yet at this point, so a refusal leaves the devices untouched.
  if (uint16_t code = CheckAccess(c, ref, count, bitUnits)) return code;
  uint32_t step = ref.deviceType->bit ? 16 : 1;
  for (uint32_t i = 0; i < count; ++i) {
    if (bitUnits) {
      c.model.WriteBit(*ref.deviceType, ref.number + i, bitValues[i] != 0);
    } else {
      c.model.WriteWord(*ref.deviceType, ref.number + i * step, words[i]);
    }
  }
  return 0;
}

uint16_t RandomRead(CommandContext& c) {
  std::vector<DeviceRef> refs;
  uint8_t words = 0;
  if (uint16_t code = ReadPointList(c, kMaxRandomReadPoints, &refs, &words)) return code;
  bool shortened = false;
  for (size_t i = 0; i < refs.size(); ++i)
    shortened = shortened || CoversShort(refs[i], i < words ? 1 : 2, false);
  for (size_t i = 0; i < refs.size(); ++i) {
    // The last value is the one left out, whichever point covers the short device.
    if (shortened && i + 1 == refs.size()) break;
    const DeviceRef& r = refs[i];
    if (i < words) {
      c.out.U16(c.model.ReadWord(*r.deviceType, r.number));
    } else {
      c.out.U32(ReadDoubleWord(c.model, *r.deviceType, r.number));
    }
  }
  return 0;
}

uint16_t RandomWrite(CommandContext& c) {
  struct Point {
    DeviceRef ref;
    uint32_t value;
  };
  std::vector<Point> points;
  uint32_t words = 0;
  uint32_t doubles = 0;
  // Checked before any data is read, since the layout depends on it: a bit request has one count
  // byte, a word request two.
  if (c.subcommand != kWordUnits && c.subcommand != kBitUnits) return kEndSubcommandInvalid;
  bool bits = c.subcommand == kBitUnits;
  words = c.in.U8();
  if (!bits) doubles = c.in.U8();
  for (uint32_t i = 0; i < words + doubles && c.in.ok(); ++i) {
    DeviceRef ref = c.in.Device();
    uint32_t value = bits ? c.in.U8() : i < words ? c.in.U16() : c.in.U32();
    points.push_back({ref, value});
  }
  if (!c.in.Complete()) return kEndRequestMalformed;
  uint32_t n = words + doubles;
  if (n == 0 || n > (bits ? kMaxRandomBitPoints : kMaxRandomWritePoints)) return kEndCountInvalid;
  for (size_t i = 0; i < points.size(); ++i) Record(c, points[i].ref, bits || i < words ? 1 : 2);
  // All points pass here before the loop below writes the first, so one bad point stops the whole
  // request. Checks run point by point: a bit value of 2 at the first point is reported ahead of a
  // bad device at the second.
  for (size_t i = 0; i < points.size(); ++i) {
    uint32_t units = bits || i < words ? 1 : 2;
    if (uint16_t code = CheckAccess(c, points[i].ref, units, bits)) return code;
    if (bits && points[i].value > 1) return kEndDataInvalid;
  }
  // Writes go in request order, so where points overlap the later one stands.
  for (size_t i = 0; i < points.size(); ++i) {
    const DeviceRef& r = points[i].ref;
    if (bits) {
      c.model.WriteBit(*r.deviceType, r.number, points[i].value != 0);
    } else if (i < words) {
      c.model.WriteWord(*r.deviceType, r.number, static_cast<uint16_t>(points[i].value));
    } else {
      WriteDoubleWord(c.model, *r.deviceType, r.number, points[i].value);
    }
  }
  return 0;
}

uint16_t MonitorRegist(CommandContext& c) {
  std::vector<DeviceRef> refs;
  uint8_t words = 0;
  if (uint16_t code = ReadPointList(c, kMaxMonitorPoints, &refs, &words)) return code;
  // The old list is dropped only after the new one has passed every check; a refused registration
  // leaves the earlier one in force.
  c.monitor.clear();
  for (size_t i = 0; i < refs.size(); ++i)
    c.monitor.push_back({refs[i].deviceType, refs[i].number, i >= words});
  return 0;
}

// Answers from the list MonitorRegist stored and leaves it in place, so one registration serves
// any number of reads.
uint16_t MonitorRead(CommandContext& c) {
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  if (c.monitor.empty()) return kEndMonitorNotRegistered;
  bool shortened = false;
  // Access is checked again on each read, because a device fault may have been armed since
  // registration. Recording shares this loop, so points after a refused one are not recorded.
  // Output starts only after the loop, so a refusal writes no values.
  for (const MonitorEntry& e : c.monitor) {
    DeviceRef ref;
    ref.deviceType = e.deviceType;
    ref.number = e.number;
    Record(c, ref, e.doubleWord ? 2 : 1);
    if (uint16_t code = CheckAccess(c, ref, e.doubleWord ? 2 : 1, false)) return code;
    shortened = shortened || CoversShort(ref, e.doubleWord ? 2 : 1, false);
  }
  for (size_t i = 0; i < c.monitor.size(); ++i) {
    if (shortened && i + 1 == c.monitor.size()) break;
    const MonitorEntry& e = c.monitor[i];
    if (e.doubleWord) {
      c.out.U32(ReadDoubleWord(c.model, *e.deviceType, e.number));
    } else {
      c.out.U16(c.model.ReadWord(*e.deviceType, e.number));
    }
  }
  return 0;
}

}  // namespace lx36sim
