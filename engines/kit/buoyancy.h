#pragma once
// The buoyant unit-weight constants of Furyoku.dat (port and river water, sand and clay).

namespace kpz::kit {

struct BuoyancyConstants {
  double port_sand = 0, port_clay = 0, river_sand = 0, river_clay = 0;
};

// Reads "Furyoku.dat" from the current folder: numeric cell 1 of lines 2, 3, 5 and 6.
// A file that cannot be opened ends the program with its error box.
BuoyancyConstants read_furyoku_dat();

}  // namespace kpz::kit
