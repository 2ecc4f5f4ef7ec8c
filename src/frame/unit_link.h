// One unit's connection to one controller: the port module, the frame buffer every request is
// built in and its response received over, the numbers written into every request header, the
// cancel flag, and the progress of the long operation under way. The unit owns one; the frame
// layer and the operations reach the connection only through its methods.
#ifndef LX36_FRAME_UNIT_LINK_H
#define LX36_FRAME_UNIT_LINK_H

#include <atomic>
#include <cstdint>

#include "lx36ether/lx36ether.h"
#include "platform/port_binding.h"

namespace lx36 {

static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free,
              "the cancel flag keeps the size of a plain 32-bit field and never takes a lock");

// What the link holds, readable as it stands (the unit's read-only views and tests of the frame
// layer look at it); only the link's methods change it.
struct LinkState {
  // Each request is built from offset 0 and its response received over it. Null until Open
  // allocates it and after Close releases it.
  uint8_t* sendBuffer = nullptr;
  // Size of sendBuffer as allocated: what the port module left at open-record offset 76.
  uint32_t bufferSize = 0;
  // Bytes the last frame exchange received into sendBuffer (0 until one succeeds in receiving),
  // so decoders never read past the response; see frame/frame_capacity.h.
  int32_t receivedLength = 0;
  // Network and PC numbers and monitoring timer written into every request header.
  uint8_t networkNo = 0;
  uint8_t pcNo = 0;
  uint16_t monitorTimer = 0;
  // The value last given to RequestCancel; while it is exactly 1 every clean exchange ends in
  // ErrCanceled. Never cleared. RequestCancel may come from another thread while an exchange
  // waits, so the flag is atomic.
  std::atomic<int32_t> cancelRequested{0};
  // 1 after StatusInitialize; long operations count progress only then.
  int32_t progressEnabled = 0;
  // Exchanges completed, and planned (0: not yet planned), in the current long operation.
  int32_t progressDone = 0;
  int32_t progressTotal = 0;
  // Percentage done of the current long operation, 100 when an operation ends.
  int32_t progressPercent = 0;
  // The argument of the last StatusInitialize.
  uint32_t statusArg = 0;
};

class UnitLink {
 public:
  explicit UnitLink(PortModule* portModuleRecord) : portModule_(portModuleRecord) {}
  UnitLink(const UnitLink&) = delete;
  UnitLink& operator=(const UnitLink&) = delete;
  // A frame buffer still held is released, so that a host that skips Close leaks nothing.
  ~UnitLink() { delete[] state_.sendBuffer; }

  const LinkState& State() const { return state_; }
  PortBinding Port() const { return PortBinding(portModule_); }

  // Open (slot 3): bufferSize is written at open-record offset 76 for the port module, which
  // opens the port and may change it; on success the header numbers come from the record
  // (network offset 4, PC 8, timer 68) and the frame buffer is the size the module left (0, or
  // ErrNoMemory with no buffer held). The port module's code otherwise, nothing kept.
  uint32_t Open(void* openRecord, uint32_t bufferSize);
  // OpenParameter (slot 2): the port module opens with the record's area from offset 4; on
  // success the header numbers are networkNumber, pcNumber (their low bytes) and the record's
  // 16-bit timer at offset 0. Progress finishes either way.
  uint32_t OpenParameter(int32_t networkNumber, int32_t pcNumber, void* parameterRecord);
  // Close (slot 4): the port module closes; then the frame buffer is released (ErrNotOpen when
  // none was held). Progress finishes either way.
  uint32_t Close();

  // StatusRead (slot 8): statusCode, the StatusInitialize argument and the percentage done.
  uint32_t StatusReport(uint32_t statusCode, UnitStatus* status) const;
  // DataSend and DataReceive (slots 231 and 232): the host's bytes straight through the port module,
  // no frame buffer involved; progress finishes on success.
  uint32_t PassSend(int32_t length, const void* data);
  uint32_t PassReceive(int32_t* length, void* data);
  // EtherPingTest: count echoes (1 to 32767, else ErrRangeInvalid, nothing sent), 500 ms each.
  uint32_t PingTest(intptr_t target, int32_t count) const;

  // The frame buffer.
  uint8_t* Buffer() const { return state_.sendBuffer; }
  uint32_t BufferSize() const { return state_.bufferSize; }
  // Replaces the frame buffer by one of size bytes: 0, or ErrNoMemory with no buffer held.
  uint32_t BufferAllocate(uint32_t size);
  // Releases the frame buffer; false when none was held.
  bool BufferRelease();

  // Bytes the last exchange received (see LinkState::receivedLength).
  int32_t Received() const { return state_.receivedLength; }
  // Sends length bytes from the frame buffer and receives the response over them, offering at
  // most room bytes (bounded by the buffer). ErrNotOpen without a buffer; ErrSizeInvalid for a
  // length the buffer does not hold or a count above the room offered (nothing in the buffer can
  // then be trusted); ErrResponseShort for fewer than shortest bytes; any code of the port module
  // as it is. Leaves what really arrived in Received().
  uint32_t SendAndReceive(int32_t length, int32_t room, uint32_t shortest);

  // The request header's numbers.
  uint8_t NetworkNo() const { return state_.networkNo; }
  uint8_t PcNo() const { return state_.pcNo; }
  uint16_t MonitorTimer() const { return state_.monitorTimer; }
  void HeaderSet(uint8_t networkNo, uint8_t pcNo, uint16_t monitorTimer);

  // The cancel flag: set from any thread; pending while exactly 1.
  void CancelSet(int32_t flag) { state_.cancelRequested.store(flag); }
  bool CancelPending() const { return state_.cancelRequested.load() == 1; }

  // Progress of a long operation: plan once, step after each successful exchange, finish at 100.
  // Counting starts with StatusInitialize (which clears it) and is never switched off.
  void StatusInitialize(uint32_t arg);
  bool ProgressCounting() const { return state_.progressEnabled == 1; }
  uint32_t StatusArg() const { return state_.statusArg; }
  int32_t ProgressPercent() const { return state_.progressPercent; }
  void ProgressPlan(int32_t exchanges);
  // Adds exchanges to the plan of an operation that plans several runs before the first.
  void ProgressPlanMore(int32_t exchanges) { state_.progressTotal += exchanges; }
  void ProgressStep();
  // The step of an operation that counts its own requests against the plan (the random write):
  // the percentage of requestsOfCall, the completed count left alone.
  void ProgressStepOfCall(int32_t requestsOfCall);
  void ProgressFinish() { state_.progressPercent = 100; }
  // The finish of an operation that reports 100 only while progress is counted.
  void ProgressFinishWhenCounting() {
    if (ProgressCounting()) ProgressFinish();
  }

 private:
  PortModule* portModule_;
  LinkState state_;
};

}  // namespace lx36

#endif
