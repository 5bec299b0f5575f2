#include "engines/anchorage/coupled_branch.h"
#include "engines/anchorage/driver.h"

namespace kpz::hke {

// The anchor-slab and anchor-pile branches are not built yet: such a run writes
// no anchorage lines.
void run_anchorage_branch(HikaeRun& run, kit::LineReader&) {
  if (run.input.conditions.anchorage_type == 2) run_coupled_pile_branch(run);
}

}  // namespace kpz::hke
