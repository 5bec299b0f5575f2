#pragma once
// Small hand-made load tables for the virtual-seabed and resultant tests.

#include <cstring>
#include <initializer_list>

#include "engines/earthpressure/load_tables.h"

namespace kpz::test {

struct ActiveSpec {
  double level, earth_top, earth_bottom, water_top = 0, water_bottom = 0;
};
struct PassiveSpec {
  double level, top, bottom;
};

inline ep::LoadTables make_loads(std::initializer_list<ActiveSpec> active, std::initializer_list<PassiveSpec> passive,
                                 int seabed_row) {
  ep::LoadTables t;
  std::memset(&t, 0, sizeof t);
  for (const ActiveSpec& a : active) {
    ep::ActiveLoadRow& r = t.active[t.active_count++];
    r.level = a.level;
    r.earth_pressure[0] = a.earth_top;
    r.earth_pressure[1] = a.earth_bottom;
    r.residual_water[0] = a.water_top;
    r.residual_water[1] = a.water_bottom;
  }
  for (const PassiveSpec& p : passive) {
    ep::PassiveLoadRow& r = t.passive[t.passive_count++];
    r.level = p.level;
    r.passive_intensity[0] = p.top;
    r.passive_intensity[1] = p.bottom;
  }
  t.seabed_row = seabed_row;
  return t;
}

// Superstructure top +3, design seabed 0, rows at -5 and the end at -10.
// Active (earth + water) 10 -> 15 over the first 5 m below DL, 40 -> 50 below;
// passive 0 -> 30, then 30 -> 60: balances at -2.0 (inside a segment), -5.0 (the
// jump at a row) and -7.5.
inline ep::LoadTables three_crossings() {
  return make_loads({{3.0, 0, 6, 0, 4}, {0.0, 6, 11, 4, 4}, {-5.0, 36, 46, 4, 4}, {-10.0, 0, 0}},
                    {{0.0, 0, 30}, {-5.0, 30, 60}, {-10.0, 0, 0}}, 1);
}

}  // namespace kpz::test
