/*
 * Keeps the files of numbered drives in memory and can fill them from host folders. Text names
 * become a fixed form of eight base and three extension bytes, and lookups by name compare that
 * form, so they ignore case. A drive keys its files by number; Put finds or creates a file by name
 * and replaces its contents, and LoadDirectory passes host files through Put.
 */
#include "lx36sim/file_system.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lx36sim {

bool MakeFileName(std::string_view text, FileName* out) {
  // The first dot splits the name, so "main.tpg" is stored as MAIN, four spaces, TPG. A failed
  // check leaves *out untouched.
  size_t dot = text.find('.');
  std::string_view base = text.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  FileName name;
  name.fill(' ');
  for (size_t i = 0; i < base.size(); ++i) {
    name[i] = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(base[i])));
  }
  for (size_t i = 0; i < ext.size(); ++i) {
    name[8 + i] = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(ext[i])));
  }
  *out = name;
  return true;
}

std::string FileNameText(const FileName& name) {
  std::string base(name.begin(), name.begin() + 8);
  std::string ext(name.begin() + 8, name.end());
  // For an all-space field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  base.erase(base.find_last_not_of(' ') + 1);
  ext.erase(ext.find_last_not_of(' ') + 1);
  return ext.empty() ? base : base + "." + ext;
}

Drive::Drive() { keyword_.fill('0'); }

void Drive::SetKeyword(std::string_view digits) {
  keyword_.fill('0');
  hasKeyword_ = !digits.empty();
  // A short keyword keeps '0' in the remaining places; digits beyond the array are dropped.
  for (size_t i = 0; i < digits.size() && i < keyword_.size(); ++i) keyword_[i] = digits[i];
}

uint32_t Drive::usedBytes() const {
  uint64_t used = 0;
  for (const auto& f : files_) used += f.second.data.size();
  return used > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(used);
}

SimFile* Drive::Put(std::string_view text, const std::vector<uint8_t>& data) {
  FileName name;
  if (!MakeFileName(text, &name)) return nullptr;
  SimFile* f = Find(name);
  // An existing file keeps its number and header; only its data is replaced.
  if (f == nullptr) f = Create(name, 0);
  if (f != nullptr) f->data = data;
  return f;
}

SimFile* Drive::Create(const FileName& name, uint32_t size) {
  // The lowest free number wins, so a removed file's number is used again. Names are not compared
  // here, which is why Put calls Find first.
  for (uint16_t n = 1; n <= kMaxFileNumber; ++n) {
    if (files_.count(n) != 0) continue;
    SimFile& f = files_[n];
    f.number = n;
    f.name = name;
    f.header.fill(' ');
    f.data.assign(size, 0);
    return &f;
  }
  return nullptr;
}

SimFile* Drive::Find(const FileName& name) {
  for (auto& f : files_) {
    if (f.second.name == name) return &f.second;
  }
  return nullptr;
}

SimFile* Drive::Find(std::string_view text) {
  FileName name;
  return MakeFileName(text, &name) ? Find(name) : nullptr;
}

SimFile* Drive::FindNumber(uint16_t number) {
  auto it = files_.find(number);
  return it == files_.end() ? nullptr : &it->second;
}

bool Drive::Remove(uint16_t number) { return files_.erase(number) != 0; }

int FileSystem::LoadDirectory(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(fs::path(dir), ec)) {
    if (error != nullptr) *error = "not a directory: " + dir;
    return -1;
  }
  int loaded = 0;
  for (int d = 0; d < kDriveCount; ++d) {
    fs::path folder = fs::path(dir) / std::to_string(d);
    if (!fs::is_directory(folder, ec)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      if (!e.is_regular_file(ec)) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Put gives null for a name that does not fit 8.3 or a drive with no free number; such files
      // are left out of the count.
      if (drives_[static_cast<size_t>(d)].Put(e.path().filename().string(), bytes) != nullptr) {
        ++loaded;
      }
    }
  }
  return loaded;
}

}  // namespace lx36sim
