// The driver's exports that the client calls, looked up by name in the loaded driver. The
// function types come from the public header's declarations, so a signature cannot drift.
#ifndef LX36CLIENT_DRIVER_API_H
#define LX36CLIENT_DRIVER_API_H

#include "lx36ether/lx36ether.h"
#include "module_library.h"

namespace lx36client {

// clang-format off
#define LX36CLIENT_DRIVER_ENTRY_LIST(X)    \
  X(CommunicationUNITEtherLX36Vora)        \
  X(CommunicationUNITEtherLX36BinaryVora)  \
  X(CommunicationUNITEtherLX36Telk)        \
  X(CommunicationUNITEtherLX36BinaryTelk)  \
  X(CommunicationUNITEtherLX36NLK60)       \
  X(CommunicationUNITEtherLX36BinaryNLK60) \
  X(DeleteUNIT)                            \
  X(Open)                                  \
  X(Close)                                 \
  X(DeviceRead)                            \
  X(DeviceWrite)                           \
  X(DeviceRandomRead)                      \
  X(DeviceRandomWrite)                     \
  X(BitDeviceON)                           \
  X(BitDeviceOFF)                          \
  X(DeviceMonitorRegist)                   \
  X(DeviceMonitorRead)                     \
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
  X(FileRead)                              \
  X(FilePartsRead)                         \
  X(FileWrite)                             \
  X(FileDelete)
// clang-format on

struct DriverApi {
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is a declared identifier, not an expression
#define LX36CLIENT_DRIVER_MEMBER(name) decltype(&::name) name = nullptr;
  LX36CLIENT_DRIVER_ENTRY_LIST(LX36CLIENT_DRIVER_MEMBER)
#undef LX36CLIENT_DRIVER_MEMBER
};

// Fills api from the loaded driver. False with the first missing name in *missing.
bool ResolveDriverApi(const ModuleLibrary& driver, DriverApi* api, const char** missing);

}  // namespace lx36client

#endif
