/*
 * Builds the inputs of the distance tests from small functions that stack: single layers form the
 * soil and seismic tables, these fill a state, and the states fill a distance part. Make the
 * context first and set its situation and traction flags before calling distance_part, which reads
 * them to choose the states. Results are returned by value, so a test can alter its own copy. Runs
 * and distances are stored figures, not computed, so a changed slice needs its sums changed too.
 */
#pragma once
// A small front wall - anchorage distance case built in code, for the distance
// pages, the figure and the anchor-slab chapter. Levels:
//   superstructure top +3.0, tie +1.0 at the wall, two active layers
//   +3.0 .. 0.0 (failure angles 33.0 / 33.5) and 0.0 .. -8.0 (45.0 / 45.0);
//   active slices from the active start -6.0: 6.0 m at 45° (run 6.000), then
//   0.0 .. +3.0 at 60° (run 1.732); passive slices from the slab bottom -1.0:
//   1.0 m at 30° (run 1.732), then 0.0 .. +3.0 at 30° (run 5.196); distance 14.660.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/textio.h"
#include "reports/ancprint/anchorage_report.h"
#include "reports/ancprint/distance_chapter.h"

namespace kpz::test::ancprint {

namespace hk = kit::handover::hikae;
using report::anchorage::DistancePart;
using report::anchorage::DistanceState;
using report::anchorage::ReportContext;

// Levels go top first, so the thickness is positive. The overburden is this layer's own weight:
// 18.0 × 3.0 = 54.0 for the upper one, with nothing added from layers above.
inline hk::LayerBlockLayer soil_layer(double top, double bottom, double zeta_top, double zeta_bottom) {
  hk::LayerBlockLayer l;
  l.soil_kind = 1;
  l.top_level = top;
  l.bottom_level = bottom;
  l.thickness = top - bottom;
  l.unit_weight_used = 18.0;
  l.friction_angle = 30.0;
  l.overburden_bottom = 18.0 * (top - bottom);
  l.surcharge = 10.0;
  l.failure_angle_top = zeta_top;
  l.failure_angle_bottom = zeta_bottom;
  return l;
}

inline hk::LayerBlock two_layers() {
  hk::LayerBlock t;
  t.wall_friction = 15.0;
  // The upper layer's unequal angles average 33.25, a tie that makes the rounding switch visible;
  // the lower layer's mean needs no rounding.
  t.layers = {soil_layer(3.0, 0.0, 33.0, 33.5), soil_layer(0.0, -8.0, 45.0, 45.0)};
  return t;
}

// The arguments move the first layer only. The second starts at bottom0 and ends at -8.0, so
// bottom0 must stay above that.
inline hk::SeismicBlock seismic_layers(double top0 = 3.0, double bottom0 = 0.0) {
  hk::SeismicBlock t;
  hk::SeismicBlockLayer a;
  a.top_level = top0;
  a.bottom_level = bottom0;
  a.thickness = top0 - bottom0;
  a.seismic_top = 0.15;
  a.seismic_bottom = 0.25;
  a.unit_weight_saturated = 20.0;
  a.unit_weight_used = 18.0;
  a.water_top = 1.5;
  a.water_bottom = 2.5;
  a.weight_above = 54.0;
  hk::SeismicBlockLayer b = a;
  b.top_level = bottom0;
  b.bottom_level = -8.0;
  // Differs from the first layer's 54.0 so that a printed weight shows which layer it came from.
  b.weight_above = 54.5;
  t.layers = {a, b};
  return t;
}

inline DistanceState distance_state(double distance_shift = 0.0) {
  DistanceState d;
  d.present = true;
  for (auto& t : d.soil) t = two_layers();
  for (auto& t : d.seismic) t = seismic_layers();
  hk::DistanceBlock& t = d.tie_length;
  t.reserved = 0;
  t.active_segments = 2;
  // Each slice is bottom level, height, angle and run, with run = height / tan(angle): 3.0 at 60°
  // gives 1.732. The first active_segments entries are active, the rest passive, stored from the
  // top down.
  t.segments = {{-6.0, 6.0, 45.0, 6.0}, {0.0, 3.0, 60.0, 1.732}, {0.0, 3.0, 30.0, 5.196}, {-1.0, 1.0, 30.0, 1.732}};
  t.active_runs = 7.732;
  t.passive_runs = 6.928;
  // The runs 7.732 and 6.928 add up to 14.660. The shift changes the distance alone.
  t.distance = 14.660 + distance_shift;
  t.active_start_level = -6.0;
  t.passive_start_depth = 2.0;
  t.slab_top_level = 0.0;
  t.slab_bottom_level = -1.0;
  t.anchorage_tie_level = -0.5;
  return d;
}

// Anchorage type: 0 sheet piles, 1 slab, 2 coupled piles.
inline ReportContext context(int anchorage_type = 1, int situations = 2) {
  ReportContext c;
  auto& h = c.header;
  h.rounding = 1;
  h.situations = situations;
  h.anchorage_type = anchorage_type;
  h.superstructure_top = 3.0;
  h.tie_level = 1.0;
  h.tie_angle_section = 0.0;
  h.preset_failure_angle = {45.0, 45.0, 40.0, 40.0};
  // Lies on the boundary of the two default layers, so one is wholly above the water and the other
  // wholly below.
  h.residual_water_level = 0.0;
  h.design_seismic = 0.15;
  h.apparent_seismic = 0.2;
  h.seismic_decimals = 3;
  h.apparent_seismic_switch = 1;
  h.length_from_anchorage_top = 0.5;
  h.coupled_tie_level = 1.0;
  return c;
}

inline DistancePart distance_part(const ReportContext& c, double traction_shift = 1.0) {
  DistancePart p;
  p.states[0] = distance_state();
  if (c.header.situations == 2) p.states[1] = distance_state(0.5);
  if (c.header.traction_flag == 1 && c.header.traction_anchorage_flag == 1)
    p.states[2] = distance_state(traction_shift);
  for (int s = 0; s < 3; ++s) p.decided.distance[static_cast<std::size_t>(s)] = p.states[s].tie_length.distance;
  // Fixed, and above the 15.660 that the default traction shift gives.
  p.decided.decided = 16.0;
  p.decided.design = 16.5;
  return p;
}

inline std::vector<std::string> file_lines(const std::filesystem::path& path) {
  // A missing file becomes one recognisable line, so a failed comparison names the cause.
  return read_text_lines(path).value_or(std::vector<std::string>{"<missing>"});
}

}  // namespace kpz::test::ancprint
