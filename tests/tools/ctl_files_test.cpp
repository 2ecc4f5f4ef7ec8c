// lx36ctl's program, typed file, directory and attribute subcommands end to end: against the
// embedded simulator with its sample files, and against a simulator served here whose drives the
// tests inspect and which keeps its files from one run of lx36ctl to the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "ctl_runner.h"
#include "ctl_test_support.h"
#include "lx36sim/program_file.h"

namespace lx36test {
namespace {

// Local files in the folder the tests run in.
std::vector<uint8_t> ReadFile(const std::string& path) {
  // Binary mode keeps line-end bytes unchanged on Windows. A path that cannot be opened gives an
  // empty vector, just as an empty file does.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // An earlier file of the same name is replaced whole. The stream closes when the function
  // returns, so the bytes are written out before a following run of lx36ctl opens the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Runs each test once per coding, against one of two controllers. Hosted() talks to sim_, which is
// built anew for each test and keeps its drives between the runs inside that test. RunCtl with
// only coding() in front uses the embedded simulator, so nothing done there shows up in sim_.
class CtlFilesTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against a simulator that
  // did not start.
  void SetUp() override { ASSERT_TRUE(sim_.started()) << sim_.error(); }
  void TearDown() override {
    // The result of remove is ignored because some registered names are never created, such as the
    // target of a read that is meant to fail.
    for (const std::string& path : locals_) std::remove(path.c_str());
  }
  static std::string coding() { return GetParam(); }
  static lx36sim::Coding SimCoding(const char* coding) {
    // Anything but "--ascii" means binary. Hosted() passes the same parameter to lx36ctl, so both
    // ends use one coding.
    return std::string(coding) == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary;
  }
  CtlResult Hosted(const std::vector<std::string>& args) { return RunCtl(sim_.Args(coding(), args)); }
  std::string Local(const std::string& name) {
    // The + 2 skips the leading dashes: "main.tpg" under "--ascii" becomes
    // "ctl_files_ascii_main.tpg". With the coding in the name, the two variants of a test do not
    // share a file. The path is registered before anything is written, so TearDown removes it even
    // if the test stops early.
    locals_.push_back("ctl_files_" + std::string(GetParam() + 2) + "_" + name);
    return locals_.back();
  }
  // The hosted controller's drive d, read under its lock.
  template <typename Look>
  void WithDrive(int d, Look look) {
    // The lock is held until look returns, so look should not run lx36ctl against this simulator.
    // An ASSERT inside look leaves only the lambda; the test itself goes on.
    std::lock_guard<std::mutex> lock(sim_.controller().mutex());
    look(sim_.controller().model().files().drive(d));
  }

  HostedSimulator sim_{SimCoding(GetParam()), false};
  std::vector<std::string> locals_;
};

TEST_P(CtlFilesTest, LsShowsTheSampleDriveAsATableAndAsJson) {
  CtlResult text = RunCtl({coding(), "ls", "0"});
  ASSERT_EQ(kExitOk, text.exitCode) << text.err;
  EXPECT_TRUE(text.Has("MAIN.TPG")) << text.out;
  EXPECT_TRUE(text.Has("1000  2026-04-01  08:30:00  0x20")) << text.out;
  CtlResult json = RunCtl({"--json", coding(), "ls", "0"});
  ASSERT_EQ(kExitOk, json.exitCode) << json.err;
  EXPECT_TRUE(
      json.Has("\"drive\":0,\"count\":5,\"files\":[{\"number\":1,\"name\":\"MAIN.TPG\",\"size\":1000,"
               "\"date\":\"2026-04-01\",\"time\":\"08:30:00\",\"attribute\":32,"))
      << json.out;
  // Drive 4 is the last valid number: an empty drive is a success with its own message, while 5 is
  // already a usage error.
  CtlResult empty = RunCtl({coding(), "ls", "4"});
  EXPECT_EQ(kExitOk, empty.exitCode) << empty.err;
  EXPECT_TRUE(empty.Has("drive 4 holds no files")) << empty.out;
  EXPECT_EQ(kExitUsage, RunCtl({coding(), "ls", "5"}).exitCode);
}

TEST_P(CtlFilesTest, ProgramSizeAndReads) {
  CtlResult size = RunCtl({"--json", coding(), "program", "size", "0:MAIN"});
  ASSERT_EQ(kExitOk, size.exitCode) << size.err;
  EXPECT_TRUE(size.Has("\"programSize\":400,\"steps\":100,\"runSize\":121")) << size.out;

  // The default layout yields the same bytes as the embedded simulator's 0:MAIN, so the local
  // copies can be compared with it.
  const std::vector<uint8_t> program = lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{});
  const std::string whole = Local("main.tpg");
  CtlResult read = RunCtl({coding(), "program", "read", "0:MAIN", whole});
  ASSERT_EQ(kExitOk, read.exitCode) << read.err;
  EXPECT_TRUE(read.Has("read 516 bytes from 0:MAIN to " + whole)) << read.out;
  // Only the program part is read, not the 1000 bytes that ls lists: 0x70 + 4 = 116 bytes precede
  // the steps, and 100 steps of 4 bytes add 400, which makes 516.
  EXPECT_EQ(std::vector<uint8_t>(program.begin(), program.begin() + 516), ReadFile(whole));

  const std::string steps = Local("steps.bin");
  CtlResult range = RunCtl({"--json", coding(), "program", "read", "0:MAIN", steps, "--steps", "10:5"});
  ASSERT_EQ(kExitOk, range.exitCode) << range.err;
  EXPECT_TRUE(range.Has("\"startStep\":10,\"stepCount\":5,\"bytes\":20")) << range.out;
  // "10:5" is a start step and a count. At 4 bytes a step, the range begins 40 bytes into the
  // steps and ends before byte 60, so it covers file offsets 156 to 175, 20 bytes in all.
  EXPECT_EQ(std::vector<uint8_t>(program.begin() + 0x70 + 4 + 40, program.begin() + 0x70 + 4 + 60),
            ReadFile(steps));
}

TEST_P(CtlFilesTest, AFailedReadLeavesNoLocalFile) {
  const std::string local = Local("none.tpg");
  CtlResult r = RunCtl({coding(), "program", "read", "0:NONE", local});
  EXPECT_EQ(kExitControllerRefused, r.exitCode);
  EXPECT_FALSE(Exists(local));
  // The partial file next to the target must be gone too, not just the target itself.
  EXPECT_FALSE(Exists(local + ".lx36ctl-part"));
}

TEST_P(CtlFilesTest, ChangesOnAHostNeedYes) {
  WithDrive(0, [](lx36sim::Drive& d) { d.Put("OLD.DAT", {1, 2, 3}); });
  const std::string local = Local("param.tpa");
  // The file has to exist: a missing local file is a usage error and would hide the confirmation
  // check for the two write commands.
  WriteFile(local, {1, 2, 3});
  const std::vector<std::vector<std::string>> changes = {
      {"rm", "0:OLD.DAT"},
      {"attr", "0:OLD.DAT", "0x41"},
      {"touch", "0:OLD.DAT"},
      {"resize", "0:OLD.DAT", "9"},
      {"arrange", "0"},
      {"param", "write", local, "0"},
      {"program", "write", local, "0:NEW", "--steps", "0:1"},
  };
  for (const auto& change : changes) {
    CtlResult r = Hosted(change);
    EXPECT_EQ(kExitNeedsConfirmation, r.exitCode) << change[0];
    EXPECT_TRUE(r.ErrHas("changes or deletes files on the controller at 127.0.0.1; add --yes")) << r.err;
  }
  // An empty log after all the refusals shows that lx36ctl stops before it sends anything. This
  // has to be checked before the ls below.
  EXPECT_EQ(0u, sim_.controller().LogSnapshot().size());
  // Reading needs no confirmation.
  EXPECT_EQ(kExitOk, Hosted({"ls", "0"}).exitCode);
}

TEST_P(CtlFilesTest, AttributeTimeSizeAndDeletionReachTheHostedDrive) {
  WithDrive(0, [](lx36sim::Drive& d) { d.Put("OLD.DAT", {1, 2, 3}); });
  ASSERT_EQ(kExitOk, Hosted({"--yes", "attr", "0:OLD.DAT", "0x41"}).exitCode);
  ASSERT_EQ(kExitOk, Hosted({"--yes", "touch", "0:OLD.DAT", "2004-03-15T10:20:31"}).exitCode);
  // The lower-case name finds OLD.DAT on the drive, while the JSON repeats the name as it was
  // typed.
  CtlResult resize = Hosted({"--yes", "--json", "resize", "0:old.dat", "9"});
  ASSERT_EQ(kExitOk, resize.exitCode) << resize.err;
  EXPECT_TRUE(resize.Has("\"name\":\"old.dat\",\"type\":10,\"size\":9")) << resize.out;
  WithDrive(0, [](lx36sim::Drive& d) {
    const lx36sim::SimFile* file = d.Find("OLD.DAT");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0x41, file->attribute);
    // Time packs hours, minutes and seconds halved: 10 << 11 | 20 << 5 | 31 / 2 is 0x5000 + 0x280
    // + 0xF. The date below counts years from 1980: 24 << 9 | 3 << 5 | 15 is 0x306F.
    EXPECT_EQ(0x528F, file->time);
    EXPECT_EQ(0x306F, file->date);
    EXPECT_EQ(9u, file->data.size());
  });
  CtlResult list = Hosted({"ls", "0"});
  // The odd second is lost in the halving, so 10:20:31 comes back as 10:20:30.
  EXPECT_TRUE(list.Has("2004-03-15  10:20:30  0x41")) << list.out;
  // change sets attribute, size and time in one command. Second 1 halves to 0, so the expected
  // time below has no seconds term.
  CtlResult change = Hosted({"--yes", "change", "0:OLD.DAT", "0x22", "12", "2026-04-01T08:30:01"});
  ASSERT_EQ(kExitOk, change.exitCode) << change.err;
  WithDrive(0, [](lx36sim::Drive& d) {
    const lx36sim::SimFile* file = d.Find("OLD.DAT");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0x22, file->attribute);
    EXPECT_EQ(8 << 11 | 30 << 5, file->time);
    EXPECT_EQ((2026 - 1980) << 9 | 4 << 5 | 1, file->date);
    EXPECT_EQ(12u, file->data.size());
  });
  ASSERT_EQ(kExitOk, Hosted({"--yes", "rm", "0:OLD.DAT"}).exitCode);
  WithDrive(0, [](lx36sim::Drive& d) { EXPECT_EQ(nullptr, d.Find("OLD.DAT")); });
  // Deleting the file a second time is refused by the controller, since the first rm removed it.
  EXPECT_EQ(kExitControllerRefused, Hosted({"--yes", "rm", "0:OLD.DAT"}).exitCode);
  ASSERT_EQ(kExitOk, Hosted({"--yes", "arrange", "2"}).exitCode);
  WithDrive(2, [](lx36sim::Drive& d) { EXPECT_EQ(1, d.arrangeCount()); });
}

// Typed files written from local files and read back into others, on the hosted controller.
TEST_P(CtlFilesTest, TypedFilesRoundTrip) {
  // controllerName is the name expected on the drive, which can differ from target: param takes a
  // drive alone and uses PARAM.TPA, and comments replaces the typed extension, so LINE.XYZ is
  // stored as LINE.TCD.
  struct Typed {
    std::string command, target, controllerName;
    int drive;
  };
  const Typed typed[] = {
      {"param", "1", "PARAM.TPA", 1},
      {"comments", "1:LINE.XYZ", "LINE.TCD", 1},
      {"initial", "2:LINE", "LINE.TDI", 2},
      {"program", "3:MAIN", "MAIN.TPG", 3},
  };
  std::vector<uint8_t> bytes(3000);
  // The values run 7, 38, 69 and so on, wrapping at 256. They repeat only after 256 bytes, so a
  // block moved by a smaller distance fails the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.command);
    const std::string out = Local(t.command + ".out");
    const std::string back = Local(t.command + ".back");
    WriteFile(out, bytes);
    CtlResult write = Hosted({"--yes", t.command, "write", out, t.target});
    ASSERT_EQ(kExitOk, write.exitCode) << write.err;
    // The message names the target as typed, for example 1:LINE.XYZ, not the name the file gets on
    // the drive.
    EXPECT_TRUE(write.Has("wrote 3000 bytes from " + out + " to " + t.target)) << write.out;
    WithDrive(t.drive, [&](lx36sim::Drive& d) {
      const lx36sim::SimFile* file = d.Find(t.controllerName);
      ASSERT_NE(nullptr, file);
      EXPECT_EQ(bytes, file->data);
    });
    // A program file is read as its header chain says, so only the others read back whole.
    if (t.command == "program") continue;
    CtlResult read = Hosted({t.command, "read", t.target, back});
    ASSERT_EQ(kExitOk, read.exitCode) << read.err;
    EXPECT_EQ(bytes, ReadFile(back));
  }
}

TEST_P(CtlFilesTest, ReadWithoutALocalFileShowsAHexDump) {
  CtlResult r = RunCtl({coding(), "initial", "read", "0:INITIAL"});
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.Has("00000050")) << r.out;  // the sixth row of 96 bytes
  // With --json and no local file, the content comes as a hex string in place of the dump.
  CtlResult json = RunCtl({"--json", coding(), "param", "read", "0"});
  ASSERT_EQ(kExitOk, json.exitCode) << json.err;
  EXPECT_TRUE(json.Has("\"name\":\"PARAM.TPA\",\"bytes\":512,")) << json.out;
  EXPECT_TRUE(json.Has("\"hex\":\"05121F2C")) << json.out;
}

// The file subcommands set the drive keywords lx36ctl was given before they reach the drive.
TEST_P(CtlFilesTest, AKeywordDriveIsReachedWithItsKeyword) {
  // The drive is set up directly in the simulator's model, so Put needs no keyword although one is
  // already set.
  WithDrive(1, [](lx36sim::Drive& d) {
    d.SetKeyword("123456");
    d.Put("LOCKED.DAT", {1});
  });
  EXPECT_EQ(kExitControllerRefused, Hosted({"ls", "1"}).exitCode);
  // The variable holds DRIVE=KEYWORD, here drive 1. It is passed again for rm because each run of
  // lx36ctl starts without the keyword.
  CtlResult listed = RunCtl(sim_.Args(coding(), {"ls", "1"}), {"LX36_KEYWORDS=1=123456"});
  EXPECT_EQ(kExitOk, listed.exitCode) << listed.err;
  EXPECT_TRUE(listed.Has("LOCKED.DAT")) << listed.out;
  CtlResult removed =
      RunCtl(sim_.Args(coding(), {"--yes", "rm", "1:LOCKED.DAT"}), {"LX36_KEYWORDS=1=123456"});
  EXPECT_EQ(kExitOk, removed.exitCode) << removed.err;
}

TEST_P(CtlFilesTest, BadArgumentsAreUsageErrors) {
  // Each row breaks one rule: no drive, steps not given as START:COUNT, a missing argument, a
  // drive above 4, an attribute beyond one byte, a year before 1980, a size of 0, a file name
  // where param takes only a drive, one argument where write needs two, and a local file that does
  // not exist.
  const std::vector<std::vector<std::string>> bad = {
      {"program", "read", "MAIN"},   {"program", "read", "0:MAIN", "--steps", "x"},
      {"program", "size"},           {"rm", "9:MAIN"},
      {"attr", "0:MAIN.TPG", "256"}, {"touch", "0:MAIN.TPG", "1979-01-01T00:00:00"},
      {"resize", "0:MAIN.TPG", "0"}, {"param", "read", "0:PARAM"},
      {"comments", "write", "0:X"},  {"program", "write", "no-such-local-file", "0:MAIN"},
  };
  for (const auto& args : bad) {
    std::vector<std::string> all = {coding()};
    all.insert(all.end(), args.begin(), args.end());
    EXPECT_EQ(kExitUsage, RunCtl(all).exitCode) << args[0] << " " << args.back();
  }
}

// A bad DRIVE:NAME is named with the rule it breaks; a file the controller lacks is named too.
TEST_P(CtlFilesTest, FileArgumentsAreNamedWithTheirRule) {
  // All rows but the last fail on the argument's form. The last is well formed, so it reaches the
  // controller and is refused there, with a different exit code. In the put row nothing here
  // creates "f", yet the error is about the name on the controller.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"get", "9:X"}, kExitUsage, "'9:X' names no drive: the drive is 0 to 4"},
      {{"put", "f", "0:TOOLONGNAME.BIN"}, kExitUsage, "'0:TOOLONGNAME.BIN' breaks the name rule: 1 to 8"},
      {{"get", "0:MAIN.TOOLONG"}, kExitUsage, "'0:MAIN.TOOLONG' breaks the name rule"},
      {{"get", "0:.BIN"}, kExitUsage, "'0:.BIN' breaks the name rule"},
      {{"cp", "0:A.DAT", "MAIN"}, kExitUsage, "'MAIN' has no ':' between the drive and the name"},
      {{"get", "0:NOPE.BIN"}, kExitControllerRefused, "FileRead failed for '0:NOPE.BIN'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> all = {coding()};
    all.insert(all.end(), c.args.begin(), c.args.end());
    CtlResult r = RunCtl(all);
    EXPECT_EQ(c.exitCode, r.exitCode) << c.says;
    EXPECT_TRUE(r.ErrHas(c.says)) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, CtlFilesTest, ::testing::Values("--ascii", "--binary"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // gtest accepts no dashes in test names, so they are dropped and the
                           // variants end in "ascii" and "binary".
                           return std::string(param.param + 2);
                         });

}  // namespace
}  // namespace lx36test
