#include "point_names.h"

#include <cstring>
#include <string>

#include "lx36client/lx36client.h"

namespace lx36client {
namespace {

constexpr uint32_t kBitDevice = 1;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Larger than either radix in use, so it fails the digit test.
  return 99;
}

// The longest tail of name that spells number in radix (leading zeros included): what precedes
// it is the device's own code as the caller wrote it, "B" in "B01F".
size_t NumberLength(const std::string& name, int32_t number, uint32_t radix) {
  size_t best = 0;
  for (size_t length = 1; length <= name.size(); ++length) {
    int64_t value = 0;
    bool digits = true;
    for (size_t i = name.size() - length; i < name.size() && digits; ++i) {
      int d = DigitValue(name[i]);
      digits = d < static_cast<int>(radix);
      value = value * radix + d;
      // Stops before value can outgrow 64 bits on a long name.
      if (value > INT32_MAX) digits = false;
    }
    if (!digits) break;
    // For "B01F" with number 31 in radix 16, "1F" and "01F" both match and "B01F" is 45087, so the
    // result is 3.
    if (value == number) best = length;
  }
  return best;
}

std::string InRadix(int64_t value, uint32_t radix) {
  const char* digits = "0123456789ABCDEF";
  std::string text;
  // The test comes last so that 0 gives "0" and not an empty text.
  do {
    text.insert(text.begin(), digits[value % radix]);
    value /= radix;
  } while (value > 0);
  return text;
}

}  // namespace

bool NamePrefix(const std::string& name, int32_t number, uint32_t radix, std::string* prefix) {
  size_t length = NumberLength(name, number, radix);
  if (length == 0) return false;
  *prefix = name.substr(0, name.size() - length);
  return true;
}

std::string PointName(const std::string& prefix, int64_t number, uint32_t radix) {
  return prefix + InRadix(number, radix);
}

bool NamesOf(const char* const* devices, int32_t count, std::vector<CString>* names) {
  names->reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    if (devices[i] == nullptr) return false;
    names->emplace_back(devices[i]);
    if (names->back().NoMemory()) return false;
  }
  return true;
}

uint32_t BitPointNames(Lx36CpuDeviceConvertFn convert, CpuModule* cpu, const char* device, int32_t count,
                       std::vector<CString>* names) {
  CString name(device);
  CString code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 10;
  DeviceConvertRecord record{&name, &code, &number, &kind, &radix};
  uint32_t rc = convert(cpu->slot[1], &record);
  if (rc != 0) return rc;
  if (kind != kBitDevice || (radix != 10 && radix != 16) || number < 0) return ErrDeviceInvalid;
  if (int64_t{number} + count > INT32_MAX) return ErrSizeInvalid;
  std::string prefix;
  if (!NamePrefix(device, number, radix, &prefix)) return ErrDeviceInvalid;
  names->reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    names->emplace_back(PointName(prefix, int64_t{number} + i, radix).c_str());
    if (names->back().NoMemory()) return ClientNoMemory;
  }
  return 0;
}

}  // namespace lx36client
