// Runs a fuzz target without libFuzzer: its seeds first, then every file named on the command
// line. Prints the plain closing line so a run is counted.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The target's own seeds, each a whole input.
std::vector<std::vector<uint8_t>> FuzzSeeds();

int main(int argc, char** argv) {
  int runs = 0;
  for (const std::vector<uint8_t>& seed : FuzzSeeds()) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++runs;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::vector<uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++runs;
  }
  std::printf("%d passed, 0 failed\n", runs);
  return 0;
}
