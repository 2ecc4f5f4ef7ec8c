// Reads the names a built library exports straight from its file: the dynamic symbol table of
// an ELF shared object, or the export directory of a PE DLL.
#ifndef LX36_TESTS_EXPORT_TABLE_H
#define LX36_TESTS_EXPORT_TABLE_H

#include <set>
#include <string>

namespace lx36test {

// The exported function names of the library at path; empty when the file cannot be read.
std::set<std::string> ExportedNames(const std::string& path);

}  // namespace lx36test

#endif
