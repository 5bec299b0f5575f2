// Block 15 of CAL_HKE.DAT: the partial factors of tie members, wales and the
// anchorage, each group over the persistent, seismic and traction states.
// HIKAE derives the block's length from the anchorage type: 6 tie and 6 wale
// lines, then 9 (anchor pile), 12 (anchor slab) or 40 (coupled piles: 12 per
// state, the seismic state 13 with its fixed kh factor, and 3 closing lines).

#include "main/runs/cal_hke_blocks.h"

namespace kpz::hke {

void write_factor_block(CalInputFile& out, const DesignData& data, GammaJkRecord& gamma) {
  auto factor = [&out](double value, const char* key) { out.formatted(value, "###0.00 ", key); };
  // Tie members: the persistent column by ground type, then the seismic and traction columns.
  for (int k = 0; k < 3; ++k) {
    const int c = k == 0 ? data.SekkeiJk.ground_type : k + 1;
    factor(gamma.tie_member.yield_stress[c], "$[タイ材]降伏応力度");
    factor(gamma.tie_member.structural_analysis[c], "$[タイ材]構造解析係数");
  }
  for (int k = 0; k < 3; ++k) {
    factor(gamma.wale.yield_stress[k], "$[腹おこし材]降伏応力度");
    factor(gamma.wale.structural_analysis[k], "$[腹おこし材]構造解析係数");
  }
  const int type = data.SekkeiJk.anchorage_type;
  if (type == SekkeiJkRecord::kAnchorPile) {
    const auto& pile = gamma.anchor_pile;
    for (int k = 0; k < 3; ++k) {
      factor(pile.lateral_resistance[k], "$[控え矢板・直杭]横抵抗定数");
      factor(pile.yield_stress[k], "$[控え矢板・直杭]降伏応力度");
      factor(pile.structural_analysis[k], "$[控え矢板・直杭]構造解析係数");
    }
  } else if (slab_variant(type)) {
    const auto& slab = gamma.anchor_slab;
    for (int k = 0; k < 3; ++k) {
      factor(slab.active_pressure[k], "$[控え版]主働土圧");
      factor(slab.passive_pressure[k], "$[控え版]受働土圧");
      factor(slab.tie_reaction[k], "$[控え版]タイ材取付点反力");
      factor(slab.structural_analysis[k], "$[控え版]構造解析係数");
    }
  } else {
    const auto& piles = gamma.coupled_piles;
    const auto& bearing = gamma.coupled_bearing;
    for (int k = 0; k < 3; ++k) {
      factor(piles.superstructure_weight[k], "$[控え組杭]上部工重量");
      factor(piles.soil_on_superstructure[k], "$[控え組杭]上部工上の土の重量");
      factor(piles.surcharge[k], "$[控え組杭]上載荷重");
      if (k == 1) {
        // The check seismic coefficient of coupled piles is never factored; the
        // set is brought in line so that what is saved is what HIKAE was given.
        gamma.coupled_piles.kh = 1.0;
        factor(piles.kh, "$[控え組杭]照査用震度");
      }
      factor(piles.lateral_subgrade[k], "$[控え組杭]横方向地盤反力係数");
      factor(piles.yield_stress[k], "$[控え組杭]降伏応力度");
      factor(piles.structural_analysis[k], "$[控え組杭]構造解析係数");
      factor(bearing.cohesion[k], "$[控え組杭(支持力)]粘着力");
      factor(bearing.n_value[k], "$[控え組杭(支持力)]N値");
      factor(bearing.pullout_resistance[k], "$[控え組杭(支持力)]抵抗力－引抜杭");
      factor(bearing.pushin_resistance[GammaBearingFactors::kEndBearing][k], "$[控え組杭(支持力)]抵抗力－押込杭(支持杭)");
      factor(bearing.pushin_resistance[GammaBearingFactors::kFriction][k], "$[控え組杭(支持力)]抵抗力－押込杭(摩擦杭)");
      factor(bearing.structural_analysis[k], "$[控え組杭(支持力)]構造解析係数");
    }
    factor(bearing.nsf_skin, "$[控え組杭(負の周面)]負の周面抵抗に関する");
    factor(bearing.nsf_tip, "$[控え組杭(負の周面)]杭の先端抵抗に関する");
    factor(bearing.nsf_compression, "$[控え組杭(負の周面)]杭の圧縮応力度に関する");
  }
}

}  // namespace kpz::hke
