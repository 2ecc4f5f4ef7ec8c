#ifndef LX36_UNIT_ETHER_UNIT_H
#define LX36_UNIT_ETHER_UNIT_H

#include "unit/unit_base.h"

namespace lx36 {

// The operations of the unit object that every concrete class shares: opening and closing,
// status, cancellation, the port pass-throughs and the forwarders to other slots.
class EtherUnit : public UnitBase {
 public:
  using UnitBase::UnitBase;

  // UnitBase overrides: the unit object.
  uint32_t BufferSizeGet() override;
  uint32_t OpenParameter(int32_t networkNumber, int32_t pcNumber, intptr_t third,
                         void* parameterRecord) override;
  uint32_t Open(void* openRecord) override;
  uint32_t Close() override;
  uint32_t RequestCancel(int32_t flag) override;
  uint32_t Connect() override;
  uint32_t Disconnect() override;
  uint32_t ConnectCom() override;
  uint32_t DisconnectCom() override;
  uint32_t StatusRead(UnitStatus* status) override;
  uint32_t OpenInitial(intptr_t a, intptr_t b) override;
  uint32_t DeviceMonitorRegistMaxGet(int32_t* limit, int32_t* other) override;

  // UnitBase overrides: port pass-throughs.
  uint32_t DataSend(int32_t length, const void* data) override;
  uint32_t DataReceive(int32_t* length, void* data) override;
  uint32_t PortStatusRead(intptr_t status) override;
  uint32_t EtherPingTest(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t target, int32_t count) override;
  uint32_t CallBackRegist(intptr_t a1) override;
  uint32_t PollingReceive(intptr_t a1) override;
  uint32_t PollingResultClear() override;
  uint32_t PollingReceiveResultGet(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override;

  // UnitBase overrides: forwarders, so a class's own form of the target runs.
  uint32_t Confirmation2(intptr_t first, uint32_t* code, intptr_t c, intptr_t d, char* model) override;
  uint32_t CardInformationEXRead(intptr_t a1, intptr_t a2, intptr_t a3) override;
  uint32_t ProgramBlockRunWrite2(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6,
                                 intptr_t a7) override;
  uint32_t ParameterRead2(int32_t drive, intptr_t a2, int32_t selector, int32_t* size, void* buffer) override;
  uint32_t ParameterWrite2(int32_t drive, intptr_t a2, int32_t selector, int32_t size,
                           const void* buffer) override;
  uint32_t RemoteProgramRun2(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override;
  uint32_t FileFormat2(intptr_t a1, intptr_t a2, intptr_t a3) override;
};

}  // namespace lx36

#endif
