#include "engines/kit/engine.h"
#include "reports/embprint/embedment_report.h"

int main() { return kpz::kit::run_engine("報告書作成", [] { kpz::report::embedment::make_embedment_report(); }); }
