/*
 * Opens a shared library chosen by base name and looks up its entry points. Load tries the
 * platform's file names in each folder in turn and keeps the first handle that opens; Entry
 * searches that handle, and the destructor releases it. Pointers got from Entry must therefore not
 * be used after the LoadedLibrary is gone.
 */
#include "library_loader.h"

#include <cstdlib>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace lx36ctl {
namespace {

// Names are tried in this order, and the first one also appears in Load's error message.
std::vector<std::string> FileNamesFor(const std::string& baseName) {
#if defined(_WIN32)
  return {baseName + ".dll"};
#else
  // The driver is built as lib<name>.so with a versioned soname; the host modules carry no
  // "lib" prefix.
  if (baseName == "lx36ether") return {"liblx36ether.so", "liblx36ether.so.0"};
  return {baseName + ".so"};
#endif
}

void* OpenFile(const std::string& path, std::string* error) {
#if defined(_WIN32)
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) *error = "LoadLibrary error " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(module);
#else
  // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
  // module's symbols from serving libraries loaded after it.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // Read once and kept, because dlerror clears its message when called.
    const char* text = dlerror();
    *error = text != nullptr ? text : "dlopen failed";
  }
  return module;
#endif
}

std::string Joined(const std::string& folder, const std::string& file) {
  // A bare name, with no slash, is what makes the system loader use its own search path.
  if (folder.empty()) return file;
  char last = folder.back();
  if (last == '/' || last == '\\') return folder + file;
  return folder + "/" + file;
}

}  // namespace

std::string ModuleFolderFromEnvironment() {
  const char* dir = std::getenv("LX36_MODULE_DIR");
  return dir != nullptr ? std::string(dir) : std::string();
}

std::string ProgramFolder() {
#if defined(_WIN32)
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length equal to MAX_PATH means the path was cut, so no folder is given.
  if (length == 0 || length >= MAX_PATH) return {};
  std::string text(path, length);
  size_t cut = text.find_last_of("\\/");
#else
  char path[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  std::string text(path, static_cast<size_t>(length));
  size_t cut = text.find_last_of('/');
#endif
  return cut == std::string::npos ? std::string() : text.substr(0, cut);
}

LoadedLibrary::~LoadedLibrary() {
  if (handle_ == nullptr) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

// An object holds one library, so call this once for each object.
bool LoadedLibrary::Load(const std::string& baseName) {
  std::vector<std::string> folders;
  std::string fromEnvironment = ModuleFolderFromEnvironment();
  if (!fromEnvironment.empty()) folders.push_back(fromEnvironment);
  std::string programFolder = ProgramFolder();
  if (!programFolder.empty()) folders.push_back(programFolder);
  folders.emplace_back();  // the system's own search

  std::string firstError;
  for (const std::string& folder : folders) {
    for (const std::string& file : FileNamesFor(baseName)) {
      std::string path = Joined(folder, file);
      std::string error;
      handle_ = OpenFile(path, &error);
      if (handle_ != nullptr) {
        path_ = path;
        return true;
      }
      // The earliest failure is kept, as it concerns the preferred folder; the last would often
      // just say that the system search found nothing.
      if (firstError.empty()) firstError = error;
    }
  }
  error_ = "cannot load " + FileNamesFor(baseName).front() + ": " + firstError;
  return false;
}

void* LoadedLibrary::Entry(const char* name) const {
  // Needed before a successful Load: on Linux a null handle would make dlsym search the whole
  // program.
  if (handle_ == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return dlsym(handle_, name);
#endif
}

}  // namespace lx36ctl
