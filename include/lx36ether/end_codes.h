/* The controller's end codes that hosts meet, as data alone (a macro list, C and C++): the
 * simulator answers with them, the client and the hosts name them, the dissector shows them.
 * A driver result carrying one is EndCodeBase + the code (lx36ether.h). */
#ifndef LX36ETHER_END_CODES_H
#define LX36ETHER_END_CODES_H

/* X(name, value, meaning). 0 is success; the last two are answered only by the reference
 * simulator, by its fault device and for an injected fault. */
#define LX36_END_CODE_LIST(X)                                                                            \
  X(EndOk, 0x0000, "the request was carried out")                                                        \
  X(EndFileDriveInvalid, 0x4020, "a file request names a drive outside 0 to 4")                          \
  X(EndFileExists, 0x4021, "a file of that name already exists on the drive")                            \
  X(EndFileNotFound, 0x4022, "no file of that name (and number) on the drive")                           \
  X(EndFileLocked, 0x4023, "the file is locked: a second lock, or a deletion of a locked file")          \
  X(EndFileNumberMismatch, 0x4025, "the file number and the name field name different files")            \
  X(EndFileRangeInvalid, 0x4026, "a byte range that runs past the end of the file")                      \
  X(EndDriveFull, 0x4027, "no room on the drive, or no free file number (1 to 256)")                     \
  X(EndFileNameInvalid, 0x4028, "a name field whose name part is blank or holds a control byte")         \
  X(EndDriveNeedsArrange, 0x4029, "the drive must be arranged before a file is created or grown")        \
  X(EndKeywordMismatch, 0x402A, "the drive has a keyword and the request does not carry it")             \
  X(EndRequestMalformed, 0xC100, "a field is not well formed, or the data do not fit the command")       \
  X(EndLengthMismatch, 0xC101, "the header's data length does not match the frame")                      \
  X(EndCommandUnknown, 0xC102, "a command the controller does not know")                                 \
  X(EndSubcommandInvalid, 0xC103, "a subcommand the command does not accept")                            \
  X(EndDeviceInvalid, 0xC104, "an unknown device code, or a number not in the device's radix")           \
  X(EndDeviceOutOfRange, 0xC105, "points outside the device's range")                                    \
  X(EndCountInvalid, 0xC106, "a point, byte or entry count of 0 or above what is accepted")              \
  X(EndDataInvalid, 0xC107, "a value the command does not accept (bit value, mode, fixed word)")         \
  X(EndDestinationInvalid, 0xC108, "a header addressed to another module I/O or station number")         \
  X(EndMonitorNotRegistered, 0xC109, "a monitor read with no devices registered")                        \
  X(EndStateRefused, 0xC10A, "a remote operation the present run state does not allow")                  \
  X(EndAddressInvalid, 0xC10B, "a buffer memory or module buffer range outside the memory")              \
  X(EndAccessInvalid, 0xC10C, "bit-unit access to a word device")                                        \
  X(EndDeviceFault, 0xC1E0, "the simulator's fault device (D32000) answers every access with this code") \
  X(EndInjected, 0xC1F0, "default code of an injected fault")

#include "lx36ether/lx36ether.h"

LX36_END_CODE_LIST(LX36_CONSTANT_U16)

#endif
