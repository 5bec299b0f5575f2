/*
 * Runs the anchorage report under the common runner, whose result becomes the exit code.
 */
#include "reports/ancprint/anchorage_report.h"
#include "reports/common/report_run.h"

int main() {
  return kpz::report::run_report("報告書作成", kpz::report::ReportProgram::Anchorage,
                                 [] { kpz::report::anchorage::make_anchorage_report(); });
}
