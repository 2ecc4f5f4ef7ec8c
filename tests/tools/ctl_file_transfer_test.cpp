// lx36ctl's get, put, cp, header and history end to end against a simulator served here, whose
// drives the tests inspect, and the drive keywords: where lx36ctl takes them from, and that
// neither its output, its JSON nor its wire trace ever shows one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "ctl_runner.h"
#include "ctl_test_support.h"

namespace lx36test {
namespace {

// Runs lx36ctl as a user would and checks both ends of each transfer: local files are written and
// read by the fixture, and drives are filled or inspected directly in the simulator's memory. Each
// test runs once per coding, with its own simulator. Contents come from Pattern, whose byte i is i
// * 13 + seed modulo 256, so shifted or mixed-up data shows. Local names must come from Local,
// which also records them for removal in TearDown.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 13 + seed);
  return v;
}

class CtlTransferTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test talks to a simulator that
  // did not start.
  void SetUp() override { ASSERT_TRUE(sim_.started()) << sim_.error(); }
  void TearDown() override {
    for (const std::string& path : locals_) {
      std::remove(path.c_str());
      // A run that breaks off may leave its partial file behind, so that goes too; removing a file
      // that does not exist does no harm.
      std::remove((path + ".lx36ctl-part").c_str());
    }
  }
  static std::string coding() { return GetParam(); }
  CtlResult Hosted(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
    return RunCtl(sim_.Args(coding(), std::move(args)), environment);
  }
  std::string Local(const std::string& name) {
    // GetParam() + 2 skips the two dashes, giving for example ctl_transfer_ascii_in.bin. With the
    // coding in the name, the two instances of a test do not share files when run at the same
    // time.
    locals_.push_back("ctl_transfer_" + std::string(GetParam() + 2) + "_" + name);
    return locals_.back();
  }
  // A file that cannot be opened reads as empty, so use Exists to tell a missing file from an
  // empty one.
  static std::vector<uint8_t> ReadLocal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream closes on return, so lx36ctl finds the whole content on disk.
  static void WriteLocal(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static bool Exists(const std::string& path) { return std::ifstream(path).good(); }
  template <typename Look>
  void WithDrive(int d, Look look) {
    // The lock is held until look returns. The mutex is not recursive, so look must not call
    // WithDrive again.
    std::lock_guard<std::mutex> lock(sim_.controller().mutex());
    look(sim_.controller().model().files().drive(d));
  }

  HostedSimulator sim_{
      std::string(GetParam()) == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary, false};
  std::vector<std::string> locals_;
};
// GoogleTest allows no dashes in test names, so the instances are named ascii and binary.
INSTANTIATE_TEST_SUITE_P(Codings, CtlTransferTest, ::testing::Values("--ascii", "--binary"),
                         [](const auto& param) { return std::string(param.param + 2); });

TEST_P(CtlTransferTest, PutThenGetRoundTripsAFile) {
  const std::string in = Local("in.bin");
  const std::string out = Local("out.bin");
  WriteLocal(in, Pattern(2500, 1));
  CtlResult put = Hosted({"--yes", "put", in, "2:DATA.BIN"});
  LX36_SKIP_IF_NOT_BUILT(put);
  ASSERT_EQ(kExitOk, put.exitCode) << put.err;
  EXPECT_TRUE(put.Has("wrote 2500 bytes from " + in + " to 2:DATA.BIN in ")) << put.out;
  // Looking at the drive itself keeps an error that put and get share from cancelling out in the
  // round trip.
  WithDrive(2, [](lx36sim::Drive& d) {
    // In a lambda this returns from the lambda only: it guards the dereference below, but the test
    // goes on after a failure.
    ASSERT_NE(nullptr, d.Find("DATA.BIN"));
    EXPECT_EQ(Pattern(2500, 1), d.Find("DATA.BIN")->data);
  });
  CtlResult get = Hosted({"--json", "get", "2:DATA.BIN", out});
  ASSERT_EQ(kExitOk, get.exitCode) << get.err;
  EXPECT_TRUE(get.Has("\"drive\":2,\"name\":\"DATA.BIN\",\"bytes\":2500,")) << get.out;
  EXPECT_EQ(Pattern(2500, 1), ReadLocal(out));
  EXPECT_FALSE(Exists(out + ".lx36ctl-part"));
}

// The progress of a long get counts the file's bytes against its size, whatever the coding puts
// on the wire, and is labelled with the file.
TEST_P(CtlTransferTest, ProgressCountsFileBytesAgainstTheFileSize) {
  const std::string in = Local("big.bin");
  WriteLocal(in, Pattern(200000, 3));
  ASSERT_EQ(kExitOk, Hosted({"--yes", "put", in, "0:BIG.BIN"}).exitCode);
  CtlResult get = Hosted({"get", "0:BIG.BIN", Local("big-out.bin")}, {"LX36CTL_PROGRESS=1"});
  ASSERT_EQ(kExitOk, get.exitCode) << get.err;
  EXPECT_TRUE(
      std::regex_search(get.err, std::regex(R"(get 0:BIG\.BIN \[#+\] 100%  195\.3 KiB / 195\.3 KiB  )")))
      << get.err;
  EXPECT_TRUE(std::regex_search(get.err, std::regex(R"(\d+% +\d+(\.\d)? [KM]?i?B / 195\.3 KiB .* s left)")))
      << get.err;
}

// A file that grows between the size query and the read (another host writing it) is never
// read past the room found for it: the error names both sizes and nothing is written locally.
// Each subcommand that reads a whole file goes the same way.
TEST_P(CtlTransferTest, AFileThatGrowsWhileReadNamesBothSizesAndWritesNothing) {
  const struct {
    std::vector<std::string> args;
    const char* file;
    const char* named;
  } reads[] = {
      {{"get", "2:GROW.BIN"}, "GROW.BIN", "2:GROW.BIN"},
      {{"param", "read", "2"}, "PARAM.TPA", "2:PARAM.TPA"},
      {{"history", "2:FAULTS"}, "FAULTS.TFD", "2:FAULTS"},
  };
  for (const auto& r : reads) {
    SCOPED_TRACE(r.file);
    WithDrive(2, [&](lx36sim::Drive& d) { d.Put(r.file, Pattern(6000, 3)); });
    sim_.controller().faults().GrowAfterNextSearch(1008);
    const std::string out = Local("grow.bin");
    std::vector<std::string> args = r.args;
    args.push_back(out);
    CtlResult read = Hosted(args);
    LX36_SKIP_IF_NOT_BUILT(read);
    EXPECT_NE(kExitOk, read.exitCode);
    EXPECT_TRUE(read.ErrHas(std::string(r.named) + " grew from ")) << read.err;
    EXPECT_FALSE(Exists(out));
  }
}

// A put cut in the middle of its writes (the third write request refused): by default (--safe)
// the old file stays whole and no temporary file is left; --in-place leaves it part new, part old.
TEST_P(CtlTransferTest, APutCutMidWriteLeavesTheOldFileWholeUnlessInPlace) {
  const std::string in = Local("new.bin");
  WriteLocal(in, Pattern(3000, 7));
  const struct {
    std::vector<std::string> mode;
    bool safe;
    int cutAt;  // the third 1203 among the requests put sends
  } puts[] = {{{}, true, 7}, {{"--safe"}, true, 7}, {{"--in-place"}, false, 5}};
  for (const auto& p : puts) {
    SCOPED_TRACE(p.mode.empty() ? "default" : p.mode[0]);
    WithDrive(2, [](lx36sim::Drive& d) {
      while (!d.files().empty()) d.Remove(d.files().begin()->first);
      d.Put("DATA.BIN", Pattern(3000, 1));
    });
    sim_.controller().faults().EndCodeOnRequest(p.cutAt);
    std::vector<std::string> args = {"--yes", "put", in, "2:DATA.BIN"};
    args.insert(args.end(), p.mode.begin(), p.mode.end());
    CtlResult put = Hosted(args);
    LX36_SKIP_IF_NOT_BUILT(put);
    EXPECT_EQ(kExitControllerRefused, put.exitCode) << put.err;
    WithDrive(2, [&](lx36sim::Drive& d) {
      ASSERT_NE(nullptr, d.Find("DATA.BIN"));
      const std::vector<uint8_t>& now = d.Find("DATA.BIN")->data;
      if (p.safe) {
        EXPECT_EQ(Pattern(3000, 1), now);
        EXPECT_EQ(1u, d.files().size());
      } else {
        EXPECT_NE(Pattern(3000, 1), now);
        EXPECT_NE(Pattern(3000, 7), now);
      }
    });
  }
}

TEST_P(CtlTransferTest, PutChangesFilesOnlyWithYesAndCreateMakesTheFileLarger) {
  const std::string in = Local("small.bin");
  WriteLocal(in, Pattern(10, 7));
  CtlResult refused = Hosted({"put", in, "0:BIG.BIN", "--create", "64"});
  EXPECT_EQ(kExitNeedsConfirmation, refused.exitCode) << refused.err;
  CtlResult put = Hosted({"--yes", "put", in, "0:BIG.BIN", "--create", "64"});
  LX36_SKIP_IF_NOT_BUILT(put);
  ASSERT_EQ(kExitOk, put.exitCode) << put.err;
  WithDrive(0, [](lx36sim::Drive& d) {
    ASSERT_NE(nullptr, d.Find("BIG.BIN"));
    std::vector<uint8_t> expected = Pattern(10, 7);
    // The 10 bytes of the local file come first, and the other 54 of the 64 are zero.
    expected.resize(64, 0);
    EXPECT_EQ(expected, d.Find("BIG.BIN")->data);
  });
  // A size of 9 is less than the 10 bytes to be written, so it is a usage error even with --yes.
  EXPECT_EQ(kExitUsage, Hosted({"--yes", "put", in, "0:BIG.BIN", "--create", "9"}).exitCode);
}

TEST_P(CtlTransferTest, AFailedGetLeavesTheLocalFileAsItWas) {
  const std::string out = Local("kept.bin");
  WriteLocal(out, {1, 2, 3});
  CtlResult get = Hosted({"get", "0:MISSING.BIN", out});
  LX36_SKIP_IF_NOT_BUILT(get);
  EXPECT_EQ(kExitControllerRefused, get.exitCode) << get.err;
  // The bytes present before the run show that get does not empty its target before the transfer
  // succeeds.
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), ReadLocal(out));
  EXPECT_FALSE(Exists(out + ".lx36ctl-part"));
}

TEST_P(CtlTransferTest, CopyHeaderAndHistory) {
  WithDrive(1, [](lx36sim::Drive& d) {
    d.Put("SRC.BIN", Pattern(300, 3));
    d.Put("FAULTS.TFD", Pattern(40, 9));
  });
  CtlResult cp = Hosted({"--yes", "--json", "cp", "1:SRC.BIN", "3:DST.BIN"});
  LX36_SKIP_IF_NOT_BUILT(cp);
  ASSERT_EQ(kExitOk, cp.exitCode) << cp.err;
  EXPECT_TRUE(cp.Has("\"from\":{\"drive\":1,\"name\":\"SRC.BIN\"},\"to\":{\"drive\":3,\"name\":\"DST.BIN\"}"))
      << cp.out;
  WithDrive(3, [](lx36sim::Drive& d) { EXPECT_EQ(Pattern(300, 3), d.Find("DST.BIN")->data); });

  const std::string head = Local("head.bin");
  ASSERT_EQ(kExitOk, Hosted({"header", "read", "3:DST.BIN", head}).exitCode);
  const std::vector<uint8_t> source = Pattern(300, 3);
  // The header is the first 64 bytes of the file, here compared with the start of the copied
  // pattern.
  EXPECT_EQ(std::vector<uint8_t>(source.begin(), source.begin() + 64), ReadLocal(head));
  // Seed 100 instead of 3 makes each of the 64 bytes differ from the old one, so a write that did
  // nothing would show.
  WriteLocal(head, Pattern(64, 100));
  ASSERT_EQ(kExitOk, Hosted({"--yes", "header", "write", head, "3:DST.BIN"}).exitCode);
  WithDrive(3, [](lx36sim::Drive& d) {
    const std::vector<uint8_t>& data = d.Find("DST.BIN")->data;
    EXPECT_EQ(Pattern(64, 100), std::vector<uint8_t>(data.begin(), data.begin() + 64));
    // Writing the header replaces bytes in place and must not cut the file down to 64.
    EXPECT_EQ(300u, data.size());
  });

  const std::string history = Local("history.bin");
  // The name is given without an extension, and history finds FAULTS.TFD.
  ASSERT_EQ(kExitOk, Hosted({"history", "1:FAULTS", history}).exitCode);
  EXPECT_EQ(Pattern(40, 9), ReadLocal(history));
  // This is not the kExitControllerRefused that a missing file gives elsewhere: history on drive 0
  // is refused as a request.
  EXPECT_EQ(kExitRequestRefused, Hosted({"history", "0:FAULTS"}).exitCode);
}

// A drive with a keyword refuses requests without it; lx36ctl takes it from a file, from the
// environment or from the terminal, and shows it nowhere.
TEST_P(CtlTransferTest, DriveKeywordsComeFromAFileOrTheEnvironmentAndAreNeverShown) {
  WithDrive(1, [](lx36sim::Drive& d) {
    d.SetKeyword("274916");
    d.Put("SECRET.BIN", Pattern(20, 5));
  });
  CtlResult without = Hosted({"get", "1:SECRET.BIN"});
  LX36_SKIP_IF_NOT_BUILT(without);
  EXPECT_EQ(kExitControllerRefused, without.exitCode) << without.err;

  const std::string keys = Local("keys.txt");
  {
    std::ofstream out(keys);
    out << "# drive keywords\n0=1\n1 = 274916\n";
  }
  namespace fs = std::filesystem;
#ifndef _WIN32
  // A file its group or others may read is refused, by name and mode, unless the user insists.
  fs::permissions(keys, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  CtlResult readable = Hosted({"--keyword-file", keys, "get", "1:SECRET.BIN"});
  EXPECT_EQ(kExitUsage, readable.exitCode) << readable.err;
  EXPECT_TRUE(readable.ErrHas("'" + keys + "' is readable by other users (mode 0640)")) << readable.err;
  CtlResult insisted = Hosted({"--keyword-file", keys, "--keyword-file-unsafe", "get", "1:SECRET.BIN"});
  EXPECT_EQ(kExitOk, insisted.exitCode) << insisted.err;
#endif
  fs::permissions(keys, fs::perms::owner_read | fs::perms::owner_write);
  CtlResult fromFile = Hosted({"--json", "--trace", "--keyword-file", keys, "get", "1:SECRET.BIN"});
  ASSERT_EQ(kExitOk, fromFile.exitCode) << fromFile.err;
  CtlResult fromEnvironment = Hosted({"get", "1:SECRET.BIN"}, {"LX36_KEYWORDS=1=274916"});
  ASSERT_EQ(kExitOk, fromEnvironment.exitCode) << fromEnvironment.err;

  for (const CtlResult* r : {&without, &fromFile, &fromEnvironment}) {
    EXPECT_FALSE(r->Has("274916")) << r->out;
    EXPECT_FALSE(r->ErrHas("274916")) << r->err;
  }
  // The trace shows the requests, with the keyword masked: characters in ASCII, the packed
  // digit pairs 16 49 27 in binary.
  EXPECT_TRUE(fromFile.ErrHas("sent")) << fromFile.err;
  if (coding() == "--ascii") {
    EXPECT_TRUE(fromFile.ErrHas("****010001SECRET")) << fromFile.err;
  } else {
    EXPECT_TRUE(fromFile.ErrHas("** ** ** 01 00 53")) << fromFile.err;
    EXPECT_FALSE(fromFile.ErrHas("16 49 27")) << fromFile.err;
  }

  // A keyword that is not 1 to 6 digits is refused without being repeated.
  CtlResult bad = Hosted({"get", "1:SECRET.BIN"}, {"LX36_KEYWORDS=1=27491x"});
  EXPECT_EQ(kExitRequestRefused, bad.exitCode) << bad.err;
  EXPECT_TRUE(bad.ErrHas("ErrKeywordInvalid")) << bad.err;
  EXPECT_FALSE(bad.ErrHas("27491x")) << bad.err;
  CtlResult malformed = Hosted({"get", "1:SECRET.BIN"}, {"LX36_KEYWORDS=274916"});
  EXPECT_EQ(kExitUsage, malformed.exitCode) << malformed.err;
  EXPECT_FALSE(malformed.ErrHas("274916")) << malformed.err;
  // --keyword-ask without a terminal says so.
  CtlResult ask = Hosted({"--keyword-ask", "get", "1:SECRET.BIN"});
  EXPECT_EQ(kExitUsage, ask.exitCode) << ask.err;
}

}  // namespace
}  // namespace lx36test
