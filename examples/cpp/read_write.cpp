// Writes three words and a float, reads them back. Usage: read_write_cpp [URL]
#include <cstdio>
#include <iostream>

#include "lx36client/lx36client.hpp"

// Runs the word and float round trips over one connection. An lx36::Error thrown on the way skips
// the remaining steps and ends the program with exit code 1.
int main(int argc, char** argv) {
  try {
    lx36::Connection plc(argc > 1 ? argv[1] : "tcp://127.0.0.1:5000");
    plc.WriteWords("D100", {100, 200, 300});
    std::vector<uint16_t> v = plc.ReadWords("D100", 3);
    plc.WriteOne<float>("D200", 12.5f);
    std::cout << "D100..D102 = " << v[0] << " " << v[1] << " " << v[2] << "\n";
    std::printf("D200 (float) = %.2f\n", static_cast<double>(plc.ReadOne<float>("D200")));
  } catch (const lx36::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
