// What lx36sim offers a test rig from its command line: a preload file of device values,
// buffer memory, module buffers and drive contents; fault switches; a request log.
#ifndef LX36SIM_TOOLS_TEST_RIG_H
#define LX36SIM_TOOLS_TEST_RIG_H

#include <string>

#include "lx36sim/controller.h"
#include "lx36sim/device_table.h"

namespace lx36sim {

// Splits a device name: "D100" is D, number 100; "X1F" is X, 0x1F (the device's own radix);
// two-letter codes ("SM400", "DX10") go first. False when no device has that name.
bool SplitDevice(const std::string& name, const DeviceEntry** device, uint32_t* number);

// Loads a JSON preload file into the controller:
//   {"devices": {"D100": [1, 2, 3], "M0": [1, 0, 1], "W1F": 7},   words, or points of bit devices
//    "buffer":  {"0x100": [1, 2]},                                buffer memory, word addresses
//    "modules": {"3": {"0x20": [1, 2, 3]}},                       module buffers, byte addresses
//    "drives":  {"0": {"TEXT.TXT": "text", "DATA.BIN": {"hex": "00FF"}}}}
// Keys are decimal or 0x-hexadecimal; device numbers are written in the device's own radix
// (X1F, D100). False with a reason in *error, nothing guaranteed loaded.
bool PreloadFile(const std::string& path, Controller& controller, std::string* error);

// Arms one fault from a switch:
//   end:N[:CODE]                   the Nth request from the start answers CODE (hex, default C1F0)
//   command:CMD[:CODE[:TIMES]]     requests with command CMD (hex) answer CODE, TIMES times
//                                  (default 1; -1 until the end)
//   drop[:COUNT]                   the responses to the next COUNT requests are dropped
//   truncate:BYTES                 the next response keeps only its first BYTES bytes
//   delay:MS[:COUNT]               each of the next COUNT responses waits MS milliseconds
// False with a reason in *error.
bool ArmFault(const std::string& text, Faults& faults, std::string* error);

// One line for a request: time, command/subcommand, the first device and its count, end code;
// as text or as a JSON object.
std::string RequestLogLine(const RequestRecord& record, bool json);

}  // namespace lx36sim

#endif
