// The reference program of bench/chain. With no arguments it only starts and
// ends. "trivial READ... -- REF:OUT..." reads every READ file whole and writes
// each REF file's bytes to OUT through a temporary name and a rename, which is
// the least any engine of the chain does with its files.

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool read_whole(const char* name, std::string& bytes) {
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  char buffer[65536];
  bytes.clear();
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return true;
}

bool write_renamed(const std::string& name, const std::string& bytes) {
  const std::string temp = ".~" + name + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  return ok && std::rename(temp.c_str(), name.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  std::string bytes;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (!read_whole(argv[i], bytes)) return 2;
  for (++i; i < argc; ++i) {
    const char* colon = std::strchr(argv[i], ':');
    if (!colon) return 2;
    if (!read_whole(std::string(argv[i], colon - argv[i]).c_str(), bytes) || !write_renamed(colon + 1, bytes)) return 2;
  }
  return 0;
}
