/*
 * Runs the section trials inside run_engine, which supplies the exit code.
 */
#include "engines/kit/engine.h"
#include "frame/pmtrial/trials.h"

int main() { return kpz::kit::run_engine("データ作成", [] { kpz::frame::run_section_trials(); }); }
