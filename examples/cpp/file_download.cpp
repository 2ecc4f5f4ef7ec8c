// Puts a small text file on drive 0 of the controller, then downloads it into a local file.
// Usage: file_download_cpp [URL [LOCAL]]
#include <fstream>
#include <iostream>
#include <string>

#include "lx36client/lx36client.hpp"

int main(int argc, char** argv) {
  std::string local = argc > 2 ? argv[2] : "NOTE.TXT";
  try {
    lx36::Connection plc(argc > 1 ? argv[1] : "tcp://127.0.0.1:5000");
    std::string note = "written by the file_download example\n";
    plc.WriteFile(0, "NOTE.TXT", std::vector<uint8_t>(note.begin(), note.end()));
    std::vector<uint8_t> data = plc.ReadFile(0, "NOTE.TXT");
    std::ofstream out(local, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      std::cerr << "cannot write " << local << "\n";
      return 1;
    }
    std::cout << "downloaded 0:NOTE.TXT, " << data.size() << " bytes, to " << local << "\n";
  } catch (const lx36::Error& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
