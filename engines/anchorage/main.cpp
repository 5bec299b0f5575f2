/*
 * Starts the calculation under its title and returns the engine's code.
 */
#include "engines/anchorage/driver.h"
#include "engines/kit/engine.h"

int main() {
  return kpz::kit::run_engine("タイ材、控え工の検討", [] { kpz::hke::run_anchorage_calculation(); });
}
