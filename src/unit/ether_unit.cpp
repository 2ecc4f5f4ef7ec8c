#include "unit/ether_unit.h"

namespace lx36 {

uint32_t EtherUnit::BufferSizeGet() { return LX36_FRAME_BUFFER_SIZE; }

uint32_t EtherUnit::Open(void* openRecord) { return Link().Open(openRecord, BufferSizeGet()); }

uint32_t EtherUnit::OpenParameter(int32_t networkNumber, int32_t pcNumber, intptr_t, void* parameterRecord) {
  return Link().OpenParameter(networkNumber, pcNumber, parameterRecord);
}

uint32_t EtherUnit::Close() { return Link().Close(); }

uint32_t EtherUnit::RequestCancel(int32_t flag) {
  Link().CancelSet(flag);
  return Port().Cancel(flag);
}

uint32_t EtherUnit::Connect() { return Port().Connect(); }
uint32_t EtherUnit::Disconnect() { return Port().Disconnect(); }
uint32_t EtherUnit::ConnectCom() { return Port().ConnectCom(); }
uint32_t EtherUnit::DisconnectCom() { return Port().DisconnectCom(); }

uint32_t EtherUnit::StatusRead(UnitStatus* status) { return Link().StatusReport(statusCode, status); }

uint32_t EtherUnit::OpenInitial(intptr_t, intptr_t) {
  // Only Confirmation's result matters here; the code and model it fills in are discarded.
  uint32_t code = 0;
  char model[20] = {};
  return Confirmation(0, &code, model);
}

uint32_t EtherUnit::DeviceMonitorRegistMaxGet(int32_t* limit, int32_t* other) {
  *other = 0;
  return DeviceMonitorRegist(nullptr, limit, 0);
}

uint32_t EtherUnit::DataSend(int32_t length, const void* data) { return Link().PassSend(length, data); }
uint32_t EtherUnit::DataReceive(int32_t* length, void* data) { return Link().PassReceive(length, data); }

uint32_t EtherUnit::PortStatusRead(intptr_t status) { return Port().CommModemStatusGet(status); }

uint32_t EtherUnit::EtherPingTest(intptr_t, intptr_t, intptr_t, intptr_t target, int32_t count) {
  return Link().PingTest(target, count);
}

uint32_t EtherUnit::CallBackRegist(intptr_t a1) { return Port().CallBackRegist(a1); }
uint32_t EtherUnit::PollingReceive(intptr_t a1) { return Port().PollingReceive(a1); }
uint32_t EtherUnit::PollingResultClear() { return Port().PollingResultClear(); }
uint32_t EtherUnit::PollingReceiveResultGet(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  return Port().PollingReceiveResultGet(a1, a2, a3, a4);
}

uint32_t EtherUnit::Confirmation2(intptr_t first, uint32_t* code, intptr_t, intptr_t, char* model) {
  return Confirmation(first, code, model);
}
uint32_t EtherUnit::CardInformationEXRead(intptr_t a1, intptr_t a2, intptr_t a3) {
  return CardInformationRead(a1, a2, a3);
}
uint32_t EtherUnit::ProgramBlockRunWrite2(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t,
                                          intptr_t, intptr_t) {
  return ProgramBlockRunWrite(a1, a2, a3, a4);
}
uint32_t EtherUnit::ParameterRead2(int32_t drive, intptr_t, int32_t selector, int32_t* size, void* buffer) {
  return ParameterRead(drive, selector, size, buffer);
}
uint32_t EtherUnit::ParameterWrite2(int32_t drive, intptr_t, int32_t selector, int32_t size,
                                    const void* buffer) {
  return ParameterWrite(drive, selector, size, buffer);
}
uint32_t EtherUnit::RemoteProgramRun2(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t) {
  return RemoteProgramRun(a1, a2, a3);
}
uint32_t EtherUnit::FileFormat2(intptr_t a1, intptr_t a2, intptr_t) { return FileFormat(a1, a2); }

}  // namespace lx36
