#include "engines/anchorage/driver.h"

namespace kpz::hke {

// The anchor-slab, coupled-pile and anchor-pile branches are not built yet: a run
// writes no anchorage lines, so HIKAE.TRL and KH_HFSDT.DAT stay empty.
void run_anchorage_branch(HikaeRun&, kit::LineReader&) {}

}  // namespace kpz::hke
