#include "engines/anchorage/tie_length.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

// The tie depth on the anchorage when the anchorage fixes it.
std::optional<double> fixed_anchorage_tie(const HkeConditions& c) {
  if (c.anchorage_type == 1) return c.slab_tie;
  if (c.anchorage_type == 2) return c.coupled_tie;
  if (c.anchorage_position_flag == 1) return c.anchor_pile_tie;
  return std::nullopt;
}

}  // namespace

TieLengthResult decide_tie_length(HkeConditions& c, const ByCase& case_distance) {
  TieLengthResult r;
  bool first = true;
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    r.distance[k] = case_distance[k];
    if (first || case_distance[k] >= r.decided) r.decided = case_distance[k];
    first = false;
  }
  if (const auto tie = fixed_anchorage_tie(c))
    c.tie_angle_section = kit::round_to_decimals(std::atan2(*tie, r.decided) * 180.0 / std::numbers::pi, 3);
  r.design = c.distance_given == 1 ? c.given_distance : kit::round_up_to_unit(r.decided, c.distance_unit);
  return r;
}

std::string write_decided_tie_length(const TieLengthResult& r) {
  return kit::handover::hikae::write_decided_tie_length({r.distance, r.decided, r.design});
}

std::string write_t_len_line(const TieLengthResult& r) {
  return trl::t_len(r.distance[0], r.distance[1], r.distance[2], r.design);
}

}  // namespace kpz::hke
