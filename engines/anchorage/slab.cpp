/*
 * Checks the stability of the anchor slab case by case from the pressures over its height. Each
 * side's layers are cut into rectangles and triangles whose resultants add up to a thrust, and
 * write_slab_results multiplies the thrusts and the tie force by their factors and compares them.
 * It rebuilds the blocks from the layers at every call, so it can run again after a reduction
 * force has been set.
 */
#include "engines/anchorage/slab.h"

#include "engines/anchorage/case_setup.h"
#include "engines/anchorage/trl_lines.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

using kit::round_to_decimals;

// The limit cannot be reached from calc_pressure_blocks, which starts from zero and adds at most
// two blocks for each of at most 25 layers.
void append_block(SlabForceRecord& r, int shape, double width, double height) {
  if (r.block_count >= kMaxSlabBlocks)
    kit::stop_with_error("(ERROR)-控え版の水平力ブロック数が上限を超えました.");
  SlabPressureBlock& b = r.blocks[static_cast<std::size_t>(r.block_count++)];
  b.shape = shape;
  b.width = width;
  b.height = height;
  b.resultant = calc_block_resultant(shape, width, height);
  r.total += b.resultant;
}

}  // namespace

double calc_block_resultant(int shape, double width, double height) {
  return round_to_decimals(width * height * (shape == 1 ? 1.0 : 0.5), 3);
}

int calc_pressure_blocks(SlabForceRecord& r) {
  r.block_count = 0;
  r.total = 0;
  for (int i = 0; i < r.layer_count && i < kMaxSlabLayers; ++i) {
    const SlabForceLayer& l = r.layers[static_cast<std::size_t>(i)];
    const double p1 = l.intensity[0], p2 = l.intensity[1];
    const double h = l.bottom - l.top;
    const double a = round_to_decimals(p1, 3), b = round_to_decimals(p2, 3);
    // The choice of shape uses values rounded to three decimals, so that tiny differences do not
    // split a rectangle. The blocks themselves keep the unrounded intensity.
    if (a == 0 && b == 0) continue;
    if (a == b) {
      append_block(r, 1, p2, h);
      continue;
    }
    // A trapezoid is two triangles, the one largest at the top first.
    if (a != 0) append_block(r, 0, p1, h);
    // For intensities 10 and 20 over a height of 2 the triangles give 10 and 20, and their sum 30
    // equals the trapezoid (10 + 20) / 2 · 2.
    if (b != 0) append_block(r, 0, p2, h);
  }
  return 0;
}

// The pressure grows from zero to K·γ·h, hence the half: h = 1, K = 3 and γ = 18 give 27.
double calc_slab_reduction_force(double depth, double coefficient, double unit_weight) {
  return round_to_decimals(depth * (coefficient * unit_weight * depth) / 2.0, 3);
}

std::string write_slab_results(const HkeConditions& c, SlabForcePair& active, SlabForcePair& passive,
                               SlabSafetyRecord& safety, const ByCase& reaction, double burden_width) {
  std::string lines = trl::hkesw(c.anchorage_type, c.traction_anchorage_flag);
  lines += trl::hkswt(c.short_pile_flag);
  const ByCase required = {c.slab_safety[0], c.slab_safety[1], c.slab_safety[2]};
  for (int k = 0; k < 3; ++k) {
    SlabCaseValues& v = safety.cases[static_cast<std::size_t>(k)];
    v.active_factor = c.slab_active_factor[k];
    v.passive_factor = c.slab_passive_factor[k];
    v.tie_factor = c.slab_reaction_factor[k];
    v.analysis_factor = c.slab_analysis_factor[k];
    // Cleared before the case test, so a case the anchorage does not take shows zero forces and
    // not those of an earlier call.
    v.active = v.passive = v.tie = 0;
    v.active_design = v.passive_design = v.tie_design = 0;
    if (!anchorage_case(c, k)) continue;
    SlabForceRecord& a = active[static_cast<std::size_t>(k)];
    SlabForceRecord& p = passive[static_cast<std::size_t>(k)];
    calc_pressure_blocks(a);
    calc_pressure_blocks(p);
    v.active = a.total;
    // The reduction is taken off here and not from the record's total, which stays the sum of its
    // blocks.
    v.passive = p.total - p.reduction_force;
    // The traction case adds the ship's pull per tie, spread over the tie's share of the wall.
    v.tie = k < 2 ? reaction[k]
                  : round_to_decimals(c.tractive_force / static_cast<double>(c.sharing_ties) / burden_width +
                                          reaction[2],
                                      3);
    v.active_design = round_to_decimals(v.active_factor * v.active, 3);
    v.passive_design = round_to_decimals(v.passive_factor * v.passive, 3);
    v.tie_design = round_to_decimals(v.tie_factor * v.tie, 3);
    v.required_safety = required[static_cast<std::size_t>(k)];
    const double action = v.tie_design + v.active_design;
    if (action == 0)
      kit::stop_with_error("(ERROR)-控え版の安定の検討で、タイ材取付点反力と主働土圧の設計値の和が0.0です.");
    // The ratio leaves out the analysis factor, which enters only the design action. With a
    // passive value of 120, an action of 30 + 50 and a factor of 1.2, the ratio is 1.5 and the
    // design action 96.
    v.resistance_ratio = round_to_decimals(v.passive_design / action, 2);
    v.design_action = round_to_decimals((v.active_design + v.tie_design) * v.analysis_factor, 3);
  }
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_case(c, k)) continue;
    const SlabCaseValues& v = safety.cases[static_cast<std::size_t>(k)];
    lines += trl::hbnf(k, v.passive_design, v.design_action);
  }
  return lines;
}

}  // namespace kpz::hke
