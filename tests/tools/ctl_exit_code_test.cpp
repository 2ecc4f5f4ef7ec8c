// Each kind of result leads to its own exit code, as tools/README.md lists them.
#include <gtest/gtest.h>

#include "exit_codes.h"
#include "lx36ether/result_codes.h"
#include "lx36port/port_tcp.h"
#include "result_text.h"

namespace lx36test {
namespace {

// Walks a table of result codes and asks ExitCodeForResult for each one's exit code. Several
// results may share an exit code, while the near neighbours 0x01910001 and 0x01900001 must land on
// different ones. A code that fits no kind, here 0x12345678, gives kExitUnknownResult.
TEST(CtlExitCodes, EachKindOfResultHasItsExitCode) {
  const struct {
    uint32_t code;
    int exitCode;
  } cases[] = {
      {0, lx36ctl::kExitOk},
      {EndCodeBase + 0x4A5B, lx36ctl::kExitControllerRefused},
      {ErrCpuNotAlive, lx36ctl::kExitControllerRefused},
      {ErrClockSetRefused, lx36ctl::kExitControllerRefused},
      {ErrUnsupported, lx36ctl::kExitUnsupported},
      {PortUnsupported, lx36ctl::kExitUnsupported},
      {ErrResponseShort, lx36ctl::kExitCommunication},
      {ErrCanceled, lx36ctl::kExitCommunication},
      {0x01910001, lx36ctl::kExitCommunication},
      {0x01900001, lx36ctl::kExitRequestRefused},
      {ErrSizeInvalid, lx36ctl::kExitRequestRefused},
      {ErrDeviceInvalid, lx36ctl::kExitRequestRefused},
      {ErrModuleMissing, lx36ctl::kExitSetup},
      {ErrEntryMissing, lx36ctl::kExitSetup},
      {ErrNoMemory, lx36ctl::kExitSetup},
      {0x12345678, lx36ctl::kExitUnknownResult},
  };
  // A mismatch does not end the loop, so one run shows every wrong row, named by its code in hex.
  for (const auto& c : cases)
    EXPECT_EQ(c.exitCode, lx36ctl::ExitCodeForResult(c.code)) << lx36ctl::Hex32(c.code);
}

}  // namespace
}  // namespace lx36test
