// lx36client for C++17, header-only over the C interface of lx36client.h:
//
//   lx36::Connection plc("tcp://127.0.0.1:5000?coding=binary");
//   std::vector<uint16_t> v = plc.ReadWords("D100", 3);
//
// A Connection owns its handle (closed by the destructor, movable, not copyable). Every failure
// throws lx36::Error, which carries the result code, its name and its meaning; nothing else is
// thrown but std::bad_alloc. The thread rule, the word order of typed values and the reconnect
// policy are those of lx36client.h.
#ifndef LX36CLIENT_LX36CLIENT_HPP
#define LX36CLIENT_LX36CLIENT_HPP

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lx36client/lx36client.h"

namespace lx36 {

class Error : public std::runtime_error {
 public:
  // what(): context, then the code's sentence unless context already ends with it.
  explicit Error(uint32_t code, const std::string& context = {})
      : std::runtime_error(Describe(code, context)),
        code_(code),
        name_(Lx36ErrorName(code)),
        meaning_(Lx36ErrorMeaning(code)) {}

  uint32_t code() const noexcept { return code_; }
  // "ErrSizeInvalid", "PortConnectRefused", "EndCode" for every controller end code.
  const std::string& name() const noexcept { return name_; }
  const std::string& meaning() const noexcept { return meaning_; }
  // The controller's own end code for a refusal of the controller, else 0.
  uint16_t endCode() const noexcept {
    // The upper half of a result names its source and the lower half holds the end code:
    // 0x0106C10A gives 0xC10A, while the driver's 0x01802005 gives 0.
    return (code_ & 0xFFFF0000u) == 0x01060000u ? uint16_t(code_ & 0xFFFF) : 0;
  }

 private:
  static std::string Describe(uint32_t code, const std::string& context) {
    std::string sentence = Lx36ErrorText(code);
    if (context.empty()) return sentence;
    const bool said = context.size() >= sentence.size() &&
                      context.compare(context.size() - sentence.size(), sentence.size(), sentence) == 0;
    return said ? context : context + ": " + sentence;
  }

  uint32_t code_;
  std::string name_;
  std::string meaning_;
};

namespace detail {
// Every C call of Connection but the opens, Close, Cancel and IsConnected has its result judged
// here, directly or through a helper; ReadFile looks for one code first.
inline void Check(uint32_t code) {
  if (code != 0) throw Error(code);
}
}  // namespace detail

class Connection {
 public:
  // Opens from a connection string (lx36client.h lists its keys) or from options.
  explicit Connection(const std::string& url) { Open(Lx36Open(url.c_str(), &handle_)); }
  // When the open fails the constructor throws and the destructor does not run; nothing leaks,
  // since a failed open leaves the handle null and nothing loaded.
  explicit Connection(const Lx36Options& options) { Open(Lx36OpenWith(&options, &handle_)); }
  ~Connection() { Lx36Close(handle_); }
  // The source is left with a null handle, which its destructor passes to Lx36Close as a no-op.
  Connection(Connection&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    // Without this test a self-move would close the handle and then store the closed handle back,
    // to be closed again by the destructor.
    if (this != &other) {
      Lx36Close(handle_);
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Lx36Client* handle() const noexcept { return handle_; }
  // False after a transport failure, but the next call reopens the unit by itself, so this is no
  // precondition for calling.
  bool connected() const noexcept { return Lx36IsConnected(handle_) != 0; }
  // From any thread: ends the call in progress (it throws PortCanceled).
  void Cancel() const noexcept { Lx36Cancel(handle_); }

  std::vector<uint16_t> ReadWords(const std::string& device, int32_t count) const {
    // Names the C function outright and so takes the private three-argument Read, without going
    // through TypedFns.
    return Read<uint16_t>(device, count, &Lx36ReadWords);
  }
  void WriteWords(const std::string& device, const std::vector<uint16_t>& values) const {
    Write(device, values, &Lx36WriteWords);
  }
  // Into a caller's buffer: the span-style form, no allocation.
  void ReadWords(const std::string& device, uint16_t* values, int32_t count) const {
    detail::Check(Lx36ReadWords(handle_, device.c_str(), count, values));
  }
  void WriteWords(const std::string& device, const uint16_t* values, int32_t count) const {
    detail::Check(Lx36WriteWords(handle_, device.c_str(), count, values));
  }

  std::vector<bool> ReadBits(const std::string& device, int32_t count) const {
    // std::vector<bool> packs its elements and has no byte array to hand to C, so the points
    // travel through one byte each, here and in WriteBits.
    std::vector<uint8_t> bits = Read<uint8_t>(device, count, &Lx36ReadBits);
    return {bits.begin(), bits.end()};
  }
  void WriteBits(const std::string& device, const std::vector<bool>& bits) const {
    std::vector<uint8_t> bytes(bits.begin(), bits.end());
    Write(device, bytes, &Lx36WriteBits);
  }
  void SetBit(const std::string& device, bool on) const {
    detail::Check(Lx36SetBit(handle_, device.c_str(), on ? 1 : 0));
  }

  std::vector<uint16_t> ReadRandom(const std::vector<std::string>& devices) const {
    std::vector<const char*> names = Names(devices);
    // Values come back in the order of the names: values[i] belongs to devices[i].
    std::vector<uint16_t> values(devices.size());
    detail::Check(Lx36ReadRandom(handle_, names.data(), Count(names.size()), values.data()));
    return values;
  }
  void WriteRandom(const std::vector<std::pair<std::string, uint16_t>>& points) const {
    std::vector<const char*> names;
    std::vector<uint16_t> values;
    // The reference matters: names keeps pointers into the strings of points, and a copy made for
    // each turn would leave them dangling.
    for (const auto& point : points) {
      names.push_back(point.first.c_str());
      values.push_back(point.second);
    }
    detail::Check(Lx36WriteRandom(handle_, names.data(), Count(names.size()), values.data()));
  }

  // Typed values: T is int16_t, int32_t, uint32_t or float (two words each for 32 bits, the
  // low word first).
  template <typename T>
  std::vector<T> Read(const std::string& device, int32_t count) const {
    // TypedFns picks the C function from T, and a type without a specialization does not compile.
    // count is in values, not words: 3 floats from D100 cover D100 to D105.
    return Read<T>(device, count, &TypedFns<T>::read);
  }
  template <typename T>
  void Write(const std::string& device, const std::vector<T>& values) const {
    Write(device, values, &TypedFns<T>::write);
  }
  template <typename T>
  T ReadOne(const std::string& device) const {
    return Read<T>(device, 1).front();
  }
  // T is deduced from value unless spelled out, and it decides how many words are written:
  // WriteOne("D100", 5) passes an int, so D100 and D101 are both written. Use WriteOne<int16_t>
  // for one word.
  template <typename T>
  void WriteOne(const std::string& device, T value) const {
    // Braces make a vector of one element holding value; parentheses would take an integer value
    // as the element count.
    Write(device, std::vector<T>{value});
  }

  std::string ReadText(const std::string& device, int32_t words) const {
    // Lx36ReadText insists on room for two characters a word and the terminator: 3 words need 7
    // bytes.
    std::string text(static_cast<size_t>(words) * 2 + 1, '\0');
    detail::Check(Lx36ReadText(handle_, device.c_str(), words, text.data(), text.size()));
    // Cuts the string at the first 0 character, so the padding of a short text does not count
    // towards its length.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
  }
  void WriteText(const std::string& device, int32_t words, const std::string& text) const {
    // The text passes as a C string and so ends at its first 0 character. "ABC" in 3 words is
    // stored as 0x4241, 0x0043, 0x0000.
    detail::Check(Lx36WriteText(handle_, device.c_str(), words, text.c_str()));
  }

  void MonitorRegister(const std::vector<std::string>& devices) const {
    std::vector<const char*> names = Names(devices);
    detail::Check(Lx36MonitorRegister(handle_, names.data(), Count(names.size())));
  }
  std::vector<uint16_t> MonitorRead() const {
    // Room for 512 values; more than that throws ClientRoomTooSmall rather than returning a part.
    // The result can be longer than the registered list: "D0" and "K8M0" give 3 values.
    std::vector<uint16_t> values(512);
    int32_t count = 0;
    detail::Check(Lx36MonitorRead(handle_, values.data(), Count(values.size()), &count));
    values.resize(static_cast<size_t>(count));
    return values;
  }

  Lx36Clock ReadClock() const {
    Lx36Clock clock{};
    detail::Check(Lx36ClockRead(handle_, &clock));
    return clock;
  }
  // The dayOfWeek given is not used, as the day is computed from the date.
  void WriteClock(const Lx36Clock& clock) const { detail::Check(Lx36ClockWrite(handle_, &clock)); }

  // The defaults are the mild ones: not forced over another's lock, and devices kept.
  void Run(int32_t mode = 1, int32_t clearMode = 0) const {
    detail::Check(Lx36RemoteRun(handle_, mode, clearMode));
  }
  void Stop() const { detail::Check(Lx36RemoteStop(handle_)); }
  void Pause(int32_t mode = 1) const { detail::Check(Lx36RemotePause(handle_, mode)); }
  void Reset() const { detail::Check(Lx36RemoteReset(handle_)); }
  void LatchClear() const { detail::Check(Lx36RemoteLatchClear(handle_)); }

  struct Identity {
    uint32_t cpuType;
    std::string model;
  };
  Identity Identify() const {
    // A model has at most 16 characters, so 32 bytes hold it and its terminator uncut; the unused
    // rest is trimmed below.
    Identity identity{0, std::string(32, '\0')};
    detail::Check(Lx36Identify(handle_, &identity.cpuType, identity.model.data(), identity.model.size()));
    identity.model.resize(std::char_traits<char>::length(identity.model.c_str()));
    return identity;
  }
  Lx36Status Status() const {
    Lx36Status status{};
    detail::Check(Lx36StatusRead(handle_, &status));
    return status;
  }
  std::vector<uint16_t> ErrorInformation() const {
    // At most 64 words are returned; count tells how many were stored.
    std::vector<uint16_t> words(64);
    int32_t count = 0;
    detail::Check(Lx36ErrorInformationRead(handle_, words.data(), Count(words.size()), &count));
    words.resize(static_cast<size_t>(count));
    return words;
  }

  std::vector<uint16_t> ReadBuffer(int32_t address, int32_t count) const {
    // A negative count must not turn into a huge size_t, so it allocates nothing and is still
    // passed on unchanged for the C call to judge.
    std::vector<uint16_t> values(static_cast<size_t>(count > 0 ? count : 0));
    detail::Check(Lx36BufferRead(handle_, address, count, values.data()));
    return values;
  }
  void WriteBuffer(int32_t address, const std::vector<uint16_t>& values) const {
    detail::Check(Lx36BufferWrite(handle_, address, Count(values.size()), values.data()));
  }
  // words words from the byte address on, as they lie in memory.
  std::vector<uint16_t> ReadModule(int32_t module, int32_t address, int32_t words) const {
    // The address counts bytes but the length counts words: 4 words from address 100 cover bytes
    // 100 to 107.
    std::vector<uint16_t> data(static_cast<size_t>(words > 0 ? words : 0));
    detail::Check(Lx36ModuleRead(handle_, module, address, words, data.data()));
    return data;
  }
  void WriteModule(int32_t module, int32_t address, const std::vector<uint16_t>& data) const {
    detail::Check(Lx36ModuleWrite(handle_, module, address, Count(data.size()), data.data()));
  }

  // A file of a drive, named with its extension. A file that grew since its length was asked is
  // read again with the new length, up to kFileReadAttempts times in all: one that keeps growing
  // (or a controller that always answers a larger length) throws ClientFileChanged naming both
  // lengths rather than asking for ever larger buffers.
  static constexpr int kFileReadAttempts = 3;
  std::vector<uint8_t> ReadFile(int32_t drive, const std::string& name) const {
    int32_t size = 0;
    detail::Check(Lx36FileRead(handle_, drive, name.c_str(), nullptr, 0, &size));
    for (int attempt = 1;; ++attempt) {
      const int32_t room = size;
      std::vector<uint8_t> data(static_cast<size_t>(room));
      uint32_t rc = Lx36FileRead(handle_, drive, name.c_str(), data.data(), room, &size);
      if (rc == ClientRoomTooSmall && attempt < kFileReadAttempts) continue;
      if (rc == ClientRoomTooSmall || rc == ClientFileChanged) {
        throw Error(ClientFileChanged,
                    std::to_string(drive) + ":" + name + (size < room ? " shrank from " : " grew from ") +
                        std::to_string(room) + " to " + std::to_string(size) + " bytes while it was read");
      }
      detail::Check(rc);
      data.resize(static_cast<size_t>(size));
      return data;
    }
  }
  void WriteFile(int32_t drive, const std::string& name, const std::vector<uint8_t>& data) const {
    detail::Check(Lx36FileWrite(handle_, drive, name.c_str(), data.data(), Count(data.size())));
  }
  void DeleteFile(int32_t drive, const std::string& name) const {
    detail::Check(Lx36FileDelete(handle_, drive, name.c_str()));
  }

 private:
  // Declared without a body so that only the types specialized below the class are accepted. A new
  // value type needs a specialization there with both read and write.
  template <typename T>
  struct TypedFns;

  static void Open(uint32_t rc) {
    // The message belongs to the last failed open on this thread, so it has to be fetched before
    // another open runs here.
    if (rc != 0) throw Error(rc, Lx36OpenMessage());
  }

  // Refuses sizes the C interface cannot express; a plain cast would turn 3000000000 into
  // -1294967296.
  static int32_t Count(size_t n) {
    if (n > static_cast<size_t>(INT32_MAX)) throw Error(ClientArgumentInvalid);
    return static_cast<int32_t>(n);
  }

  // The pointers borrow from devices, which must stay alive and unchanged until the C call
  // returns.
  static std::vector<const char*> Names(const std::vector<std::string>& devices) {
    std::vector<const char*> names;
    names.reserve(devices.size());
    for (const std::string& device : devices) names.push_back(device.c_str());
    return names;
  }

  // fn's type carries LX36CLIENT_CALL so that it matches the exported functions and the TypedFns
  // members. The buffer holds count elements of T; fn does any conversion from words.
  template <typename T>
  std::vector<T> Read(const std::string& device, int32_t count,
                      uint32_t(LX36CLIENT_CALL* fn)(Lx36Client*, const char*, int32_t, T*)) const {
    std::vector<T> values(static_cast<size_t>(count > 0 ? count : 0));
    detail::Check(fn(handle_, device.c_str(), count, values.data()));
    return values;
  }

  template <typename T>
  void Write(const std::string& device, const std::vector<T>& values,
             uint32_t(LX36CLIENT_CALL* fn)(Lx36Client*, const char*, int32_t, const T*)) const {
    detail::Check(fn(handle_, device.c_str(), Count(values.size()), values.data()));
  }

  // Owned: set by the constructor's open, null after being moved from.
  Lx36Client* handle_ = nullptr;
};

// Functions rather than pointer constants: the address of an imported function is not a
// constant on Windows.
template <>
struct Connection::TypedFns<uint16_t> {
  static uint32_t LX36CLIENT_CALL read(Lx36Client* c, const char* d, int32_t n, uint16_t* v) {
    return Lx36ReadWords(c, d, n, v);
  }
  static uint32_t LX36CLIENT_CALL write(Lx36Client* c, const char* d, int32_t n, const uint16_t* v) {
    return Lx36WriteWords(c, d, n, v);
  }
};
// The same single word as uint16_t, read as signed: 0xFFFF is -1 here and 65535 there.
template <>
struct Connection::TypedFns<int16_t> {
  static uint32_t LX36CLIENT_CALL read(Lx36Client* c, const char* d, int32_t n, int16_t* v) {
    return Lx36ReadInt16(c, d, n, v);
  }
  static uint32_t LX36CLIENT_CALL write(Lx36Client* c, const char* d, int32_t n, const int16_t* v) {
    return Lx36WriteInt16(c, d, n, v);
  }
};
// Two words a value, low word first: 0x00012345 at D100 puts 0x2345 in D100 and 0x0001 in D101.
template <>
struct Connection::TypedFns<int32_t> {
  static uint32_t LX36CLIENT_CALL read(Lx36Client* c, const char* d, int32_t n, int32_t* v) {
    return Lx36ReadInt32(c, d, n, v);
  }
  static uint32_t LX36CLIENT_CALL write(Lx36Client* c, const char* d, int32_t n, const int32_t* v) {
    return Lx36WriteInt32(c, d, n, v);
  }
};
// Same word layout as int32_t, but both words full of ones read as 4294967295 instead of -1.
template <>
struct Connection::TypedFns<uint32_t> {
  static uint32_t LX36CLIENT_CALL read(Lx36Client* c, const char* d, int32_t n, uint32_t* v) {
    return Lx36ReadUInt32(c, d, n, v);
  }
  static uint32_t LX36CLIENT_CALL write(Lx36Client* c, const char* d, int32_t n, const uint32_t* v) {
    return Lx36WriteUInt32(c, d, n, v);
  }
};
// The float's 32 bits are split like an integer's: 1.0f is 0x3F800000, so the lower device holds
// 0x0000 and the next 0x3F80.
template <>
struct Connection::TypedFns<float> {
  static uint32_t LX36CLIENT_CALL read(Lx36Client* c, const char* d, int32_t n, float* v) {
    return Lx36ReadFloat(c, d, n, v);
  }
  static uint32_t LX36CLIENT_CALL write(Lx36Client* c, const char* d, int32_t n, const float* v) {
    return Lx36WriteFloat(c, d, n, v);
  }
};

}  // namespace lx36

// Tag groups: lx36::Group and its typed handles.
#include "lx36client/lx36group.hpp"

#endif
