// Stands in for a program of the chain: appends its own name to chain.log in the
// current folder, creates the files named in <name>.touch (one per line), and
// exits with the code found in <name>.code (0 without one).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int, char** argv) {
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  if (FILE* log = std::fopen("chain.log", "a")) {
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
