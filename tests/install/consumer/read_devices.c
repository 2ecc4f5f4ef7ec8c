/* A C host: writes D100-D102 on a controller, reads them back and prints them.
 *   read_devices_c PORT ascii|binary
 * The driver is linked; the port and CPU-support modules are loaded by file name from
 * LX36_MODULE_FOLDER, as every host must (they export entries named like the driver's). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lx36ether/lx36ether.h"
#include "lx36port/port_tcp.h"

#if defined(_WIN32)
#include <windows.h>
#define MODULE_SUFFIX ".dll"
static void* OpenModule(const char* path) { return (void*)LoadLibraryA(path); }
static void* ModuleEntry(void* module, const char* name) {
  return (void*)GetProcAddress((HMODULE)module, name);
}
#else
#include <dlfcn.h>
#define MODULE_SUFFIX ".so"
static void* OpenModule(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void* ModuleEntry(void* module, const char* name) { return dlsym(module, name); }
#endif

static void* LoadHostModule(const char* base) {
  char path[512];
  void* module;
  snprintf(path, sizeof path, "%s/%s%s", LX36_MODULE_FOLDER, base, MODULE_SUFFIX);
  module = OpenModule(path);
  if (module == NULL) fprintf(stderr, "cannot load %s\n", path);
  return module;
}

int main(int argc, char** argv) {
  PortModule port;
  CpuModule cpu;
  uint8_t record[LX36_OPEN_RECORD_MIN_SIZE];
  const uint16_t written[3] = {0x1234, 0xBEEF, 7};
  uint16_t read[3] = {0, 0, 0};
  int32_t countOut = 0;
  CString name;
  Lx36PortCreateFn portCreate;
  Lx36PortDestroyFn portDestroy;
  void* unit;
  uint32_t rc;
  int binary;

  if (argc != 3) return 2;
  binary = strcmp(argv[2], "binary") == 0;
  memset(&port, 0, sizeof port);
  memset(&cpu, 0, sizeof cpu);
  port.slot[0] = LoadHostModule("lx36port");
  cpu.slot[0] = LoadHostModule("lx36cpu");
  if (port.slot[0] == NULL || cpu.slot[0] == NULL) return 3;
  portCreate = (Lx36PortCreateFn)ModuleEntry(port.slot[0], "Lx36PortCreate");
  portDestroy = (Lx36PortDestroyFn)ModuleEntry(port.slot[0], "Lx36PortDestroy");
  port.slot[1] = portCreate();

  /* Network 0 and PC 0xFF: the controller the interface module sits in; timer 16 x 250 ms. */
  memset(record, 0, sizeof record);
  record[LX36_OPEN_NETWORK_NO] = 0x00;
  record[LX36_OPEN_PC_NO] = 0xFF;
  record[LX36_OPEN_MONITOR_TIMER] = 16;
  Lx36PortRecordSet(record, "127.0.0.1", (uint16_t)atoi(argv[1]), LX36PORT_PROTOCOL_TCP,
                    binary ? LX36PORT_FRAMING_BINARY : LX36PORT_FRAMING_ASCII, 3000, 5000, 0);

  unit = binary ? CommunicationUNITEtherLX36BinaryTelk(&cpu, 0, &port)
                : CommunicationUNITEtherLX36Telk(&cpu, 0, &port);
  if (unit == NULL) return 4;
  name.text = (char*)malloc(sizeof "D100");
  if (name.text == NULL) return 4;
  memcpy(name.text, "D100", sizeof "D100");
  rc = Open(unit, record);
  if (rc == 0) rc = DeviceWrite(unit, &name, 3, &countOut, written);
  if (rc == 0) rc = DeviceRead(unit, &name, 3, &countOut, read);
  Close(unit); /* also after a failed Open */
  DeleteUNIT(unit);
  portDestroy(port.slot[1]);
  free(name.text);

  if (rc != 0) {
    fprintf(stderr, "failed: 0x%08X\n", (unsigned)rc);
    return 1;
  }
  printf("D100 %04X %04X %04X (%d words)\n", read[0], read[1], read[2], (int)countOut);
  return memcmp(read, written, sizeof read) == 0 ? 0 : 1;
}
