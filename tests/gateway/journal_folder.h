// A fresh folder for a journal under /tmp, removed with what a journal leaves in it.
#ifndef LX36GATE_TESTS_JOURNAL_FOLDER_H
#define LX36GATE_TESTS_JOURNAL_FOLDER_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace lx36gate_test {

struct JournalFolder {
  JournalFolder() {
    char templ[] = "/tmp/gate-journal-XXXXXX";
    if (mkdtemp(templ) != nullptr) path = templ;
  }
  ~JournalFolder() {
    for (const char* f : {"/journal.log", "/journal.head", "/journal.log.new", "/journal.head.new"}) {
      std::remove((path + f).c_str());
    }
    rmdir(path.c_str());
  }
  JournalFolder(const JournalFolder&) = delete;
  JournalFolder& operator=(const JournalFolder&) = delete;
  std::string path;  // empty when no folder could be made
};

}  // namespace lx36gate_test

#endif
