// Each kind of result leads to its own exit code, as tools/README.md lists them.
#include <gtest/gtest.h>

#include "lx36ether/result_codes.h"
#include "lx36host/exit_codes.h"
#include "lx36host/result_text.h"
#include "lx36port/port_tcp.h"

namespace lx36test {
namespace {

// Runs a table of result codes through ExitCodeForResult and compares each answer with the exit
// code expected for it. Several codes share one exit code, while close neighbours can part:
// 0x01910001 counts as communication, 0x01900001 as a refused request. The last row checks that a
// code of no known kind still gets an exit code of its own.
TEST(CtlExitCodes, EachKindOfResultHasItsExitCode) {
  const struct {
    uint32_t code;
    int exitCode;
  } cases[] = {
      {0, lx36host::kExitOk},
      {EndCodeBase + 0x4A5B, lx36host::kExitControllerRefused},
      {ErrCpuNotAlive, lx36host::kExitControllerRefused},
      {ErrClockSetRefused, lx36host::kExitControllerRefused},
      {ErrUnsupported, lx36host::kExitUnsupported},
      {PortUnsupported, lx36host::kExitUnsupported},
      {ErrResponseShort, lx36host::kExitCommunication},
      {ErrCanceled, lx36host::kExitCommunication},
      {0x01910001, lx36host::kExitCommunication},
      {0x01900001, lx36host::kExitRequestRefused},
      {ErrSizeInvalid, lx36host::kExitRequestRefused},
      {ErrDeviceInvalid, lx36host::kExitRequestRefused},
      {ErrModuleMissing, lx36host::kExitSetup},
      {ErrEntryMissing, lx36host::kExitSetup},
      {ErrNoMemory, lx36host::kExitSetup},
      {0x12345678, lx36host::kExitUnknownResult},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row by its code.
  for (const auto& c : cases)
    EXPECT_EQ(c.exitCode, lx36host::ExitCodeForResult(c.code)) << lx36host::Hex32(c.code);
}

}  // namespace
}  // namespace lx36test
