#include "engines/anchorage/driver.h"
#include "engines/anchorage/slab_branch.h"

namespace kpz::hke {

// The branch of the anchorage type. The coupled-pile and anchor-pile branches
// are not built yet: their runs write no anchorage lines.
void run_anchorage_branch(HikaeRun& run, kit::LineReader&) {
  switch (run.input.conditions.anchorage_type) {
    case 1:
      run_anchor_slab_cases(run);
      break;
    default:
      break;
  }
}

}  // namespace kpz::hke
