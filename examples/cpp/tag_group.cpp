// Reads ten typed tags as one group through typed handles, and writes one of them back.
// Usage: tag_group_cpp [URL]
#include <iostream>
#include <string>
#include <vector>

#include "lx36client/lx36client.hpp"

int main(int argc, char** argv) {
  try {
    lx36::Connection plc(argc > 1 ? argv[1] : "tcp://127.0.0.1:5000");
    plc.WriteOne<int32_t>("D100", -5);
    plc.WriteText("D110", 4, "PUMP");
    plc.SetBit("M0", true);
    lx36::Group group(plc);
    auto speed = group.add<int32_t>("D100");
    auto level = group.add<float>("D102");
    auto counts = group.add<std::vector<uint16_t>>("D104:uint16[3]");
    auto name = group.add<std::string>("D110:text[4]");
    auto offset = group.add<int16_t>("D120");
    auto ready = group.add<bool>("D121.3");
    auto lamp = group.add<bool>("M0");
    auto valves = group.add<std::vector<bool>>("M1:bit[3]");
    auto total = group.add<uint32_t>("W10");
    auto energy = group.add<double>("D200");
    group.read();
    std::cout << group.size() << " tags, " << group.frames() << " frames per cycle\n";
    std::cout << "D100:int32 = " << speed.value() << "\nD110:text[4] = " << name.value()
              << "\nM0 = " << lamp.value() << "\n";
    std::cout << level.value() << " " << counts.value().size() << " " << offset.value() << " "
              << ready.value() << " " << valves.value().size() << " " << total.value() << " "
              << energy.value() << "\n";
    speed.set(-4);
    group.write(speed);
  } catch (const lx36::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
