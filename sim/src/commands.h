// The command handlers. Each reads its request data from `in`, checks all of it before it
// changes anything, writes its response data to `out` and returns the end code.
#ifndef LX36SIM_COMMANDS_H
#define LX36SIM_COMMANDS_H

#include <cstdint>
#include <vector>

#include "field_codec.h"
#include "lx36sim/controller.h"

namespace lx36sim {

struct CommandContext {
  Model& model;
  Faults& faults;
  std::vector<MonitorEntry>& monitor;
  uint16_t subcommand;
  FieldReader& in;
  FieldWriter& out;
  RequestRecord& record;
};

using CommandHandler = uint16_t (*)(CommandContext&);

// The handler of a command, or null when the controller does not know it.
CommandHandler FindCommand(uint16_t command);

// Device commands (0401, 1401, 0403, 1402, 0801, 0802).
uint16_t BatchRead(CommandContext& c);
uint16_t BatchWrite(CommandContext& c);
uint16_t RandomRead(CommandContext& c);
uint16_t RandomWrite(CommandContext& c);
uint16_t MonitorRegist(CommandContext& c);
uint16_t MonitorRead(CommandContext& c);
// Remote operations (1001, 1002, 1003, 1005, 1006).
uint16_t RemoteRun(CommandContext& c);
uint16_t RemoteStop(CommandContext& c);
uint16_t RemotePause(CommandContext& c);
uint16_t RemoteLatchClear(CommandContext& c);
uint16_t RemoteReset(CommandContext& c);
// Buffer memory and module buffers (0613, 1613, 0601, 1601).
uint16_t BufferMemoryRead(CommandContext& c);
uint16_t BufferMemoryWrite(CommandContext& c);
uint16_t ModuleBufferRead(CommandContext& c);
uint16_t ModuleBufferWrite(CommandContext& c);
// Files (0201, 0202, 0203, 0206, 0808, 1202 to 1207).
uint16_t FileDirRead(CommandContext& c);
uint16_t FileDirReadHeader(CommandContext& c);
uint16_t FileSearch(CommandContext& c);
uint16_t FileRead(CommandContext& c);
uint16_t FileLock(CommandContext& c);
uint16_t FileCreate(CommandContext& c);
uint16_t FileWrite(CommandContext& c);
uint16_t FileModify(CommandContext& c);
uint16_t FileDelete(CommandContext& c);
uint16_t FileCopy(CommandContext& c);
uint16_t DriveArrange(CommandContext& c);

}  // namespace lx36sim

#endif  // LX36SIM_COMMANDS_H
