#include "standins/ANGLEDLG/angledlg.h"

int main() { return kpz::angledlg::run_angledlg(); }
