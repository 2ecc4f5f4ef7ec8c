// Loads the driver and the host modules by file name at run time, as a host does: nothing of
// theirs is linked into lx36ctl.
#ifndef LX36CTL_LIBRARY_LOADER_H
#define LX36CTL_LIBRARY_LOADER_H

#include <string>

namespace lx36ctl {

class LoadedLibrary {
 public:
  LoadedLibrary() = default;
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  // Tries each folder of ModuleFolders() and then the system search with the file names of
  // baseName for this platform ("lx36port" gives lx36port.so or lx36port.dll; the driver's
  // versioned names are tried too). False with a message in error() when none loads.
  bool Load(const std::string& baseName);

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

// Where modules are looked for, in order: the folder named by LX36_MODULE_DIR, then the
// folder of the running program.
std::string ModuleFolderFromEnvironment();
std::string ProgramFolder();

}  // namespace lx36ctl

#endif
