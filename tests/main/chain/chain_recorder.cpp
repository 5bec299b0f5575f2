// Stands in for a program of the chain: appends its own name to chain.log in the
// current folder and exits with the code found in <name>.code (0 without one).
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
  int code = 0;
  if (FILE* f = std::fopen((name + ".code").c_str(), "r")) {
    if (std::fscanf(f, "%d", &code) != 1) code = 0;
    std::fclose(f);
  }
  return code;
}
