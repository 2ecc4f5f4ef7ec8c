// A C++ host: the same round trip as read_devices.c, through the inline C++ view of CString
// and the result describer, with nothing of the driver's but its headers and library.
//   read_devices_cpp PORT ascii|binary
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lx36ether/lx36ether.h"
#include "lx36port/port_tcp.h"
#include "lx36results/result_describe.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// Owns one loaded library for the length of a scope. A failed load leaves handle null, which main
// checks before it looks up any entry.
struct Module {
#if defined(_WIN32)
  explicit Module(const char* base)
      : handle(LoadLibraryA((std::string(LX36_MODULE_FOLDER) + "/" + base + ".dll").c_str())) {}
  ~Module() {
    if (handle != nullptr) FreeLibrary(static_cast<HMODULE>(handle));
  }
  template <typename Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)));
  }
#else
  explicit Module(const char* base)
      : handle(
            dlopen((std::string(LX36_MODULE_FOLDER) + "/" + base + ".so").c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Module() {
    if (handle != nullptr) dlclose(handle);
  }
  template <typename Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(dlsym(handle, name));
  }
#endif
  // A copy would hold the same handle, and both destructors would then unload it.
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  void* handle;
};

// Returns the exit code for a failed driver call, so main can end with it; 2, 3 and 4 stand for
// wrong arguments, a module that did not load and a unit that was not created.
int Report(uint32_t rc) {
  const Lx36ResultDescription d = Lx36DescribeResult(rc);
  std::fprintf(stderr, "failed: 0x%08X %s (%s): %s\n", static_cast<unsigned>(rc), d.name, d.source,
               d.meaning);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const bool binary = std::strcmp(argv[2], "binary") == 0;
  // Declared ahead of the port and the unit, so the libraries are unloaded only when main returns,
  // after the calls that still run code inside them.
  Module portModule("lx36port");
  Module cpuModule("lx36cpu");
  if (portModule.handle == nullptr || cpuModule.handle == nullptr) return 3;
  auto portCreate = portModule.Entry<Lx36PortCreateFn>("Lx36PortCreate");
  auto portDestroy = portModule.Entry<Lx36PortDestroyFn>("Lx36PortDestroy");

  PortModule port{};
  CpuModule cpu{};
  port.slot[0] = portModule.handle;
  port.slot[1] = portCreate();
  cpu.slot[0] = cpuModule.handle;

  uint8_t record[LX36_OPEN_RECORD_MIN_SIZE] = {};
  record[LX36_OPEN_NETWORK_NO] = 0x00;
  record[LX36_OPEN_PC_NO] = 0xFF;
  record[LX36_OPEN_MONITOR_TIMER] = 16;
  // Adds the port's settings to the record that already holds the driver's fields. The framing and
  // the unit class below both follow binary, so they agree on the coding.
  Lx36PortRecordSet(record, "127.0.0.1", static_cast<uint16_t>(std::atoi(argv[1])), LX36PORT_PROTOCOL_TCP,
                    binary ? LX36PORT_FRAMING_BINARY : LX36PORT_FRAMING_ASCII, 3000, 5000, 0);

  void* unit = binary ? CommunicationUNITEtherLX36BinaryTelk(&cpu, 0, &port)
                      : CommunicationUNITEtherLX36Telk(&cpu, 0, &port);
  if (unit == nullptr) return 4;
  // Two blocks in one request: D200-D201 and D300.
  const DeviceBlock blocks[2] = {{CString("D200"), 2}, {CString("D300"), 1}};
  // The words follow the blocks in order: 0x0102 and 0x0304 go to D200 and D201, 0xFFFF to D300.
  const uint16_t written[3] = {0x0102, 0x0304, 0xFFFF};
  uint16_t read[3] = {};
  int32_t totalBytes = 0;
  uint32_t rc = Open(unit, record);
  // Each step runs only while rc is 0, so the first failure is the code reported.
  if (rc == 0) rc = DeviceMemoryWrite(unit, 2, blocks, written);
  if (rc == 0) rc = DeviceMemoryRead(unit, &totalBytes, 2, blocks, read);
  // Runs after a failed Open too. The unit goes before the port it was created on.
  Close(unit);
  DeleteUNIT(unit);
  portDestroy(port.slot[1]);
  if (rc != 0) return Report(rc);

  std::printf("%s %04X %04X %04X (%d bytes), driver %s\n", blocks[0].name.c_str(), read[0], read[1], read[2],
              static_cast<int>(totalBytes), LX36ETHER_VERSION_STRING);
  // Three words of 2 bytes make the 6 bytes expected.
  return std::memcmp(read, written, sizeof read) == 0 && totalBytes == 6 ? 0 : 1;
}
