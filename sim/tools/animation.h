// Devices that change on their own, so that a poller sees real change. One switch animates a
// run of devices along a wave between two values over a period:
//   DEVICE[xCOUNT]:KIND:LOW:HIGH:PERIOD_MS        KIND: ramp, square, sine or walk
// "D100x8:sine:0:1000:2000" moves D100 to D107 along a sine between 0 and 1000 every two
// seconds, each a step of the period behind the one before; "walk" is a random walk that
// crosses the range in about one period. Values of word devices are 16-bit (LOW may be
// negative: two's complement); a bit device is on in the upper half of the range.
#ifndef LX36SIM_TOOLS_ANIMATION_H
#define LX36SIM_TOOLS_ANIMATION_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lx36sim/device_table.h"
#include "lx36sim/model.h"

namespace lx36sim {

enum class Wave { kRamp, kSquare, kSine, kWalk };

struct Animation {
  const DeviceEntry* device = nullptr;
  uint32_t number = 0;
  uint32_t count = 1;
  Wave wave = Wave::kRamp;
  int32_t low = 0;
  int32_t high = 0;
  int32_t periodMs = 1000;
};

// Parses one switch. False with a reason naming the switch and the rule in *error.
bool ParseAnimation(const std::string& text, Animation* out, std::string* error);

// Moves the animated devices of one model; each model has its own animator (and walks).
class Animator {
 public:
  Animator(std::vector<Animation> animations, uint32_t seed);
  // Sets every animated device for elapsedMs since the start; the caller holds the model's lock.
  void Apply(int64_t elapsedMs, Model* model);

 private:
  int32_t Value(const Animation& a, uint32_t index, int64_t elapsedMs, size_t walk);

  std::vector<Animation> animations_;
  std::vector<double> walks_;  // the walkers' places, one per point of every walk
  std::mt19937 random_;
  int64_t lastMs_ = 0;
};

}  // namespace lx36sim

#endif
