// Runs a fuzz target without libFuzzer: its seeds first, then every file named on the command
// line. Prints the plain closing line so a run is counted. With --write-seeds DIR it writes the
// seeds into DIR instead (seed-000, seed-001, ...), which is how fuzz/corpus/ was made.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The target's own seeds, each a whole input.
std::vector<std::vector<uint8_t>> FuzzSeeds();

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
    int n = 0;
    for (const std::vector<uint8_t>& seed : FuzzSeeds()) {
      char name[32];
      std::snprintf(name, sizeof name, "/seed-%03d", n++);
      std::ofstream out(std::string(argv[2]) + name, std::ios::binary);
      out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
      if (!out) return 1;
    }
    std::printf("%d seeds written\n", n);
    return 0;
  }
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
