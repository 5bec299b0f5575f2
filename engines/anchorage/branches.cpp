#include "engines/anchorage/anchor_pile.h"
#include "engines/anchorage/coupled_branch.h"
#include "engines/anchorage/driver.h"
#include "engines/anchorage/slab_branch.h"

namespace kpz::hke {

// The branch of the anchorage type; the distance step follows it.
void run_anchorage_branch(HikaeRun& run, kit::LineReader&) {
  switch (run.input.conditions.anchorage_type) {
    case 0:
      run_anchor_pile_branch(run);
      break;
    case 1:
      run_anchor_slab_cases(run);
      break;
    case 2:
      run_coupled_pile_branch(run);
      break;
    default:
      break;
  }
}

}  // namespace kpz::hke
