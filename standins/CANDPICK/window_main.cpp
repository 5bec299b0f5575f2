/*
 * end_with_parent comes first because run_candpick_window can block on a dialog.
 */
#include "platform/process.h"
#include "standins/CANDPICK/candpick.h"

int main() {
  kpz::end_with_parent();
  return kpz::candpick::run_candpick_window();
}
