/*
 * Runs one analysis; its own stops still exit with status 0.
 */
#include "frame/framesol/program.h"

int main() { return kpz::framesol::run_framesol(); }
