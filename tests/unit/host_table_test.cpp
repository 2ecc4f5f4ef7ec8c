// A host that holds only the unit handle reaches the operations through the object's table, one
// entry a slot, in the platform's member calling convention: on 32-bit Windows as its own
// compiler calls them (arguments pushed, callee pops), checked by the stack pointer after the
// call; elsewhere through entries read from the table and called with the operations' types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/unit_harness.h"
#include "host_call.h"

namespace lx36test {
namespace {

#if defined(_WIN32) && defined(__i386__)
// Member functions here take the object in ECX and pop their own arguments. Without the attribute
// the pointer types would mean cdecl, which passes the object on the stack.
#define LX36_TEST_MEMBER __attribute__((thiscall))
#else
#define LX36_TEST_MEMBER
#endif

// The object's first pointer is the address of its table. The slot is not checked against the
// table's length, and Function must match the slot's declaration exactly, because nothing else
// ties the types together.
template <typename Function>
Function TableEntry(void* unit, size_t slot) {
  void* const* table = *static_cast<void* const* const*>(unit);
  Function entry = nullptr;
  std::memcpy(&entry, &table[slot], sizeof entry);
  return entry;
}

class EveryClass : public ::testing::TestWithParam<UnitClass> {};
INSTANTIATE_TEST_SUITE_P(Units, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

TEST_P(EveryClass, AHostFindsEachSlotOfTheTableAtItsNumber) {
  Harness h(GetParam());
  using BufferSizeGetEntry = uint32_t(LX36_TEST_MEMBER*)(void*);
  // Slot 1 takes no arguments, so this checks the numbering alone before the longer calls depend
  // on it.
  EXPECT_EQ(2176u, TableEntry<BufferSizeGetEntry>(h.unit, 1)(h.unit));

  using OpenParameterEntry = uint32_t(LX36_TEST_MEMBER*)(void*, int32_t, int32_t, intptr_t, void*);
  uint8_t record[16] = {0x34, 0x12};
  EXPECT_RC(0, TableEntry<OpenParameterEntry>(h.unit, 2)(h.unit, 1, 2, 0, record));
  EXPECT_EQ(1, FixturePortCallCount(h.port, "Open"));
  // The port receives the address four bytes into the caller's own record, so an argument shifted
  // by one place would show up as a different address.
  EXPECT_EQ(reinterpret_cast<intptr_t>(record + 4), FixturePortLastArg(h.port, "Open", 0));
  EXPECT_EQ(100, h.Status().progressPercent);

  // Slot 0 is the deleting destructor: flags bit 0 frees, the object comes back either way. The
  // sanitizer run sees a unit it did not free, or one freed twice.
  using DeleteEntry = void*(LX36_TEST_MEMBER*)(void*, unsigned int);
  void* kept = GetParam().factory(nullptr, 0, nullptr);
  ASSERT_NE(nullptr, kept);
  // Flags 0 runs the destructor but keeps the memory, which is why the test releases it itself
  // with the plain operator delete.
  EXPECT_EQ(kept, TableEntry<DeleteEntry>(kept, 0)(kept, 0));
  ::operator delete(kept);
  void* freed = GetParam().factory(nullptr, 0, nullptr);
  ASSERT_NE(nullptr, freed);
  // Flags 1 has already released the memory, so the pointer is only compared here and must not be
  // deleted again.
  EXPECT_EQ(freed, TableEntry<DeleteEntry>(freed, 0)(freed, 1));
}

// Shared by the typed calls below and the pushed-word cases for 32-bit Windows, so both parts have
// to agree on the numbers.
constexpr int kSlotDeviceKindGet = 244;
constexpr int kSlotCmdRemoteRun = 271;

class TelkClasses : public ::testing::TestWithParam<const char*> {};
// The parameter itself becomes the test name, so the values may hold only letters, digits and
// underscores, as googletest requires.
struct ParamText {
  std::string operator()(const ::testing::TestParamInfo<const char*>& param) const { return param.param; }
};
INSTANTIATE_TEST_SUITE_P(Units, TelkClasses, ::testing::Values("Telk", "BinaryTelk", "NLK60", "BinaryNLK60"),
                         ParamText());

TEST_P(TelkClasses, ProtectedSlotsHoldTheirOperations) {
  Harness h(UnitClassNamed(GetParam()));
  ASSERT_RC(0, h.Open());

  using DeviceKindGetEntry = uint32_t(LX36_TEST_MEMBER*)(void*, const CString*, uint32_t*);
  const CString name("D100");
  uint32_t accessClass = 0;
  EXPECT_RC(0, TableEntry<DeviceKindGetEntry>(h.unit, kSlotDeviceKindGet)(h.unit, &name, &accessClass));
  EXPECT_EQ(2u, accessClass);  // a word device

  // The run request of the unit's own coding: command 1001.
  using CmdRemoteRunEntry = uint32_t(LX36_TEST_MEMBER*)(void*, uint16_t, uint16_t);
  // Queued before the call, because the operation sends its request and takes the answer before it
  // returns.
  h.QueueAnswer(0);
  EXPECT_RC(0, TableEntry<CmdRemoteRunEntry>(h.unit, kSlotCmdRemoteRun)(h.unit, 1, 0));
  ASSERT_EQ(1, h.SentCount());
  // The command follows 11 header bytes and goes out low byte first, so 1001 appears as 01 10.
  if (h.unitClass.binary) {
    const std::vector<uint8_t> sent = h.Sent(0);
    ASSERT_GE(sent.size(), 13u);
    EXPECT_EQ(0x01, sent[11]);
    EXPECT_EQ(0x10, sent[12]);
  } else {
    // In ASCII each header byte takes two characters, which puts the command at 22, high digits
    // first.
    EXPECT_EQ("1001", h.SentText(0).substr(22, 4));
  }
}

TEST(HostTable, RecordByValueSlotsTakeTheRecordAndAnswerUnsupported) {
  Harness h(UnitClassNamed("Telk"));
  // Ten bytes passed by value: the callee takes the record itself, not a pointer, so its size is
  // part of the call.
  const SfcProgramRecord record = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  using Read =
      uint32_t(LX36_TEST_MEMBER*)(void*, intptr_t, intptr_t, intptr_t, intptr_t, SfcProgramRecord, intptr_t);
  using Write = uint32_t(LX36_TEST_MEMBER*)(void*, intptr_t, intptr_t, intptr_t, intptr_t, SfcProgramRecord,
                                            intptr_t, intptr_t);
  using RunWrite =
      uint32_t(LX36_TEST_MEMBER*)(void*, intptr_t, intptr_t, intptr_t, intptr_t, SfcProgramRecord, intptr_t,
                                  intptr_t, intptr_t, intptr_t, intptr_t);
  // The three slots differ in what follows the record: one, two and five arguments.
  EXPECT_RC(ErrUnsupported, TableEntry<Read>(h.unit, 52)(h.unit, 1, 2, 3, 4, record, 6));
  EXPECT_RC(ErrUnsupported, TableEntry<Write>(h.unit, 53)(h.unit, 1, 2, 3, 4, record, 6, 7));
  EXPECT_RC(ErrUnsupported, TableEntry<RunWrite>(h.unit, 57)(h.unit, 1, 2, 3, 4, record, 6, 7, 8, 9, 10));
}

#if defined(_WIN32) && defined(__i386__)

// Pointers fit in one word because this part is built for 32-bit Windows only.
uint32_t Word(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// Each call pushes what the host's compiler pushes for the slot's declaration; the callee must
// pop exactly that. A 10-byte record by value takes three words.
TEST(HostTable, EverySlotKindPopsWhatTheHostPushed) {
  Harness h(UnitClassNamed("Telk"));
  ASSERT_RC(0, h.Open());
  // The bytes 1 to 10 packed low byte first; the last word carries 9 and 10 and two bytes of
  // padding.
  const std::vector<uint32_t> record = {0x04030201, 0x08070605, 0x00000A09};
  // Puts the record's words between the arguments around it: with({1, 2, 3, 4}, {6}) gives 4 + 3 +
  // 1 = 8 words, so the callee must pop 32 bytes.
  auto with = [&record](std::vector<uint32_t> before, std::vector<uint32_t> after) {
    before.insert(before.end(), record.begin(), record.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  // The cases hold the addresses of these locals as plain words, so they must outlive the loop.
  uint8_t parameterRecord[16] = {0x34, 0x12};
  const CString name("D100");
  uint32_t accessClass = 0;
  char buffer[4] = {};
  // The words stand in declaration order; HostThiscall pushes them from the last. Where
  // checkResult is false, only the stack is checked and the result field is ignored.
  struct Case {
    const char* what;
    int slot;
    std::vector<uint32_t> words;
    bool checkResult;
    uint32_t result;
  };
  const Case cases[] = {
      {"BufferSizeGet", 1, {}, true, 2176},
      {"OpenParameter", 2, {1, 2, 0, Word(parameterRecord)}, true, 0},
      {"SfcProgramRead", 52, with({1, 2, 3, 4}, {6}), true, ErrUnsupported},
      {"SfcProgramWrite", 53, with({1, 2, 3, 4}, {6, 7}), true, ErrUnsupported},
      {"SfcProgramRunWrite", 57, with({1, 2, 3, 4}, {6, 7, 8, 9, 10}), true, ErrUnsupported},
      {"SfcProgramRunWriteEx", 60, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true, ErrUnsupported},
      {"PollingReceiveResultGet", 243, {1, 2, 3, 4}, false, 0},
      {"DeviceKindGet", kSlotDeviceKindGet, {Word(&name), Word(&accessClass)}, true, 0},
      {"CmdRemoteRun", kSlotCmdRemoteRun, {1, 0}, true, 0},
      {"FileWriteCreate", 295, {9, Word("A"), 0, 0, Word(buffer)}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This case sends a request, so an answer has to be waiting for it.
    if (c.slot == kSlotCmdRemoteRun) h.QueueAnswer(0);
    const HostCallResult call = HostThiscall(h.unit, c.slot, c.words);
    // A callee that pops one word too few leaves -4, one too many +4. The helper restores the
    // stack pointer either way, so the remaining cases still run.
    EXPECT_EQ(0, call.stackDrift);
    if (c.checkResult) {
      EXPECT_RC(c.result, call.eax);
    }
  }
}

TEST(HostTable, SlotZeroIsTheDeletingDestructor) {
  for (const UnitClass& cls : kUnitClasses) {
    SCOPED_TRACE(cls.name);
    void* kept = cls.factory(nullptr, 0, nullptr);
    ASSERT_NE(nullptr, kept);
    // The flags are the single pushed word, which the destructor must pop; the object's address
    // comes back in EAX.
    const HostCallResult destroyed = HostThiscall(kept, 0, {0});
    EXPECT_EQ(0, destroyed.stackDrift);
    EXPECT_EQ(Word(kept), destroyed.eax);
    ::operator delete(kept);

    void* freed = cls.factory(nullptr, 0, nullptr);
    ASSERT_NE(nullptr, freed);
    const HostCallResult deleted = HostThiscall(freed, 0, {1});
    EXPECT_EQ(0, deleted.stackDrift);
    EXPECT_EQ(Word(freed), deleted.eax);
  }
}

#endif

}  // namespace
}  // namespace lx36test
