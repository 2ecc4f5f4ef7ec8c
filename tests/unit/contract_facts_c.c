/* The public header's contract helpers as a C program sees them. */
#include "lx36ether/lx36ether.h"

uint32_t ContractFactsFromC(uint16_t timeWord, uint16_t dateWord, uint32_t kind);
int32_t ClockYearFromC(uint16_t yearField);

int32_t ClockYearFromC(uint16_t yearField) {
  const ClockRecord record = {yearField, 0x12, 0x31, 5, 0x23, 0x59, 0x59};
  ClockCalendar calendar;
  return ClockRecordDecode(&record, &calendar) ? calendar.year : -1;
}

uint32_t ContractFactsFromC(uint16_t timeWord, uint16_t dateWord, uint32_t kind) {
  return (uint32_t)(FileDateYear(dateWord) + FileTimeSecond(timeWord)) * 16 + DeviceKindAccessClass(kind) +
         (uint32_t)FileTypeAsNamed + (uint32_t)LimitDirectoryEntries;
}
