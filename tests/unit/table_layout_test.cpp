// Where each operation sits in the unit's table, as the compiler numbers its virtual members:
// slot 0 the deleting destructor, the public operations at the numbers of the operation list,
// and the protected ones right behind them at 244 to 295, so no other entry sits between.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "unit/ether_unit_nlk60.h"
#include "unit/host_unit.h"

namespace {

// Under the C++ ABI of these targets a pointer to a virtual member holds 1 + the byte offset of
// its table entry, followed by the adjustment of the object pointer.
template <typename Member>
std::ptrdiff_t SlotOf(Member member) {
  std::ptrdiff_t words[2] = {};
  static_assert(sizeof(Member) == sizeof words, "a pointer to member is two words");
  std::memcpy(words, &member, sizeof words);
  if (words[0] % 2 != 1) return -1;  // not a virtual member
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

TEST(TableLayout, PublicOperationsSitAtTheirNumbers) {
  int checked = 0;
#define LX36_OP(slot, name, params, exportParams, args)    \
  EXPECT_EQ(slot, SlotOf(&lx36::UnitBase::name)) << #name; \
  ++checked;
#define LX36_OP_HIDDEN LX36_OP
#define LX36_OP_DESTRUCTOR LX36_OP
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
  EXPECT_EQ(244, checked);
}

TEST(TableLayout, ProtectedOperationsFollowAt244To295) {
  using Vora = lx36::EtherUnitVora;
  using Telk = lx36::EtherUnitTelk;
  const std::ptrdiff_t slots[] = {
      SlotOf(&Vora::DeviceKindGet),         SlotOf(&Vora::CmdBatchReadBit),
      SlotOf(&Vora::CmdBatchReadWord),      SlotOf(&Vora::CmdBatchWriteWord),
      SlotOf(&Vora::CmdRandomWriteBit),     SlotOf(&Vora::CmdRandomRead),
      SlotOf(&Vora::CmdRandomWriteWord),    SlotOf(&Vora::CmdMonitorRegist),
      SlotOf(&Vora::CmdMonitorRead),        SlotOf(&Vora::FrameHeaderMake),
      SlotOf(&Vora::FrameExchange),         SlotOf(&Vora::DeviceFieldMake),
      SlotOf(&Vora::DeviceNameConvert),     SlotOf(&Vora::BinCmdBatchReadBit),
      SlotOf(&Vora::BinCmdBatchReadWord),   SlotOf(&Vora::BinCmdBatchWriteWord),
      SlotOf(&Vora::BinCmdRandomWriteBit),  SlotOf(&Vora::BinCmdRandomRead),
      SlotOf(&Vora::BinCmdRandomWriteWord), SlotOf(&Vora::BinFrameHeaderMake),
      SlotOf(&Vora::BinFrameExchange),      SlotOf(&Vora::BinDeviceFieldMake),
      SlotOf(&Vora::BinCmdMonitorRegist),   SlotOf(&Vora::BinCmdMonitorRead),
      SlotOf(&Telk::CpuAliveCheck),         SlotOf(&Telk::CmdBufferMemoryRead),
      SlotOf(&Telk::CmdBufferMemoryWrite),  SlotOf(&Telk::CmdRemoteRun),
      SlotOf(&Telk::CmdRemoteStop),         SlotOf(&Telk::CmdRemotePause),
      SlotOf(&Telk::CmdModuleBufferRead),   SlotOf(&Telk::CmdModuleBufferWrite),
      SlotOf(&Telk::CmdRemoteReset),        SlotOf(&Telk::CmdRemoteLatchClear),
      SlotOf(&Telk::CmdFileLock),           SlotOf(&Telk::CmdFileSearch),
      SlotOf(&Telk::CmdFileCreate),         SlotOf(&Telk::FileNameFormat),
      SlotOf(&Telk::FileTypeNameMake),      SlotOf(&Telk::FileNameJoin),
      SlotOf(&Telk::CmdFileRead),           SlotOf(&Telk::CmdFileWrite),
      SlotOf(&Telk::CmdFileModify2),        SlotOf(&Telk::CmdFileModify1),
      SlotOf(&Telk::CmdFileModify0),        SlotOf(&Telk::CmdDriveArrange),
      SlotOf(&Telk::CmdFileDirReadHeader),  SlotOf(&Telk::CmdFileDirRead),
      SlotOf(&Telk::CmdFileDelete),         SlotOf(&Telk::CmdFileCopy),
      SlotOf(&Telk::FileHeaderRead),        SlotOf(&Telk::FileWriteCreate),
  };
  ASSERT_EQ(52u, sizeof slots / sizeof slots[0]);
  for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i)
    EXPECT_EQ(244 + static_cast<std::ptrdiff_t>(i), slots[i]) << i;
}

// The units the factories make override slot 0 and add no entry of their own.
TEST(TableLayout, FactoryUnitsKeepTheTable) {
  using Made = lx36::HostUnit<lx36::EtherUnitNLK60Binary>;
  EXPECT_EQ(0, SlotOf(&Made::DeleteUNIT));
  EXPECT_EQ(295, SlotOf(&Made::FileWriteCreate));
  EXPECT_EQ(sizeof(lx36::EtherUnitNLK60Binary), sizeof(Made));
}

}  // namespace
