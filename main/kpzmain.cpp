// KPZMAIN, the interactive main program.
#include "main/shell/startup.h"

int main(int argc, char** argv) { return kpz::run_kpzmain(argc, argv); }
