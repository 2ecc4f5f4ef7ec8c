/*
 * Loads a whole library file into memory and collects its exported function names from the raw
 * headers, without loading the library into the process. ExportedNames picks the ELF or the PE
 * walker by the leading bytes. Both walkers copy each header field with Read and each name with
 * TextAt, and return a set, so a repeated name appears once. Fields are copied as they lie in the
 * file, so the host must be little-endian like the formats.
 */
#include "export_table.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace lx36test {
namespace {

using Bytes = std::vector<uint8_t>;

// Returns false and leaves *out untouched when the value does not fit, so callers that ignore the
// result depend on the zero they initialised it with.
template <typename T>
bool Read(const Bytes& file, uint64_t offset, T* out) {
  // The offset is compared first because the subtraction is unsigned: offset 101 in a 100-byte
  // file would wrap to a huge remainder.
  if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
  // memcpy because an offset in the file need not be aligned for T.
  std::memcpy(out, file.data() + offset, sizeof(T));
  return true;
}

std::string TextAt(const Bytes& file, uint64_t offset) {
  std::string text;
  while (offset < file.size() && file[offset] != 0) text.push_back(static_cast<char>(file[offset++]));
  return text;
}

// ELF64, little-endian: defined global or weak functions of .dynsym with default visibility.
std::set<std::string> ElfExports(const Bytes& file) {
  std::set<std::string> names;
  uint64_t sectionOffset = 0;
  uint16_t sectionSize = 0;
  uint16_t sectionCount = 0;
  if (!Read(file, 0x28, &sectionOffset) || !Read(file, 0x3A, &sectionSize) ||
      !Read(file, 0x3C, &sectionCount)) {
    return names;
  }
  for (uint16_t i = 0; i < sectionCount; ++i) {
    // Widened before multiplying, since two 16-bit values can overflow int.
    const uint64_t header = sectionOffset + uint64_t{i} * sectionSize;
    uint32_t type = 0;
    uint32_t link = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t entrySize = 0;
    if (!Read(file, header + 4, &type) || type != 11 /* SHT_DYNSYM */) continue;
    Read(file, header + 0x18, &offset);
    Read(file, header + 0x20, &size);
    Read(file, header + 0x28, &link);
    Read(file, header + 0x38, &entrySize);
    uint64_t strings = 0;
    // The link field of the symbol table is the index of the section that holds its names; 0x18 is
    // the file offset in that section's header.
    Read(file, sectionOffset + uint64_t{link} * sectionSize + 0x18, &strings);
    // An entry size of 0 would never advance. The bound drops a partial last entry: 72 bytes of
    // 24-byte entries give three.
    for (uint64_t at = offset; entrySize != 0 && at + entrySize <= offset + size; at += entrySize) {
      uint32_t name = 0;
      uint8_t info = 0;
      uint8_t other = 0;
      uint16_t index = 0;
      Read(file, at, &name);
      Read(file, at + 4, &info);
      Read(file, at + 5, &other);
      Read(file, at + 6, &index);
      // Binding and type share one byte: 0x12 is a global function, 0x22 a weak one.
      const int binding = info >> 4;
      const int kind = info & 0xF;
      // Section index 0 marks a symbol the library imports instead of defining.
      if (index != 0 && kind == 2 /* FUNC */ && (binding == 1 || binding == 2) && (other & 3) == 0) {
        names.insert(TextAt(file, strings + name));
      }
    }
  }
  return names;
}

// PE32 and PE32+: the names of the export directory.
std::set<std::string> PeExports(const Bytes& file) {
  std::set<std::string> names;
  uint32_t peOffset = 0;
  uint16_t sectionCount = 0;
  uint16_t optionalSize = 0;
  if (!Read(file, 0x3C, &peOffset) || !Read(file, peOffset + 6, &sectionCount) ||
      !Read(file, peOffset + 20, &optionalSize)) {
    return names;
  }
  const uint64_t optional = peOffset + 24;
  // Data directory 0 (exports) follows the optional header's fixed part: 96 bytes in PE32, 112 in
  // PE32+ (magic 0x20B), whose image base and stack sizes are 64-bit.
  uint16_t magic = 0;
  Read(file, optional, &magic);
  uint32_t exportRva = 0;
  Read(file, optional + (magic == 0x20B ? 112 : 96), &exportRva);
  const uint64_t sections = optional + optionalSize;
  // Turns an address in the loaded image into a file offset: with a section at 0x1000 stored at
  // 0x400, 0x1010 becomes 0x410.
  auto toOffset = [&](uint32_t rva) -> uint64_t {
    for (uint16_t i = 0; i < sectionCount; ++i) {
      uint32_t virtualSize = 0;
      uint32_t virtualAddress = 0;
      uint32_t rawOffset = 0;
      const uint64_t section = sections + uint64_t{i} * 40;
      Read(file, section + 8, &virtualSize);
      Read(file, section + 12, &virtualAddress);
      Read(file, section + 20, &rawOffset);
      if (rva >= virtualAddress && rva < virtualAddress + virtualSize)
        return rawOffset + (rva - virtualAddress);
    }
    return UINT64_MAX;
  };
  const uint64_t directory = toOffset(exportRva);
  uint32_t nameCount = 0;
  uint32_t namesRva = 0;
  if (!Read(file, directory + 24, &nameCount) || !Read(file, directory + 32, &namesRva)) return names;
  const uint64_t nameTable = toOffset(namesRva);
  for (uint32_t i = 0; i < nameCount; ++i) {
    uint32_t nameRva = 0;
    // The table holds addresses of names, not the text, so each one is converted again.
    if (Read(file, nameTable + uint64_t{i} * 4, &nameRva)) names.insert(TextAt(file, toOffset(nameRva)));
  }
  return names;
}

}  // namespace

std::set<std::string> ExportedNames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The octal escape ends after three digits; a hexadecimal one would swallow the E.
  if (file.size() > 4 && std::memcmp(file.data(), "\177ELF", 4) == 0) return ElfExports(file);
  if (file.size() > 2 && file[0] == 'M' && file[1] == 'Z') return PeExports(file);
  return {};
}

}  // namespace lx36test
