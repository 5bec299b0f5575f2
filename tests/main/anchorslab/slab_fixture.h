#pragma once
// The anchor slab of the worked example in the design data's terms.

#include "main/model/design_data.h"

namespace kpz {

// The worked example's slab: line 5 of 200 kN with a load factor 1.5 in the
// ultimate states gives the 300 kN / 200 kN pair of the example.
inline HikaebanJkRecord worked_slab(bool limit_state) {
  HikaebanJkRecord s;
  s.section_method = limit_state ? 1 : 0;
  s.material_factor_rebar = {1.0, 1.0, 0};
  s.material_factor_concrete = {1.3, 1.0, 0};
  s.rebar_grade = 4;
  s.concrete_strength = 24;
  s.slab_top = 1.0;
  s.slab_bottom = -1.0;
  s.thickness = 0.5;
  s.cover = {7, 7, 0};
  s.pitch = {250, 250, 0};
  for (int l = 0; l < 2; ++l)
    for (int st = 0; st < 3; ++st) s.load_factor[l][st] = 1.0;
  s.load_factor[0][0] = 1.5;
  s.load_factor[0][1] = 1.5;
  s.member_factor_bending = {1.1, 1.1, 1.1, 0};
  s.member_factor_shear = {1.3, 1.3, 1.3, 0};
  s.structure_factor = {1.1, 1.1, 1.0, 0};
  s.crack_width_factor = 0.005;
  s.crack_check_code = 1;
  s.bar_diameter = {0, 0, 0};
  return s;
}

}  // namespace kpz
