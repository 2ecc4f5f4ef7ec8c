// Throughput of divided device reads and writes through the whole driver against the
// in-process simulator: what one request costs in framing, exchange and decoding.
#include <benchmark/benchmark.h>

#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace {

using DeviceTransfer = uint32_t(LX36_CALL*)(void*, const CString*, int32_t, int32_t*, uint16_t*);

// DeviceWrite takes const values; both transfers run through one signature.
uint32_t LX36_CALL WriteWords(void* unit, const CString* name, int32_t count, int32_t* countOut,
                              uint16_t* values) {
  return DeviceWrite(unit, name, count, countOut, values);
}

void Transfer(benchmark::State& state, const char* unitClass, lx36sim::Coding coding,
              DeviceTransfer transfer) {
  lx36test::Harness h(lx36test::UnitClassNamed(unitClass));
  lx36sim::Controller sim(coding);
  h.UseSimulator(sim);
  if (h.Open() != 0) {
    state.SkipWithError("open failed");
    return;
  }
  const auto words = static_cast<int32_t>(state.range(0));
  std::vector<uint16_t> values(static_cast<size_t>(words), 0x1234);
  const CString name("D0");
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
    int32_t count = 0;
    sim.ClearLog();
    if (transfer(h.unit, &name, words, &count, values.data()) != 0) {
      state.SkipWithError("transfer failed");
      return;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * words);
}

BENCHMARK_CAPTURE(Transfer, read_ascii, "Telk", lx36sim::Coding::kAscii, &DeviceRead)->Arg(64)->Arg(8192);
BENCHMARK_CAPTURE(Transfer, read_binary, "BinaryTelk", lx36sim::Coding::kBinary, &DeviceRead)
    ->Arg(64)
    ->Arg(8192);
BENCHMARK_CAPTURE(Transfer, write_ascii, "Telk", lx36sim::Coding::kAscii, &WriteWords)->Arg(8192);
BENCHMARK_CAPTURE(Transfer, write_binary, "BinaryTelk", lx36sim::Coding::kBinary, &WriteWords)->Arg(8192);

}  // namespace
