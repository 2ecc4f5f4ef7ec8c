/* The public header's contract helpers as a C program sees them. */
#include "lx36ether/lx36ether.h"

uint32_t ContractFactsFromC(uint16_t timeWord, uint16_t dateWord, uint32_t kind);

uint32_t ContractFactsFromC(uint16_t timeWord, uint16_t dateWord, uint32_t kind) {
  return (uint32_t)(FileDateYear(dateWord) + FileTimeSecond(timeWord)) * 16 + DeviceKindAccessClass(kind) +
         (uint32_t)FileTypeAsNamed + (uint32_t)LimitDirectoryEntries;
}
