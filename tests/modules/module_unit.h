// A unit on the reference modules, set up as a host does: lx36port and lx36cpu loaded by name,
// a port handle in slot 1, the settings in the open record. For tests that talk to a simulator
// over loopback.
#ifndef LX36_TESTS_MODULES_MODULE_UNIT_H
#define LX36_TESTS_MODULES_MODULE_UNIT_H

#include <cstdint>

#include "lx36ether/lx36ether.h"
#include "lx36port/port_tcp.h"
#include "module_loader.h"

class ModuleUnit {
 public:
  ModuleUnit() = default;
  ~ModuleUnit() { Release(); }
  ModuleUnit(const ModuleUnit&) = delete;
  ModuleUnit& operator=(const ModuleUnit&) = delete;

  // Creates the unit (binary or ASCII class) and opens it on 127.0.0.1:port over TCP (or UDP)
  // with network 0, PC 0xFF and monitoring timer 0x0010; the result of Open, or ~0u when a
  // module is missing.
  uint32_t Open(uint16_t port, bool binary, uint32_t responseTimeoutMs = 5000, bool udp = false) {
    Release();
    auto create = portModule_.Entry<Lx36PortCreateFn>("Lx36PortCreate");
    destroy_ = portModule_.Entry<Lx36PortDestroyFn>("Lx36PortDestroy");
    if (create == nullptr || destroy_ == nullptr || cpuModule_.handle() == nullptr) return ~0u;
    port_.slot[0] = portModule_.handle();
    port_.slot[1] = create();
    cpu_.slot[0] = cpuModule_.handle();
    unit_ = binary ? CommunicationUNITEtherLX36BinaryTelk(&cpu_, 0, &port_)
                   : CommunicationUNITEtherLX36Telk(&cpu_, 0, &port_);
    if (unit_ == nullptr) return ~0u;
    record_[LX36_OPEN_NETWORK_NO] = 0x00;
    record_[LX36_OPEN_PC_NO] = 0xFF;
    record_[LX36_OPEN_MONITOR_TIMER] = 0x10;
    Lx36PortRecordSet(record_, "127.0.0.1", port, udp ? LX36PORT_PROTOCOL_UDP : LX36PORT_PROTOCOL_TCP,
                      LX36PORT_FRAMING_AUTO, 2000, responseTimeoutMs, 0);
    return ::Open(unit_, record_);
  }

  void* unit() const { return unit_; }
  // The open record as Open left it.
  const uint8_t* record() const { return record_; }

 private:
  void Release() {
    if (unit_ != nullptr) {
      Close(unit_);
      DeleteUNIT(unit_);
      unit_ = nullptr;
    }
    if (port_.slot[1] != nullptr) destroy_(port_.slot[1]);
    port_.slot[1] = nullptr;
  }

  LoadedModule portModule_{"lx36port"};
  LoadedModule cpuModule_{"lx36cpu"};
  Lx36PortDestroyFn destroy_ = nullptr;
  PortModule port_{};
  CpuModule cpu_{};
  void* unit_ = nullptr;
  uint8_t record_[LX36_OPEN_RECORD_MIN_SIZE] = {};
};

#endif
