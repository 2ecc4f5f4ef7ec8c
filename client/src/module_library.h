// A driver or host module loaded by name at run time, as every host loads them: nothing of
// theirs is linked into the client.
#ifndef LX36CLIENT_MODULE_LIBRARY_H
#define LX36CLIENT_MODULE_LIBRARY_H

#include <string>
#include <vector>

namespace lx36client {

class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  // Tries each folder in order (an empty one means the system's own search) with the platform's
  // file names for baseName: "lx36port" gives lx36port.so or lx36port.dll; the driver's versioned
  // names are tried too. False with a reason in error() when none loads.
  bool Load(const std::string& baseName, const std::vector<std::string>& folders);

  void* handle() const { return handle_; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

  // The entry point called name, or null.
  void* Entry(const char* name) const;

  template <typename Fn>
  Fn EntryAs(const char* name) const {
    return reinterpret_cast<Fn>(Entry(name));
  }

 private:
  void* handle_ = nullptr;
  std::string path_;
  std::string error_;
};

// Where modules are looked for: extraFolder (when not empty), the folder named by
// LX36_MODULE_DIR, the folder of the client library itself, the program's folder, then the
// system's search.
std::vector<std::string> ModuleFolders(const std::string& extraFolder);

}  // namespace lx36client

#endif
