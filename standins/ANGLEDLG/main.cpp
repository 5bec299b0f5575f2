/*
 * end_with_parent comes first because run_angledlg can block on a dialog.
 */
#include "platform/process.h"
#include "standins/ANGLEDLG/angledlg.h"

int main() {
  kpz::end_with_parent();
  return kpz::angledlg::run_angledlg();
}
