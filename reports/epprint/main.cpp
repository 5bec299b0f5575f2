#include "reports/common/report_run.h"
#include "reports/epprint/earth_pressure_report.h"

// Runs make_earth_pressure_report inside run_report, whose result becomes the exit code of the
// process.
int main() {
  return kpz::report::run_report("土圧強度計算書作成", kpz::report::ReportProgram::EarthPressure,
                                 [] { kpz::report::make_earth_pressure_report(); });
}
