/* The public header compiles as C, and a C program can create and destroy every unit class. */
#include "lx36ether/lx36ether.h"
#include "lx36ether/result_codes.h"

int CHeaderCreatesEveryClass(void);

int CHeaderCreatesEveryClass(void) {
  void* (*factories[6])(void*, uint32_t, void*) = {
      CommunicationUNITEtherLX36Vora,  CommunicationUNITEtherLX36BinaryVora,
      CommunicationUNITEtherLX36Telk,  CommunicationUNITEtherLX36BinaryTelk,
      CommunicationUNITEtherLX36NLK60, CommunicationUNITEtherLX36BinaryNLK60};
  CpuModule cpu = {{0}};
  PortModule port = {{0}};
  int created = 0;
  int i;
  for (i = 0; i < 6; ++i) {
    void* unit = factories[i](&cpu, 0, &port);
    UnitStatus status;
    if (unit == NULL) continue;
    if (StatusRead(unit, &status) == 0 && status.statusCode == 12 &&
        Connect(unit) == (uint32_t)ErrModuleMissing) {
      ++created;
    }
    DeleteUNIT(unit);
  }
  DeleteUNIT(NULL);
  return created;
}
