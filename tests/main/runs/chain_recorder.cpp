// Stands in for a program of the chain: appends its own name to chain.log in the
// folder it was installed in (the program folder of a test; run by hand from the
// build, the build's tests folder, never the folder it is started from), creates
// the files named in <name>.touch (one per line), and exits with the code found
// in <name>.code (0 without one).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char** argv) {
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string own = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
  const std::string log_path = own.substr(0, own.find_last_of('/') + 1) + "chain.log";
  if (FILE* log = std::fopen(log_path.c_str(), "a")) {
    std::fprintf(log, "%s\n", name.c_str());
    std::fclose(log);
  }
  if (FILE* f = std::fopen((name + ".touch").c_str(), "r")) {
    char file[256];
    while (std::fscanf(f, "%255s", file) == 1)
      if (FILE* out = std::fopen(file, "w")) std::fclose(out);
    std::fclose(f);
  }
  int code = 0;
  if (FILE* f = std::fopen((name + ".code").c_str(), "r")) {
    if (std::fscanf(f, "%d", &code) != 1) code = 0;
    std::fclose(f);
  }
  return code;
}
