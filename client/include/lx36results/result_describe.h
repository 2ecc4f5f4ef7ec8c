/* Names and explains every result code a host of the driver meets:
 * - 0: success;
 * - 0x0180xxxx: the driver's own codes (lx36ether/result_codes.h);
 * - 0x0191xxxx: the reference port module's (lx36port/result_code_list.h);
 * - 0x0190xxxx: the reference CPU-support module's (lx36cpu/refusal_codes.h);
 * - 0x0106xxxx: a controller refusal, EndCodeBase plus the controller's 16-bit end code, named
 *   and explained where the end-code list (lx36ether/end_codes.h) knows the end code.
 * Header only, C and C++: the client's description of codes (Lx36ErrorText) is built on it; it
 * shares the driver's, the modules' and the controller's code lists as data and links none of
 * them. */
#ifndef LX36RESULTS_RESULT_DESCRIBE_H
#define LX36RESULTS_RESULT_DESCRIBE_H

#include <stddef.h>
#include <stdint.h>

#include "lx36cpu/refusal_codes.h"
#include "lx36ether/end_codes.h"
#include "lx36ether/result_codes.h"
#include "lx36port/result_code_list.h"

typedef struct Lx36ResultDescription {
  const char* source;  /* "success", "driver", "port module", "CPU-support module", "controller",
                          "unknown" */
  const char* name;    /* "ErrSizeInvalid", "PortConnectRefused", "EndDeviceOutOfRange",
                          "EndCode" (an end code the table does not know), "unknown" */
  const char* meaning; /* one sentence */
  int isEndCode;       /* 1 for a controller refusal, whose end code is endCode */
  uint16_t endCode;
} Lx36ResultDescription;

typedef struct Lx36ResultRow {
  uint32_t code;
  const char* name;
  const char* meaning;
} Lx36ResultRow;

#define LX36RESULTS_ROW(name, value, meaning) {(uint32_t)(value), #name, meaning},
static const Lx36ResultRow kLx36PortResultRows[] = {LX36PORT_RESULT_CODE_LIST(LX36RESULTS_ROW)};
static const Lx36ResultRow kLx36CpuResultRows[] = {LX36CPU_REFUSAL_CODE_LIST(LX36RESULTS_ROW)};
static const Lx36ResultRow kLx36EndCodeRows[] = {LX36_END_CODE_LIST(LX36RESULTS_ROW)};
#undef LX36RESULTS_ROW

static inline const Lx36ResultRow* Lx36ResultRowFind(const Lx36ResultRow* rows, size_t count, uint32_t code) {
  size_t i;
  for (i = 0; i < count; ++i) {
    if (rows[i].code == code) return &rows[i];
  }
  return NULL; /* NOLINT(modernize-use-nullptr): the header is C as well */
}

#define LX36RESULTS_COUNT(rows) (sizeof(rows) / sizeof((rows)[0]))

static inline Lx36ResultDescription Lx36DescribeResult(uint32_t code) {
  Lx36ResultDescription d = {"unknown", "unknown", "a result code that none of the known tables lists", 0, 0};
  const Lx36ResultCodeInfo* info;
  const Lx36ResultRow* row;
  uint16_t endCode = 0;
  if (code == 0) {
    d.source = "success";
    d.name = "Success";
    d.meaning = "the operation succeeded";
    return d;
  }
  if (Lx36EndCodeOf(code, &endCode) && endCode != 0) {
    d.source = "controller";
    d.isEndCode = 1;
    d.endCode = endCode;
    row = Lx36ResultRowFind(kLx36EndCodeRows, LX36RESULTS_COUNT(kLx36EndCodeRows), endCode);
    d.name = row ? row->name : "EndCode";
    d.meaning = row ? row->meaning : "the controller refused the request with this end code";
    return d;
  }
  info = Lx36ResultCodeFind(code);
  if (info) {
    d.source = "driver";
    d.name = info->name;
    d.meaning = info->meaning;
    return d;
  }
  row = Lx36ResultRowFind(kLx36PortResultRows, LX36RESULTS_COUNT(kLx36PortResultRows), code);
  if (row) {
    d.source = "port module";
  } else {
    row = Lx36ResultRowFind(kLx36CpuResultRows, LX36RESULTS_COUNT(kLx36CpuResultRows), code);
    if (row) d.source = "CPU-support module";
  }
  if (row) {
    d.name = row->name;
    d.meaning = row->meaning;
  }
  return d;
}

#undef LX36RESULTS_COUNT

#endif
