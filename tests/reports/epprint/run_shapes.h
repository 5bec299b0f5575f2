#pragma once
// Synthetic DOATSU.SIK files for the run and lint tests.

#include <functional>
#include <string>

#include "engines/kit/handover/doatsu_sik.h"

namespace kpz::test {

struct Shape {
  int method = 1;  // 1 free earth support, 2 deflection curve
  int situations = 1;
  int traction = 0;
  int differs = 1;
  double rwl_d = 1.2;
  double persistent_force_factor = 1.0, variable_force_factor = 1.0;
  bool with_force = false;
};

std::string doatsu_sik(const Shape& shape, const std::function<void(kit::handover::DoatsuSikFile&)>& adjust);

}  // namespace kpz::test
