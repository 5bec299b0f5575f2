/*
 * Runs the earth pressure calculation inside run_engine and returns its result.
 */
#include "engines/earthpressure/driver.h"
#include "engines/kit/engine.h"

int main() {
  return kpz::kit::run_engine("土圧強度計算", [] { kpz::ep::run_earth_pressure_calculation(); });
}
