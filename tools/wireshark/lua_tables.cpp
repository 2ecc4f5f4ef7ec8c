// Writes the dissector's companion table file (lx36_tables.lua) from the project's public lists,
// so that no command, device code or end code is typed again.
// Each list is named once, right below; pointing the dissector at a list that has moved is a
// change of its include line and its macro name here.
#include <cstdio>
#include <string>

#include "lx36ether/command_list.h"
#include "lx36ether/device_codes.h"
#include "lx36ether/end_codes.h"

#define LX36_LUA_COMMANDS LX36_COMMAND_LIST
#define LX36_LUA_DEVICES LX36_DEVICE_CODE_LIST
#define LX36_LUA_END_CODES LX36_END_CODE_LIST

namespace {

// A Lua string literal of text: quotes and backslashes escaped.
std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "\"";
}

void WriteCommands(std::FILE* out) {
  std::fputs("  commands = {\n", out);
#define LX36_LUA_COMMAND(name, command, subcommand, meaning)                                   \
  std::fprintf(out, "    {name = %s, command = 0x%04X, subcommand = 0x%04X, meaning = %s},\n", \
               Quoted(#name).c_str(), command, subcommand, Quoted(meaning).c_str());
  LX36_LUA_COMMANDS(LX36_LUA_COMMAND)
#undef LX36_LUA_COMMAND
  std::fputs("  },\n", out);
}

void WriteDevices(std::FILE* out) {
  std::fputs("  devices = {\n", out);
#define LX36_LUA_DEVICE(name, text, code, radix) \
  std::fprintf(out, "    {text = %s, code = 0x%02X, radix = %d},\n", Quoted(text).c_str(), code, radix);
  LX36_LUA_DEVICES(LX36_LUA_DEVICE)
#undef LX36_LUA_DEVICE
  std::fputs("  },\n", out);
}

void WriteEndCodes(std::FILE* out) {
  std::fputs("  end_codes = {\n", out);
// The dissector names an end code as the simulator's enumerator does (kEndFileNotFound).
#define LX36_LUA_END_CODE(name, value, meaning)                                                          \
  std::fprintf(out, "    {name = %s, code = 0x%04X, meaning = %s},\n", Quoted("k" #name).c_str(), value, \
               Quoted(meaning).c_str());
  LX36_LUA_END_CODES(LX36_LUA_END_CODE)
#undef LX36_LUA_END_CODE
  std::fputs("  },\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.lua\n", argv[0]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs(
      "-- The command, device-code and end-code tables of the lx36 dissector, written by the\n"
      "-- build (lx36_lua_tables) from the project's own lists. Not to be edited.\n"
      "return {\n",
      out);
  WriteCommands(out);
  WriteDevices(out);
  WriteEndCodes(out);
  std::fputs("}\n", out);
  if (std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
