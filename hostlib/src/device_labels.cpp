#include "lx36host/device_labels.h"

#include <cctype>

namespace lx36host {

std::string NumberInRadix(int64_t value, uint32_t radix) {
  if (radix != 8 && radix != 16) radix = 10;
  if (value < 0) return "-" + NumberInRadix(-value, radix);
  std::string digits;
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[value % radix]);
    value /= radix;
  } while (value > 0);
  return digits;
}

DeviceLabeler::DeviceLabeler(const std::string& name, const DeviceInfo* info) : name_(name) {
  if (info == nullptr) return;
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string digits = NumberInRadix(info->number, info->radix);
  // File registers in blocks (ER...) carry a serial number that is not written in the name;
  // their words are then labelled relative to the name.
  if (upper.size() <= digits.size() ||
      upper.compare(upper.size() - digits.size(), digits.size(), digits) != 0) {
    return;
  }
  prefix_ = upper.substr(0, upper.size() - digits.size());
  numbered_ = true;
  number_ = info->number;
  radix_ = info->radix;
  step_ = info->kind == DeviceKindBit ? 16 : 1;
}

std::string DeviceLabeler::Label(int64_t wordIndex) const { return PointLabel(wordIndex * step_); }

std::string DeviceLabeler::PointLabel(int64_t pointIndex) const {
  if (!numbered_) return pointIndex == 0 ? name_ : name_ + "+" + std::to_string(pointIndex);
  return prefix_ + NumberInRadix(number_ + pointIndex, radix_);
}

}  // namespace lx36host
