// Reads the controller's clock, sets it to the host's local time and reads it again.
// Usage: clock_cpp [URL]
#include <cstdio>
#include <ctime>
#include <iostream>

#include "lx36client/lx36client.hpp"

namespace {

void Show(const char* what, const Lx36Clock& t) {
  std::printf("%s %04d-%02d-%02dT%02d:%02d:%02d\n", what, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    lx36::Connection plc(argc > 1 ? argv[1] : "tcp://127.0.0.1:5000");
    Show("controller clock was", plc.ReadClock());
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    Lx36Clock set{
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
    plc.WriteClock(set);
    Show("set to host time    ", set);
    Show("controller clock now", plc.ReadClock());
  } catch (const lx36::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
