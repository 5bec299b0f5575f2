/*
 * Hands the arguments after the program name to run_pgshow.
 */
#include "standins/PGSHOW/pgshow.h"

int main(int argc, char** argv) { return kpz::pgshow::run_pgshow(std::vector<std::string>(argv + 1, argv + argc)); }
