// The global options that come before the subcommand, and the number forms every subcommand
// accepts (decimal, or hexadecimal with 0x).
#ifndef LX36HOST_CLI_OPTIONS_H
#define LX36HOST_CLI_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

namespace lx36host {

enum class Coding { kAscii, kBinary };
enum class UnitClass { kVora, kTelk, kNlk60 };

struct GlobalOptions {
  std::string host;   // empty: 127.0.0.1 with a --port, else the embedded simulator
  uint16_t port = 0;  // 0: 5000 against a --host, a free port for the simulator
  bool udp = false;
  Coding coding = Coding::kAscii;
  UnitClass unitClass = UnitClass::kTelk;
  uint32_t timeoutMs = 0;  // 0: the port module's defaults
  bool trace = false;
  std::string keywordFile;         // drive keywords, one DRIVE=DIGITS a line
  bool keywordAsk = false;         // ask for missing drive keywords on the terminal
  bool keywordFileUnsafe = false;  // take a keyword file that others may read
  bool noCoreDump = false;         // keep the process out of core dumps even without keyword options
  bool json = false;
  bool yes = false;
  bool help = false;
  bool version = false;
  std::string command;            // empty: demo
  std::vector<std::string> args;  // what follows the subcommand
};

// Parses argv[1..]. False with a message in *error for an unknown option or a bad value.
bool ParseGlobalOptions(int argc, char** argv, GlobalOptions* options, std::string* error);

// Neither --host nor --port: lx36ctl serves itself with the embedded simulator.
bool UsesEmbeddedSimulator(const GlobalOptions& options);
// The address the port module talks to: --host, else 127.0.0.1.
std::string TargetHost(const GlobalOptions& options);

const char* CodingName(Coding coding);
const char* UnitClassName(UnitClass unitClass);

// Decimal or 0x-hexadecimal integers within [low, high]; false for anything else.
bool ParseInteger(const std::string& text, int64_t low, int64_t high, int64_t* value);
// A 16-bit word: 0 to 0xFFFF, or -32768 to -1 stored as its two's complement.
bool ParseWord(const std::string& text, uint16_t* value);
// The words of texts[first..]; false with the first text that is not a word in *bad.
bool ParseWords(const std::vector<std::string>& texts, size_t first, std::vector<uint16_t>* words,
                std::string* bad);

// Removes "--name VALUE" (or "--name=VALUE") from args; true and *value when present. A missing
// value is reported in *error.
bool TakeOptionValue(std::vector<std::string>* args, const std::string& name, std::string* value,
                     std::string* error);
// Removes "--name N" from args and parses N within [low, high] into *value, which keeps what it
// held when the option is absent. False with the reason in *error when the value is missing or
// not such a number ("--name needs RULE, not 'N'").
bool TakeIntegerOption(std::vector<std::string>* args, const std::string& name, int64_t low, int64_t high,
                       const std::string& rule, int64_t* value, std::string* error);
// Removes every "--name" from args; true when there was one.
bool TakeFlag(std::vector<std::string>* args, const std::string& name);

}  // namespace lx36host

#endif
