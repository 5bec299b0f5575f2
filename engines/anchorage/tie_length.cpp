#include "engines/anchorage/tie_length.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/kit/engine.h"
#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"

namespace kpz::hke {

namespace {

// The tie depth on the anchorage when the anchorage fixes it.
std::optional<double> fixed_anchorage_tie(const HkeConditions& c) {
  if (c.anchorage_type == 1) return c.slab_tie;
  if (c.anchorage_type == 2) return c.coupled_tie;
  if (c.anchorage_position_flag == 1) return c.anchor_pile_tie;
  return std::nullopt;
}

// An anchorage at or in front of the wall is no design, whichever input led there
// (a failure angle, a start depth, a given protrusion or distance).
void refuse_distance_at_or_below_zero(double distance, const char* which) {
  if (!(distance > 0.0))
    kit::stop_with_error(
        c_format("(ERROR)-前面矢板-控え工間距離%sが%1.3lfmで、0以下です.入力値を確認して下さい.", which, distance));
}

}  // namespace

TieLengthResult decide_tie_length(HkeConditions& c, const ByCase& case_distance) {
  static constexpr const char* kCases[3] = {"[常時]", "[地震時]", "[けん引時]"};
  TieLengthResult r;
  bool first = true;
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    refuse_distance_at_or_below_zero(case_distance[k], kCases[k]);
    r.distance[k] = case_distance[k];
    if (first || case_distance[k] >= r.decided) r.decided = case_distance[k];
    first = false;
  }
  if (const auto tie = fixed_anchorage_tie(c))
    c.tie_angle_section = kit::round_to_decimals(std::atan2(*tie, r.decided) * 180.0 / std::numbers::pi, 3);
  r.design = c.distance_given == 1 ? c.given_distance : kit::round_up_to_unit(r.decided, c.distance_unit);
  if (c.distance_given == 1) refuse_distance_at_or_below_zero(r.design, "(入力値)");
  return r;
}

std::string write_decided_tie_length(const TieLengthResult& r) {
  return kit::handover::hikae::write_decided_tie_length({r.distance, r.decided, r.design});
}

std::string write_t_len_line(const TieLengthResult& r) {
  return trl::t_len(r.distance[0], r.distance[1], r.distance[2], r.design);
}

}  // namespace kpz::hke
