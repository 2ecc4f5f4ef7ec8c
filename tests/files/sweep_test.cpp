// The fault sweep (fault_sweep.h) over every multi-request operation of file transfer, in both
// codings.
#include <algorithm>
#include <map>

#include "bounded_file_read.h"
#include "fault_sweep.h"
#include "file_test_support.h"
#include "safe_file_write.h"

namespace lx36test {
namespace {

class Sweep : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { FixtureCpuReset(); }
  const UnitClass& cls = UnitClassNamed(GetParam());
};
INSTANTIATE_TEST_SUITE_P(Telk, Sweep, ::testing::Values("Telk", "BinaryTelk"));

void MainOnDriveOne(lx36sim::Controller& sim) { sim.model().files().drive(1).Put("MAIN.TPG", Pattern(300)); }

TEST_P(Sweep, FileRead) {
  FixtureCpuSetLimit(12, 128);
  std::vector<uint8_t> buffer(300);
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FileRead(unit, 1, "MAIN", 1, &size, buffer.data()); });
}

TEST_P(Sweep, CommonHeaderRead) {
  FixtureCpuSetLimit(12, 40);
  uint8_t buffer[64];
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return CommonHeaderRead(unit, 1, "MAIN", 1, &size, buffer); });
}

TEST_P(Sweep, FilePartsRead) {
  FixtureCpuSetLimit(12, 50);
  uint8_t buffer[120];
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FilePartsRead(unit, 1, "MAIN", 1, 100, 120, &size, buffer); });
}

// The driver's exports the client's bounded read calls.
struct DriverExports {
  decltype(&::FileRead) FileRead = &::FileRead;
  decltype(&::FilePartsRead) FilePartsRead = &::FilePartsRead;
  decltype(&::FileWrite) FileWrite = &::FileWrite;
  decltype(&::FileDelete) FileDelete = &::FileDelete;
};

// How hosts read a whole file: the length, then FilePartsRead within it, then the length again.
TEST_P(Sweep, BoundedFileRead) {
  FixtureCpuSetLimit(12, 128);
  std::vector<uint8_t> buffer(300);
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne, [&](void* unit) {
    return lx36client::BoundedFileRead(DriverExports{}, unit, 1, "MAIN.TPG", 10, buffer.data(), 300, &size);
  });
}

// A controller whose file grows right after the length was found (its second search reports
// more): no byte past the room, and the new length with ClientFileChanged. A file that grew
// before the bounded read is refused with ClientRoomTooSmall and nothing read.
TEST_P(Sweep, BoundedFileReadOfAFileThatGrows) {
  Harness h(cls);
  ASSERT_RC(0, h.Open());
  lx36sim::Controller sim(cls.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
  MainOnDriveOne(sim);
  h.UseSimulator(sim);
  std::vector<uint8_t> room(300 + 16, 0xA5);
  int32_t size = 0;
  sim.faults().GrowAfterNextSearch(1008);
  EXPECT_EQ(ClientFileChanged,
            lx36client::BoundedFileRead(DriverExports{}, h.unit, 1, "MAIN.TPG", 10, room.data(), 300, &size));
  EXPECT_EQ(1308, size);
  EXPECT_EQ(Pattern(300), std::vector<uint8_t>(room.begin(), room.begin() + 300));
  EXPECT_EQ(std::vector<uint8_t>(16, 0xA5), std::vector<uint8_t>(room.begin() + 300, room.end()));
  std::fill(room.begin(), room.end(), 0xA5);
  EXPECT_EQ(ClientRoomTooSmall,
            lx36client::BoundedFileRead(DriverExports{}, h.unit, 1, "MAIN.TPG", 10, room.data(), 300, &size));
  EXPECT_EQ(1308, size);
  EXPECT_EQ(std::vector<uint8_t>(316, 0xA5), room);
}

// The client's safe write over a present file, cut at every request in every way: the target
// holds the old contents whole or the new ones whole; when it is gone, the new contents are whole
// under the temporary name the call reports; no other file is left.
TEST_P(Sweep, SafeFileWrite) {
  FixtureCpuSetLimit(13, 128);
  const std::vector<uint8_t> data = Pattern(200, 9);
  char temporary[lx36client::kTemporaryNameRoom] = {};
  FaultSweep(
      cls, MainOnDriveOne,
      [&](void* unit) {
        return lx36client::SafeFileWrite(DriverExports{}, unit, 1, "MAIN.TPG", data.data(), 200, temporary);
      },
      [&](const SweepRun& run) {
        lx36sim::Drive& drive = const_cast<lx36sim::Controller&>(run.sim).model().files().drive(1);
        const lx36sim::SimFile* target = drive.Find("MAIN.TPG");
        if (target != nullptr) {
          EXPECT_TRUE(target->data == Pattern(300) || target->data == data);
        } else {
          EXPECT_STRNE("", temporary);
        }
        for (const auto& entry : drive.files()) {
          const std::string name = lx36sim::FileNameText(entry.second.name);
          if (name == "MAIN.TPG") continue;
          EXPECT_EQ(std::string(temporary), name);
          EXPECT_EQ(data, entry.second.data);
        }
      },
      // Every request counts as final (the drive's files are checked above); the old file's
      // deletion whose answer was cut or lost is seen done and the write goes on; the last search,
      // canceled after its whole answer, still shows the temporary name gone.
      SweepOptions{1000, true, false, [](Fault fault, const lx36sim::RequestRecord& request) {
                     return (request.command == 0x1205 &&
                             (fault == Fault::kShortResponse || fault == Fault::kReceiveLost ||
                              fault == Fault::kCancel)) ||
                            (request.command == 0x0203 && fault == Fault::kCancel);
                   }});
}

TEST_P(Sweep, SafeFileWriteReplacesOrCreatesTheTarget) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present ? "present" : "missing");
    Harness h(cls);
    ASSERT_RC(0, h.Open());
    lx36sim::Controller sim(cls.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
    if (present) MainOnDriveOne(sim);
    h.UseSimulator(sim);
    char temporary[lx36client::kTemporaryNameRoom] = "x";
    ASSERT_RC(0, lx36client::SafeFileWrite(DriverExports{}, h.unit, 1, "main.tpg", Pattern(40, 5).data(), 40,
                                           temporary));
    EXPECT_STREQ("", temporary);
    const auto& files = sim.model().files().drive(1).files();
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ("MAIN.TPG", lx36sim::FileNameText(files.begin()->second.name));
    EXPECT_EQ(Pattern(40, 5), files.begin()->second.data);
    EXPECT_FALSE(files.begin()->second.locked);
  }
}

// A controller whose renames (1204/0001) differ from the simulator's: one answers 0 and keeps
// the old name; one renames over an existing name instead of refusing it.
class RenamingController {
 public:
  enum class Rename { kIgnored, kOverExisting };
  RenamingController(lx36sim::Controller& sim, Rename rename) : sim_(sim), rename_(rename) {}

  std::vector<uint8_t> Answer(const uint8_t* request, size_t length) {
    std::map<uint16_t, lx36sim::FileName> names;
    for (const auto& entry : drive().files()) names[entry.first] = entry.second.name;
    std::vector<uint8_t> answer = sim_.Answer(request, length);
    const lx36sim::RequestRecord& last = sim_.log().back();
    if (last.command != 0x1204 || last.subcommand != 1) return answer;
    bool renamed = false;
    for (const auto& entry : names)
      renamed = renamed || drive().FindNumber(entry.first)->name != entry.second;
    // Refused for the existing name: answered again with that file out of the way.
    lx36sim::SimFile* old = drive().Find("MAIN.TPG");
    if (!renamed && old != nullptr) {
      if (rename_ == Rename::kOverExisting) {
        drive().Remove(old->number);
      } else {
        lx36sim::MakeFileName("ASIDE.TMP", &old->name);
      }
      answer = sim_.Answer(request, length);
    }
    if (rename_ == Rename::kIgnored) {
      for (const auto& entry : names) drive().FindNumber(entry.first)->name = entry.second;
    }
    return answer;
  }

 private:
  lx36sim::Drive& drive() { return sim_.model().files().drive(1); }
  lx36sim::Controller& sim_;
  Rename rename_;
};

// The rename is tried first: the old file is deleted just before it only where the controller
// refuses to rename over it. A rename answered 0 but not made fails, naming the temporary file
// that holds the new contents whole; the old file stays whole.
TEST_P(Sweep, SafeFileWriteRenamesFirstAndChecksTheRename) {
  using Rename = RenamingController::Rename;
  const struct {
    const char* what;
    bool controllerRenames;  // false: the simulator itself (refuses an existing name)
    Rename rename;
    bool present;
    uint32_t result;
  } cases[] = {
      {"refuses an existing name", false, Rename::kIgnored, true, 0},
      {"renames over an existing name", true, Rename::kOverExisting, true, 0},
      {"ignores the rename of a present file", true, Rename::kIgnored, true, ClientRenameNotDone},
      {"ignores the rename of a new file", true, Rename::kIgnored, false, ClientRenameNotDone},
  };
  const std::vector<uint8_t> data = Pattern(200, 9);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(cls);
    ASSERT_RC(0, h.Open());
    lx36sim::Controller sim(cls.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
    if (c.present) MainOnDriveOne(sim);
    RenamingController controller(sim, c.rename);
    if (c.controllerRenames) {
      h.UseSimulator(controller);
    } else {
      h.UseSimulator(sim);
    }
    char temporary[lx36client::kTemporaryNameRoom] = {};
    EXPECT_RC(c.result,
              lx36client::SafeFileWrite(DriverExports{}, h.unit, 1, "MAIN.TPG", data.data(), 200, temporary));
    const std::vector<std::string> requests = Sequence(sim);
    const bool deleted = std::find(requests.begin(), requests.end(), "1205") != requests.end();
    EXPECT_EQ(c.present && !c.controllerRenames, deleted);
    lx36sim::Drive& drive = sim.model().files().drive(1);
    const lx36sim::SimFile* target = drive.Find("MAIN.TPG");
    for (const auto& entry : drive.files()) EXPECT_FALSE(entry.second.locked);
    if (c.result == 0) {
      EXPECT_STREQ("", temporary);
      ASSERT_EQ(1u, drive.files().size());
      ASSERT_NE(nullptr, target);
      EXPECT_EQ(data, target->data);
      continue;
    }
    ASSERT_STRNE("", temporary);
    const lx36sim::SimFile* left = drive.Find(temporary);
    ASSERT_NE(nullptr, left);
    EXPECT_EQ(data, left->data);
    if (c.present) {
      ASSERT_NE(nullptr, target);
      EXPECT_EQ(Pattern(300), target->data);
    } else {
      EXPECT_EQ(nullptr, target);
    }
  }
}

// A missing target: created, and deleted again when a later step fails.
TEST_P(Sweep, FileWriteOfAMissingFile) {
  FixtureCpuSetLimit(13, 128);
  const std::vector<uint8_t> data = Pattern(300);
  FaultSweep(
      cls, [](lx36sim::Controller&) {},
      [&](void* unit) { return FileWrite(unit, 1, "NEW", 1, 300, data.data()); });
}

// The arrangement path too: creation refused once with 0x4029.
TEST_P(Sweep, FileWriteAfterAnArrangement) {
  const std::vector<uint8_t> data = Pattern(40);
  FaultSweep(
      cls, [](lx36sim::Controller& sim) { sim.model().files().drive(1).SetNeedsArrange(true); },
      [&](void* unit) { return FileWrite(unit, 1, "NEW", 1, 40, data.data()); });
}

TEST_P(Sweep, FileWriteOfAPresentFileOfAnotherSize) {
  FixtureCpuSetLimit(13, 128);
  const std::vector<uint8_t> data = Pattern(200, 3);
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FileWrite(unit, 1, "MAIN", 1, 200, data.data()); });
}

TEST_P(Sweep, CommonHeaderWrite) {
  FixtureCpuSetLimit(13, 40);
  const std::vector<uint8_t> data = Pattern(64, 3);
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return CommonHeaderWrite(unit, 1, "MAIN", 1, 64, data.data()); });
}

TEST_P(Sweep, FilePartsWrite) {
  FixtureCpuSetLimit(12, 50);
  const std::vector<uint8_t> data = Pattern(120, 3);
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FilePartsWrite(unit, 1, "MAIN", 1, 100, 120, data.data()); });
}

// The destination's size before the copy, for the undo of a failed one.
void CopyFiles(lx36sim::Controller& sim) {
  MainOnDriveOne(sim);
  sim.model().files().drive(2).Put("OLD.TPG", Pattern(10, 5));
}

TEST_P(Sweep, FileCopyOntoAMissingDestination) {
  FixtureCpuSetLimit(15, 128);
  FaultSweep(
      cls, CopyFiles, [&](void* unit) { return FileCopy(unit, 1, "MAIN", 3, "COPY", 1); }, nullptr,
      SweepOptions{2, false});
}

TEST_P(Sweep, FileCopyOntoADestinationOfAnotherSize) {
  FixtureCpuSetLimit(15, 128);
  FaultSweep(
      cls, CopyFiles, [&](void* unit) { return FileCopy(unit, 1, "MAIN", 2, "OLD", 1); },
      [](const SweepRun& run) {
        // Before the copy requests the destination may hold its new size; once a copy request
        // failed, the size it had is restored.
        const auto& log = run.sim.log();
        const bool copying = run.request.command == 0x1206;
        if (copying) {
          EXPECT_EQ(10u, const_cast<lx36sim::Controller&>(run.sim)
                             .model()
                             .files()
                             .drive(2)
                             .Find("OLD.TPG")
                             ->data.size());
        }
        (void)log;
      },
      SweepOptions{2, false});
}

}  // namespace
}  // namespace lx36test
