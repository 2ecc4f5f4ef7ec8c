// blocks read / blocks write: several runs of device words in one call (DeviceMemoryRead and
// DeviceMemoryWrite). The words of all blocks lie in one array, block after block.
#include <cstdio>

#include "command.h"
#include "device_runs.h"
#include "host_names.h"

namespace lx36ctl {
namespace {

// Reads or writes several blocks of device words for the lx36ctl tool. Each direction turns its
// arguments into BlockArgument entries, lets ConnectForBlocks check the totals and open the
// session, and calls the driver with a list that points into those entries. A read calls twice,
// first for the size and then for the words, and cuts the result into blocks; a write joins the
// words beforehand. Arguments are checked before connecting, so a usage error does not reach the
// unit.
constexpr size_t kMaxBlocks = 4096;

struct BlockArgument {
  std::string device;
  // A write parses these from the argument and takes count from their number. A read knows count
  // first and fills these from the driver's answer, for the output.
  std::vector<uint16_t> values;  // write only
  int64_t count = 0;
};

// Empty parts are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty part. The
// caller can therefore report a missing value instead of silently shifting the later words.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Adds in 64 bits because the sum is taken before it is known to be within kMaxRunWords.
int64_t TotalWords(const std::vector<BlockArgument>& blocks) {
  int64_t words = 0;
  for (const BlockArgument& block : blocks) words += block.count;
  return words;
}

// Checks the number of blocks and the words of all of them together.
bool CheckTotals(CommandContext& context, const std::vector<BlockArgument>& blocks, int* failure) {
  if (blocks.empty()) {
    *failure = context.UsageError("needs at least one block");
    return false;
  }
  if (blocks.size() > kMaxBlocks) {
    *failure = context.UsageError("at most " + std::to_string(kMaxBlocks) + " blocks");
    return false;
  }
  // The limit applies to the sum, so blocks that each keep within it can still be refused
  // together.
  int64_t words = TotalWords(blocks);
  if (words > kMaxRunWords) {
    *failure = context.UsageError("the blocks hold " + std::to_string(words) + " words together, more than " +
                                  std::to_string(kMaxRunWords));
    return false;
  }
  return true;
}

// The entries borrow the device text through c_str(). The blocks must outlive the list, and
// neither the vector nor its device strings may change while the driver uses it.
std::vector<DeviceBlock> DriverBlocks(const std::vector<BlockArgument>& blocks) {
  std::vector<DeviceBlock> list;
  list.reserve(blocks.size());
  for (const BlockArgument& block : blocks)
    list.push_back({block.device.c_str(), static_cast<int32_t>(block.count)});
  return list;
}

// Checks the blocks, connects and gives the driver's form of the list; null after reporting a
// failure, with the exit code in *failure.
Session* ConnectForBlocks(CommandContext& context, const std::vector<BlockArgument>& blocks,
                          std::vector<DeviceBlock>* list, int* failure) {
  // Comes before Connect, so that too many blocks or words are reported without opening a
  // connection.
  if (!CheckTotals(context, blocks, failure)) return nullptr;
  Session* session = context.Connect();
  if (session == nullptr) {
    *failure = context.setupExitCode();
    return nullptr;
  }
  *list = DriverBlocks(blocks);
  return session;
}

std::vector<JsonObject> JsonBlocks(const std::vector<BlockArgument>& blocks) {
  std::vector<JsonObject> list;
  list.reserve(blocks.size());
  for (const BlockArgument& block : blocks) {
    list.push_back(
        JsonObject().Add("device", block.device).Add("count", block.count).Add("values", block.values));
  }
  return list;
}

int BlocksRead(CommandContext& context, const std::vector<std::string>& args) {
  std::vector<BlockArgument> blocks;
  for (const std::string& arg : args) {
    size_t colon = arg.find(':');
    BlockArgument block;
    // The first colon divides the argument: "D100:8" gives device D100 and count 8. A colon at
    // position 0 means that the device is missing.
    if (colon == std::string::npos || colon == 0 || !ParseRunCount(arg.substr(colon + 1), &block.count)) {
      return context.UsageError("'" + arg + "' is not DEVICE:COUNT with a count of 1 to " +
                                std::to_string(kMaxRunWords));
    }
    block.device = arg.substr(0, colon);
    blocks.push_back(block);
  }
  std::vector<DeviceBlock> list;
  int failure = kExitOk;
  Session* session = ConnectForBlocks(context, blocks, &list, &failure);
  if (session == nullptr) return failure;
  const auto blockCount = static_cast<int32_t>(list.size());
  int32_t totalBytes = 0;
  // With null in place of the array, this call only asks for the size in bytes, which the array
  // below is made from.
  uint32_t rc =
      session->api().DeviceMemoryRead(session->unit(), &totalBytes, blockCount, list.data(), nullptr);
  if (rc != 0) return context.OperationFailed("DeviceMemoryRead", rc);
  // The read stores every block's words in turn; a size smaller than the blocks asked for
  // would let it run past the array.
  int64_t words = TotalWords(blocks);
  // Two bytes a word: blocks of 3 and 5 words need at least 16 bytes. A zero or negative size
  // fails here too, since every count is at least 1.
  if (totalBytes < 2 * words) {
    std::string message = "DeviceMemoryRead answered a size of " + std::to_string(totalBytes) +
                          " bytes for " + std::to_string(words) + " words";
    std::fprintf(stderr, "lx36ctl %s: %s\n", context.command().c_str(), message.c_str());
    context.PrintJsonError(message, kExitUnknownResult);
    return kExitUnknownResult;
  }
  std::vector<uint16_t> values(static_cast<size_t>(totalBytes) / 2);
  session->progress().Begin("blocks read");
  rc = session->api().DeviceMemoryRead(session->unit(), &totalBytes, blockCount, list.data(), values.data());
  // Ended before rc is examined, so the progress display is closed on the failing path as well.
  session->progress().End();
  if (rc != 0) return context.OperationFailed("DeviceMemoryRead", rc);

  // Index of the next block's first word: counts of 3 and 5 take words 0 to 2 and then 3 to 7. The
  // size check above keeps the last end within the array.
  size_t at = 0;
  for (BlockArgument& block : blocks) {
    auto end = at + static_cast<size_t>(block.count);
    block.values.assign(values.begin() + static_cast<std::ptrdiff_t>(at),
                        values.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  if (context.json()) {
    context.PrintJson(
        JsonObject().Add("totalBytes", static_cast<int64_t>(totalBytes)).Add("blocks", JsonBlocks(blocks)));
    return kExitOk;
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) std::printf("\n");
    PrintRun(stdout, RunLabels(*session, blocks[i].device), blocks[i].values);
  }
  return kExitOk;
}

int BlocksWrite(CommandContext& context, const std::vector<std::string>& args) {
  std::vector<BlockArgument> blocks;
  std::vector<uint16_t> values;
  for (const std::string& arg : args) {
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0)
      return context.UsageError("'" + arg + "' is not DEVICE=VALUE,...");
    BlockArgument block;
    block.device = arg.substr(0, eq);
    std::string bad;
    // On failure bad holds the rejected text; it stays empty when the value itself was empty, and
    // the message tells the two apart.
    if (!ParseWords(SplitAtCommas(arg.substr(eq + 1)), 0, &block.values, &bad)) {
      return context.UsageError(
          "'" + arg + "' holds " +
          (bad.empty() ? std::string("an empty value")
                       : "'" + bad + "', not a 16-bit value (0 to 65535, -32768 to -1, or 0x...)"));
    }
    block.count = static_cast<int64_t>(block.values.size());
    // Appended in argument order, the same order as the block list, because the driver gets no
    // offsets and matches words to blocks by the counts alone.
    values.insert(values.end(), block.values.begin(), block.values.end());
    blocks.push_back(block);
  }
  std::vector<DeviceBlock> list;
  int failure = kExitOk;
  Session* session = ConnectForBlocks(context, blocks, &list, &failure);
  if (session == nullptr) return failure;
  session->progress().Begin("blocks write");
  uint32_t rc = session->api().DeviceMemoryWrite(session->unit(), static_cast<int32_t>(list.size()),
                                                 list.data(), values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("DeviceMemoryWrite", rc);
  if (context.json()) {
    context.PrintJson(JsonObject().Add("blocks", JsonBlocks(blocks)));
    return kExitOk;
  }
  std::string runs;
  for (const BlockArgument& block : blocks) {
    // The separator goes in front of every run but the first, so the list has no trailing comma.
    runs += (runs.empty() ? "" : ", ") + RunText(RunLabels(*session, block.device), block.values.size());
  }
  std::printf("wrote %zu word%s in %zu block%s: %s\n", values.size(), values.size() == 1 ? "" : "s",
              blocks.size(), blocks.size() == 1 ? "" : "s", runs.c_str());
  return kExitOk;
}

}  // namespace

int RunBlocks(CommandContext& context) { return RunReadOrWrite(context, BlocksRead, BlocksWrite); }

}  // namespace lx36ctl
