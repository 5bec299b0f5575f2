#include "standins/CANDPICK/candpick.h"

int main() { return kpz::candpick::run_candpick_window(); }
