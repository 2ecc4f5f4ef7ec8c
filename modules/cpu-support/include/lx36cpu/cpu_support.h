/* lx36cpu: the reference CPU-support module (lx36cpu.dll on Windows, lx36cpu.so on Linux).
 *
 * Exports exactly three entries, extern "C", cdecl. The handle (CpuModule slot 1) is not used:
 * a host may leave it null. Every entry returns 0 or a refusal code of lx36cpu/refusal_codes.h.
 *
 * DeviceConvert: parses *record->name (forms in lx36cpu/device_names.h) and stores the device
 *   code text, number, kind and radix. On a refusal nothing is stored.
 * DeviceCheckConvert: stores number and kind (and the radix in moduleField8) for record->name;
 *   pointCount and moduleField12 are left alone.
 * RequestManagePointGet1: stores the limit of limitNumber; for a number it does not know it
 *   still stores 1 (the driver does not look at the result) and returns CpuLimitNumberUnknown.
 * Usable from C and C++. */
#ifndef LX36CPU_CPU_SUPPORT_H
#define LX36CPU_CPU_SUPPORT_H

#include <stdint.h>

#include "lx36cpu/refusal_codes.h"
#include "lx36ether/lx36ether.h"

#if defined(_WIN32)
#define LX36CPU_CALL __cdecl
#else
#define LX36CPU_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t(LX36CPU_CALL* Lx36CpuDeviceConvertFn)(void* h, DeviceConvertRecord* record);
typedef uint32_t(LX36CPU_CALL* Lx36CpuDeviceCheckConvertFn)(void* h, DeviceCheckRecord* record);
typedef uint32_t(LX36CPU_CALL* Lx36CpuRequestManagePointGet1Fn)(void* h, int32_t limitNumber,
                                                                uint16_t* limit);

#ifdef __cplusplus
}
#endif

#endif
