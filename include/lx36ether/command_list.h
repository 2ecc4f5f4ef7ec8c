/* Every request the driver sends to the controller, as data alone (a macro list, usable from C
 * and C++): its command and subcommand words and what it asks for. Tools that read the wire
 * (the capture dissector) take their command table from here. */
#ifndef LX36ETHER_COMMAND_LIST_H
#define LX36ETHER_COMMAND_LIST_H

/* X(name, command, subcommand, meaning) */
#define LX36_COMMAND_LIST(X)                                                     \
  X(BatchReadBit, 0x0401, 0x0001, "batch read in bit units")                     \
  X(BatchReadWord, 0x0401, 0x0000, "batch read in word units")                   \
  X(BatchWriteWord, 0x1401, 0x0000, "batch write in word units")                 \
  X(RandomRead, 0x0403, 0x0000, "random read of word points")                    \
  X(RandomWriteWord, 0x1402, 0x0000, "random write of word points")              \
  X(RandomWriteBit, 0x1402, 0x0001, "random set and reset of bit points")        \
  X(MonitorRegist, 0x0801, 0x0000, "monitor registration")                       \
  X(MonitorRead, 0x0802, 0x0000, "monitor read of the registered points")        \
  X(RemoteRun, 0x1001, 0x0000, "remote run")                                     \
  X(RemoteStop, 0x1002, 0x0000, "remote stop")                                   \
  X(RemotePause, 0x1003, 0x0000, "remote pause")                                 \
  X(RemoteLatchClear, 0x1005, 0x0000, "remote latch clear")                      \
  X(RemoteReset, 0x1006, 0x0000, "remote reset")                                 \
  X(BufferMemoryRead, 0x0613, 0x0000, "buffer memory read")                      \
  X(BufferMemoryWrite, 0x1613, 0x0000, "buffer memory write")                    \
  X(ModuleBufferRead, 0x0601, 0x0000, "intelligent module buffer read")          \
  X(ModuleBufferWrite, 0x1601, 0x0000, "intelligent module buffer write")        \
  X(FileDirRead, 0x0201, 0x0000, "file directory read")                          \
  X(FileDirReadHeader, 0x0202, 0x0000, "file directory read with header text")   \
  X(FileSearch, 0x0203, 0x0000, "file search")                                   \
  X(FileRead, 0x0206, 0x0000, "file read")                                       \
  X(FileUnlock, 0x0808, 0x0000, "file unlock")                                   \
  X(FileLock, 0x0808, 0x0001, "file lock")                                       \
  X(FileCreate, 0x1202, 0x0000, "file create")                                   \
  X(FileWrite, 0x1203, 0x0000, "file write")                                     \
  X(FileModifyTime, 0x1204, 0x0000, "file time and date change")                 \
  X(FileModify, 0x1204, 0x0001, "file attribute and size change")                \
  X(FileModifyAll, 0x1204, 0x0002, "file attribute, time, date and size change") \
  X(FileDelete, 0x1205, 0x0000, "file delete")                                   \
  X(FileCopy, 0x1206, 0x0000, "file copy")                                       \
  X(DriveArrange, 0x1207, 0x0000, "drive arrange")

#endif
