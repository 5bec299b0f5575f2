// The coupled-pile branch's own steps: the soil on the cap, the soil column below
// it with N from cohesion, the bearing layer and toe checks, and the pipe area.

#include "engines/anchorage/coupled_branch.h"

#include <gtest/gtest.h>

#include "tests/engines/anchorage/anchorage_harness.h"

namespace {

using namespace kpz::hke;

TEST(CoupledBranch, PipeAreaOfASixHundredMillimetrePipe) {
  EXPECT_DOUBLE_EQ(pipe_section_area(600.0, 576.0), 0.02217);
}

}  // namespace
