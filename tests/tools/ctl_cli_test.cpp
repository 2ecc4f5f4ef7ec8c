// lx36ctl's command line: help, version, usage errors and the exit codes of setup and
// connection failures, all decided before or without any controller operation.
#include <gtest/gtest.h>

#include <filesystem>

#include "ctl_runner.h"
#include "ctl_test_support.h"
#include "lx36net/socket.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace lx36test {
namespace {

const char* const kSubcommands[] = {"read",   "write",    "blocks", "random-read", "random-write",
                                    "bit-on", "bit-off",  "check",  "monitor",     "monitor-limit",
                                    "run",    "stop",     "pause",  "reset",       "latch-clear",
                                    "clock",  "identify", "status", "errors",      "buffer",
                                    "module", "raw",      "ping",   "port",        "demo"};

TEST(CtlCommandLine, HelpListsEverySubcommandAndEachHasItsOwn) {
  CtlResult overview = RunCtl({"--help"});
  EXPECT_EQ(kExitOk, overview.exitCode);
  for (const char* name : kSubcommands) {
    EXPECT_TRUE(overview.Has(std::string("  ") + name + " ")) << name;
    CtlResult own = RunCtl({name, "--help"});
    EXPECT_EQ(kExitOk, own.exitCode) << name;
    EXPECT_TRUE(own.Has(std::string("usage: lx36ctl [options] ") + name)) << own.out;
    CtlResult viaHelp = RunCtl({"help", name});
    EXPECT_EQ(own.out, viaHelp.out) << name;
  }
}

// Every program beside lx36ctl answers --version with its name and the version.
TEST(CtlCommandLine, VersionNamesTheProgram) {
  const std::filesystem::path ctl = CtlProgramPath();
  CtlResult own = RunCtl({"--version"});
  EXPECT_EQ(kExitOk, own.exitCode);
  EXPECT_EQ(0u, own.out.find("lx36ctl "));
  for (const std::string name : {"lx36sim", "lx36web", "lx36gate"}) {
    const std::string program = (ctl.parent_path() / (name + ctl.extension().string())).string();
    if (!std::filesystem::exists(program)) continue;  // lx36web and lx36gate are Linux programs
    CtlResult r = RunProgram(program, {"--version"});
    EXPECT_EQ(kExitOk, r.exitCode) << name << ": " << r.err;
    EXPECT_EQ(own.out.substr(std::string("lx36ctl").size()), r.out.substr(name.size())) << r.out;
  }
}

// Bad command lines end with exit code 2 before any session is started.
TEST(CtlCommandLine, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"frobnicate"},
      {"--port", "70000", "read", "D100", "1"},
      {"--class", "other", "read", "D100", "1"},
      {"--timeout", "0", "read", "D100", "1"},
      {"read", "D100"},
      {"read", "D100", "0"},
      {"read", "D100", "many"},
      {"write", "D100"},
      {"write", "D100", "65536"},
      {"write", "D100", "-32769"},
      {"random-write", "D100"},
      {"monitor"},
      {"monitor", "D100", "--repeat", "x"},
      {"run", "--mode"},
      {"stop", "extra"},
      {"clock", "set", "2026-02-30T00:00:00"},
      {"clock", "set", "2100-01-01T00:00:00"},
      {"buffer", "erase", "0"},
      {"module", "read", "1", "0"},
      {"module", "write", "65536", "0", "1"},  // its low 16 bits would name module 0
      {"module", "read", "-1", "0", "1"},
      {"module", "read", "0x10000", "0", "1"},
      {"demo", "extra"},
      {"blocks"},
      {"blocks", "read"},
      {"blocks", "read", "D100"},
      {"blocks", "read", ":3"},
      {"blocks", "read", "D100:0"},
      {"blocks", "read", "D100:x"},
      {"blocks", "read", "D100:-1"},
      {"blocks", "read", "D100:1048577"},
      {"blocks", "read", "D0:1048576", "D2000:1"},  // together over the bound
      {"blocks", "write"},
      {"blocks", "write", "D100"},
      {"blocks", "write", "=1"},
      {"blocks", "write", "D100="},
      {"blocks", "write", "D100=1,,2"},
      {"blocks", "write", "D100=1,"},
      {"blocks", "write", "D100=65536"},
      {"check"},
      {"check", "D100", "0"},
      {"check", "D100", "1", "2"},
      {"raw"},
      {"raw", "--hex"},
      {"raw", ""},
      {"raw", "5000", "00FF"},  // ASCII text is one argument
      {"raw", "--hex", "500"},
      {"raw", "--hex", "50", "0G"},
      {"--binary", "raw", "50 00"},
      {"--binary", "raw", "-1"},
      {"raw", std::string(4097, 'A')},  // over 4096 bytes; as text it fits a Windows command line
      {"ping", "0"},
      {"ping", "32768"},
      {"ping", "1", "2"},
      {"port"},
      {"port", "open"},
      {"port", "connect", "extra"},
      {"port", "status", "extra"},
      {"port", "send"},
      {"port", "send", "--hex"},
      {"port", "send", "5000", "00FF"},
      {"port", "send", "--hex", "500"},
      {"--binary", "port", "send", "50", "0G"},
      {"port", "send", std::string(4097, 'A')},
      {"monitor-limit", "extra"},
      {"identify", "--initial", "extra"},
  };
  for (const auto& args : cases) {
    const std::string shown =
        args[0] + " " + (args.size() > 1 ? args[1] : "") + " " + (args.size() > 2 ? args[2] : "");
    CtlResult r = RunCtl(args);
    EXPECT_EQ(kExitUsage, r.exitCode) << shown;
    EXPECT_FALSE(r.err.empty());
    // With --json each is one error object on stdout, the exit code in it.
    std::vector<std::string> withJson = args;
    withJson.insert(withJson.begin(), "--json");
    CtlResult json = RunCtl(withJson);
    EXPECT_EQ(kExitUsage, json.exitCode) << shown;
    EXPECT_EQ(0u, json.out.find("{\"")) << shown << ": " << json.out;
    EXPECT_EQ(json.out.size() - 1, json.out.find('\n')) << shown << ": " << json.out;
    EXPECT_TRUE(json.Has("\"ok\":false,\"message\":\"")) << shown << ": " << json.out;
    EXPECT_TRUE(json.Has(",\"exitCode\":2}")) << shown << ": " << json.out;
  }
}

TEST(CtlCommandLine, UsageErrorWithJsonIsAnErrorObject) {
  CtlResult r = RunCtl({"--json", "read", "D100", "0"});
  EXPECT_EQ(kExitUsage, r.exitCode);
  EXPECT_TRUE(r.Has("{\"command\":\"read\",\"ok\":false")) << r.out;
  EXPECT_TRUE(r.Has("\"exitCode\":2")) << r.out;
}

// Operations that move a real machine need --yes against a --host, and so does the demo, which
// writes devices; the refusal comes before any connection, so no server is needed to see it.
TEST(CtlCommandLine, MachineMovingOperationsNeedYesAgainstAHost) {
  for (const char* name : {"run", "stop", "pause", "reset", "latch-clear", "demo", ""}) {
    std::vector<std::string> args = {"--json", "--host", "127.0.0.1", "--port", "1"};
    if (*name != '\0') args.emplace_back(name);
    CtlResult r = RunCtl(args);
    EXPECT_EQ(kExitNeedsConfirmation, r.exitCode) << name;
    EXPECT_TRUE(r.ErrHas("--yes")) << r.err;
    EXPECT_TRUE(r.Has("\"exitCode\":8")) << r.out;
  }
}

TEST(CtlCommandLine, NothingListeningIsACommunicationFailure) {
  lx36net::Socket closed;
  uint16_t port = 0;
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::TcpBindClosed("127.0.0.1", 0, &closed, &port));
  CtlResult r = RunCtl({"--json", "--timeout", "2000", "--host", "127.0.0.1", "--port", std::to_string(port),
                        "read", "D100", "1"});
  EXPECT_EQ(kExitCommunication, r.exitCode);
  EXPECT_TRUE(r.ErrHas("PortConnectRefused")) << r.err;
  EXPECT_TRUE(r.Has("\"ok\":false")) << r.out;
  // The same error object a failed operation prints, beside the message.
  EXPECT_TRUE(r.Has("\"error\":{\"code\":26279941,\"hex\":\"0x01910005\",\"name\":\"PortConnectRefused\""))
      << r.out;
  EXPECT_TRUE(r.Has("\"source\":\"port module\"")) << r.out;
}

// A copy of the program and the client library in a folder without the driver and modules
// cannot load them.
TEST(CtlCommandLine, MissingDriverIsASetupFailure) {
#if defined(_WIN32)
  GTEST_SKIP() << "copies the Linux program";
#else
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("lx36ctl_alone_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::copy_file(CtlProgramPath(), folder / "lx36ctl", fs::copy_options::overwrite_existing);
  fs::path bin = fs::path(CtlProgramPath()).parent_path();
  fs::copy_file(bin / "liblx36client.so.0", folder / "liblx36client.so.0",
                fs::copy_options::overwrite_existing);
  // The client found in that folder looks for the driver beside itself.
  CtlResult r = RunProgram((folder / "lx36ctl").string(), {"--json", "read", "D100", "1"},
                           {"LX36_MODULE_DIR=" + folder.string(), "LD_LIBRARY_PATH=" + folder.string()});
  fs::remove_all(folder);
  EXPECT_EQ(kExitSetup, r.exitCode);
  EXPECT_TRUE(r.ErrHas("cannot load liblx36ether.so")) << r.err;
  EXPECT_TRUE(r.Has("\"exitCode\":3")) << r.out;
#endif
}

}  // namespace
}  // namespace lx36test
