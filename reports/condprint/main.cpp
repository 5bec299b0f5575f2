/*
 * Hands control to run_condprint and returns its result as the exit code.
 */
#include "reports/condprint/condition_report.h"

int main() { return kpz::condprint::run_condprint(); }
