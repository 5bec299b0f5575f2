/*
 * Runs the embedment report through run_report and returns its result as exit code.
 */
#include "reports/common/report_run.h"
#include "reports/embprint/embedment_report.h"

int main() {
  return kpz::report::run_report("報告書作成", kpz::report::ReportProgram::Embedment,
                                 [] { kpz::report::embedment::make_embedment_report(); });
}
