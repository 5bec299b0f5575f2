#include "engines/anchorage/anchor_pile.h"
#include "engines/anchorage/driver.h"

namespace kpz::hke {

// The anchorage branch of the type; the distance step follows it.
void run_anchorage_branch(HikaeRun& run, kit::LineReader&) {
  switch (run.input.conditions.anchorage_type) {
    case 0: run_anchor_pile_branch(run); break;
    default: break;
  }
}

}  // namespace kpz::hke
