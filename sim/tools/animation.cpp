/*
 * Turns the text of one switch into an Animation and computes the values of animated devices over
 * time. The Animator relies on the checks of ParseAnimation: it divides by count and periodMs and
 * uses the device pointer as it is. Ramp, square and sine follow from the elapsed time alone,
 * while a walk also depends on its last place and the time of the last Apply, so calls must come
 * with rising times.
 */
#include "animation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "test_rig.h"

namespace lx36sim {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool ParseInt(const std::string& text, long low, long high, int32_t* value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // On overflow strtol gives LONG_MIN or LONG_MAX, outside every range used in this file, so such
  // a number fails here just as trailing text does.
  if (text.empty() || end != text.c_str() + text.size() || v < low || v > high) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

bool ParseWave(const std::string& text, Wave* wave) {
  static const struct {
    const char* name;
    Wave wave;
  } kWaves[] = {
      {"ramp", Wave::kRamp}, {"square", Wave::kSquare}, {"sine", Wave::kSine}, {"walk", Wave::kWalk}};
  const auto* found =
      std::find_if(std::begin(kWaves), std::end(kWaves), [&text](const auto& w) { return text == w.name; });
  if (found == std::end(kWaves)) return false;
  *wave = found->wave;
  return true;
}

}  // namespace

bool ParseAnimation(const std::string& text, Animation* out, std::string* error) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  for (std::string field; std::getline(in, field, ':');) fields.push_back(field);
  auto fail = [&](const std::string& rule) {
    *error = "--animate " + text + ": " + rule;
    return false;
  };
  if (fields.size() != 5) return fail("takes DEVICE[xCOUNT]:KIND:LOW:HIGH:PERIOD_MS");
  Animation a;
  std::string device = fields[0];
  const size_t times = device.find('x');
  if (times != std::string::npos) {
    int32_t count = 0;
    if (!ParseInt(device.substr(times + 1), 1, 65536, &count)) return fail("COUNT is 1 to 65536");
    a.count = static_cast<uint32_t>(count);
    device.resize(times);
  }
  if (!SplitDevice(device, &a.device, &a.number)) return fail("no device " + device);
  // Added in 64 bits, so that a large number cannot wrap around and pass; a run that ends exactly
  // on the last point fits.
  if (uint64_t{a.number} + a.count > a.device->points)
    return fail("the run ends past the device's last point");
  if (!ParseWave(fields[1], &a.wave)) return fail("KIND is ramp, square, sine or walk");
  if (!ParseInt(fields[2], -32768, 65535, &a.low) || !ParseInt(fields[3], -32768, 65535, &a.high) ||
      a.low >= a.high) {
    return fail("LOW and HIGH are -32768 to 65535, LOW below HIGH");
  }
  if (!ParseInt(fields[4], 1, 86400000, &a.periodMs)) return fail("PERIOD_MS is 1 to 86400000");
  *out = a;
  return true;
}

Animator::Animator(std::vector<Animation> animations, uint32_t seed)
    : animations_(std::move(animations)), random_(seed) {
  // A walk starts in the middle of its range, with one place per point in the order in which Apply
  // counts them.
  for (const Animation& a : animations_) {
    if (a.wave == Wave::kWalk) walks_.insert(walks_.end(), a.count, (a.low + a.high) / 2.0);
  }
}

int32_t Animator::Value(const Animation& a, uint32_t index, int64_t elapsedMs, size_t walk) {
  const double span = static_cast<double>(a.high) - a.low;
  if (a.wave == Wave::kWalk) {
    // The longest step either way: a range of 0 to 1000, a period of 2000 and 20 ms since the last
    // Apply allow 10. The floor of 1 keeps a walk moving over narrow ranges and short ticks.
    const double most = std::max(1.0, span * static_cast<double>(elapsedMs - lastMs_) / a.periodMs);
    double& place = walks_[walk];
    place += std::uniform_real_distribution<double>(-most, most)(random_);
    if (place < a.low) place = 2.0 * a.low - place;  // reflected at the edges
    if (place > a.high) place = 2.0 * a.high - place;
    // A step longer than the range can still lie outside after the reflection.
    place = std::min<double>(a.high, std::max<double>(a.low, place));
    return static_cast<int32_t>(std::lround(place));
  }
  // Each point of a run a step of the period behind the one before.
  const int64_t shift = static_cast<int64_t>(a.periodMs) * index / a.count;
  // The added period keeps the remainder from going negative: index 2 of 8 with period 2000 has
  // shift 500, so at elapsed 0 its phase is 1500 / 2000 = 0.75.
  const double phase =
      static_cast<double>((elapsedMs + a.periodMs - shift % a.periodMs) % a.periodMs) / a.periodMs;
  double v = 0;
  switch (a.wave) {
    case Wave::kRamp:
      v = phase;
      break;
    case Wave::kSquare:
      v = phase < 0.5 ? 0.0 : 1.0;
      break;
    default:  // sine
      v = 0.5 - 0.5 * std::cos(2.0 * kPi * phase);
      break;
  }
  return static_cast<int32_t>(std::lround(a.low + v * span));
}

void Animator::Apply(int64_t elapsedMs, Model* model) {
  size_t walk = 0;
  for (const Animation& a : animations_) {
    for (uint32_t i = 0; i < a.count; ++i) {
      const int32_t v = Value(a, i, elapsedMs, walk);
      if (a.wave == Wave::kWalk) ++walk;
      if (a.device->bit) {
        // Doubling v avoids halving an odd sum: from 0 to 1, only v = 1 is on.
        model->WriteBit(*a.device, a.number + i, 2 * static_cast<int64_t>(v) > int64_t{a.low} + a.high);
      } else {
        model->WriteWord(*a.device, a.number + i, static_cast<uint16_t>(v));
      }
    }
  }
  // Set after the loop, so that every walker in this call steps over the same stretch of time.
  lastMs_ = elapsedMs;
}

}  // namespace lx36sim
