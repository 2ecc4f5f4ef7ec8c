// The reference CPU-support module through its three exported entries, loaded as a host loads
// it: the name table, the refusals, the device check and the limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lx36cpu/cpu_support.h"
#include "lx36cpu/device_names.h"
#include "lx36ether/device_codes.h"
#include "module_loader.h"

namespace {

const char* RefusalName(uint32_t code) {
  switch (code) {
    case 0:
      return "0";
#define LX36CPU_REFUSAL_CASE(name, value, meaning) \
  case value:                                      \
    return #name;
      LX36CPU_REFUSAL_CODE_LIST(LX36CPU_REFUSAL_CASE)
#undef LX36CPU_REFUSAL_CASE
  }
  return "unknown code";
}

#define EXPECT_RC(expected, call) EXPECT_STREQ(RefusalName(expected), RefusalName(call))

class CpuModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, module_.handle()) << "lx36cpu not found beside the tests";
    convert_ = module_.Entry<Lx36CpuDeviceConvertFn>("DeviceConvert");
    check_ = module_.Entry<Lx36CpuDeviceCheckConvertFn>("DeviceCheckConvert");
    limit_ = module_.Entry<Lx36CpuRequestManagePointGet1Fn>("RequestManagePointGet1");
    ASSERT_TRUE(convert_ && check_ && limit_);
  }

  struct Converted {
    uint32_t rc;
    std::string code;
    int32_t number;
    uint32_t kind;
    uint32_t radix;
  };

  Converted Convert(const char* name) {
    CString text(name);
    CString code("old text");
    Converted out{0, "", -7, 0xDEAD, 0xBEEF};
    DeviceConvertRecord record{&text, &code, &out.number, &out.kind, &out.radix};
    out.rc = convert_(nullptr, &record);
    out.code = code.c_str();
    return out;
  }

  LoadedModule module_{"lx36cpu"};
  Lx36CpuDeviceConvertFn convert_ = nullptr;
  Lx36CpuDeviceCheckConvertFn check_ = nullptr;
  Lx36CpuRequestManagePointGet1Fn limit_ = nullptr;
};

struct NameCase {
  const char* name;
  const char* code;
  int32_t number;
  uint32_t kind;
  uint32_t radix;
};

// Every device of the device code table, in upper and lower case, each number form, and the
// two derived forms; file registers always come back as "ZR" with their serial number.
constexpr NameCase kNames[] = {
    {"SM400", "SM", 400, 1, 10},
    {"SD520", "SD", 520, 2, 10},
    {"X1F", "X*", 0x1F, 1, 16},
    {"Y0", "Y*", 0, 1, 16},
    {"M0", "M*", 0, 1, 10},
    {"m10", "M*", 10, 1, 10},
    {"L10", "L*", 10, 1, 10},
    {"F5", "F*", 5, 1, 10},
    {"V7", "V*", 7, 1, 10},
    {"BfF", "B*", 0xFF, 1, 16},
    {"D100", "D*", 100, 2, 10},
    {"D0100", "D*", 100, 2, 10},
    {"D999999", "D*", 999999, 2, 10},
    {"W10", "W*", 0x10, 2, 16},
    {"TS3", "TS", 3, 1, 10},
    {"TC3", "TC", 3, 1, 10},
    {"TN3", "TN", 3, 2, 10},
    {"SS4", "SS", 4, 1, 10},
    {"SC4", "SC", 4, 1, 10},
    {"SN4", "SN", 4, 2, 10},
    {"CS5", "CS", 5, 1, 10},
    {"CC5", "CC", 5, 1, 10},
    {"CN5", "CN", 5, 2, 10},
    {"SB1A", "SB", 0x1A, 1, 16},
    {"SW1A", "SW", 0x1A, 2, 16},
    {"S12", "S*", 12, 1, 10},
    {"DX10", "DX", 0x10, 1, 16},
    {"DY10", "DY", 0x10, 1, 16},
    {"Z3", "Z*", 3, 2, 10},
    {"XFFFFFF", "X*", 0xFFFFFF, 1, 16},
    {"R100", "ZR", 100, 4, 16},
    {"R32767", "ZR", 32767, 4, 16},
    {"ZR100", "ZR", 0x100, 4, 16},
    {"zrFE7FF", "ZR", 0xFE7FF, 4, 16},
    {"ER1R100", "ZR", 32868, 4, 16},
    {"ER0R5", "ZR", 5, 4, 16},
    {"ER31R26623", "ZR", 0xFE7FF, 4, 16},
    {"K4M0", "M*", 0, 0x10400, 10},
    {"K1X1F", "X*", 0x1F, 0x10100, 16},
    {"k8B10", "B*", 0x10, 0x10800, 16},
    {"K5SM10", "SM", 10, 0x10500, 10},
    {"D100.F", "D*", 100, 0x20F00, 10},
    {"W1.0", "W*", 1, 0x20000, 16},
    {"SD0.a", "SD", 0, 0x20A00, 10},
    {"R10.3", "ZR", 10, 0x20300, 16},
};

TEST_F(CpuModuleTest, NameTableGivesCodeNumberKindAndRadix) {
  for (const NameCase& c : kNames) {
    const Converted out = Convert(c.name);
    EXPECT_RC(0, out.rc) << c.name;
    EXPECT_EQ(c.code, out.code) << c.name;
    EXPECT_EQ(c.number, out.number) << c.name;
    EXPECT_EQ(c.kind, out.kind) << c.name;
    EXPECT_EQ(c.radix, out.radix) << c.name;
  }
}

// The driver writes the number in the reported radix and the binary field builder reads it in
// the device-code list's radix: the two must agree for every code the module reports.
TEST_F(CpuModuleTest, ReportedRadixIsTheDeviceCodeTableRadix) {
  struct ListRow {
    const char* code;
    uint32_t radix;
  };
  constexpr ListRow kList[] = {
#define LX36_TEST_DEVICE_ROW(name, text, code, radix) {text, radix},
      LX36_DEVICE_CODE_LIST(LX36_TEST_DEVICE_ROW)
#undef LX36_TEST_DEVICE_ROW
  };
  for (const NameCase& c : kNames) {
    const Converted out = Convert(c.name);
    const ListRow* row = nullptr;
    for (const ListRow& r : kList) {
      if (out.code == r.code) row = &r;
    }
    ASSERT_NE(nullptr, row) << c.name << " reports " << out.code;
    EXPECT_EQ(row->radix, out.radix) << c.name;
  }
}

TEST_F(CpuModuleTest, MalformedNamesAreRefusedAndNothingIsStored) {
  struct Refusal {
    const char* name;
    uint32_t rc;
  };
  constexpr Refusal kRefusals[] = {
      {"", CpuNameEmpty},
      {"Q100", CpuDeviceUnknown},
      {"T100", CpuDeviceUnknown},
      {"K4", CpuDeviceUnknown},
      {"100", CpuDeviceUnknown},
      {"D", CpuNumberMissing},
      {"ZR", CpuNumberMissing},
      {"ER1R", CpuNumberMissing},
      {"DA", CpuNumberInvalid},
      {"D10X", CpuNumberInvalid},
      {"D 10", CpuNumberInvalid},
      {"D10 ", CpuNumberInvalid},
      {"X1G", CpuNumberInvalid},
      {"D-1", CpuNumberInvalid},
      {"D1000000", CpuNumberRange},
      {"X1000000", CpuNumberRange},
      {"R32768", CpuNumberRange},
      {"ZRFE800", CpuNumberRange},
      {"D99999999999999999999999", CpuNumberRange},
      {"ER31R26624", CpuNumberRange},
      {"ER1R32768", CpuNumberRange},
      {"K0M0", CpuDigitCountInvalid},
      {"K9M0", CpuDigitCountInvalid},
      {"K10M0", CpuDigitCountInvalid},
      {"KM0", CpuDigitCountInvalid},
      {"K4D0", CpuDigitTargetInvalid},
      {"K4R0", CpuDigitTargetInvalid},
      {"K4ZR0", CpuDigitTargetInvalid},
      {"K4M0.1", CpuBitTargetInvalid},
      {"M0.1", CpuBitTargetInvalid},
      {"X0.1", CpuBitTargetInvalid},
      {"D100.", CpuBitNumberInvalid},
      {"D100.G", CpuBitNumberInvalid},
      {"D100.10", CpuBitNumberInvalid},
      {"D100.1.2", CpuBitNumberInvalid},
      {"ER", CpuBlockInvalid},
      {"ER1", CpuBlockInvalid},
      {"ER1X1", CpuBlockInvalid},
      {"ER32R0", CpuBlockInvalid},
  };
  for (const Refusal& c : kRefusals) {
    const Converted out = Convert(c.name);
    EXPECT_RC(c.rc, out.rc) << '"' << c.name << '"';
    EXPECT_EQ("old text", out.code) << c.name;
    EXPECT_EQ(-7, out.number) << c.name;
    EXPECT_EQ(0xDEADu, out.kind) << c.name;
  }
}

TEST_F(CpuModuleTest, NullArgumentsAreRefused) {
  EXPECT_RC(CpuArgumentNull, convert_(nullptr, nullptr));
  CString name("D0");
  int32_t number = 0;
  uint32_t kind = 0;
  DeviceConvertRecord noCode{&name, nullptr, &number, &kind, &kind};
  EXPECT_RC(CpuArgumentNull, convert_(nullptr, &noCode));
  EXPECT_RC(CpuArgumentNull, check_(nullptr, nullptr));
  EXPECT_RC(CpuArgumentNull, limit_(nullptr, 3, nullptr));
}

TEST_F(CpuModuleTest, DeviceCheckConvertStoresNumberKindAndRadixOnly) {
  DeviceCheckRecord record{CString("R32760"), 9, 0, 1234, -1, 0};
  EXPECT_RC(0, check_(nullptr, &record));
  EXPECT_STREQ("R32760", record.name.c_str());
  EXPECT_EQ(9, record.pointCount);
  EXPECT_EQ(16, record.moduleField8);
  EXPECT_EQ(1234, record.moduleField12);
  EXPECT_EQ(32760, record.number);
  EXPECT_EQ(4u, record.kind);

  DeviceCheckRecord digits{CString("K5X10"), 1, 0, 0, 0, 0};
  EXPECT_RC(0, check_(nullptr, &digits));
  EXPECT_EQ(0x10, digits.number);
  EXPECT_EQ(0x10500u, digits.kind);

  DeviceCheckRecord bad{CString("D100.G"), 1, 5, 6, 7, 8};
  EXPECT_RC(CpuBitNumberInvalid, check_(nullptr, &bad));
  EXPECT_EQ(5, bad.moduleField8);
  EXPECT_EQ(7, bad.number);
  EXPECT_EQ(8u, bad.kind);
}

// The frames each limit sizes, as request and response lengths for n points in both codings;
// every limit must fit the 2176-byte frame buffer and the 2040 bytes offered for the response.
struct FrameSizes {
  int32_t limitNumber;
  int asciiRequest[2];  // fixed part, bytes per point
  int asciiResponse[2];
  int binaryRequest[2];
  int binaryResponse[2];
  int maxByField;  // a one-byte or two-digit count field, or the driver's monitor table
};

constexpr FrameSizes kFrames[] = {
    {3, {42, 0}, {22, 4}, {21, 0}, {11, 2}, 65535},     // 0401 word read
    {4, {42, 4}, {22, 0}, {21, 2}, {11, 0}, 65535},     // 1401 word write
    {5, {34, 8}, {22, 4}, {17, 4}, {11, 2}, 255},       // 0403 random read
    {6, {32, 10}, {22, 0}, {16, 5}, {11, 0}, 255},      // 1402/0001 bit write
    {7, {34, 12}, {22, 0}, {17, 6}, {11, 0}, 255},      // 1402/0000 word write
    {8, {34, 8}, {22, 4}, {17, 4}, {11, 2}, 96},        // 0801 registration, 0802 read
    {10, {42, 0}, {22, 4}, {21, 0}, {11, 2}, 65535},    // 0613 buffer read
    {11, {42, 4}, {22, 0}, {21, 2}, {11, 0}, 65535},    // 1613 buffer write
    {12, {70, 2}, {22, 2}, {41, 1}, {11, 1}, 65535},    // 0206 read; also 1203 parts write
    {13, {70, 2}, {22, 0}, {41, 1}, {11, 0}, 65535},    // 1203 file write
    {14, {50, 0}, {30, 64}, {25, 0}, {15, 54}, 65535},  // 0202 directory with headers
    {15, {110, 0}, {22, 0}, {67, 0}, {11, 0}, 65535},   // 1206 copy carries no data
    {16, {46, 0}, {22, 2}, {23, 0}, {11, 1}, 65535},    // 0601 module buffer read
    {17, {46, 2}, {22, 0}, {23, 1}, {11, 0}, 65535},    // 1601 module buffer write
};

TEST_F(CpuModuleTest, EveryLimitKeepsFramesWithinTheBuffersInBothCodings) {
  for (const FrameSizes& f : kFrames) {
    uint16_t n = 0;
    EXPECT_RC(0, limit_(nullptr, f.limitNumber, &n)) << f.limitNumber;
    EXPECT_GE(n, 1) << f.limitNumber;
    EXPECT_LE(n, f.maxByField) << f.limitNumber;
    EXPECT_LE(f.asciiRequest[0] + f.asciiRequest[1] * n, LX36_FRAME_BUFFER_SIZE) << f.limitNumber;
    EXPECT_LE(f.binaryRequest[0] + f.binaryRequest[1] * n, LX36_FRAME_BUFFER_SIZE) << f.limitNumber;
    EXPECT_LE(f.asciiResponse[0] + f.asciiResponse[1] * n, 2040) << f.limitNumber;
    EXPECT_LE(f.binaryResponse[0] + f.binaryResponse[1] * n, 2040) << f.limitNumber;
    EXPECT_EQ(lx36cpu::DefaultLimit(f.limitNumber), n) << f.limitNumber;
  }
}

TEST_F(CpuModuleTest, LimitsServeTheirSpecialUses) {
  uint16_t n = 0;
  // Program steps are 4 bytes: the step chunks are the file chunks divided by 4.
  for (int32_t number : {12, 13}) {
    ASSERT_EQ(0u, limit_(nullptr, number, &n));
    EXPECT_EQ(0, n % 4) << number;
  }
  // Module buffers move words: whole words per request.
  for (int32_t number : {16, 17}) {
    ASSERT_EQ(0u, limit_(nullptr, number, &n));
    EXPECT_EQ(0, n % 2) << number;
  }
  // A digit-specified device can need 3 word points, 12 bit points or 2 word write points.
  ASSERT_EQ(0u, limit_(nullptr, 5, &n));
  EXPECT_GE(n, 3);
  ASSERT_EQ(0u, limit_(nullptr, 6, &n));
  EXPECT_GE(n, 12);
  ASSERT_EQ(0u, limit_(nullptr, 7, &n));
  EXPECT_GE(n, 2);
}

TEST_F(CpuModuleTest, UnknownLimitNumbersStillGiveAUsableLimit) {
  for (int32_t number : {-1, 0, 1, 2, 9, 18, 95, 1000}) {
    uint16_t n = 0;
    EXPECT_RC(CpuLimitNumberUnknown, limit_(nullptr, number, &n)) << number;
    EXPECT_EQ(1, n) << number;
  }
}

}  // namespace

namespace {

// Any text either is refused or names a device whose point name, as the driver writes it (code
// letters, number in the reported radix), names the same device again.
TEST(CpuNameParser, EveryAcceptedNameRoundTripsThroughItsPointName) {
  const char alphabet[] = "KRZEDXMSWTCNBYLFV0123456789ABCDEFabcdef.* -";
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  int accepted = 0;
  for (int i = 0; i < 50000; ++i) {
    char name[16] = {};
    const uint32_t length = next() % 12;
    for (uint32_t k = 0; k < length; ++k) name[k] = alphabet[next() % (sizeof alphabet - 1)];
    lx36cpu::ParsedDevice device{};
    if (lx36cpu::ParseDeviceName(name, &device) != 0) continue;
    ++accepted;
    ASSERT_TRUE(device.radix == 10 || device.radix == 16) << name;
    ASSERT_GE(device.number, 0) << name;
    ASSERT_LE(device.number, device.radix == 10 ? 999999 : 0xFFFFFF) << name;
    const uint32_t group = device.kind >> 16;
    ASSERT_TRUE(device.kind == 1 || device.kind == 2 || device.kind == 4 ||
                (group == 1 && ((device.kind >> 8) & 0xFF) >= 1 && ((device.kind >> 8) & 0xFF) <= 8) ||
                (group == 2 && (device.kind & 0xF0FF) == 0))
        << name << " kind " << device.kind;

    std::string pointName(1, device.code[0]);
    if (device.code[1] != '*') pointName += device.code[1];
    char digits[16];
    std::snprintf(digits, sizeof digits, device.radix == 16 ? "%X" : "%d", device.number);
    pointName += digits;
    lx36cpu::ParsedDevice again{};
    ASSERT_EQ(0u, lx36cpu::ParseDeviceName(pointName.c_str(), &again)) << name << " -> " << pointName;
    EXPECT_STREQ(device.code, again.code) << name;
    EXPECT_EQ(device.number, again.number) << name;
    EXPECT_EQ(device.radix, again.radix) << name;
  }
  EXPECT_GT(accepted, 500);  // the alphabet makes valid names common enough to mean something
}

}  // namespace
