// Registers D100, D101 and M0 for monitoring and writes one CSV line a sample, with the host's
// time. Usage: monitor_csv_cpp [URL [SAMPLES [INTERVAL_MS]]]
#include <chrono>
#include <ctime>
#include <iostream>
#include <string>
#include <thread>

#include "lx36client/lx36client.hpp"

namespace {

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  long samples = argc > 2 ? std::stol(argv[2]) : 5;
  long interval = argc > 3 ? std::stol(argv[3]) : 1000;
  try {
    lx36::Connection plc(argc > 1 ? argv[1] : "tcp://127.0.0.1:5000");
    plc.MonitorRegister({"D100", "D101", "M0"});
    std::cout << "time,D100,D101,M0\n";
    for (long i = 0; i < samples; ++i) {
      try {
        std::vector<uint16_t> v = plc.MonitorRead();
        std::cout << Stamp() << "," << v.at(0) << "," << v.at(1) << "," << v.at(2) << std::endl;
      } catch (const lx36::Error& e) {
        // A lost connection is opened again by the next read.
        std::cerr << Stamp() << ": " << e.what() << "\n";
      }
      if (i + 1 < samples) std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    }
  } catch (const lx36::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
