// Cost per name of random writes as the list grows, with and without a bit of a word device
// among the names: both must stay flat, since finding the word a bit changes never scans the
// points gathered so far.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace {

void RandomWrite(benchmark::State& state, bool withWordBit) {
  lx36test::Harness h(lx36test::UnitClassNamed("BinaryTelk"));
  lx36sim::Controller sim(lx36sim::Coding::kBinary);
  h.UseSimulator(sim);
  if (h.Open() != 0) {
    state.SkipWithError("open failed");
    return;
  }
  const auto count = static_cast<int32_t>(state.range(0));
  std::vector<CString> names;
  names.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) names.emplace_back(("D" + std::to_string(i)).c_str());
  if (withWordBit) names.back().Assign("D0.1");
  std::vector<uint16_t> values(static_cast<size_t>(count), 1);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop idiom
    sim.ClearLog();
    if (DeviceRandomWrite(h.unit, names.data(), count, values.data()) != 0) {
      state.SkipWithError("write failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_CAPTURE(RandomWrite, words, false)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK_CAPTURE(RandomWrite, words_and_a_word_bit, true)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
