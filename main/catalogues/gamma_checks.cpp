/*
 * Gathers the partial factors that apply to one design into a list and reports the first that is
 * not above 0. The front wall goes in before the anchorage, and within each part the order of the
 * add calls decides which of several bad factors the message names. The design data selects the
 * columns and records, so a bad value in a column the design does not select goes unreported.
 */
#include "main/catalogues/gamma_checks.h"

#include <array>
#include <vector>

#include "main/model/projectfile_items.h"

namespace kpz {
namespace {

// The three texts are kept as pointers, not copies, so they must outlive the list; string literals
// do.
struct Factor {
  const char* set;     // "前面矢板[応力計算用]"
  const char* name;    // "構造解析係数"
  const char* column;  // "永続状態"; empty for a factor of one value
  double value;
};

class FactorList {
 public:
  void add(const char* set, const char* name, const char* column, double value) {
    factors_.push_back({set, name, column, value});
  }
  std::optional<std::string> first_nonpositive() const {
    for (const Factor& f : factors_) {
      // Written as a test for passing, so that a NaN, which compares false with everything, is
      // reported like 0 or a negative value.
      if (f.value > 0) continue;
      // An empty column text drops the brackets altogether; the pointer itself must not be null,
      // as its first character is read here.
      const std::string column = *f.column ? std::string("（") + f.column + "）" : std::string();
      return std::string("部分係数 ") + f.set + "の" + f.name + column + "「" + format_project_real(f.value) +
             "」が範囲外です。0より大きい値にしてください。";
    }
    return std::nullopt;
  }

 private:
  std::vector<Factor> factors_;
};

// These name tables are indexed by the column number of the factor arrays and stop before the
// spare column, so an index taken from the spare would read past the end.
constexpr const char* kFrontColumns[3] = {"永続状態・砂質土", "永続状態・粘性土", "変動状態"};
constexpr const char* kTieColumns[4] = {"永続状態・砂質土", "永続状態・粘性土", "L1地震動", "牽引力"};
constexpr const char* kMemberColumns[3] = {"永続状態", "L1地震動", "牽引力"};

// The earth-pressure factors of one front-wall record, as EPCALC takes them.
template <class Record>
void add_soil_factors(FactorList& list, const char* set, const Record& r, const std::vector<int>& columns) {
  for (int c : columns) {
    list.add(set, "せん断抵抗角φの正接", kFrontColumns[c], r.tan_phi[c]);
    list.add(set, "粘着力", kFrontColumns[c], r.cohesion[c]);
    list.add(set, "有効単位体積重量", kFrontColumns[c], r.effective_unit_weight[c]);
    list.add(set, "壁面摩擦角", kFrontColumns[c], r.wall_friction[c]);
    list.add(set, "上載荷重", kFrontColumns[c], r.surcharge[c]);
    list.add(set, "残留水位", kFrontColumns[c], r.residual_water[c]);
    list.add(set, "その他の外力", kFrontColumns[c], r.other_forces[c]);
    // The kh factor is a single value, not an array, and belongs to the variable state, so it
    // joins the list once, with column 2.
    if (c == 2) list.add(set, "照査用震度", kFrontColumns[c], r.kh);
  }
}

void add_front_wall(FactorList& list, const GammaJkRecord& g, const SekkeiJkRecord& sk) {
  // One persistent column, chosen by the ground, then the variable one if the earthquake is
  // reviewed: clayey ground with earthquake gives {1, 2}, sandy ground without it {0}.
  std::vector<int> columns = {sk.ground_type == SekkeiJkRecord::kClayeyGround ? 1 : 0};
  if (sk.review_seismic != 0) columns.push_back(2);
  const bool deflection = sk.embedment_method == SekkeiJkRecord::kDeflectionCurve;
  const bool stress_items = sk.deflection_factor_items == SekkeiJkRecord::kStressItems;
  // The deflection curve method takes its soil factors from just one of the two records, as
  // deflection_factor_items says; for the other methods both records are checked.
  if (!deflection || !stress_items) add_soil_factors(list, "前面矢板[根入れ長用]", g.embedment, columns);
  if (!deflection || stress_items) add_soil_factors(list, "前面矢板[応力計算用]", g.stress, columns);
  // Yield stress and structural analysis factors are checked for both records whatever the method,
  // unlike the soil factors above.
  for (int c : columns) {
    list.add("前面矢板[根入れ長用]", "構造解析係数", kFrontColumns[c], g.embedment.structural_analysis[c]);
    list.add("前面矢板[応力計算用]", "降伏応力度", kFrontColumns[c], g.stress.yield_stress[c]);
    list.add("前面矢板[応力計算用]", "構造解析係数", kFrontColumns[c], g.stress.structural_analysis[c]);
  }
  if (sk.review_traction != 1) return;
  const GammaTractionFactors& t = g.traction;
  const char* set = "前面矢板[船舶の牽引力用]";
  for (const auto& [name, value] :
       std::array<std::pair<const char*, double>, 7>{{{"せん断抵抗角φの正接", t.tan_phi},
                                                      {"粘着力", t.cohesion},
                                                      {"有効単位体積重量", t.effective_unit_weight},
                                                      {"壁面摩擦角", t.wall_friction},
                                                      {"上載荷重", t.surcharge},
                                                      {"残留水位", t.residual_water},
                                                      {"その他の外力", t.other_forces}}})
    list.add(set, name, "牽引力", value);
}

void add_anchorage(FactorList& list, const GammaJkRecord& g, const DesignData& d) {
  const SekkeiJkRecord& sk = d.SekkeiJk;
  const bool cases[3] = {true, sk.review_seismic != 0, sk.review_traction == 1};
  // Tie arrays split the persistent state by ground and member arrays do not, so situation k needs
  // its own tie column: on clayey ground k = 0, 1, 2 reads tie columns 1, 2, 3 but wale columns 0,
  // 1, 2.
  const int tie_columns[3] = {sk.ground_type == SekkeiJkRecord::kClayeyGround ? 1 : 0, 2, 3};
  const bool wale = d.TaiJk.wale_present[0] == 1 || d.TaiJk.wale_present[1] == 1;
  for (int k = 0; k < 3; ++k) {
    if (!cases[k]) continue;
    const int t = tie_columns[k];
    list.add("タイ材", "降伏応力度", kTieColumns[t], g.tie_member.yield_stress[t]);
    list.add("タイ材", "構造解析係数", kTieColumns[t], g.tie_member.structural_analysis[t]);
    if (wale) {
      list.add("腹おこし材", "降伏応力度", kMemberColumns[k], g.wale.yield_stress[k]);
      list.add("腹おこし材", "構造解析係数", kMemberColumns[k], g.wale.structural_analysis[k]);
    }
  }
  // The tractive force reaches the anchorage only when its own switch is set as well; the tie and
  // wale above need just the review of traction.
  const bool anchorage_cases[3] = {true, cases[1], cases[2] && sk.traction_anchor_check == 1};
  for (int k = 0; k < 3; ++k) {
    if (!anchorage_cases[k]) continue;
    const char* column = kMemberColumns[k];
    switch (sk.anchorage_type) {
      // The short anchor pile is checked as a slab.
      case SekkeiJkRecord::kAnchorSlab:
      case SekkeiJkRecord::kAnchorPileShort: {
        const GammaAnchorSlabFactors& s = g.anchor_slab;
        list.add("控え版", "主働土圧", column, s.active_pressure[k]);
        list.add("控え版", "受働土圧", column, s.passive_pressure[k]);
        list.add("控え版", "タイ材取付点反力", column, s.tie_reaction[k]);
        list.add("控え版", "構造解析係数", column, s.structural_analysis[k]);
        break;
      }
      case SekkeiJkRecord::kCoupledPiles: {
        const GammaCoupledPileFactors& p = g.coupled_piles;
        const GammaBearingFactors& b = g.coupled_bearing;
        list.add("控え組杭[応力計算用]", "上部工の重量", column, p.superstructure_weight[k]);
        list.add("控え組杭[応力計算用]", "上部工上の土の重量", column, p.soil_on_superstructure[k]);
        list.add("控え組杭[応力計算用]", "上載荷重", column, p.surcharge[k]);
        list.add("控え組杭[応力計算用]", "横方向地盤反力係数", column, p.lateral_subgrade[k]);
        list.add("控え組杭[応力計算用]", "降伏応力度", column, p.yield_stress[k]);
        list.add("控え組杭[応力計算用]", "構造解析係数", column, p.structural_analysis[k]);
        list.add("控え組杭[支持力]", "粘着力", column, b.cohesion[k]);
        list.add("控え組杭[支持力]", "N値", column, b.n_value[k]);
        list.add("控え組杭[支持力]", "抵抗力(引抜杭)", column, b.pullout_resistance[k]);
        list.add("控え組杭[支持力]", "抵抗力(押込杭・支持杭)", column, b.pushin_resistance[0][k]);
        list.add("控え組杭[支持力]", "抵抗力(押込杭・摩擦杭)", column, b.pushin_resistance[1][k]);
        list.add("控え組杭[支持力]", "構造解析係数", column, b.structural_analysis[k]);
        break;
      }
      // Any anchorage type not named above is checked with the factors of the anchor pile record.
      default: {
        const GammaAnchorPileFactors& a = g.anchor_pile;
        list.add("控え矢板・直杭", "横抵抗定数・横方向地盤反力係数", column, a.lateral_resistance[k]);
        list.add("控え矢板・直杭", "降伏応力度", column, a.yield_stress[k]);
        list.add("控え矢板・直杭", "構造解析係数", column, a.structural_analysis[k]);
        break;
      }
    }
  }
  // These three factors have no columns, so they are added once, after the loop over the
  // situations, and with an empty column text.
  if (sk.anchorage_type == SekkeiJkRecord::kCoupledPiles) {
    const GammaBearingFactors& b = g.coupled_bearing;
    list.add("控え組杭[負の周面摩擦]", "負の周面抵抗に関する", "", b.nsf_skin);
    list.add("控え組杭[負の周面摩擦]", "杭の先端抵抗に関する", "", b.nsf_tip);
    list.add("控え組杭[負の周面摩擦]", "杭材の圧縮降伏応力度に関する", "", b.nsf_compression);
  }
}

}  // namespace

std::optional<std::string> nonpositive_partial_factor(const GammaJkRecord& set, const DesignData& design) {
  FactorList list;
  add_front_wall(list, set, design.SekkeiJk);
  add_anchorage(list, set, design);
  return list.first_nonpositive();
}

}  // namespace kpz
