/*
 * Maps the command number of a request to the handler that carries it out. Controller::Answer
 * looks a request up here once its header has decoded and no end code is armed for it, and answers
 * kEndCommandUnknown when it gets null.
 */
#include "commands.h"

namespace lx36sim {

CommandHandler FindCommand(uint16_t command) {
  struct Entry {
    uint16_t command;
    CommandHandler handler;
  };
  static const Entry kCommands[] = {
      {0x0401, BatchRead},         {0x1401, BatchWrite},        {0x0403, RandomRead},
      {0x1402, RandomWrite},       {0x0801, MonitorRegist},     {0x0802, MonitorRead},
      {0x1001, RemoteRun},         {0x1002, RemoteStop},        {0x1003, RemotePause},
      {0x1005, RemoteLatchClear},  {0x1006, RemoteReset},       {0x0613, BufferMemoryRead},
      {0x1613, BufferMemoryWrite}, {0x0601, ModuleBufferRead},  {0x1601, ModuleBufferWrite},
      {0x0201, FileDirRead},       {0x0202, FileDirReadHeader}, {0x0203, FileSearch},
      {0x0206, FileRead},          {0x0808, FileLock},          {0x1202, FileCreate},
      {0x1203, FileWrite},         {0x1204, FileModify},        {0x1205, FileDelete},
      {0x1206, FileCopy},          {0x1207, DriveArrange},
  };
  // A linear scan, so the entries need no order; the numbers must stay distinct, as the first
  // match wins.
  for (const Entry& e : kCommands) {
    if (e.command == command) return e.handler;
  }
  return nullptr;
}

}  // namespace lx36sim
