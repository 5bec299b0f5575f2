// Test program: exits with the code given, crashes on "crash", and records its
// working folder in "cwd.txt" there.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
  if (FILE* f = std::fopen("cwd.txt", "w")) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) std::fputs(buffer, f);
    std::fclose(f);
  }
  if (argc > 1 && std::strcmp(argv[1], "crash") == 0) std::raise(SIGSEGV);
  return argc > 1 ? std::atoi(argv[1]) : 0;
}
