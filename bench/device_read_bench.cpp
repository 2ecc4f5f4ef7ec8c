// Throughput of divided device reads and writes through the whole driver against the
// in-process simulator: what one request costs in framing, exchange and decoding.
#include <benchmark/benchmark.h>

#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace {

void DeviceReadWords(benchmark::State& state, const char* unitClass, lx36sim::Coding coding) {
  lx36test::Harness h(lx36test::UnitClassNamed(unitClass));
  lx36sim::Controller sim(coding);
  h.UseSimulator(sim);
  if (h.Open() != 0) {
    state.SkipWithError("open failed");
    return;
  }
  const auto words = static_cast<int32_t>(state.range(0));
  std::vector<uint16_t> values(static_cast<size_t>(words));
  CString name("D0");
  // The loop variable is how the benchmark library counts iterations; it is never read.
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    int32_t count = 0;
    sim.ClearLog();
    if (DeviceRead(h.unit, &name, words, &count, values.data()) != 0) {
      state.SkipWithError("DeviceRead failed");
      return;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * words);
}

void DeviceWriteWords(benchmark::State& state, const char* unitClass, lx36sim::Coding coding) {
  lx36test::Harness h(lx36test::UnitClassNamed(unitClass));
  lx36sim::Controller sim(coding);
  h.UseSimulator(sim);
  if (h.Open() != 0) {
    state.SkipWithError("open failed");
    return;
  }
  const auto words = static_cast<int32_t>(state.range(0));
  std::vector<uint16_t> values(static_cast<size_t>(words), 0x1234);
  CString name("D0");
  // The loop variable is how the benchmark library counts iterations; it is never read.
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    int32_t count = 0;
    sim.ClearLog();
    if (DeviceWrite(h.unit, &name, words, &count, values.data()) != 0) {
      state.SkipWithError("DeviceWrite failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * words);
}

BENCHMARK_CAPTURE(DeviceReadWords, ascii, "Telk", lx36sim::Coding::kAscii)->Arg(64)->Arg(8192);
BENCHMARK_CAPTURE(DeviceReadWords, binary, "BinaryTelk", lx36sim::Coding::kBinary)->Arg(64)->Arg(8192);
BENCHMARK_CAPTURE(DeviceWriteWords, ascii, "Telk", lx36sim::Coding::kAscii)->Arg(8192);
BENCHMARK_CAPTURE(DeviceWriteWords, binary, "BinaryTelk", lx36sim::Coding::kBinary)->Arg(8192);

}  // namespace
