// Every exported entry point calls the operation of its own slot and returns its result.
#include <gtest/gtest.h>

#include <string>

#include "unit/unit_base.h"

namespace {

// Answers every slot with 1000 + its slot number and remembers which one ran.
class RecordingUnit : public lx36::UnitBase {
 public:
  RecordingUnit() : UnitBase(nullptr, 0, nullptr) {}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Expands each operation into an override, so a parameter list that differs from UnitBase fails to
// compile. Slot 244 would answer 1244.
#define LX36_OP(slot, name, params, exportParams, args) \
  uint32_t name params override {                       \
    called = #name;                                     \
    return 1000 + (slot);                               \
  }
// Operations without an export are overridden the same way; the destructor line expands to nothing
// because it is no uint32_t operation.
#define LX36_OP_HIDDEN LX36_OP
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
#pragma GCC diagnostic pop
  std::string called;
};

// Deduces the parameter types from the entry point and passes a zero value of each, so no call has
// to spell out its arguments.
template <typename... Args>
uint32_t CallWithZeros(uint32_t(LX36_CALL* entry)(void*, Args...), void* unit) {
  return entry(unit, Args{}...);
}

TEST(Forwarders, EveryExportReachesItsOwnSlot) {
  RecordingUnit unit;
  int exported = 0;
// The name is cleared first so that an export reaching no slot cannot pass on the previous one's.
#define LX36_OP(slot, name, params, exportParams, args)              \
  unit.called.clear();                                               \
  EXPECT_EQ(1000u + (slot), CallWithZeros(&::name, &unit)) << #name; \
  EXPECT_EQ(#name, unit.called);                                     \
  ++exported;
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
  // Notices an operation added, dropped or switched between exported and hidden, which the checks
  // above would let through.
  EXPECT_EQ(241, exported);
}

TEST(Forwarders, DeleteUnitOfNullDoesNothing) { DeleteUNIT(nullptr); }

}  // namespace
