/*
 * Compares the element and degree-of-freedom counts of a model with fixed limits and turns a
 * violation into one line of text. check_model_size passes that line to stop_run, and an empty
 * line means the run may go on.
 */
#include "frame/framesol/size_limits.h"

#include "frame/framesol/model.h"
#include "platform/numfmt.h"

namespace kpz::framesol {

std::string model_size_violation(int model_type, int embedded_element_count, int anchor_element_count,
                                 int pile_a_element_count, int pile_b_element_count, int element_count,
                                 int dof_count) {
  struct Limit {
    const char* message;
    int count;
    int limit;
  };
  const Limit* found = nullptr;
  // Later tests overwrite earlier ones: the last violation in this order is reported.
  const Limit limits[] = {
      {"根入れ長が長すぎます。", embedded_element_count, kMaxMemberElements},
      {"控え工の長さが長すぎます。", anchor_element_count, kMaxMemberElements},
      {"前杭の長さが長すぎます。", pile_a_element_count, kMaxMemberElements},
      {"後杭の長さが長すぎます。", pile_b_element_count, kMaxMemberElements},
      {"要素数が多すぎます。", element_count, kMaxElements},
      {"自由度数が多すぎます。", dof_count, kMaxDegreesOfFreedom},
  };
  // Codes are the table positions counted from 1. Anchor length is tested for types 1 and 2 and
  // pile lengths for type 3, so counts of parts a model does not have cannot stop it. If both the
  // embedded count and the degrees of freedom are too large, the latter is reported.
  for (int code = 1; code <= 6; ++code) {
    if (code == 2 && !(model_type == 1 || model_type == 2)) continue;
    if ((code == 3 || code == 4) && model_type != 3) continue;
    const Limit& l = limits[code - 1];
    // A count equal to its limit still passes.
    if (l.count > l.limit) found = &l;
  }
  if (!found) return {};
  return std::string(found->message) + c_format("%6d  >%6d", found->count, found->limit);
}

void check_model_size(int model_type, int embedded_element_count, int anchor_element_count, int pile_a_element_count,
                      int pile_b_element_count, int element_count, int dof_count) {
  std::string line = model_size_violation(model_type, embedded_element_count, anchor_element_count,
                                          pile_a_element_count, pile_b_element_count, element_count, dof_count);
  if (!line.empty()) stop_run(line, false);
}

}  // namespace kpz::framesol
