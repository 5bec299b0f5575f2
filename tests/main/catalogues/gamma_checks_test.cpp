// The partial factors F5 takes from the set: the columns the condition files carry
// for the design's situations, method and anchorage. A factor at or below 0 among
// them is named with its set, column and value; the others may hold anything.

#include "main/catalogues/gamma_checks.h"

#include <gtest/gtest.h>

#include <functional>

namespace kpz {
namespace {

// Runs nonpositive_partial_factor over a table of cases. A case starts from the quay wall design
// and a set of ones, alters the design, spoils one or more factors, and gives the exact message
// expected or nullptr for none. Several cases use the same bad factor twice, once outside and once
// inside what the design needs, so both a missed factor and a needless refusal show. all_ones
// writes through a pointer to double, so the records it fills must hold doubles and nothing else.
GammaJkRecord all_ones() {
  GammaJkRecord g;
  auto fill = [](auto& record) {
    double* values = reinterpret_cast<double*>(&record);
    for (std::size_t i = 0; i < sizeof record / sizeof(double); ++i) values[i] = 1.0;
  };
  fill(g.embedment), fill(g.stress), fill(g.traction), fill(g.tie_member), fill(g.wale), fill(g.anchor_pile);
  fill(g.anchor_slab), fill(g.coupled_piles), fill(g.coupled_bearing);
  return g;
}

// Sandy ground, both situations, free earth support, an anchor pile with wales.
DesignData quay_wall() {
  DesignData d;
  d.SekkeiJk.review_seismic = 1;
  d.SekkeiJk.ground_type = SekkeiJkRecord::kSandyGround;
  d.SekkeiJk.embedment_method = SekkeiJkRecord::kFreeEarthSupport;
  d.SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorPile;
  // Both flags are on so that the wale factors count; the case without a wale has to clear both.
  d.TaiJk.wale_present = {1, 1};
  return d;
}

TEST(PartialFactorCheck, AFactorTheCalculationTakesAtOrBelowZeroIsNamedWithItsSetColumnAndValue) {
  using Design = std::function<void(DesignData&)>;
  using Set = std::function<void(GammaJkRecord&)>;
  const Design as_is = [](DesignData&) {};
  // The two edits are kept apart so that a case can vary the design, the set or both. as_is stands
  // in where the quay wall itself will do.
  struct Case {
    const char* what;
    Design design;
    Set change;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {"the set of ones", as_is, [](GammaJkRecord&) {}, nullptr},
      {"stress structural factor -1 (the fixture's .vkg)", as_is,
       [](GammaJkRecord& g) {
         // Columns 0 and 2 both apply to this design, yet the expected text names just column 0,
         // the persistent state on sandy ground: one message comes back even when several factors
         // are bad.
         g.stress.structural_analysis = {-1, -1, -1, 0};
       },
       "部分係数 "
       "前面矢板[応力計算用]の構造解析係数（永続状態・砂質土）「-1」が範囲外です。0より大きい値にしてください。"},
      {"clayey ground takes column 1", [](DesignData& d) { d.SekkeiJk.ground_type = SekkeiJkRecord::kClayeyGround; },
       [](GammaJkRecord& g) { g.embedment.tan_phi[1] = 0; },
       "部分係数 "
       "前面矢板[根入れ長用]のせん断抵抗角φの正接（永続状態・粘性土）「0」が範囲外です。0より大きい値にしてください。"},
      {"the clayey column of sandy ground", as_is, [](GammaJkRecord& g) { g.embedment.tan_phi[1] = 0; }, nullptr},
      {"variable kh factor", as_is, [](GammaJkRecord& g) { g.stress.kh = -0.5; },
       "部分係数 前面矢板[応力計算用]の照査用震度（変動状態）「-0.5」が範囲外です。0より大きい値にしてください。"},
      {"variable column without the variable situation", [](DesignData& d) { d.SekkeiJk.review_seismic = 0; },
       [](GammaJkRecord& g) {
         // Column 2 and kh belong to the variable situation. With review_seismic at 0 they are not
         // used, so three bad values in two records pass.
         g.stress.structural_analysis[2] = -1;
         g.stress.kh = 0;
         g.tie_member.structural_analysis[2] = 0;
       },
       nullptr},
      {"deflection curve with the embedment items",
       [](DesignData& d) { d.SekkeiJk.embedment_method = SekkeiJkRecord::kDeflectionCurve; },
       [](GammaJkRecord& g) { g.stress.surcharge[0] = 0; }, nullptr},
      {"deflection curve with the stress items",
       [](DesignData& d) {
         d.SekkeiJk.embedment_method = SekkeiJkRecord::kDeflectionCurve;
         // The same zero in stress.surcharge passes in the case before this one. The choice of
         // items alone makes the deflection curve method take the stress record instead of the
         // embedment record.
         d.SekkeiJk.deflection_factor_items = SekkeiJkRecord::kStressItems;
       },
       [](GammaJkRecord& g) { g.stress.surcharge[0] = 0; },
       "部分係数 前面矢板[応力計算用]の上載荷重（永続状態・砂質土）「0」が範囲外です。0より大きい値にしてください。"},
      {"traction factors without the traction case", as_is, [](GammaJkRecord& g) { g.traction.cohesion = -1; },
       nullptr},
      {"traction factors with it", [](DesignData& d) { d.SekkeiJk.review_traction = 1; },
       [](GammaJkRecord& g) { g.traction.cohesion = -1; },
       "部分係数 前面矢板[船舶の牽引力用]の粘着力（牽引力）「-1」が範囲外です。0より大きい値にしてください。"},
      {"tie traction column", [](DesignData& d) { d.SekkeiJk.review_traction = 1; },
       [](GammaJkRecord& g) { g.tie_member.yield_stress[3] = 0; },
       "部分係数 タイ材の降伏応力度（牽引力）「0」が範囲外です。0より大きい値にしてください。"},
      {"anchorage traction column without its check", [](DesignData& d) { d.SekkeiJk.review_traction = 1; },
       [](GammaJkRecord& g) { g.anchor_pile.structural_analysis[2] = 0; }, nullptr},
      {"wale factors without a wale",
       [](DesignData& d) {
         // Clearing both flags takes the wale record out of use, so its -1 passes; the next case
         // keeps the flags and is refused.
         d.TaiJk.wale_present = {0, 0};
       },
       [](GammaJkRecord& g) { g.wale.yield_stress[0] = -1; }, nullptr},
      {"wale factors with one", as_is, [](GammaJkRecord& g) { g.wale.yield_stress[1] = -1; },
       "部分係数 腹おこし材の降伏応力度（L1地震動）「-1」が範囲外です。0より大きい値にしてください。"},
      {"slab factors of an anchor pile", as_is, [](GammaJkRecord& g) { g.anchor_slab.passive_pressure[0] = 0; },
       nullptr},
      {"slab factors of a slab", [](DesignData& d) { d.SekkeiJk.anchorage_type = SekkeiJkRecord::kAnchorSlab; },
       [](GammaJkRecord& g) { g.anchor_slab.passive_pressure[0] = 0; },
       "部分係数 控え版の受働土圧（永続状態）「0」が範囲外です。0より大きい値にしてください。"},
      {"negative skin friction of coupled piles",
       [](DesignData& d) { d.SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles; },
       [](GammaJkRecord& g) { g.coupled_bearing.nsf_tip = -1; },
       "部分係数 控え組杭[負の周面摩擦]の杭の先端抵抗に関する「-1」が範囲外です。0より大きい値にしてください。"},
      {"the coupled piles' kh, which the writer sets to 1",
       [](DesignData& d) { d.SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles; },
       [](GammaJkRecord& g) { g.coupled_piles.kh = 0; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Design and set are built anew for each case, so an edit made by one case cannot reach the
    // next.
    DesignData design = quay_wall();
    c.design(design);
    GammaJkRecord set = all_ones();
    c.change(set);
    const auto refused = nonpositive_partial_factor(set, design);
    if (!c.refusal) {
      // The streamed text is evaluated only when the expectation fails, which is when refused
      // holds a message, so the dereference is valid there.
      EXPECT_FALSE(refused) << *refused;
      continue;
    }
    // This must be a fatal check because the next line dereferences the result. A failure here
    // ends the test and leaves the later cases unrun.
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, c.refusal);
  }
}

}  // namespace
}  // namespace kpz
