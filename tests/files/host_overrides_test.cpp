// A host that derives its own unit class replaces protected slots (and public operations) with
// its own forms; the file operations must reach those forms, never the class's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "fixtures/result_name.h"
#include "unit/ether_unit_telk.h"

namespace lx36test {
namespace {

constexpr uint32_t kHostCode = EndCodeBase + 0x4444;

// Records each replaced slot it runs (by number, "FileRead" for the public one) and answers with
// the code set for it, 0 by default; the name slots answer with the class's own form.
class HostFileUnit : public lx36::EtherUnitTelkBinary {
 public:
  HostFileUnit() : EtherUnitTelkBinary(&cpuRecord_, 0, &portRecord_) {}

  std::string calls;
  std::map<std::string, uint32_t> answers;

  uint32_t FileRead(int32_t, const char*, int32_t, int32_t*, void*) override { return Ran("FileRead"); }
  uint32_t CmdFileLock(int32_t, int32_t, const char*, uint16_t) override { return Ran("278"); }
  uint32_t CmdFileSearch(int32_t, const char*, uint16_t* fileNo, uint32_t* fileSize) override {
    *fileNo = 1;
    *fileSize = 64;
    return Ran("279");
  }
  uint32_t FileNameFormat(const char* name, const char* extension, char* field) override {
    (void)Ran("281");
    return EtherUnitTelk::FileNameFormat(name, extension, field);
  }
  uint32_t FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) override {
    (void)Ran("282");
    return EtherUnitTelk::FileTypeNameMake(name, typeCode, result);
  }
  uint32_t CmdDriveArrange(int32_t) override { return Ran("289"); }
  uint32_t CmdFileDelete(int32_t, const char*, uint16_t) override { return Ran("292"); }
  uint32_t FileHeaderRead(int32_t, const char*, uint16_t, uint32_t*, uint32_t*, uint32_t*, uint32_t*,
                          uint16_t*) override {
    return Ran("294");
  }
  uint32_t FileWriteCreate(int32_t, const char*, int32_t, int32_t, const void*) override {
    return Ran("295");
  }

 private:
  uint32_t Ran(const std::string& slot) {
    calls += (calls.empty() ? "" : " ") + slot;
    return answers[slot];
  }
  PortModule portRecord_{};
  CpuModule cpuRecord_{};
};

struct OverrideCase {
  const char* what;
  const char* answering;  // the replaced slot that answers kHostCode
  std::function<uint32_t(HostFileUnit&)> call;
  const char* calls;
};

const OverrideCase kCases[] = {
    {"typed read through the host's FileRead", "FileRead",
     [](HostFileUnit& u) {
       int32_t size = 0;
       return u.ParameterRead(0, 0, &size, nullptr);
     },
     "FileRead"},
    {"name slots, then the search", "279",
     [](HostFileUnit& u) {
       int32_t size = 0;
       return u.FilePartsRead(0, "a.bin", FileTypeAsNamed, 0, 1, &size, nullptr);
     },
     "282 281 279"},
    {"program header between the host's lock and unlock", "294",
     [](HostFileUnit& u) {
       uint32_t size = 0;
       return u.ProgramSizeRead(0, "main", &size);
     },
     "281 279 278 294 278"},
    {"whole program write through the host's creating write", "295",
     [](HostFileUnit& u) {
       const uint8_t program[4] = {};
       return u.ProgramWrite(0, "main", 4, program, 0, -1, 0);
     },
     "282 281 295"},
    {"deletion by the number the host's search found", "292",
     [](HostFileUnit& u) { return u.FileDelete(0, "a.bin", FileTypeAsNamed); }, "282 281 279 292"},
    {"drive arrangement", "289", [](HostFileUnit& u) { return u.DriveArrange(0); }, "289"},
};

TEST(FileHostOverrides, OperationsReachTheHostsSlots) {
  for (const OverrideCase& c : kCases) {
    HostFileUnit unit;
    unit.answers[c.answering] = kHostCode;
    EXPECT_RC(kHostCode, c.call(unit)) << c.what;
    EXPECT_EQ(c.calls, unit.calls) << c.what;
  }
}

}  // namespace
}  // namespace lx36test
