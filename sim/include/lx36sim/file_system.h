// The controller's drives 0 to 4: files with numbers 1 to 256, a 12-byte name field (8 name
// characters, 3 extension characters, attribute byte), FAT time and date words, a 32-byte header
// text, a lock flag and their bytes; per drive a keyword and a flag that a creation or growth
// must wait for an arrangement of the drive.
#ifndef LX36SIM_FILE_SYSTEM_H
#define LX36SIM_FILE_SYSTEM_H

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lx36sim/constants.h"

namespace lx36sim {

// Bytes 0 to 10 of a name field: the name part and the extension, upper case, blank padded.
using FileName = std::array<uint8_t, 11>;

// "main.tpg" gives "MAIN    TPG". False when the name part is not 1 to 8 characters or the
// extension is over 3.
bool MakeFileName(std::string_view text, FileName* out);
// "MAIN    TPG" gives "MAIN.TPG" (no dot when the extension is blank).
std::string FileNameText(const FileName& name);

struct SimFile {
  uint16_t number = 0;
  FileName name{};
  uint8_t attribute = 0x20;
  uint16_t time = 0;
  uint16_t date = 0;
  std::array<uint8_t, 32> header{};  // blanks unless set
  std::vector<uint8_t> data;         // its size is the file's size
  bool locked = false;
};

class Drive {
 public:
  Drive();
  // Keyword of up to 6 decimal digits, stored as the driver sends it (left-aligned, '0' padded);
  // an empty text removes it. Requests to a drive with a keyword must carry it.
  void SetKeyword(std::string_view digits);
  bool hasKeyword() const { return hasKeyword_; }
  const std::array<char, 6>& keyword() const { return keyword_; }

  // While set, creations and size changes answer kEndDriveNeedsArrange; 1207 clears it.
  void SetNeedsArrange(bool on) { needsArrange_ = on; }
  bool needsArrange() const { return needsArrange_; }
  void SetCapacity(uint32_t bytes) { capacity_ = bytes; }
  uint32_t capacity() const { return capacity_; }
  uint32_t usedBytes() const;
  int arrangeCount() const { return arrangeCount_; }
  void CountArrange() {
    ++arrangeCount_;
    needsArrange_ = false;
  }

  // Adds (or replaces) a file named "NAME.EXT" with these bytes; returns it, or null when the
  // name is invalid or no file number is free.
  SimFile* Put(std::string_view text, const std::vector<uint8_t>& data);
  // Creates an empty file of size bytes under the lowest free number; null when none is free.
  SimFile* Create(const FileName& name, uint32_t size);
  SimFile* Find(const FileName& name);
  SimFile* Find(std::string_view text);
  SimFile* FindNumber(uint16_t number);
  bool Remove(uint16_t number);
  const std::map<uint16_t, SimFile>& files() const { return files_; }

 private:
  std::map<uint16_t, SimFile> files_;
  std::array<char, 6> keyword_;
  bool hasKeyword_ = false;
  bool needsArrange_ = false;
  uint32_t capacity_ = kDefaultDriveCapacity;
  int arrangeCount_ = 0;
};

class FileSystem {
 public:
  Drive& drive(int d) { return drives_[static_cast<size_t>(d)]; }
  const Drive& drive(int d) const { return drives_[static_cast<size_t>(d)]; }
  // Loads dir/0 ... dir/4 (each a folder of plain files named NAME.EXT) into drives 0 to 4.
  // Returns the number of files loaded; names that do not fit the name field are skipped.
  int LoadDirectory(const std::string& dir, std::string* error);

 private:
  std::array<Drive, kDriveCount> drives_;
};

}  // namespace lx36sim

#endif  // LX36SIM_FILE_SYSTEM_H
