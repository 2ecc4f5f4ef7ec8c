// File commands. Most requests open with a drive block (keyword, keyword-use flag, drive) and
// name a file by its number and its 12-byte name field (the attribute byte, byte 11, is not
// compared). Request data after the drive block:
//   0203 search:   name                                   -> file number, size (32 bits)
//   1202 create:   0000 0000, name, size (32 bits), 0000   -> file number
//   0808 lock:     (no drive block) 0000, drive, number, name; subcommand 0001 lock, 0000 unlock
//   0206 read:     number, name, offset (32 bits), bytes   -> the bytes
//   1203 write:    number, name, offset, bytes, the bytes
//   1204 modify:   number, name, change pattern, then by subcommand
//                  0000: time, date; 0001: new name (11), attribute, size, 0000;
//                  0002: new name (11), attribute, time, date, size, 0000
//   1205 delete:   number, name
//   1206 copy:     number, name, offset, bytes, 0001, drive block, number, name, offset
//   1207 arrange:  nothing more
//   0201/0202 directory: first file number, entries asked -> files on the drive, entries
//                  returned, per entry number, name field, time, date, size (0202: header 32)
#include <algorithm>

#include "commands.h"
#include "lx36ether/lx36ether.h"

namespace lx36sim {
namespace {

// Change pattern bits of 1204.
constexpr uint16_t kChangeName = 0x0001, kChangeAttribute = 0x0002, kChangeTime = 0x0004,
                   kChangeDate = 0x0008, kChangeSize = 0x0020;

struct NameField {
  FileName name{};
  uint8_t attribute = 0;
};

NameField ReadName(FieldReader& in) {
  uint8_t raw[12] = {};
  in.Raw(raw, sizeof raw);
  NameField f;
  for (size_t i = 0; i < 11; ++i) f.name[i] = raw[i];
  f.attribute = raw[11];
  return f;
}

// Names travel in upper case; a lower-case letter is a host's fault, which storing it would
// hide behind a file no later request finds.
bool ValidName(const FileName& name) {
  bool blank = true;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] < 0x20 || name[i] == 0x7F || (name[i] >= 'a' && name[i] <= 'z')) return false;
    if (i < 8 && name[i] != ' ') blank = false;
  }
  return !blank;
}

uint16_t OpenDrive(CommandContext& c, const DriveBlock& block, Drive** drive) {
  c.record.drive = block.drive;
  if (block.drive >= kDriveCount) return kEndFileDriveInvalid;
  Drive& d = c.model.files().drive(block.drive);
  if (d.hasKeyword() && (!block.keywordUsed || block.keyword != d.keyword())) return kEndKeywordMismatch;
  *drive = &d;
  return 0;
}

uint16_t FindFile(Drive& d, uint16_t number, const FileName& name, SimFile** file) {
  SimFile* f = d.Find(name);
  if (f == nullptr) return kEndFileNotFound;
  if (f->number != number) return kEndFileNumberMismatch;
  *file = f;
  return 0;
}

// The file a request names by number and name on the drive of its block; the number goes into the
// request record before anything is checked.
uint16_t OpenFile(CommandContext& c, const DriveBlock& block, uint16_t number, const FileName& name,
                  Drive** drive, SimFile** file) {
  c.record.fileNumber = number;
  if (uint16_t code = OpenDrive(c, block, drive)) return code;
  return FindFile(**drive, number, name, file);
}

// The checks every file request makes before its own: data complete, subcommand accepted.
uint16_t CheckRequest(CommandContext& c, bool subcommandOk) {
  if (!c.in.Complete()) return kEndRequestMalformed;
  return subcommandOk ? 0 : kEndSubcommandInvalid;
}

uint16_t CheckRange(const SimFile& f, uint32_t offset, uint16_t bytes) {
  if (bytes == 0 || bytes > kMaxFileBytes) return kEndCountInvalid;
  return static_cast<uint64_t>(offset) + bytes > f.data.size() ? kEndFileRangeInvalid : 0;
}

int FromBcd(uint8_t b) { return (b >> 4) * 10 + (b & 0xF); }

// The controller stamps a new file with its own clock, as FAT time and date words.
void Stamp(const ClockData& clock, SimFile* f) {
  f->time = FileTimeWord(FromBcd(clock.hour), FromBcd(clock.minute), FromBcd(clock.second));
  f->date = FileDateWord(2000 + FromBcd(clock.year), FromBcd(clock.month), FromBcd(clock.day));
}

// A size change: refused while the drive waits for an arrangement, or beyond its capacity.
uint16_t CheckResize(const Drive& d, const SimFile& f, uint32_t size) {
  if (size == f.data.size()) return 0;
  if (d.needsArrange()) return kEndDriveNeedsArrange;
  uint64_t used = static_cast<uint64_t>(d.usedBytes()) - f.data.size() + size;
  return used > d.capacity() ? kEndDriveFull : 0;
}

uint16_t DirRead(CommandContext& c, bool withHeader) {
  DriveBlock block = c.in.Drive();
  uint16_t first = c.in.U16();
  uint16_t asked = c.in.U16();
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  if (uint16_t code = OpenDrive(c, block, &d)) return code;
  if (asked > kMaxDirEntries) return kEndCountInvalid;
  std::vector<const SimFile*> entries;
  for (const auto& f : d->files()) {
    if (f.first >= first && entries.size() < asked) entries.push_back(&f.second);
  }
  c.out.U16(static_cast<uint16_t>(d->files().size()));
  c.out.U16(static_cast<uint16_t>(entries.size()));
  for (const SimFile* f : entries) {
    c.out.U16(f->number);
    c.out.Raw(f->name.data(), f->name.size());
    c.out.Raw(&f->attribute, 1);
    c.out.U16(f->time);
    c.out.U16(f->date);
    c.out.U32(static_cast<uint32_t>(f->data.size()));
    if (withHeader) c.out.Raw(f->header.data(), f->header.size());
  }
  return 0;
}

}  // namespace

uint16_t FileDirRead(CommandContext& c) { return DirRead(c, false); }
uint16_t FileDirReadHeader(CommandContext& c) { return DirRead(c, true); }

uint16_t FileSearch(CommandContext& c) {
  DriveBlock block = c.in.Drive();
  NameField name = ReadName(c.in);
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  if (uint16_t code = OpenDrive(c, block, &d)) return code;
  SimFile* f = d->Find(name.name);
  if (f == nullptr) return kEndFileNotFound;
  c.record.fileNumber = f->number;
  c.out.U16(f->number);
  c.out.U32(static_cast<uint32_t>(f->data.size()));
  if (const uint32_t growth = c.faults.TakeGrowth()) f->data.resize(f->data.size() + growth, 0x47);
  return 0;
}

uint16_t FileCreate(CommandContext& c) {
  DriveBlock block = c.in.Drive();
  uint32_t zeros = c.in.U32();
  NameField name = ReadName(c.in);
  uint32_t size = c.in.U32();
  uint16_t zero = c.in.U16();
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  if (uint16_t code = OpenDrive(c, block, &d)) return code;
  // A create carries a blank where the name field holds the attribute.
  if (zeros != 0 || zero != 0 || name.attribute != ' ') return kEndDataInvalid;
  if (!ValidName(name.name)) return kEndFileNameInvalid;
  if (d->Find(name.name) != nullptr) return kEndFileExists;
  if (d->needsArrange()) return kEndDriveNeedsArrange;
  if (static_cast<uint64_t>(d->usedBytes()) + size > d->capacity()) return kEndDriveFull;
  SimFile* f = d->Create(name.name, size);
  if (f == nullptr) return kEndDriveFull;
  Stamp(c.model.clock(), f);
  c.record.fileNumber = f->number;
  c.out.U16(f->number);
  return 0;
}

uint16_t FileLock(CommandContext& c) {
  uint16_t zero = c.in.U16();
  uint16_t drive = c.in.U16();
  uint16_t number = c.in.U16();
  NameField name = ReadName(c.in);
  if (uint16_t code = CheckRequest(c, c.subcommand <= 1)) return code;
  c.record.drive = drive;
  c.record.fileNumber = number;
  if (zero != 0) return kEndDataInvalid;
  if (drive >= kDriveCount) return kEndFileDriveInvalid;
  SimFile* f = nullptr;
  if (uint16_t code = FindFile(c.model.files().drive(drive), number, name.name, &f)) return code;
  bool lock = c.subcommand == 1;
  if (lock && f->locked) return kEndFileLocked;
  f->locked = lock;
  return 0;
}

uint16_t FileRead(CommandContext& c) {
  DriveBlock block = c.in.Drive();
  uint16_t number = c.in.U16();
  NameField name = ReadName(c.in);
  uint32_t offset = c.in.U32();
  uint16_t bytes = c.in.U16();
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  SimFile* f = nullptr;
  if (uint16_t code = OpenFile(c, block, number, name.name, &d, &f)) return code;
  if (uint16_t code = CheckRange(*f, offset, bytes)) return code;
  c.out.Bytes(f->data.data() + offset, bytes);
  return 0;
}

uint16_t FileWrite(CommandContext& c) {
  DriveBlock block = c.in.Drive();
  uint16_t number = c.in.U16();
  NameField name = ReadName(c.in);
  uint32_t offset = c.in.U32();
  uint16_t bytes = c.in.U16();
  if (!c.in.ok()) return kEndRequestMalformed;
  if (bytes > kMaxFileBytes) return kEndCountInvalid;
  std::vector<uint8_t> data(bytes);
  c.in.Bytes(data.data(), data.size());
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  SimFile* f = nullptr;
  if (uint16_t code = OpenFile(c, block, number, name.name, &d, &f)) return code;
  if (uint16_t code = CheckRange(*f, offset, bytes)) return code;
  std::copy(data.begin(), data.end(), f->data.begin() + offset);
  return 0;
}

uint16_t FileModify(CommandContext& c) {
  // The subcommand decides the layout of the rest.
  if (c.subcommand > 2) return kEndSubcommandInvalid;
  DriveBlock block = c.in.Drive();
  uint16_t number = c.in.U16();
  NameField name = ReadName(c.in);
  uint16_t pattern = c.in.U16();
  FileName newName{};
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint16_t zero = 0;
  uint32_t size = 0;
  uint16_t allowed = kChangeTime | kChangeDate;
  if (c.subcommand == 1 || c.subcommand == 2) {
    c.in.Raw(newName.data(), newName.size());
    attribute = c.in.U8Raw();
  }
  if (c.subcommand == 0 || c.subcommand == 2) {
    time = c.in.U16();
    date = c.in.U16();
  }
  if (c.subcommand == 1 || c.subcommand == 2) {
    size = c.in.U32();
    zero = c.in.U16();
    allowed = static_cast<uint16_t>(kChangeName | kChangeAttribute | kChangeSize |
                                    (c.subcommand == 2 ? allowed : 0));
  }
  if (uint16_t code = CheckRequest(c, true)) return code;
  Drive* d = nullptr;
  SimFile* f = nullptr;
  if (uint16_t code = OpenFile(c, block, number, name.name, &d, &f)) return code;
  if ((pattern & ~allowed) != 0 || zero != 0) return kEndDataInvalid;
  if (pattern & kChangeName) {
    if (!ValidName(newName)) return kEndFileNameInvalid;
    SimFile* other = d->Find(newName);
    if (other != nullptr && other != f) return kEndFileExists;
  }
  if (pattern & kChangeSize) {
    if (uint16_t code = CheckResize(*d, *f, size)) return code;
    f->data.resize(size, 0);
  }
  if (pattern & kChangeName) f->name = newName;
  if (pattern & kChangeAttribute) f->attribute = attribute;
  if (pattern & kChangeTime) f->time = time;
  if (pattern & kChangeDate) f->date = date;
  return 0;
}

uint16_t FileDelete(CommandContext& c) {
  DriveBlock block = c.in.Drive();
  uint16_t number = c.in.U16();
  NameField name = ReadName(c.in);
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  SimFile* f = nullptr;
  if (uint16_t code = OpenFile(c, block, number, name.name, &d, &f)) return code;
  if (f->locked) return kEndFileLocked;
  d->Remove(number);
  return 0;
}

uint16_t FileCopy(CommandContext& c) {
  DriveBlock fromBlock = c.in.Drive();
  uint16_t fromNumber = c.in.U16();
  NameField fromName = ReadName(c.in);
  uint32_t fromOffset = c.in.U32();
  uint16_t bytes = c.in.U16();
  uint16_t fixed = c.in.U16();
  DriveBlock toBlock = c.in.Drive();
  uint16_t toNumber = c.in.U16();
  NameField toName = ReadName(c.in);
  uint32_t toOffset = c.in.U32();
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  c.record.fileNumber = fromNumber;
  if (fixed != 1) return kEndDataInvalid;
  Drive* from = nullptr;
  Drive* to = nullptr;
  SimFile* source = nullptr;
  SimFile* target = nullptr;
  if (uint16_t code = OpenDrive(c, fromBlock, &from)) return code;
  if (uint16_t code = FindFile(*from, fromNumber, fromName.name, &source)) return code;
  if (uint16_t code = OpenDrive(c, toBlock, &to)) return code;
  if (uint16_t code = FindFile(*to, toNumber, toName.name, &target)) return code;
  c.record.drive = fromBlock.drive;
  if (uint16_t code = CheckRange(*source, fromOffset, bytes)) return code;
  if (uint16_t code = CheckRange(*target, toOffset, bytes)) return code;
  std::vector<uint8_t> piece(source->data.begin() + fromOffset, source->data.begin() + fromOffset + bytes);
  std::copy(piece.begin(), piece.end(), target->data.begin() + toOffset);
  return 0;
}

uint16_t DriveArrange(CommandContext& c) {
  DriveBlock block = c.in.Drive();
  if (uint16_t code = CheckRequest(c, c.subcommand == 0)) return code;
  Drive* d = nullptr;
  if (uint16_t code = OpenDrive(c, block, &d)) return code;
  d->CountArrange();
  return 0;
}

}  // namespace lx36sim
