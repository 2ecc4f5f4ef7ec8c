// Loads a host module of the build by its base name from LX36_MODULE_DIR (or the working
// folder) and looks entries up by name, as a host does.
#ifndef LX36_TESTS_MODULES_MODULE_LOADER_H
#define LX36_TESTS_MODULES_MODULE_LOADER_H

#include <cstdlib>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

class LoadedModule {
 public:
  explicit LoadedModule(const char* baseName) {
    const char* dir = std::getenv("LX36_MODULE_DIR");
    std::string path = dir != nullptr ? std::string(dir) + "/" : std::string("./");
#if defined(_WIN32)
    path += std::string(baseName) + ".dll";
    handle_ = LoadLibraryA(path.c_str());
#else
    path += std::string(baseName) + ".so";
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
  }
  ~LoadedModule() {
#if defined(_WIN32)
    if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
#else
    if (handle_ != nullptr) dlclose(handle_);
#endif
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  void* handle() const { return handle_; }

  template <typename Fn>
  Fn Entry(const char* name) const {
    if (handle_ == nullptr) return nullptr;
#if defined(_WIN32)
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)));
#else
    return reinterpret_cast<Fn>(dlsym(handle_, name));
#endif
  }

 private:
  void* handle_ = nullptr;
};

#endif
