/*
 * Composes the two CSV tables as CP932 text in memory; writing them out is left to the caller.
 * Both go through Table, which refuses non-finite numbers and adds the second state's columns only
 * when there are two states. The virtual-beam table reports the engines' hand-over values, while
 * the section check sets factored stresses from the trial forces against yield stresses. The
 * inputs must hold the front section, and the virtual-beam table also needs the reactions of every
 * state.
 */
#include "frame/pmtrial/tables.h"

#include <cmath>
#include <type_traits>

#include "engines/kit/output_file.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::frame {
namespace {

template <class T>
bool finite(T value) {
  // Only floating-point arguments can fail; strings and integers pass, so one check serves mixed
  // argument lists.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
  return true;
}

class Table {
 public:
  explicit Table(int states) : states_(states) {}
  // A UTF-8 text; its numbers are formatted first, so a non-number is refused.
  template <class... Args>
  void add(const char* format, Args... args) {
    if (!(finite(args) && ...)) kit::refuse_non_finite_result();
    // Text without arguments bypasses the formatter, so a percent sign in it would stay literal.
    if constexpr (sizeof...(Args) == 0)
      text_ += to_cp932_lossy(format);  // a plain text: nothing to format
    else
      text_ += to_cp932_lossy(c_format(format, args...));
  }
  void end_line() { text_ += "\r\n"; }
  // Its format with state 0's value, then `more` with state 1's when there are two.
  void per_state(const char* format, const double (&v)[2], const char* more = ",%lf") {
    // State 1's value is read only when there are two states; with one, the row ends after the
    // first value.
    add(format, v[0]);
    if (states_ == 2) add(more, v[1]);
    end_line();
  }
  void stress_row(const char* label, const double (&stress)[2], const double (&limit)[2]) {
    // Each state takes three cells, stress, limit and verdict, matching the heading that
    // section_check_table repeats for the second state.
    add("%s,%lf,%lf,%s", label, stress[0], limit[0], verdict(stress[0], limit[0]));
    if (states_ == 2) add(",%lf,%lf,%s", stress[1], limit[1], verdict(stress[1], limit[1]));
    end_line();
  }
  const std::string& text() const { return text_; }

 private:
  int states_;
  std::string text_;
};

void pair_of(double (&out)[2], double a, double b) {
  out[0] = a;
  out[1] = b;
}

}  // namespace

const AnchorPileValues* anchor_pile_of(const ProposedModelInputs& in) {
  // The type is tested first, so pile data read for another anchorage type is not returned. With
  // type 0, koken takes precedence over chang.
  if (in.state.anchorage_type != 0) return nullptr;
  if (in.koken) return &in.koken->pile;
  if (in.chang) return &in.chang->pile;
  return nullptr;
}

std::string virtual_beam_table(const ProposedModelInputs& in) {
  const FrameBuildState& s = in.state;
  const int states = s.situation_count;
  Table t(states);
  if (states == 2) t.add(",,常時,地震時\r\n");
  double v[2] = {};
  // The array v is reused for each reaction row and must be refilled before the next one is
  // written.
  for (int k = 0; k < states; ++k) v[k] = in.cases[k][1].reactions->tie_reaction;
  t.per_state("(仮想ばり)タイロッド取付点反力,(kN/m),%lf", v);
  for (int k = 0; k < states; ++k) v[k] = in.cases[k][1].reactions->seabed_reaction;
  t.per_state("(仮想ばり)海底面反力,(kN/m),%lf", v);
  t.per_state("最大曲げモーメント_前面工,(kN･m/m),%lf", in.section->max_moment);
  if (const AnchorPileValues* pile = anchor_pile_of(in)) {
    t.per_state("最大曲げモーメント_控え工,(kN･m),%lf", pile->max_moment);
    t.per_state("タイロッド張力,(kN),%lf", s.tie_tension);
    t.per_state("杭長_控え工(タイ材位置より),(m),%lf", pile->length_below_tie);
  } else if (in.kumikui) {
    const KumikuiData& k = *in.kumikui;
    // Without the moments flag the two moment rows are left out; the forces and lengths are still
    // written.
    if (k.moments_flag != 0) {
      t.per_state("最大曲げモーメント_控え工(押),(kN･m),%lf", k.piles[0].max_moment);
      t.per_state("最大曲げモーメント_控え工(引),(kN･m),%lf", k.piles[1].max_moment);
    }
    t.per_state("押し込み力_控え工,(kN),%lf", k.piles[0].force);
    t.per_state("引き抜き力_控え工,(kN),%lf", k.piles[1].force);
    t.per_state("タイロッド張力,(kN),%lf", s.tie_tension);
    // Coupled piles have one length each, independent of the design state, so these rows bypass
    // per_state.
    t.add("杭長_控え工(押),(m),%lf\r\n", k.piles[0].pile_length);
    t.add("杭長_控え工(引),(m),%lf\r\n", k.piles[1].pile_length);
  } else {
    return t.text();  // an anchor slab: the wall's rows only
  }
  t.add("設置距離,(m),%lf\r\n", s.anchorage_distance);
  t.add(",E(kN/mm2),I(cm4/m or cm4),Z(cm3/m or cm3),A(cm2)\r\n");
  const WallSection& w = *in.section;
  t.add("前面工,%lf,%lf,%lf\r\n", w.young_modulus, w.moment_of_inertia, w.section_modulus);
  if (const AnchorPileValues* pile = anchor_pile_of(in)) {
    t.add("控え工,%lf,%lf,%lf\r\n", pile->young_modulus, pile->moment_of_inertia, pile->section_modulus);
  } else {
    // An anchorage with neither a pile nor coupled data has already returned above, so the pointer
    // is set here.
    const KumikuiData& k = *in.kumikui;
    t.add("控え工(押),%lf,%lf,%lf\r\n", k.young_modulus, k.piles[0].inertia, k.piles[0].section_modulus);
    t.add("控え工(引),%lf,%lf,%lf\r\n", k.young_modulus, k.piles[1].inertia, k.piles[1].section_modulus);
  }
  t.add("タイロッド,%lf,,,%lf\r\n", s.tie_young_modulus, s.tie_area * 0.01);
  return t.text();
}

std::string section_check_table(const ProposedModelInputs& in, const TrialForces& f, const hke::TieRodRecord& tie,
                                const std::vector<std::string>& notes) {
  const FrameBuildState& s = in.state;
  const int states = s.situation_count;
  const WallSection& w = *in.section;
  const AnchorPileValues* pile = anchor_pile_of(in);
  // At most one of pile and coupled is set, as the first needs anchorage type 0 and the second
  // type 2. With neither, only the front wall and tie rod are checked.
  const KumikuiData* coupled = s.anchorage_type == 2 ? in.kumikui.get() : nullptr;
  Table t(states);
  for (const std::string& note : notes) t.add("※%s\r\n", note.c_str());
  t.add("■断面定数\r\n");
  t.add(",E(kN/mm2),I(cm4/m or cm4),Z(cm3/m or cm3),A(cm2)\r\n");
  t.add("前面工,%lf,%lf,%lf\r\n", w.young_modulus, w.moment_of_inertia, w.section_modulus);
  if (pile) {
    t.add("控え工,%lf,%lf,%lf\r\n", pile->young_modulus, pile->moment_of_inertia, pile->section_modulus);
  } else if (coupled) {
    // The pile area is held in m2, so the factor 10000 gives the cm2 of the heading: 0.01 becomes
    // 100.
    for (int p = 0; p < 2; ++p)
      t.add(p == 0 ? "控え工(押),%lf,%lf,%lf,%lf\r\n" : "控え工(引),%lf,%lf,%lf,%lf\r\n", coupled->young_modulus,
            coupled->piles[p].inertia, coupled->piles[p].section_modulus, coupled->piles[p].area * 10000.0);
  }
  if (pile || coupled) t.add("タイロッド,%lf,,,%lf\r\n", s.tie_young_modulus, s.tie_area * 0.01);
  t.add("■発生断面力");
  if (states == 2) t.add(",,常時,,地震時");
  t.end_line();
  // The doubled comma leaves a blank cell between the states, which puts state 1 under its heading
  // in the fifth column.
  t.per_state("最大曲げモーメント_前面工,(kN･m/m),%lf", f.mmax, ",,%lf");
  if (pile) {
    t.per_state("最大曲げモーメント_控え工,(kN･m),%lf", f.ma, ",,%lf");
  } else if (coupled) {
    t.per_state("最大曲げモーメント_控え工(押),(kN･m),%lf", f.ma, ",,%lf");
    t.per_state("最大曲げモーメント_控え工(引),(kN･m),%lf", f.mp, ",,%lf");
    t.per_state("押し込み力_控え工,(kN),%lf", f.nc, ",,%lf");
    t.per_state("引き抜き力_控え工,(kN),%lf", f.nt, ",,%lf");
  }
  t.per_state("タイロッド張力,(kN),%lf", f.tie, ",,%lf");
  t.add("■応力照査\r\n");
  t.add(",発生応力度,降伏応力度,判定");
  if (states == 2) t.add(",発生応力度,降伏応力度,判定");
  t.end_line();
  double stress[2] = {}, limit[2] = {};
  // With the moment in kN·m/m and Z in cm3/m, the factor 1000 yields N/mm2: 200 over 2000 gives
  // 100 before the state's factor.
  for (int k = 0; k < states; ++k) stress[k] = in.state.front_factor[k] * f.mmax[k] * 1000.0 / w.section_modulus;
  pair_of(limit, w.yield_stress[0], w.yield_stress[1]);
  t.stress_row("前面工", stress, limit);
  if (pile) {
    for (int k = 0; k < states; ++k) stress[k] = pile->factor[k] * f.ma[k] * 1000.0 / pile->section_modulus;
    pair_of(limit, pile->yield_stress[0], pile->yield_stress[1]);
    t.stress_row("控え工", stress, limit);
  } else if (coupled) {
    const CoupledPile& a = coupled->piles[0];
    const CoupledPile& b = coupled->piles[1];
    for (int k = 0; k < states; ++k)
      stress[k] = (std::fabs(f.nc[k]) * 1000.0 / a.area * 1.0e-6 + f.ma[k] * 1000.0 / a.section_modulus) *
                  coupled->factor[k];
    t.stress_row("控え工(押)", stress, a.yield_stress);
    for (int k = 0; k < states; ++k)
      stress[k] = (std::fabs(f.nt[k]) * 1000.0 / b.area * 1.0e-6 + f.mp[k] * 1000.0 / b.section_modulus) *
                  coupled->factor[k];
    t.stress_row("控え工(引)", stress, b.yield_stress);
  }
  // The tie's stresses and design yields are taken from the record as they stand, with no factor
  // applied here. The caller must therefore pass the record of the rod whose area the table shows.
  pair_of(stress, tie.stress[0], tie.stress[1]);
  pair_of(limit, tie.design_yield[0], tie.design_yield[1]);
  t.stress_row("タイロッド", stress, limit);
  return t.text();
}

}  // namespace kpz::frame
