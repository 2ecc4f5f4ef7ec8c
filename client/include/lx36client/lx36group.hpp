// Tag groups for C++17 over the Lx36Group calls of lx36client.h, with typed handles:
//
//   lx36::Group group(plc);
//   auto level = group.add<float>("D200");           // the type comes from the template argument
//   auto speeds = group.add<std::vector<int32_t>>("D300:int32[4]");
//   group.read();
//   float v = level.value();
//
// Template arguments and the types they set: bool bit, int16_t int16, uint16_t uint16, int32_t
// int32, uint32_t uint32, float float32, double float64, std::string text[N] (the tag names
// N), std::vector of one of the number types an array (the tag names its count). A tag string
// may repeat the type; one that disagrees with the template argument is refused (lx36::Error
// with ClientTagInvalid). add(tag) without an argument adds a tag of any type and gives its
// index. read() returns whether every tag was read; value() throws the tag's own error.
#ifndef LX36CLIENT_LX36GROUP_HPP
#define LX36CLIENT_LX36GROUP_HPP

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lx36client/lx36client.hpp"

namespace lx36 {

namespace detail {

template <typename T>
struct TagTraits;
template <>
struct TagTraits<bool> {
  static constexpr const char* name = "bit";
};
template <>
struct TagTraits<int16_t> {
  static constexpr const char* name = "int16";
};
template <>
struct TagTraits<uint16_t> {
  static constexpr const char* name = "uint16";
};
template <>
struct TagTraits<int32_t> {
  static constexpr const char* name = "int32";
};
template <>
struct TagTraits<uint32_t> {
  static constexpr const char* name = "uint32";
};
template <>
struct TagTraits<float> {
  static constexpr const char* name = "float32";
};
template <>
struct TagTraits<double> {
  static constexpr const char* name = "float64";
};
template <>
struct TagTraits<std::string> {
  static constexpr const char* name = "text";
  static constexpr bool counted = true;
};
template <typename U>
struct TagTraits<std::vector<U>> {
  static constexpr const char* name = TagTraits<U>::name;
  static constexpr bool counted = true;
};

template <typename T, typename = void>
struct IsCounted : std::false_type {};
template <typename T>
struct IsCounted<T, std::void_t<decltype(TagTraits<T>::counted)>> : std::true_type {};

inline std::vector<double> Numbers(Lx36Group* group, int32_t index) {
  Lx36TagInfo info{};
  Check(Lx36GroupTagInfo(group, index, &info));
  std::vector<double> values(static_cast<size_t>(info.elements));
  Check(Lx36GroupGetNumbers(group, index, values.data(), info.elements, nullptr));
  return values;
}

template <typename T>
struct TagValue {
  static T Get(Lx36Group* group, int32_t index) { return static_cast<T>(Numbers(group, index).front()); }
  static void Set(Lx36Group* group, int32_t index, const T& value) {
    const auto number = static_cast<double>(value);
    Check(Lx36GroupSetNumbers(group, index, &number, 1));
  }
};
template <>
struct TagValue<bool> {
  static bool Get(Lx36Group* group, int32_t index) { return Numbers(group, index).front() != 0; }
  static void Set(Lx36Group* group, int32_t index, bool value) {
    const double number = value ? 1 : 0;
    Check(Lx36GroupSetNumbers(group, index, &number, 1));
  }
};
template <>
struct TagValue<std::string> {
  static std::string Get(Lx36Group* group, int32_t index) {
    Lx36TagInfo info{};
    Check(Lx36GroupTagInfo(group, index, &info));
    std::string text(static_cast<size_t>(info.words) * 2 + 1, '\0');
    Check(Lx36GroupGetText(group, index, text.data(), text.size()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
  }
  static void Set(Lx36Group* group, int32_t index, const std::string& value) {
    Check(Lx36GroupSetText(group, index, value.c_str()));
  }
};
template <typename U>
struct TagValue<std::vector<U>> {
  static std::vector<U> Get(Lx36Group* group, int32_t index) {
    std::vector<U> values;
    for (double number : Numbers(group, index)) values.push_back(static_cast<U>(number));
    return values;
  }
  static void Set(Lx36Group* group, int32_t index, const std::vector<U>& value) {
    std::vector<double> numbers(value.begin(), value.end());
    Check(Lx36GroupSetNumbers(group, index, numbers.data(), static_cast<int32_t>(numbers.size())));
  }
};

}  // namespace detail

// A typed handle to one tag of a group; valid while the group lives.
template <typename T>
class Tag {
 public:
  Tag(Lx36Group* group, int32_t index) : group_(group), index_(index) {}
  // The value of the last read; throws the tag's error when it failed or was not read yet.
  T value() const { return detail::TagValue<T>::Get(group_, index_); }
  // 0, or the result code of the tag's last read or write.
  uint32_t status() const { return Lx36GroupStatus(group_, index_); }
  bool ok() const { return status() == 0; }
  // Stages value for the next Group::write that names this tag; checked against the type.
  void set(const T& value) const { detail::TagValue<T>::Set(group_, index_, value); }
  int32_t index() const { return index_; }
  std::string text() const {
    Lx36TagInfo info{};
    detail::Check(Lx36GroupTagInfo(group_, index_, &info));
    return info.text;
  }

 private:
  Lx36Group* group_;
  int32_t index_;
};

class Group {
 public:
  // A group on connection, which must outlive it. allowMonitor lets it register a monitor.
  explicit Group(const Connection& connection, bool allowMonitor = false) {
    detail::Check(Lx36GroupCreate(connection.handle(), allowMonitor ? LX36_GROUP_MONITOR : 0, &handle_));
  }
  ~Group() { Lx36GroupDestroy(handle_); }
  Group(Group&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Group& operator=(Group&& other) noexcept {
    if (this != &other) {
      Lx36GroupDestroy(handle_);
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  Lx36Group* handle() const noexcept { return handle_; }

  template <typename T>
  Tag<T> add(const std::string& tag) {
    return Tag<T>(handle_, Add(Typed(tag, detail::TagTraits<T>::name, detail::IsCounted<T>::value)));
  }
  // A tag of any type; its index.
  int32_t add(const std::string& tag) { return Add(tag); }
  void addFile(const std::string& path) {
    const uint32_t rc = Lx36GroupAddFile(handle_, path.c_str());
    if (rc != 0) throw Error(rc, Lx36GroupMessage(handle_));
  }
  int32_t size() const { return Lx36GroupCount(handle_); }

  // Reads every tag: true when each was read, false when some failed (their status says why).
  bool read() {
    const uint32_t rc = Lx36GroupRead(handle_);
    if (rc == ClientTagFailed) return false;
    detail::Check(rc);
    return true;
  }
  // Writes the staged values of the tags given (handles or indexes): true when each was written.
  template <typename... Tags>
  bool write(const Tags&... tags) {
    return write(std::vector<int32_t>{IndexOf(tags)...});
  }
  bool write(const std::vector<int32_t>& indexes) {
    const uint32_t rc = Lx36GroupWrite(handle_, indexes.data(), static_cast<int32_t>(indexes.size()));
    if (rc == ClientTagFailed) return false;
    if (rc != 0) throw Error(rc, Lx36GroupMessage(handle_));
    return true;
  }

  // The frames a read sends, a line each with the tags it serves.
  std::string plan() const {
    size_t length = 0;
    detail::Check(Lx36GroupPlan(handle_, nullptr, 0, &length));
    std::string text(length + 1, '\0');
    detail::Check(Lx36GroupPlan(handle_, text.data(), text.size(), &length));
    text.resize(length);
    return text;
  }
  int32_t frames() const {
    int32_t frames = 0;
    detail::Check(Lx36GroupFrames(handle_, &frames));
    return frames;
  }

 private:
  int32_t Add(const std::string& tag) {
    int32_t index = 0;
    const uint32_t rc = Lx36GroupAdd(handle_, tag.c_str(), &index);
    if (rc != 0) throw Error(rc, Lx36GroupMessage(handle_));
    return index;
  }

  // tag with the handle's type written out; refused when it names another type, or names no
  // count where the type needs one.
  static std::string Typed(const std::string& tag, const char* type, bool counted) {
    const size_t colon = tag.find(':');
    if (colon == std::string::npos) {
      if (counted)
        throw Error(ClientTagInvalid, "tag \"" + tag + "\": needs its count: " + tag + ":" + type + "[N]");
      return tag + ":" + type;
    }
    const std::string written = tag.substr(colon + 1, tag.find('[', colon) - colon - 1);
    const bool hasCount = tag.find('[', colon) != std::string::npos;
    if (written != type || hasCount != counted) {
      throw Error(ClientTagInvalid,
                  "tag \"" + tag + "\": the handle's type is " + type + (counted ? "[N]" : ""));
    }
    return tag;
  }

  static int32_t IndexOf(int32_t index) { return index; }
  template <typename T>
  static int32_t IndexOf(const Tag<T>& tag) {
    return tag.index();
  }

  Lx36Group* handle_ = nullptr;
};

}  // namespace lx36

#endif
