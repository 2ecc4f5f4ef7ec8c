#include "commands.h"

namespace lx36sim {

uint16_t FileDirRead(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileDirReadHeader(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileSearch(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileRead(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileLock(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileCreate(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileWrite(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileModify(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileDelete(CommandContext&) { return kEndCommandUnknown; }
uint16_t FileCopy(CommandContext&) { return kEndCommandUnknown; }
uint16_t DriveArrange(CommandContext&) { return kEndCommandUnknown; }

}  // namespace lx36sim
