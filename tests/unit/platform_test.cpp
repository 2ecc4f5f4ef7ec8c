// The platform layer: the host string type and the locale-independent upper case.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "lx36ether/cstring.h"
#include "platform/local_time.h"
#include "platform/upper_case.h"

namespace {

// Checks the host string, the ASCII upper case, the local clock and the table of extension
// modules. The string tests look through the object at its single pointer, because a C module may
// swap the text there. The extension tests share one table for the whole process, so each of them
// unregisters what it registered; an entry left behind would spoil the count of the full table.
TEST(CString, LayoutIsOneMallocPointerThatACModuleCanReplace) {
  static_assert(sizeof(CString) == sizeof(char*), "one pointer");
  CString s("abc");
  ASSERT_FALSE(s.NoMemory());  // the out-of-memory marker is the one text that is not malloc'd
  char** text = reinterpret_cast<char**>(&s);
  EXPECT_STREQ("abc", *text);
  // What a C module does: free the text and store its own allocation.
  std::free(*text);  // NOLINT(clang-analyzer-unix.Malloc): not the marker, as asserted above
  *text = strdup("xyz");
  EXPECT_STREQ("xyz", s.c_str());
  CString empty;
  EXPECT_STREQ("", empty.c_str());
  EXPECT_NE(nullptr, *reinterpret_cast<char**>(&empty));
}

TEST(CString, CopyAssignConcatenateAndCut) {
  CString a("D*");
  CString b(a);
  EXPECT_NE(a.c_str(), b.c_str());
  b.Append("100");
  b.Append('.');
  EXPECT_STREQ("D*100.", b.c_str());
  EXPECT_STREQ("D*", a.c_str());
  a = b;
  EXPECT_STREQ("D*100.", a.c_str());
  const CString& same = a;  // through a reference: self-assignment on purpose
  a = same;
  EXPECT_STREQ("D*100.", a.c_str());
  EXPECT_STREQ("D*1", a.Left(3).c_str());
  EXPECT_STREQ("100.", a.Mid(2).c_str());
  EXPECT_STREQ("D*100.", a.Left(99).c_str());
  EXPECT_STREQ("", a.Mid(99).c_str());
  EXPECT_STREQ("", a.Left(-1).c_str());
  EXPECT_EQ(5, a.Find('.'));
  EXPECT_EQ(-1, a.Find('x'));
  // The terminator is not part of the text, although strchr would find it at index 6.
  EXPECT_EQ(-1, a.Find('\0'));
  a = static_cast<const char*>(nullptr);
  EXPECT_STREQ("", a.c_str());
}

TEST(UpperCase, OnlyAsciiLettersWhateverTheLocale) {
  std::setlocale(LC_ALL, "");
  // Some single-byte locales treat 0xE4 as a lower-case letter, yet it must stay unchanged. The
  // escape ends before 'z', which is no hex digit.
  char text[] = "d*1f\xe4z";
  lx36::UpperCaseInPlace(text);
  EXPECT_STREQ("D*1F\xe4Z", text);
  CString upper;
  EXPECT_TRUE(lx36::UpperCaseCopy("main.tpg", &upper));
  EXPECT_STREQ("MAIN.TPG", upper.c_str());
}

TEST(LocalTime, IsAPlausibleDate) {
  const lx36::LocalTime now = lx36::LocalTimeNow();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_LE(now.dayOfWeek, 6);
}

}  // namespace

#include "platform/extension_module.h"

namespace {

TEST(ExtensionModule, RegistersOnceAndWithdraws) {
  int anchorA = 0;
  int anchorB = 0;
  EXPECT_FALSE(lx36::ExtensionModuleRegister(nullptr));
  EXPECT_TRUE(lx36::ExtensionModuleRegister(&anchorA));
  // A repeated registration succeeds but takes no second entry: the one unregister below removes
  // anchorA completely.
  EXPECT_TRUE(lx36::ExtensionModuleRegister(&anchorA));
  EXPECT_TRUE(lx36::ExtensionModuleRegister(&anchorB));
  lx36::ExtensionModuleUnregister(&anchorA);
  EXPECT_FALSE(lx36::ExtensionModuleIsRegistered(&anchorA));
  EXPECT_TRUE(lx36::ExtensionModuleIsRegistered(&anchorB));
  lx36::ExtensionModuleUnregister(&anchorB);
  EXPECT_FALSE(lx36::ExtensionModuleIsRegistered(&anchorB));
}

TEST(ExtensionModule, AFullTableRefusesTheNextModule) {
  // One anchor more than the table holds; the elements serve only as distinct addresses.
  int anchors[17];
  int registered = 0;
  for (int& anchor : anchors) registered += lx36::ExtensionModuleRegister(&anchor) ? 1 : 0;
  EXPECT_EQ(16, registered);
  // This includes the seventeenth anchor, which was refused, so unregistering an unknown anchor
  // has to be harmless.
  for (int& anchor : anchors) lx36::ExtensionModuleUnregister(&anchor);
}

}  // namespace
