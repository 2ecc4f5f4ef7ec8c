// The driver's exports that lx36ctl calls, looked up by name in the driver the client loaded. The function
// types come from the public header's declarations, so a signature cannot drift from the driver.
#ifndef LX36CTL_DRIVER_API_H
#define LX36CTL_DRIVER_API_H

#include <string>

#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"

namespace lx36ctl {

// The six factories come from the public header's list (LX36_FACTORY_LIST); these are the other
// entries.
// clang-format off
#define LX36CTL_DRIVER_ENTRY_LIST(X)       \
  X(DeleteUNIT)                            \
  X(StatusInitialize)                      \
  X(Open)                                  \
  X(Close)                                 \
  X(Connect)                               \
  X(Disconnect)                            \
  X(StatusRead)                            \
  X(OpenInitial)                           \
  X(DeviceRead)                            \
  X(DeviceWrite)                           \
  X(DeviceMemoryRead)                      \
  X(DeviceMemoryWrite)                     \
  X(DeviceRandomRead)                      \
  X(DeviceRandomWrite)                     \
  X(BitDeviceON)                           \
  X(BitDeviceOFF)                          \
  X(DeviceCheck)                           \
  X(DeviceMonitorRegist)                   \
  X(DeviceMonitorRead)                     \
  X(DeviceMonitorRegistMaxGet)             \
  X(Confirmation)                          \
  X(StatusInformationRead)                 \
  X(ErrorInformationRead)                  \
  X(RemoteRun)                             \
  X(RemoteStop)                            \
  X(RemotePause)                           \
  X(RemoteReset)                           \
  X(RemoteLatchClear)                      \
  X(ClockDataRead)                         \
  X(ClockDataWrite)                        \
  X(BufferRead)                            \
  X(BufferWrite)                           \
  X(SpecialUnitDataRead)                   \
  X(SpecialUnitDataWrite)                  \
  X(DataSend)                              \
  X(DataReceive)                           \
  X(DataSendReceive)                       \
  X(PortStatusRead)                        \
  X(EtherPingTest)                         \
  X(KeywordSetting)                        \
  X(FileRead)                              \
  X(FileWrite)                             \
  X(FileCopy)                              \
  X(CommonHeaderRead)                      \
  X(CommonHeaderWrite)                     \
  X(BreakdownHistoryRead)                  \
  X(FileList)                              \
  X(FileInformationChange1)                \
  X(FileInformationChange2)                \
  X(FileInformationChange3)                \
  X(FileInformationChange4)                \
  X(FileDelete)                            \
  X(DriveArrange)                          \
  X(ProgramRead)                           \
  X(ProgramWrite)                          \
  X(ProgramSizeRead)                       \
  X(ProgramRunSizeRead)                    \
  X(ParameterRead)                         \
  X(ParameterWrite)                        \
  X(DeviceCommentRead)                     \
  X(DeviceCommentWrite)                    \
  X(DeviceInitialRead)                     \
  X(DeviceInitialWrite)
// clang-format on

struct DriverApi {
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is a declared identifier, not an expression
#define LX36CTL_DRIVER_MEMBER(name) decltype(&::name) name = nullptr;
#define LX36CTL_FACTORY_MEMBER(factory, unitClass) LX36CTL_DRIVER_MEMBER(factory)
  LX36_FACTORY_LIST(LX36CTL_FACTORY_MEMBER)
  LX36CTL_DRIVER_ENTRY_LIST(LX36CTL_DRIVER_MEMBER)
#undef LX36CTL_FACTORY_MEMBER
#undef LX36CTL_DRIVER_MEMBER
};

// Fills api from the driver the client loaded. False with the first missing name in *missing.
bool ResolveDriverApi(Lx36Client* client, DriverApi* api, std::string* missing);

}  // namespace lx36ctl

#endif
