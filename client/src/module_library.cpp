/*
 * Finds a module's file, opens it with the platform's loader and hands out its entry points.
 * ModuleFolders builds the ordered search list, and Load walks it, trying the platform's file
 * names in each folder until one opens. The handle kept from that serves Entry and is released by
 * the destructor, so a pointer got from Entry must not be used once its ModuleLibrary is gone.
 */
#include "module_library.h"

#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace lx36client {
namespace {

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
  // RTLD_NOW makes an unresolved symbol fail here, where the reason can be reported, and not at
  // some later call.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* text = dlerror();
    *error = text != nullptr ? text : "dlopen failed";
  }
  return module;
#endif
}

// An empty folder gives the bare file name, which is what makes the loader use its own search
// path.
std::string Joined(const std::string& folder, const std::string& file) {
  if (folder.empty()) return file;
  char last = folder.back();
  if (last == '/' || last == '\\') return folder + file;
  return folder + "/" + file;
}

std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// The folder this library was loaded from, so a program finds the driver installed beside it.
std::string ClientFolder() {
#if defined(_WIN32)
  HMODULE self = nullptr;
  // The function's own address identifies the library it lives in, and the unchanged reference
  // count means no FreeLibrary is owed for self.
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&ClientFolder), &self)) {
    return {};
  }
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
  // A length of MAX_PATH means the path was cut short, so the folder counts as unknown.
  if (length == 0 || length >= MAX_PATH) return {};
  return FolderOf(std::string(path, length));
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ClientFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  return FolderOf(info.dli_fname);
#endif
}

std::string ProgramFolder() {
#if defined(_WIN32)
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return FolderOf(std::string(path, length));
#else
  char path[4096];
  // readlink writes no terminating null, so the returned length marks the end of the path.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  return FolderOf(std::string(path, static_cast<size_t>(length)));
#endif
}

// Set by the build: the install's module folder relative to this library's (lib/lx36ether beside
// lib); empty where they are one folder, as on Windows.
#ifndef LX36_CLIENT_INSTALLED_MODULE_FOLDER
#define LX36_CLIENT_INSTALLED_MODULE_FOLDER ""
#endif

}  // namespace

std::vector<std::string> ModuleFolders(const std::string& extraFolder) {
  std::vector<std::string> folders;
  // Skips folders that are unknown or already listed, compared as text, so a repeated folder keeps
  // its earliest place.
  auto add = [&folders](const std::string& folder) {
    if (folder.empty()) return;
    for (const std::string& known : folders) {
      if (known == folder) return;
    }
    folders.push_back(folder);
  };
  add(extraFolder);
  const char* fromEnvironment = std::getenv("LX36_MODULE_DIR");
  if (fromEnvironment != nullptr) add(fromEnvironment);
  const std::string clientFolder = ClientFolder();
  add(clientFolder);
  // Without a known client folder, Joined would return a relative path, looked up from the current
  // directory.
  if (!clientFolder.empty() && LX36_CLIENT_INSTALLED_MODULE_FOLDER[0] != '\0') {
    add(Joined(clientFolder, LX36_CLIENT_INSTALLED_MODULE_FOLDER));
  }
  add(ProgramFolder());
  // Appended directly because add drops empty names.
  folders.emplace_back();  // the system's own search
  return folders;
}

ModuleLibrary::~ModuleLibrary() {
  if (handle_ == nullptr) return;
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

bool ModuleLibrary::Load(const std::string& baseName, const std::vector<std::string>& folders) {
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
      // The first failure is the one reported, since it comes from the most preferred folder and
      // file name.
      if (firstError.empty()) firstError = error;
    }
  }
  error_ = "cannot load " + FileNamesFor(baseName).front() + ": " + firstError;
  return false;
}

void* ModuleLibrary::Entry(const char* name) const {
  if (handle_ == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return dlsym(handle_, name);
#endif
}

}  // namespace lx36client
