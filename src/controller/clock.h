// The controller clock lives in SD210-SD213, one byte per field as the controller keeps it:
//   SD210 year (high byte) month (low), SD211 day, hour, SD212 minute, second, SD213 day of week.
// SM213 is pulsed around a read so the four words are latched together; SM210 is pulsed after a
// write to take them, and SM211 then tells whether the controller refused the new time.
#ifndef LX36_CONTROLLER_CLOCK_H
#define LX36_CONTROLLER_CLOCK_H

#include <cstdint>

#include "controller/controller_slots.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {

// ClockDataRead: the record filled only when every request succeeded; the first failing code
// otherwise. Progress finishes on success.
uint32_t ClockRead(ControllerSlots& unit, ClockRecord* clock);

// ClockDataWrite: ErrReservedNonZero, nothing sent, when the low 16 bits of zero are not 0;
// ErrClockSetRefused when SM211 reports the controller refused the time; the first failing code
// otherwise. Progress finishes on success.
uint32_t ClockWrite(ControllerSlots& unit, const ClockRecord* clock, int32_t zero);

}  // namespace lx36

#endif
