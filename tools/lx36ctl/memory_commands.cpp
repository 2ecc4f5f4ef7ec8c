// Buffer memory (word addresses) and intelligent-module memory (module number, byte
// addresses): buffer read/write, module read/write.
#include <cstdio>
#include <cstring>

#include "command.h"
#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// 1048576 words, which keeps the buffer of a single read to 2 MiB. It bounds the counts of the two
// reads; the writes send as many values as the command line holds.
constexpr int64_t kMaxWords = 1 << 20;

// Takes an address written as signed or as unsigned 32-bit and keeps its bit pattern: -1 and
// 0xFFFFFFFF both end up as -1 in *address. Nothing is written to *address on failure.
bool ParseAddress(const std::string& text, int32_t* address) {
  int64_t value;
  if (!ParseInteger(text, -2147483648LL, 0xFFFFFFFFLL, &value)) return false;
  *address = static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF));
  return true;
}

// No padding: 16 gives 0x10. Callers pass the address as uint32_t, so one stored as -1 is shown as
// 0xFFFFFFFF.
std::string HexAddress(uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", address);
  return text;
}

int BufferRead(CommandContext& context, const std::vector<std::string>& args) {
  int32_t address;
  int64_t count;
  if (args.size() != 2) return context.UsageError("buffer read needs an address and a word count");
  if (!ParseAddress(args[0], &address)) return context.UsageError("bad address '" + args[0] + "'");
  if (!ParseInteger(args[1], 1, kMaxWords, &count)) {
    return context.UsageError("the count must be 1 to " + std::to_string(kMaxWords));
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  std::vector<uint16_t> values(static_cast<size_t>(count));
  session->progress().Begin("buffer read", values.size() * 2);
  uint32_t rc =
      session->api().BufferRead(session->unit(), address, static_cast<int32_t>(count), values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("BufferRead", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("address", static_cast<int64_t>(static_cast<uint32_t>(address)))
                          .Add("count", count)
                          .Add("values", values));
  } else {
    PrintWordTable(
        stdout, "address",
        [&](size_t i) { return HexAddress(static_cast<uint32_t>(address) + static_cast<uint32_t>(i)); },
        values);
  }
  return kExitOk;
}

int BufferWrite(CommandContext& context, const std::vector<std::string>& args) {
  int32_t address;
  std::vector<uint16_t> values;
  std::string bad;
  if (args.size() < 2) return context.UsageError("buffer write needs an address and values");
  if (!ParseAddress(args[0], &address)) return context.UsageError("bad address '" + args[0] + "'");
  if (!ParseWords(args, 1, &values, &bad)) {
    return context.UsageError("'" + bad + "' is not a 16-bit value");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  session->progress().Begin("buffer write", values.size() * 2);
  uint32_t rc = session->api().BufferWrite(session->unit(), address, static_cast<int32_t>(values.size()),
                                           values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("BufferWrite", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("address", static_cast<int64_t>(static_cast<uint32_t>(address)))
                          .Add("count", static_cast<int64_t>(values.size()))
                          .Add("values", values));
  } else {
    std::printf("wrote %zu word%s to buffer memory at %s\n", values.size(), values.size() == 1 ? "" : "s",
                HexAddress(static_cast<uint32_t>(address)).c_str());
  }
  return kExitOk;
}

// The request carries the module number in 16 bits; a larger one would silently reach another
// module, so it is refused here before anything is sent.
bool ParseModuleAndAddress(CommandContext& context, const std::vector<std::string>& args, int32_t* module,
                           int32_t* address, int* failure) {
  // Reads args[0] and args[1] unchecked, so callers must test the number of arguments first, as
  // ModuleRead and ModuleWrite do. *failure is set only when false is returned.
  int64_t number;
  // In 16 bits 65536 would arrive as 0 and address module 0.
  if (!ParseInteger(args[0], 0, 65535, &number)) {
    *failure = context.UsageError("the module number must be 0 to 65535, not '" + args[0] + "'");
    return false;
  }
  *module = static_cast<int32_t>(number);
  if (!ParseAddress(args[1], address)) {
    *failure = context.UsageError("bad address '" + args[1] + "'");
    return false;
  }
  return true;
}

// Module data are words in the caller's memory (little-endian); the wire carries bytes.
std::vector<uint8_t> BytesOf(const std::vector<uint16_t>& words) {
  // Two bytes a word, low byte first: 0x1234 becomes 34 12. Mask and shift give this order on any
  // host, which copying the memory would not.
  std::vector<uint8_t> bytes(words.size() * 2);
  for (size_t i = 0; i < words.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(words[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  return bytes;
}

// The address counts bytes but the count is in words, so 3 words from 0x10 cover the bytes 0x10 to
// 0x15. The result is printed both ways in JSON and as bytes in the text.
int ModuleRead(CommandContext& context, const std::vector<std::string>& args) {
  if (args.size() != 3) {
    return context.UsageError("module read needs a module number, a byte address and a word count");
  }
  int32_t module;
  int32_t address;
  int failure = 0;
  // The helper has already reported the problem; failure holds the exit code to pass on.
  if (!ParseModuleAndAddress(context, args, &module, &address, &failure)) return failure;
  int64_t count;
  if (!ParseInteger(args[2], 1, kMaxWords, &count)) {
    return context.UsageError("the count must be 1 to " + std::to_string(kMaxWords));
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  std::vector<uint16_t> words(static_cast<size_t>(count));
  session->progress().Begin("module read");
  uint32_t rc = session->api().SpecialUnitDataRead(session->unit(), module, address,
                                                   static_cast<int32_t>(count), words.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("SpecialUnitDataRead", rc);
  // Made from the words after the read succeeded; the driver call itself fills words.
  std::vector<uint8_t> bytes = BytesOf(words);
  if (context.json()) {
    // JsonObject has an Add for uint16_t lists and none for uint8_t ones, so each byte is widened.
    // The list is twice as long as values.
    std::vector<uint16_t> byteValues(bytes.begin(), bytes.end());
    context.PrintJson(JsonObject()
                          .Add("module", static_cast<int64_t>(module))
                          .Add("address", static_cast<int64_t>(static_cast<uint32_t>(address)))
                          .Add("count", count)
                          .Add("values", words)
                          .Add("bytes", byteValues));
  } else {
    std::printf("module %d, %lld words from byte address %s\n", static_cast<int>(module),
                static_cast<long long>(count), HexAddress(static_cast<uint32_t>(address)).c_str());
    // The dump starts at the byte address and is given bytes, so its offsets match the module's
    // own addressing.
    PrintHexDump(stdout, static_cast<uint32_t>(address), bytes);
  }
  return kExitOk;
}

// Like BufferWrite, but with a module number in front and an address in bytes. At least one value
// is required, so the size test is for three arguments or more.
int ModuleWrite(CommandContext& context, const std::vector<std::string>& args) {
  if (args.size() < 3) {
    return context.UsageError("module write needs a module number, a byte address and values");
  }
  int32_t module;
  int32_t address;
  int failure = 0;
  if (!ParseModuleAndAddress(context, args, &module, &address, &failure)) return failure;
  std::vector<uint16_t> words;
  std::string bad;
  // The values start at index 2, after the module number and the address.
  if (!ParseWords(args, 2, &words, &bad)) {
    return context.UsageError("'" + bad + "' is not a 16-bit value");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  session->progress().Begin("module write");
  // The length passed is the number of words, not bytes, though the address beside it counts
  // bytes.
  uint32_t rc = session->api().SpecialUnitDataWrite(session->unit(), module, address,
                                                    static_cast<int32_t>(words.size()), words.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("SpecialUnitDataWrite", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("module", static_cast<int64_t>(module))
                          .Add("address", static_cast<int64_t>(static_cast<uint32_t>(address)))
                          .Add("count", static_cast<int64_t>(words.size()))
                          .Add("values", words));
  } else {
    std::printf("wrote %zu word%s to module %d at byte address %s\n", words.size(),
                words.size() == 1 ? "" : "s", static_cast<int>(module),
                HexAddress(static_cast<uint32_t>(address)).c_str());
  }
  return kExitOk;
}

}  // namespace

// The read or write word is gone from args by the time a handler runs, so args[0] is the address
// here and the module number for RunModule.
int RunBuffer(CommandContext& context) { return RunReadOrWrite(context, BufferRead, BufferWrite); }
int RunModule(CommandContext& context) { return RunReadOrWrite(context, ModuleRead, ModuleWrite); }

}  // namespace lx36ctl
