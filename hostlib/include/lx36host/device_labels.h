// Names of the words a run covers, written the way the user wrote the first one: D100, D101 ...
// in the device's radix, and X0, X10 ... for a bit device, where one word holds 16 points.
#ifndef LX36HOST_DEVICE_LABELS_H
#define LX36HOST_DEVICE_LABELS_H

#include <cstdint>
#include <string>

#include "lx36ether/lx36ether.h"
#include "lx36host/session.h"

namespace lx36host {

// A digit-specified device of 5 to 8 digits takes two words in random access.
inline int RandomValueCount(uint32_t kind) {
  return DeviceKindAccessClass(kind) == DeviceKindDoubleWord ? 2 : 1;
}

class DeviceLabeler {
 public:
  // info null: the name could not be converted, labels become name+index.
  DeviceLabeler(const std::string& name, const DeviceInfo* info);
  std::string Label(int64_t wordIndex) const;
  // The name of a single point: the same as Label for word devices, one bit at a time for bit
  // devices (M10, M11 ... where Label steps M10, M26 ...).
  std::string PointLabel(int64_t pointIndex) const;

 private:
  std::string name_;
  std::string prefix_;
  bool numbered_ = false;
  int64_t number_ = 0;
  uint32_t radix_ = 10;
  int64_t step_ = 1;
};

std::string NumberInRadix(int64_t value, uint32_t radix);

}  // namespace lx36host

#endif
