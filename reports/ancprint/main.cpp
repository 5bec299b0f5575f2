#include "engines/kit/engine.h"
#include "reports/ancprint/anchorage_report.h"

int main() { return kpz::kit::run_engine("報告書作成", [] { kpz::report::anchorage::make_anchorage_report(); }); }
