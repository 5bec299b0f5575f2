#include "engines/kit/engine.h"
#include "reports/epprint/earth_pressure_report.h"

int main() {
  return kpz::kit::run_engine("土圧強度計算書作成", [] { kpz::report::make_earth_pressure_report(); });
}
