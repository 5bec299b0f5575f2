/*
 * Turns a KekkaResults into the finished strings, marks and visibility flags of the summary
 * without touching a widget. fill_kekka_pages first sets the data cells to kNoValue, then lets one
 * function per topic overwrite those its results support, so an early return or a skipped state
 * leaves a dash. Wall, tie member and wales are handled in each case, while the anchorage type
 * picks one of three further functions. In a trial's values the first index is the quantity and
 * the second the state. Cell numbers follow a fixed stride per state and must agree with the
 * labels of the form.
 */
#include "main/results/kekka_pages.h"

#include <algorithm>
#include <cmath>

#include "platform/numfmt.h"

namespace kpz {
namespace {

constexpr const char* kPersistent = "永続状態";
constexpr const char* kVariable = "変動状態(L1地震動)";
constexpr const char* kTraction = "変動状態(けん引力)";
constexpr const char* kStress = "発生応力(N/mm2)";

std::string fmt(double value, const char* pattern) { return format_pattern(value, pattern); }
// A value equal to its limit counts as met.
const char* mark_unless_over(double value, double limit) { return value > limit ? kMarkFailed : kMarkMet; }
// Kinds 2 and 4 are judged by bending moment, the others by stress.
bool moment_kind(int kind) { return kind == 2 || kind == 4; }

// Strips spaces alone, not tabs, and a text of nothing but spaces becomes empty. For "  AB " the
// first letter is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters remain.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Both ends are included, so to must be below N.
template <std::size_t N>
void dash(std::array<std::string, N>& labels, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i <= to; ++i) labels[i] = kNoValue;
}

// The last trial is the one shown. The row title is chosen by the same test as the value, so the
// two name the same quantity.
void fill_wall(const KekkaResults& r, KekkaTexts& t) {
  if (r.wall_trial_count < 1) return;
  const WallTrial& w = r.wall_trials[static_cast<std::size_t>(r.wall_trial_count - 1)];
  const bool moment = moment_kind(w.kind);
  t.lblZen[0] = w.name;
  t.lblTitle[2] = moment ? "最大曲げモーメント(kN･m/m)" : kStress;
  if (r.state_count == 1) dash(t.lblZen, 4, 6);
  for (int s = 0; s < r.state_count && s < 2; ++s) {
    // values[0] holds the moment, values[1] the stress and values[2] the limit for whichever of
    // them is shown.
    const double shown = moment ? w.values[0][s] : w.values[1][s];
    t.lblZen[3 * s + 1] = fmt(shown, moment ? "###0.000" : "#####0.0");
    t.lblZen[3 * s + 3] = fmt(r.wall_depth[s], "###0.000");
    t.lblZen[3 * s + 2] = mark_unless_over(shown, w.values[2][s]);
  }
  // Entry 2 is a single construction depth for both states, after the two depths of the states
  // themselves.
  t.lblZen[7] = fmt(r.wall_depth[2], "###0.000");
}

// States 0, 1 (two design states) and 2 (traction condition) that are examined.
bool examined(const KekkaResults& r, int s, bool traction_holds) {
  // The caller settles what traction means: the tie member and wales pass r.traction == 1, the
  // anchorage functions the stricter traction_holds. State 1 needs a state_count of exactly 2.
  return s == 0 || (s == 1 && r.state_count == 2) || (s == 2 && traction_holds);
}

void fill_tie(const KekkaResults& r, KekkaTexts& t) {
  // Set before the early return, so the row title suits the kind of tie even with no trial to
  // show.
  t.lblTitle[7] = r.tie_kind == 1 ? kStress : "降伏荷重(kN)";
  if (r.tie_trial_count < 1) return;
  const TieTrial& tie = r.tie_trials[static_cast<std::size_t>(r.tie_trial_count - 1)];
  t.lblTai[0] = r.tie_kind == 1
                    ? "タイロッド：" + trimmed(r.tie_material) + " 径：" + fmt(tie.diameter, "##0") + " mm"
                    : trimmed(r.tie_material) + "：" + tie.element_name;
  if (r.state_count == 1) dash(t.lblTai, 4, 6);
  if (r.traction == 0) dash(t.lblTai, 7, 9);
  for (int s = 0; s < 3; ++s) {
    if (!examined(r, s, r.traction == 1)) continue;
    t.lblTai[3 * s + 1] = fmt(tie.values[1][s], r.tie_kind == 1 ? "#####0.0" : "###0.000");
    // With the anchorage's traction check off, the traction length stays a dash, although the
    // value and mark of that state still appear.
    t.lblTai[3 * s + 3] =
        s == 2 && r.anchor_traction_check == 0 ? std::string(kNoValue) : fmt(r.tie_length[s], "###0.000");
    t.lblTai[3 * s + 2] = mark_unless_over(tie.values[1][s], tie.values[2][s]);
  }
  t.lblTai[10] = fmt(r.tie_length[3], "###0.000");
  // The built length must reach the longest distance a shown state requires.
  double required = 0.0;
  // Leaves out the same lengths as the cells above, so one shown as a dash does not raise the
  // requirement.
  for (int s = 0; s < 3; ++s)
    if (examined(r, s, r.traction == 1) && !(s == 2 && r.anchor_traction_check == 0))
      required = std::max(required, r.tie_length[s]);
  // Compared in whole thousandths, the precision shown: a required 15.2004 and a built 15.2 both
  // give 15200 and pass, while a required 15.201 gives 15201 and fails.
  t.lblTai[11] = std::lround(r.tie_length[3] * 1000.0) < std::lround(required * 1000.0) ? kMarkFailed : kMarkMet;
}

void fill_wales(const KekkaResults& r, KekkaTexts& t) {
  // Side 0 fills cells 0 to 6 and side 1 cells 7 to 13, one frame of the form each.
  for (int j = 0; j < 2; ++j) {
    const WaleSide& side = r.wales[j];
    if (side.present != 1 || side.trial_count < 1) continue;  // the frame stays at "─"
    const WaleTrial& w = side.trials[static_cast<std::size_t>(side.trial_count - 1)];
    t.lblHra[7 * j] = w.name;
    for (int s = 0; s < 3; ++s) {
      if (!examined(r, s, r.traction == 1)) continue;
      t.lblHra[7 * j + 2 * s + 1] = fmt(w.values[1][s], "#####0.0");
      t.lblHra[7 * j + 2 * s + 2] = mark_unless_over(w.values[1][s], w.values[2][s]);
    }
  }
}

void fill_single_anchor(const KekkaResults& r, bool traction_holds, KekkaTexts& t) {
  if (r.anchor_trial_count < 1) return;
  const AnchorTrial& a = r.anchor_trials[static_cast<std::size_t>(r.anchor_trial_count - 1)];
  const bool moment = moment_kind(a.kind);
  t.lblHke[0] = a.name;
  t.lblTitle[18] = moment ? "最大曲げモーメント(kN･m)" : kStress;
  for (int s = 0; s < 3; ++s) {
    if (!examined(r, s, traction_holds)) continue;
    const double shown = moment ? a.values[0][s] : a.values[1][s];
    t.lblHke[5 * s + 1] = fmt(shown, moment ? "###0.000" : "#####0.0");
    t.lblHke[5 * s + 2] = mark_unless_over(shown, a.values[2][s]);
    // values[3] is the displacement and values[4] its limit; without the displacement check both
    // cells keep their dash.
    if (r.displacement_check == 1) {
      t.lblHke[5 * s + 3] = fmt(a.values[3][s], "###0.000");
      t.lblHke[5 * s + 4] = mark_unless_over(a.values[3][s], a.values[4][s]);
    }
    t.lblHke[5 * s + 5] = fmt(r.anchor_depth[s], "###0.000");
  }
  // Entry 3 is one depth for all states, after the three depths of the states themselves.
  t.lblHke[16] = fmt(r.anchor_depth[3], "###0.000");
}

// Reuses the single-member grid with other captions: the resistance goes in the first row and the
// load in the second. The first row's marks (2, 7, 12) and the depth cells (5, 10, 15, 16) are
// hidden, along with the depth titles 16 and 17.
void fill_slab(const KekkaResults& r, bool traction_holds, KekkaTexts& t) {
  t.lblTitle16_visible = t.lblTitle17_visible = false;
  for (int i : {2, 5, 7, 10, 12, 15, 16}) t.lblHke_visible[static_cast<std::size_t>(i)] = false;
  t.lblHke[0] = "控え版";
  t.lblTitle[18] = "EPd";
  t.lblTitle[21] = "γa(APd+EAd)";
  for (int s = 0; s < 3; ++s) {
    if (!examined(r, s, traction_holds)) continue;
    const double ep = r.slab_check[s][0], load = r.slab_check[s][1];
    t.lblHke[5 * s + 1] = fmt(ep, "####0.000");
    t.lblHke[5 * s + 3] = fmt(load, "####0.000");
    // The sense is the reverse of mark_unless_over: the first figure must reach the second, and
    // equality passes.
    t.lblHke[5 * s + 4] = ep >= load ? kMarkMet : kMarkFailed;
  }
}

// Records 0 and 1 stand for the push pile and the pull pile, so both are shown, where the other
// pages show the last record.
void fill_coupled(const KekkaResults& r, bool traction_holds, KekkaTexts& t) {
  for (int k = 0; k < 2 && k < r.anchor_trial_count; ++k) {
    const AnchorTrial& a = r.anchor_trials[static_cast<std::size_t>(k)];
    t.lblHkm[14 * k] = a.name;
    for (int s = 0; s < 3; ++s) {
      if (!examined(r, s, traction_holds)) continue;
      t.lblHkm[14 * k + 4 * s + 1] = fmt(a.values[1][s], "#####0.0");
      t.lblHkm[14 * k + 4 * s + 2] = mark_unless_over(a.values[1][s], a.values[2][s]);
      if (r.displacement_check == 1) {
        // Unlike in fill_single_anchor, values[4] is a second displacement here, horizontal after
        // vertical, so neither gets a mark.
        t.lblHkm[14 * k + 4 * s + 3] = fmt(a.values[3][s], "###0.000");
        t.lblHkm[14 * k + 4 * s + 4] = fmt(a.values[4][s], "###0.000");
      }
    }
    // The depth is indexed by pile here, not by state.
    t.lblHkm[14 * k + 13] = fmt(r.anchor_depth[k], "###0.000");
  }
  if (r.pile_check[0] == 1 || r.pile_check[1] == 1) {
    for (int s = 0; s < 3; ++s) {
      if (!examined(r, s, traction_holds)) continue;
      const double* b = r.bearing[s];
      for (int pile = 0; pile < 2; ++pile) {
        if (r.pile_check[pile] != 1) continue;
        // The data hold load before capacity, but the cells show capacity first. For state 1, pile
        // 1 the load is b[2], the capacity b[3] and the cells are 9, 10 and 11.
        const double load = b[2 * pile], capacity = b[2 * pile + 1];
        t.lblSiji[6 * s + 3 * pile] = fmt(capacity, "#####0.0");
        t.lblSiji[6 * s + 3 * pile + 1] = fmt(load, "###0.000");
        t.lblSiji[6 * s + 3 * pile + 2] = mark_unless_over(load, capacity);
      }
    }
  }
  if (r.nsf_check == 1) {
    // Each pair in nsf is a load and its limit. The limit is displayed; the load enters through
    // the mark alone.
    t.lblSiji[18] = fmt(r.nsf[1], "######0.0");
    t.lblSiji[19] = mark_unless_over(r.nsf[0], r.nsf[1]);
    t.lblSiji[20] = fmt(r.nsf[3], "######0.0");
    t.lblSiji[21] = mark_unless_over(r.nsf[2], r.nsf[3]);
  }
}

}  // namespace

// The index equals the number in the label's name. Entries 2, 7, 18 and 21 are starting values
// that the fill functions may replace to suit the kind of member.
std::array<std::string, 49> kekka_title_captions() {
  std::array<std::string, 49> c;
  c[0] = kPersistent;
  c[1] = "変動状態";
  c[2] = kStress;
  c[3] = "根入れ深度(m)";
  c[4] = "施工根入れ深度(m)";
  c[5] = "施工タイ材長さ(m)";
  c[6] = "タイ材長さ(m)";
  c[7] = kStress;
  c[8] = kVariable;
  c[9] = kPersistent;
  c[10] = kPersistent;
  c[11] = kVariable;
  c[12] = kStress;
  c[13] = kPersistent;
  c[14] = kVariable;
  c[15] = kStress;
  c[16] = "施工根入れ深度(m)";
  c[17] = "根入れ深度(m)";
  c[18] = kStress;
  c[19] = kVariable;
  c[20] = kPersistent;
  c[21] = "変位量(cm)";
  c[22] = "鉛直変位量(cm)";
  c[23] = kPersistent;
  c[24] = kVariable;
  c[25] = kStress;
  c[26] = "水平変位量(cm)";
  c[27] = "施工根入れ深度(m)";
  c[28] = "鉛直変位量(cm)";
  c[29] = kPersistent;
  c[30] = kVariable;
  c[31] = kStress;
  c[32] = "水平変位量(cm)";
  c[33] = "施工根入れ深度(m)";
  c[34] = "押込み杭：";
  c[35] = "引抜き杭：";
  c[36] = kTraction;
  c[37] = "引抜き杭";
  c[38] = "押込み杭";
  c[39] = kVariable;
  c[40] = kPersistent;
  c[41] = kTraction;
  c[42] = "Rad≦γRp･Rpk-Rnf,maxd";
  c[43] = "Rad≦γσf･σfk･Ae-Rnf,maxd";
  c[44] = kTraction;
  c[45] = kTraction;
  c[46] = kTraction;
  c[47] = kTraction;
  c[48] = kTraction;
  return c;
}

KekkaTexts fill_kekka_pages(const KekkaResults& r) {
  KekkaTexts t;
  t.lblZen.fill(kNoValue);
  t.lblTai.fill(kNoValue);
  t.lblHra.fill(kNoValue);
  t.lblHke.fill(kNoValue);
  t.lblHkm.fill(kNoValue);
  t.lblSiji.fill(kNoValue);
  t.lblTitle = kekka_title_captions();
  t.lblHke_visible.fill(true);
  // The three anchorage pages stay hidden until the type below opens the ones that apply.
  t.tab_visible = {true, true, true, false, false, false};

  fill_wall(r, t);
  fill_tie(r, t);
  fill_wales(r, t);
  // The anchorage shows the traction state when traction is both specified and checked there; the
  // tie member and wales need just the first.
  const bool traction_holds = r.traction == 1 && r.anchor_traction_check == 1;
  if (r.anchor_type == 0) {
    t.tab_visible[3] = true;
    fill_single_anchor(r, traction_holds, t);
  } else if (r.anchor_type == 1) {
    t.tab_visible[3] = true;
    fill_slab(r, traction_holds, t);
  } else {
    // Any type other than 0 and 1 is treated as coupled piles and opens the bearing page as well.
    t.tab_visible[4] = t.tab_visible[5] = true;
    fill_coupled(r, traction_holds, t);
  }
  return t;
}

}  // namespace kpz
