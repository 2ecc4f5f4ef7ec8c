#include "frame/unit_link.h"

#include <new>

#include "frame/fields.h"

namespace lx36 {

uint32_t UnitLink::Open(void* openRecord, uint32_t bufferSize) {
  auto* record = static_cast<uint8_t*>(openRecord);
  PutLE32(record + LX36_OPEN_BUFFER_SIZE, bufferSize);
  const uint32_t opened = Port().Open(openRecord);
  if (opened != 0) return opened;
  HeaderSet(record[LX36_OPEN_NETWORK_NO], record[LX36_OPEN_PC_NO], GetLE16(record + LX36_OPEN_MONITOR_TIMER));
  // The port module may have changed the size; the buffer is what it asks for, and every
  // request is bounded by it from here on.
  return BufferAllocate(GetLE32(record + LX36_OPEN_BUFFER_SIZE));
}

uint32_t UnitLink::OpenParameter(int32_t networkNumber, int32_t pcNumber, void* parameterRecord) {
  auto* record = static_cast<uint8_t*>(parameterRecord);
  const uint32_t opened = Port().OpenParameter(record + LX36_OPEN_PARAMETER_PORT_AREA);
  if (opened == 0)
    HeaderSet(static_cast<uint8_t>(networkNumber), static_cast<uint8_t>(pcNumber), GetLE16(record));
  ProgressFinish();
  return opened;
}

uint32_t UnitLink::Close() {
  uint32_t result = Port().Close();
  if (result == 0 && !BufferRelease()) result = ErrNotOpen;
  ProgressFinish();
  return result;
}

uint32_t UnitLink::StatusReport(uint32_t statusCode, UnitStatus* status) const {
  status->statusCode = statusCode;
  status->statusArg = state_.statusArg;
  status->progressPercent = state_.progressPercent;
  return 0;
}

uint32_t UnitLink::PassSend(int32_t length, const void* data) {
  const uint32_t result = Port().DataSend(const_cast<void*>(data), length);
  if (result == 0) ProgressFinish();
  return result;
}

uint32_t UnitLink::PassReceive(int32_t* length, void* data) {
  const uint32_t result = Port().DataReceive(data, length);
  if (result == 0) ProgressFinish();
  return result;
}

uint32_t UnitLink::PingTest(intptr_t target, int32_t count) const {
  if (count < 1 || count > 32767) return ErrRangeInvalid;
  return Port().ICMPPingTest(target, count * 500);
}

uint32_t UnitLink::BufferAllocate(uint32_t size) {
  delete[] state_.sendBuffer;
  state_.sendBuffer = new (std::nothrow) uint8_t[size];
  state_.bufferSize = state_.sendBuffer == nullptr ? 0 : size;
  return state_.sendBuffer == nullptr ? ErrNoMemory : 0;
}

bool UnitLink::BufferRelease() {
  if (state_.sendBuffer == nullptr) return false;
  delete[] state_.sendBuffer;
  state_.sendBuffer = nullptr;
  state_.bufferSize = 0;
  return true;
}

uint32_t UnitLink::SendAndReceive(int32_t length, int32_t room, uint32_t shortest) {
  state_.receivedLength = 0;
  if (state_.sendBuffer == nullptr) return ErrNotOpen;
  if (length < 0 || static_cast<uint32_t>(length) > state_.bufferSize) return ErrSizeInvalid;
  uint32_t result = Port().DataSend(state_.sendBuffer, length);
  if (result != 0) return result;
  int32_t count = room;
  result = Port().DataReceive(state_.sendBuffer, &count);
  if (result != 0) return result;
  if (count > room) return ErrSizeInvalid;
  // A negative count is shorter than any response; nothing of it counts as received.
  if (count < 0) return ErrResponseShort;
  state_.receivedLength = count;
  if (static_cast<uint32_t>(count) < shortest) return ErrResponseShort;
  return 0;
}

void UnitLink::HeaderSet(uint8_t networkNo, uint8_t pcNo, uint16_t monitorTimer) {
  state_.networkNo = networkNo;
  state_.pcNo = pcNo;
  state_.monitorTimer = monitorTimer;
}

void UnitLink::StatusInitialize(uint32_t arg) {
  state_.progressEnabled = 1;
  state_.statusArg = arg;
  state_.progressPercent = 0;
  state_.progressDone = 0;
  state_.progressTotal = 0;
}

void UnitLink::ProgressPlan(int32_t exchanges) {
  if (ProgressCounting() && state_.progressTotal == 0) state_.progressTotal = exchanges;
}

void UnitLink::ProgressStep() {
  if (!ProgressCounting()) return;
  state_.progressDone += 1;
  ProgressStepOfCall(state_.progressDone);
}

void UnitLink::ProgressStepOfCall(int32_t requestsOfCall) {
  // A plan of 0 exchanges gives no percentage to compute; never divide by it.
  if (ProgressCounting() && state_.progressTotal != 0) {
    state_.progressPercent = requestsOfCall * 100 / state_.progressTotal;
  }
}

}  // namespace lx36
