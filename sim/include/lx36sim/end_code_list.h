/* The end codes the simulated controller answers with, as data alone (a macro list, usable from
 * C and C++), so that a host's result-code table can share it without linking the simulator. */
#ifndef LX36SIM_END_CODE_LIST_H
#define LX36SIM_END_CODE_LIST_H

/* X(name, value, meaning): every end code the simulator answers with. 0 is success. */
#define LX36SIM_END_CODE_LIST(X)                                                                          \
  X(kEndOk, 0x0000, "the request was carried out")                                                        \
  X(kEndFileDriveInvalid, 0x4020, "a file request names a drive outside 0 to 4")                          \
  X(kEndFileExists, 0x4021, "a file of that name already exists on the drive")                            \
  X(kEndFileNotFound, 0x4022, "no file of that name (and number) on the drive")                           \
  X(kEndFileLocked, 0x4023, "the file is locked: a second lock, or a deletion of a locked file")          \
  X(kEndFileNumberMismatch, 0x4025, "the file number and the name field name different files")            \
  X(kEndFileRangeInvalid, 0x4026, "a byte range that runs past the end of the file")                      \
  X(kEndDriveFull, 0x4027, "no room on the drive, or no free file number (1 to 256)")                     \
  X(kEndFileNameInvalid, 0x4028, "a name field whose name part is blank or holds a control byte")         \
  X(kEndDriveNeedsArrange, 0x4029, "the drive must be arranged before a file is created or grown")        \
  X(kEndKeywordMismatch, 0x402A, "the drive has a keyword and the request does not carry it")             \
  X(kEndRequestMalformed, 0xC100, "a field is not well formed, or the data do not fit the command")       \
  X(kEndLengthMismatch, 0xC101, "the header's data length does not match the frame")                      \
  X(kEndCommandUnknown, 0xC102, "a command the controller does not know")                                 \
  X(kEndSubcommandInvalid, 0xC103, "a subcommand the command does not accept")                            \
  X(kEndDeviceInvalid, 0xC104, "an unknown device code, or a number not in the device's radix")           \
  X(kEndDeviceOutOfRange, 0xC105, "points outside the device's range")                                    \
  X(kEndCountInvalid, 0xC106, "a point, byte or entry count of 0 or above what is accepted")              \
  X(kEndDataInvalid, 0xC107, "a value the command does not accept (bit value, mode, fixed word)")         \
  X(kEndDestinationInvalid, 0xC108, "a header addressed to another module I/O or station number")         \
  X(kEndMonitorNotRegistered, 0xC109, "a monitor read with no devices registered")                        \
  X(kEndStateRefused, 0xC10A, "a remote operation the present run state does not allow")                  \
  X(kEndAddressInvalid, 0xC10B, "a buffer memory or module buffer range outside the memory")              \
  X(kEndAccessInvalid, 0xC10C, "bit-unit access to a word device")                                        \
  X(kEndDeviceFault, 0xC1E0, "the simulator's fault device (D32000) answers every access with this code") \
  X(kEndInjected, 0xC1F0, "default code of an injected fault")

#endif
