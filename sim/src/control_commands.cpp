// Remote operations (1001 run, 1002 stop, 1003 pause, 1005 latch clear, 1006 reset), buffer
// memory (0613, 1613) and module buffers (0601, 1601).
//
// 1001 data: mode (16 bits, 1 or 3), clear mode (8 bits, 0 to 2), a zero byte. 1003: mode.
// 1002, 1005, 1006: the fixed word 0001.
// 0613/1613 data: word address (32 bits), words (16 bits), for a write the words.
// 0601/1601 data: byte address (32 bits), bytes (16 bits), module number (16 bits), for a write
// the bytes.
#include "commands.h"

namespace lx36sim {
namespace {

// Must come after the caller's last field read, because only then does Complete speak for the
// whole of the request data. Malformed data is reported ahead of a bad subcommand, and 0 lets the
// caller go on.
uint16_t CheckRemote(CommandContext& c) {
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  return 0;
}

// Shared by stop, latch clear and reset. A word of 2 in otherwise good data gives kEndDataInvalid.
// Latch clear and reset test the run state only after this returns 0, so bad data outranks a wrong
// state.
uint16_t FixedWordCommand(CommandContext& c) {
  uint16_t fixed = c.in.U16();
  if (uint16_t code = CheckRemote(c)) return code;
  return fixed == 1 ? 0 : kEndDataInvalid;
}

bool ValidMode(uint16_t mode) { return mode == 1 || mode == 3; }

}  // namespace

uint16_t RemoteRun(CommandContext& c) {
  uint16_t mode = c.in.U16();
  uint8_t clearMode = c.in.U8();
  uint8_t zero = c.in.U8();
  if (uint16_t code = CheckRemote(c)) return code;
  if (!ValidMode(mode) || clearMode > 2 || zero != 0) return kEndDataInvalid;
  // Clear mode 0 keeps the devices, 1 clears them but spares the L relays, 2 clears those too.
  // Every check has passed by now, so a refused run clears nothing.
  if (clearMode != 0) c.model.ClearDevices(clearMode == 2);
  c.model.SetRunState(RunState::kRun);
  return 0;
}

uint16_t RemoteStop(CommandContext& c) {
  if (uint16_t code = FixedWordCommand(c)) return code;
  c.model.SetRunState(RunState::kStop);
  return 0;
}

uint16_t RemotePause(CommandContext& c) {
  uint16_t mode = c.in.U16();
  if (uint16_t code = CheckRemote(c)) return code;
  if (!ValidMode(mode)) return kEndDataInvalid;
  // Only a running program can be held.
  if (c.model.runState() == RunState::kStop) return kEndStateRefused;
  // A controller that is already paused gets here as well, so a repeated pause succeeds.
  c.model.SetRunState(RunState::kPause);
  return 0;
}

uint16_t RemoteLatchClear(CommandContext& c) {
  if (uint16_t code = FixedWordCommand(c)) return code;
  if (c.model.runState() != RunState::kStop) return kEndStateRefused;
  c.model.ClearLatches();
  return 0;
}

uint16_t RemoteReset(CommandContext& c) {
  if (uint16_t code = FixedWordCommand(c)) return code;
  if (c.model.runState() != RunState::kStop) return kEndStateRefused;
  c.model.CountReset();
  // Zeros all 27 words, SD0 to SD26. The run state stays at stop; a reset does not start the
  // program again.
  c.model.SetErrorInformation(std::vector<uint16_t>(Model::kErrorInformationWords, 0));
  return 0;
}

uint16_t BufferMemoryRead(CommandContext& c) {
  uint32_t address = c.in.U32();
  uint16_t words = c.in.U16();
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  // Logged before the count and range checks, so the record shows the points of a request they
  // refuse.
  c.record.devices.push_back({"BM", address, words});
  if (words == 0 || words > kMaxBufferWords) return kEndCountInvalid;
  // Widened to 64 bits because the sum could wrap: address 0xFFFFFFFF with 1 word would come to 0
  // in 32 bits and pass.
  if (static_cast<uint64_t>(address) + words > kBufferMemoryWords) return kEndAddressInvalid;
  for (uint32_t i = 0; i < words; ++i) c.out.U16(c.model.BufferWord(address + i));
  return 0;
}

uint16_t BufferMemoryWrite(CommandContext& c) {
  uint32_t address = c.in.U32();
  uint16_t words = c.in.U16();
  // Only ok can be asked here, as the data words are still unread; Complete follows once they are
  // taken.
  if (!c.in.ok()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  c.record.devices.push_back({"BM", address, words});
  if (words == 0 || words > kMaxBufferWords) return kEndCountInvalid;
  std::vector<uint16_t> values;
  // Stops after a failed read, which may leave values shorter than words; the Complete check below
  // returns before the write loop could index past the end.
  for (uint32_t i = 0; i < words && c.in.ok(); ++i) values.push_back(c.in.U16());
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (static_cast<uint64_t>(address) + words > kBufferMemoryWords) return kEndAddressInvalid;
  for (uint32_t i = 0; i < words; ++i) c.model.SetBufferWord(address + i, values[i]);
  return 0;
}

uint16_t ModuleBufferRead(CommandContext& c) {
  uint32_t address = c.in.U32();
  uint16_t bytes = c.in.U16();
  uint16_t module = c.in.U16();
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  c.record.devices.push_back({"MB", address, bytes});
  c.record.module = module;
  if (bytes == 0 || bytes > kMaxModuleBytes) return kEndCountInvalid;
  if (static_cast<uint64_t>(address) + bytes > kModuleBufferBytes) return kEndAddressInvalid;
  std::vector<uint8_t> data;
  for (uint32_t i = 0; i < bytes; ++i) data.push_back(c.model.ModuleByte(module, address + i));
  c.out.Bytes(data.data(), data.size());
  return 0;
}

uint16_t ModuleBufferWrite(CommandContext& c) {
  uint32_t address = c.in.U32();
  uint16_t bytes = c.in.U16();
  uint16_t module = c.in.U16();
  if (!c.in.ok()) return kEndRequestMalformed;
  if (c.subcommand != 0) return kEndSubcommandInvalid;
  c.record.devices.push_back({"MB", address, bytes});
  c.record.module = module;
  if (bytes == 0 || bytes > kMaxModuleBytes) return kEndCountInvalid;
  std::vector<uint8_t> data(bytes);
  c.in.Bytes(data.data(), data.size());
  if (!c.in.Complete()) return kEndRequestMalformed;
  if (static_cast<uint64_t>(address) + bytes > kModuleBufferBytes) return kEndAddressInvalid;
  // The data have been taken whole and the range checked by now, so a refused write leaves no byte
  // changed.
  for (uint32_t i = 0; i < bytes; ++i) c.model.SetModuleByte(module, address + i, data[i]);
  return 0;
}

}  // namespace lx36sim
