// The slots of the directory, change, deletion and arrangement commands in both codings
// (files/directory_commands.h, files/file_change_commands.h).
#include "files/directory_commands.h"
#include "files/file_change_commands.h"
#include "frame/codec.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {

// Each slot wraps its own unit in a temporary codec, AsciiCodec or BinaryCodec, and hands it to a
// command template that lays the fields out once for both codings. The unit is passed a second
// time because the drive block reads the drive's keyword and flag from it. The template gives
// Exchange a callback that writes the request and, for the directory reads, another that takes the
// response apart; the result of Exchange is returned unchanged.
uint32_t EtherUnitTelk::CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return FileModifyAllCommand(AsciiCodec(*this), *this, drive, fileNo, nameField, attribute, pattern, newName,
                              timeWord, dateWord, size);
}
// Goes out as subcommand 0001, which has no time or date words. Only the first 11 bytes of newName
// are sent and attribute follows as the twelfth, so an attribute byte inside newName has no
// effect.
uint32_t EtherUnitTelk::CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint32_t size) {
  return FileModifyCommand(AsciiCodec(*this), *this, drive, fileNo, nameField, attribute, pattern, newName,
                           size);
}
// Subcommand 0000 ends after the date word; nameField only identifies the file here, and no new
// name, attribute or size is sent.
uint32_t EtherUnitTelk::CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint16_t pattern, uint16_t timeWord, uint16_t dateWord) {
  return FileModifyTimeCommand(AsciiCodec(*this), *this, drive, fileNo, nameField, pattern, timeWord,
                               dateWord);
}
// The request is the drive block alone. Drive 5 has no keyword entry, so it goes out with keyword
// 000000, flag 00 and drive number 5.
uint32_t EtherUnitTelk::CmdDriveArrange(int32_t drive) {
  return DriveArrangeCommand(AsciiCodec(*this), *this, drive);
}
// Records are 54 bytes apart, 22 bytes of entry and 32 of header text, so records needs room for
// count * 54 bytes.
uint32_t EtherUnitTelk::CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                             uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return FileDirectoryCommand(AsciiCodec(*this), *this, true, drive, firstFileNo, count, fileCount, entries,
                              records);
}
// With a stride of 24 the second record starts at byte 24, and bytes 22 and 23 of the first keep
// what the caller had there.
uint32_t EtherUnitTelk::CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                       uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return FileDirectoryCommand(AsciiCodec(*this), *this, false, drive, firstFileNo, count, fileCount, entries,
                              records);
}
// nameField comes before fileNo in this signature, but the request carries the number first.
uint32_t EtherUnitTelk::CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) {
  return FileDeleteCommand(AsciiCodec(*this), *this, drive, nameField, fileNo);
}

// Same field order as in ASCII, only the numbers differ: size 0x00012345 travels as bytes 45 23 01
// 00 instead of eight hexadecimal digits.
uint32_t EtherUnitTelkBinary::CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField,
                                             uint8_t attribute, uint16_t pattern, const char* newName,
                                             uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return FileModifyAllCommand(BinaryCodec(*this), *this, drive, fileNo, nameField, attribute, pattern,
                              newName, timeWord, dateWord, size);
}
uint32_t EtherUnitTelkBinary::CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField,
                                             uint8_t attribute, uint16_t pattern, const char* newName,
                                             uint32_t size) {
  return FileModifyCommand(BinaryCodec(*this), *this, drive, fileNo, nameField, attribute, pattern, newName,
                           size);
}
uint32_t EtherUnitTelkBinary::CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField,
                                             uint16_t pattern, uint16_t timeWord, uint16_t dateWord) {
  return FileModifyTimeCommand(BinaryCodec(*this), *this, drive, fileNo, nameField, pattern, timeWord,
                               dateWord);
}
uint32_t EtherUnitTelkBinary::CmdDriveArrange(int32_t drive) {
  return DriveArrangeCommand(BinaryCodec(*this), *this, drive);
}
uint32_t EtherUnitTelkBinary::CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                                   uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return FileDirectoryCommand(BinaryCodec(*this), *this, true, drive, firstFileNo, count, fileCount, entries,
                              records);
}
// entries tells how many records were filled and can be below count; fileCount is the drive's
// total as the controller reports it, so the two may differ.
uint32_t EtherUnitTelkBinary::CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                             uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return FileDirectoryCommand(BinaryCodec(*this), *this, false, drive, firstFileNo, count, fileCount, entries,
                              records);
}
uint32_t EtherUnitTelkBinary::CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) {
  return FileDeleteCommand(BinaryCodec(*this), *this, drive, nameField, fileNo);
}

}  // namespace lx36
