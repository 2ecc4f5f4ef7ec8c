// read-tags: one read of a tag group. plan: the frames such a read sends, with the tags each
// serves. Both take tags and tag files on the command line.
#include <cstdio>

#include "command.h"
#include "host_names.h"
#include "tag_group.h"

namespace lx36ctl {

// Reads the group once and prints each tag, failed ones included. The exit code comes from the
// first failed tag in group order, so one bad tag does not hide the values of the others.
int RunReadTags(CommandContext& context) {
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  TagGroup group;
  // Load returns kExitOk for success, and this test relies on that being 0.
  if (int bad = group.Load(context, session, context.args())) return bad;
  const uint32_t rc = Lx36GroupRead(group.get());
  // ClientTagFailed goes on to the loop, where each tag's own status tells which ones have a
  // value.
  if (rc != 0 && rc != ClientTagFailed) return context.OperationFailed("Lx36GroupRead", rc);
  uint32_t firstFailure = 0;
  std::vector<JsonObject> tags;
  for (int32_t i = 0; i < group.size(); ++i) {
    const uint32_t status = Lx36GroupStatus(group.get(), i);
    if (status != 0 && firstFailure == 0) firstFailure = status;
    if (context.json()) {
      tags.push_back(JsonObject().Add("tag", group.Text(i)).AddJson("value", group.Value(i)));
      // Null marks success; a failed tag carries the error's name here and a null value.
      tags.back().AddJson("status", status == 0 ? nlohmann::ordered_json(nullptr) : Lx36ErrorName(status));
    } else if (status == 0) {
      std::printf("%-24s %s\n", group.Text(i).c_str(), group.ValueText(i).c_str());
    } else {
      std::printf("%-24s failed: %s\n", group.Text(i).c_str(), ResultSentence(status).c_str());
    }
  }
  int32_t frames = 0;
  Lx36GroupFrames(group.get(), &frames);
  if (context.json()) context.PrintJson(JsonObject().Add("frames", int64_t{frames}).Add("tags", tags));
  return firstFailure == 0 ? kExitOk : ExitCodeForResult(firstFailure);
}

}  // namespace lx36ctl

namespace lx36ctl {

// Never calls Lx36GroupRead, yet needs a session, because Load creates the group on its client.
int RunPlan(CommandContext& context) {
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  TagGroup group;
  if (int bad = group.Load(context, session, context.args())) return bad;
  size_t length = 0;
  // The first call has no buffer and asks for the length; the second fills the text. The extra
  // byte is room for the closing NUL, and the resize below drops it.
  uint32_t rc = Lx36GroupPlan(group.get(), nullptr, 0, &length);
  std::string text(length + 1, '\0');
  if (rc == 0) rc = Lx36GroupPlan(group.get(), text.data(), text.size(), &length);
  if (rc != 0) return context.OperationFailed("Lx36GroupPlan", rc);
  text.resize(length);
  if (!context.json()) {
    std::fputs(text.c_str(), stdout);
    return kExitOk;
  }
  int32_t frames = 0;
  Lx36GroupFrames(group.get(), &frames);
  std::vector<std::string> lines;
  // Collects the lines that end in a newline; text after the last newline would be left out. A
  // plan of two frames and a total gives three lines, and pop_back leaves the two.
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.pop_back();  // the total, given as "frames"
  context.PrintJson(JsonObject().Add("frames", int64_t{frames}).Add("plan", lines));
  return kExitOk;
}

}  // namespace lx36ctl
