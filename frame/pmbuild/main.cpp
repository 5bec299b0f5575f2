/*
 * Builds the single CALDATA model inside run_engine, which supplies the exit code.
 */
#include "engines/kit/engine.h"
#include "frame/pmbuild/pmbuild.h"

int main() { return kpz::kit::run_engine("データ作成", [] { kpz::frame::make_caldata_once(); }); }
