// Timing by median: each measurement runs a body several times over, and the median of the runs
// is what counts, so that one disturbed run does not move the figure.
#ifndef LX36_BENCH_MEASURE_H
#define LX36_BENCH_MEASURE_H

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace lx36bench {

// Keeps the compiler from dropping work whose result is not otherwise used.
template <typename T>
inline void KeepAlive(const T& value) {
  asm volatile("" : : "r,m"(value) : "memory");
}

// Nanoseconds per repetition of body, the median of runs runs of repetitions each; body returns
// false to give up (the result is then negative).
template <typename Body>
double MedianNanoseconds(int runs, int64_t repetitions, Body body) {
  std::vector<double> perRun;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < repetitions; ++i) {
      if (!body()) return -1;
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    perRun.push_back(elapsed.count() / static_cast<double>(repetitions));
  }
  std::sort(perRun.begin(), perRun.end());
  return perRun[perRun.size() / 2];
}

}  // namespace lx36bench

#endif
