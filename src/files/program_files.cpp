#include "files/program_files.h"

#include <cstring>

#include "files/file_names.h"
#include "files/file_steps.h"
#include "lx36ether/lx36ether.h"
#include "platform/working_storage.h"

namespace lx36 {
namespace {

constexpr uint32_t kStepBytes = 4;

// Start step 0 with step count -1 is the whole program; anything else is a step range.
bool WholeMode(int32_t startStep, int32_t stepCount) { return startStep == 0 && stepCount == -1; }

struct ProgramFile {
  FileTarget file;
  // The lengths of the three header blocks, as their first two bytes give them.
  uint32_t firstBlock = 0, secondBlock = 0, thirdBlock = 0;
  uint32_t steps = 0;     // the step count D
  uint16_t position = 0;  // P, where D lies
  uint32_t StepOffset(uint32_t step) const { return position + kStepBytes + kStepBytes * step; }
  // The file without its trailing area, in full: the size reported is its low 32 bits.
  uint64_t WholeLength() const {
    return uint64_t{firstBlock} + secondBlock + thirdBlock + kStepBytes + uint64_t{kStepBytes} * steps;
  }
};

// The drive check and the name field: the name part of name, always with the program extension.
uint32_t ProgramResolve(FileSlots& unit, int32_t drive, const char* name, ProgramFile* program) {
  if (!DriveValid(drive)) return ErrDriveInvalid;
  program->file.drive = drive;
  return unit.FileNameFormat(name, FileTypeExtension(FileTypeProgram), program->file.field);
}

// Search, lock and the header chain; a failed chain read unlocks. On 0 the file is locked.
// fileSize, when given, receives the searched size as soon as the search succeeds.
uint32_t ProgramOpen(FileSlots& unit, ProgramFile* program, uint32_t* fileSize = nullptr) {
  FileTarget& file = program->file;
  uint32_t result = FileSearch(unit, &file);
  if (result == 0 && fileSize != nullptr) *fileSize = file.size;
  if (result == 0) result = FileLock(unit, file);
  if (result != 0) return result;
  result =
      unit.FileHeaderRead(file.drive, file.field, file.fileNo, &program->firstBlock, &program->secondBlock,
                          &program->thirdBlock, &program->steps, &program->position);
  if (result != 0) (void)FileUnlock(unit, file);
  return result;
}

// The step chunk: a transfer chunk in whole steps, as bytes. Below one step it is refused before
// any request, as the step loop would not advance.
uint32_t StepChunk(FileSlots& unit, int32_t limitNumber, FileData data, uint32_t* bytes) {
  uint32_t chunk = 0;
  const uint32_t result = FileChunkQuery(unit, limitNumber, data, &chunk);
  if (result != 0) return result;
  *bytes = chunk / kStepBytes * kStepBytes;
  return *bytes == 0 ? ErrSizeInvalid : 0;
}

// One rule for program lengths past a signed 32-bit count (a header chain that is not a
// program's): the size output holds the length as the unsigned 32-bit value the controller's
// arithmetic gives (its low 32 bits), and ErrSizeInvalid comes only where bytes would have to be
// moved or allocated, that is with a buffer.
bool LengthFits(uint64_t bytes) { return bytes <= 0x7FFFFFFFu; }

// The two size reports: the header chain read between a lock and an unlock.
template <typename Report>
uint32_t ProgramSizeReport(FileSlots& unit, int32_t drive, const char* name, Report report) {
  ProgramFile program;
  uint32_t result = ProgramResolve(unit, drive, name, &program);
  if (result == 0) result = ProgramOpen(unit, &program);
  if (result != 0) return result;
  report(program);
  (void)FileUnlock(unit, program.file);
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

uint32_t ProgramReadWhole(FileSlots& unit, int32_t drive, const char* name, uint32_t* size, void* buffer) {
  ProgramFile program;
  uint32_t result = ProgramResolve(unit, drive, name, &program);
  if (result != 0) return result;
  uint32_t chunk = 0;
  if (buffer != nullptr) {
    result = FileChunkQuery(unit, LimitFileRead, FileData::kRead, &chunk);
    if (result != 0) return result;
  }
  result = ProgramOpen(unit, &program, size);
  if (result != 0) return result;
  const uint64_t length = program.WholeLength();
  *size = static_cast<uint32_t>(length);
  if (buffer == nullptr) {
    // A size query: the size is the answer, whatever the unlock says.
    (void)FileUnlock(unit, program.file);
    return 0;
  }
  if (!LengthFits(length)) return FileUnlockFinish(unit, program.file, ErrSizeInvalid);
  return FileUnlockFinish(unit, program.file,
                          FileReadChunks(unit, program.file, 0, static_cast<int32_t>(length), chunk,
                                         static_cast<uint8_t*>(buffer)));
}

// The opening of a step-range operation: the name, the start step (ErrStepInvalid below 0), the
// caller's own size refusal, the step chunk when data will move, then search, lock and header
// chain, and a start step inside the program (otherwise unlocked, ErrStepInvalid). On 0 the
// file is locked.
uint32_t StepRangeOpen(FileSlots& unit, int32_t drive, const char* name, int32_t startStep,
                       uint32_t sizeRefusal, int32_t chunkLimit, FileData data, uint32_t* chunk,
                       ProgramFile* program) {
  uint32_t result = ProgramResolve(unit, drive, name, program);
  if (result != 0) return result;
  if (startStep < 0) return ErrStepInvalid;
  if (sizeRefusal != 0) return sizeRefusal;
  if (chunk != nullptr) {
    result = StepChunk(unit, chunkLimit, data, chunk);
    if (result != 0) return result;
  }
  result = ProgramOpen(unit, program);
  if (result != 0) return result;
  if (static_cast<uint32_t>(startStep) >= program->steps)
    return FileUnlockFinish(unit, program->file, ErrStepInvalid);
  return 0;
}

uint32_t ProgramReadRange(FileSlots& unit, int32_t drive, const char* name, uint32_t* size, void* buffer,
                          int32_t startStep, int32_t stepCount) {
  ProgramFile program;
  uint32_t chunk = 0;
  uint32_t result =
      StepRangeOpen(unit, drive, name, startStep, stepCount < -1 || stepCount == 0 ? ErrSizeInvalid : 0,
                    LimitFileRead, FileData::kRead, buffer != nullptr ? &chunk : nullptr, &program);
  if (result != 0) return result;
  const FileTarget& file = program.file;
  const auto start = static_cast<uint32_t>(startStep);
  uint32_t steps = program.steps - start;
  if (stepCount != -1) {
    if (uint64_t{start} + static_cast<uint32_t>(stepCount) > program.steps) {
      return FileUnlockFinish(unit, file, ErrSizeInvalid);
    }
    steps = static_cast<uint32_t>(stepCount);
  }
  const uint64_t length = uint64_t{kStepBytes} * steps;
  *size = static_cast<uint32_t>(length);
  if (buffer == nullptr) return FileUnlock(unit, file);
  if (!LengthFits(length)) return FileUnlockFinish(unit, file, ErrSizeInvalid);
  *size = 0;
  return FileUnlockFinish(unit, file,
                          FileReadChunks(unit, file, program.StepOffset(start), static_cast<int32_t>(length),
                                         chunk, static_cast<uint8_t*>(buffer), size));
}

uint32_t ProgramWriteWhole(FileSlots& unit, int32_t drive, const char* name, int32_t size, const void* buffer,
                           int32_t reserveSteps) {
  // The drive, the name, a size of 1 or more, then a create size from 1 to 2^31-1: each refused
  // before anything is allocated or sent. FileWriteCreate resolves the name again, with the
  // same result.
  FileTarget file;
  const uint32_t result = FileResolve(unit, drive, name, FileTypeProgram, &file);
  if (result != 0) return result;
  if (size <= 0) return ErrSizeInvalid;
  const int64_t createSize = int64_t{size} + int64_t{kStepBytes} * reserveSteps;
  if (createSize < 1 || !LengthFits(static_cast<uint64_t>(createSize))) return ErrSizeInvalid;
  auto copy = AllocateStorage<uint8_t>(size);
  if (copy == nullptr) return ErrNoMemory;
  std::memcpy(copy.get(), buffer, static_cast<size_t>(size));
  return unit.FileWriteCreate(drive, name, static_cast<int32_t>(createSize), size, copy.get());
}

uint32_t ProgramWriteRange(FileSlots& unit, int32_t drive, const char* name, int32_t size, const void* buffer,
                           int32_t startStep, int32_t stepCount) {
  const bool sizeBad = stepCount < -1 || stepCount == 0 || size <= 0 ||
                       (stepCount != -1 && int64_t{size} < int64_t{kStepBytes} * stepCount);
  ProgramFile program;
  uint32_t chunk = 0;
  uint32_t result = StepRangeOpen(unit, drive, name, startStep, sizeBad ? ErrSizeInvalid : 0, LimitFileWrite,
                                  FileData::kWrite, &chunk, &program);
  if (result != 0) return result;
  const FileTarget& file = program.file;
  const auto start = static_cast<uint32_t>(startStep);
  // Whole steps only: the bytes of size beyond the last whole step are not written.
  const uint32_t steps =
      stepCount == -1 ? static_cast<uint32_t>(size) / kStepBytes : static_cast<uint32_t>(stepCount);
  return FileUnlockFinish(
      unit, file,
      FileWriteStamped(unit, file, program.StepOffset(start), static_cast<int32_t>(kStepBytes * steps), chunk,
                       static_cast<const uint8_t*>(buffer)));
}

}  // namespace

uint32_t ProgramSizeFetch(FileSlots& unit, int32_t drive, const char* name, uint32_t* size) {
  return ProgramSizeReport(unit, drive, name, [&](const ProgramFile& p) { *size = kStepBytes * p.steps; });
}

uint32_t ProgramRunSizeFetch(FileSlots& unit, int32_t drive, const char* name, uint32_t* size) {
  return ProgramSizeReport(unit, drive, name, [&](const ProgramFile& p) {
    // The trailing area in steps, truncated toward zero.
    const uint32_t trailing =
        p.file.size - (kStepBytes * p.steps + kStepBytes) - p.firstBlock - p.secondBlock - p.thirdBlock;
    *size = static_cast<uint32_t>(static_cast<int32_t>(trailing) / static_cast<int32_t>(kStepBytes));
  });
}

uint32_t ProgramFetch(FileSlots& unit, int32_t drive, const char* name, uint32_t* size, void* buffer,
                      int32_t startStep, int32_t stepCount) {
  if (WholeMode(startStep, stepCount)) return ProgramReadWhole(unit, drive, name, size, buffer);
  return ProgramReadRange(unit, drive, name, size, buffer, startStep, stepCount);
}

uint32_t ProgramStore(FileSlots& unit, int32_t drive, const char* name, int32_t size, const void* buffer,
                      int32_t startStep, int32_t stepCount, int32_t reserveSteps) {
  if (WholeMode(startStep, stepCount))
    return ProgramWriteWhole(unit, drive, name, size, buffer, reserveSteps);
  return ProgramWriteRange(unit, drive, name, size, buffer, startStep, stepCount);
}

}  // namespace lx36
