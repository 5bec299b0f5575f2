/*
 * Turns the build state and the calculated records into the text the frame solver reads, and
 * writes it to disk. The text is a fixed sequence of lines without labels, so the order of the
 * writes is the format, and the model type and method codes written along the way go with the
 * lines that follow them. Levels are written relative to a datum that is stored in the state
 * before the first of them. Spring constants are chosen by method, from given values or ground
 * data, and an unusable one ends the program before the file is written.
 */
#include "frame/common/caldata.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engines/kit/engine.h"
#include "frame/common/readers.h"
#include "frame/common/spring_coefficients.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::frame {
namespace {

constexpr const char* kZeroLateralConstant = "(ERROR)-横抵抗定数(Kc,Ks)が0.0となっています.";
constexpr const char* kZeroSubgradeCoefficient = "(ERROR)-地盤反力係数(Kh)が0.0となっています.";
constexpr const char* kZeroSpringWidth = "(ERROR)-控え工のバネ幅が0.0となっています.";
constexpr const char* kToeAtSeabed = "(ERROR)-矢板の先端が設計海底面と同じ高さのため、骨組モデルが作成できません.";

// The lines of the file: every number in the "C" locale, every line ended by CR LF.
class CaldataLines {
 public:
  void text(std::string_view bytes) {
    out_ += bytes;
    out_ += "\r\n";
  }
  void integer(int value) { text(c_format("%d", value)); }
  // One call makes one line, with the values separated by single blanks and printed with six
  // decimals.
  void reals(std::initializer_list<double> values) {
    std::string line;
    for (double value : values) {
      if (!line.empty()) line += ' ';
      line += c_format("%lf", value);
    }
    text(line);
  }
  void real(double value) { reals({value}); }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// A coefficient the solver can use: positive and finite (a NaN never passes).
bool usable(double k) { return std::isfinite(k) && k >= 0.0001; }

// The port-research-institute constant Kc (C-type) or Ks (S-type), given or from N.
double lateral_constant(int method, int source, double given, double n) {
  // Source 2 derives the constant from n; any other source takes the given value. Callers pass
  // only method 1 or 2, because everything but 1 is treated as 2 here.
  if (source == 2) return calc_lateral_resistance_coefficient(method == 1 ? 3 : 2, n);
  return given;
}

// Only a reduced value is rounded: k = 2000 becomes 1500 before round_frame, while any flag other
// than 1 passes k through as it is.
double reduced(double k, int reduce) { return reduce == 1 ? round_frame(0.75 * k, 1) : k; }

// Methods 1 and 2 may derive the constant from front_n; for other methods front_k is used directly
// and front_k_source has no effect. The usability test is made on the value before reduction.
double wall_spring_modulus(const FrameBuildState& s) {
  const bool port_rule = s.front_method == 1 || s.front_method == 2;
  const double k = port_rule ? lateral_constant(s.front_method, s.front_k_source, s.front_k, s.front_n) : s.front_k;
  if (!usable(k)) kit::stop_with_error(kZeroLateralConstant);
  return reduced(k, s.front_reduce);
}

// Chang's kh of one pile of width D and stiffness EI (kN·m2); the road-bridge
// rule runs for the persistent situation and then for the variable one, whose
// result every file of the run carries.
double chang_subgrade_coefficient(const FrameBuildState& s, double width, double ei) {
  int kind = 0;
  double value = 0.0;
  // Cases 4 to 6 only pick the ground value and its kind for the iterative calculation below. The
  // other cases return at once and do not use width or ei.
  switch (s.anchor_k_method) {
    case 1: return s.anchor_k;
    case 2: return calc_lateral_resistance_coefficient(1, s.anchor_n);
    case 3: return round_frame(1500.0 * s.anchor_n, 2);
    case 4: kind = 1, value = s.anchor_n; break;
    case 5: kind = 2, value = s.anchor_cohesion; break;
    case 6: kind = 3, value = s.anchor_e0; break;
    case 7: return calc_lateral_resistance_coefficient(4, s.anchor_n);
    case 8: return calc_lateral_resistance_coefficient(5, s.anchor_n);
    // An unknown method gives 0, which chang_anchor_coefficient refuses with its error box.
    default: return 0.0;
  }
  double e0 = 0.0;
  const double persistent = calc_subgrade_coefficient_iterative(s.anchor_section_kind, 0, kind, value, width, ei, 0.0,
                                                                s.given_bh, s.alpha_persistent, e0);
  // The first result goes in as an argument here, where the first call had 0.0, so the two calls
  // cannot be swapped.
  return calc_subgrade_coefficient_iterative(s.anchor_section_kind, 1, kind, value, width, ei, persistent, s.given_bh,
                                             s.alpha_variable, e0);
}

// Call it only for anchor methods 1 and 2; lateral_constant would treat another method as 2.
double port_anchor_constant(const FrameBuildState& s) {
  const double k = lateral_constant(s.anchor_method, s.anchor_k_method, s.anchor_k, s.anchor_n);
  if (!usable(k)) kit::stop_with_error(kZeroLateralConstant);
  return k;
}

double chang_anchor_coefficient(const FrameBuildState& s, double width, double ei) {
  const double kh = chang_subgrade_coefficient(s, width, ei);
  if (!usable(kh)) kit::stop_with_error(kZeroSubgradeCoefficient);
  return kh;
}

bool pile_class(int section_kind) { return section_kind == 4 || section_kind == 8 || section_kind == 9; }

// Width of the springs of a single anchor (cm): a pile's own width; a sheet-pile
// anchor carries no pile width, so it takes the effective width of the ground.
double single_anchor_spring_width(const FrameBuildState& s) {
  double width = s.anchor_pile_width;
  // A ground width below 0.0001 counts as not given, and the tie spacing takes its place.
  if (!pile_class(s.anchor_section_kind)) width = s.ground_width < 0.0001 ? s.tie_spacing : s.ground_width;
  if (!usable(width)) kit::stop_with_error(kZeroSpringWidth);
  return width * 100.0;
}

// Takes k unreduced and applies the anchor reduction itself. The spring width line exists only for
// model 1, so m must be the model type already written in the same text.
void write_single_anchor(CaldataLines& out, const FrameBuildState& s, const AnchorPileValues& pile, double k, int m) {
  out.real(reduced(k, s.anchor_reduce));
  out.real(pile.young_modulus);
  out.real(pile.moment_of_inertia);
  if (m == 1) out.real(single_anchor_spring_width(s));
}

void write_coupled_piles(CaldataLines& out, const FrameBuildState& s, const KumikuiData& d) {
  const CoupledPile& a = d.piles[0];
  const CoupledPile& b = d.piles[1];
  // Both widths are tested before any coefficient is calculated, since the width enters that
  // calculation as well as the output.
  if (!usable(a.width) || !usable(b.width)) kit::stop_with_error(kZeroSpringWidth);
  double ka = 0.0;
  double kb = 0.0;
  if (s.anchor_method == 1 || s.anchor_method == 2) {
    // The port constant does not depend on the pile, so both piles share it; the other methods
    // need each pile's own width and stiffness.
    ka = kb = port_anchor_constant(s);
  } else {
    ka = chang_anchor_coefficient(s, a.width, d.young_modulus * a.inertia * 0.01);
    kb = chang_anchor_coefficient(s, b.width, d.young_modulus * b.inertia * 0.01);
  }
  // Widths and areas are scaled on output: a width of 0.5 is written as 50, an area of 0.02 as
  // 200.
  for (double value : {ka, kb, d.young_modulus, a.inertia, b.inertia, a.width * 100.0, b.width * 100.0,
                       a.area * 10000.0, b.area * 10000.0})
    out.real(value);
}

}  // namespace

// Gives 3 for coupled piles, 2 for the other anchorages that are not a single anchor, and for a
// single anchor 1 or 2 by its section and widths.
int frame_model_type(const FrameBuildState& s) {
  if (s.anchorage_type == 2) return 3;
  if (s.anchorage_type != 0) return 2;
  if (pile_class(s.anchor_section_kind)) return 1;
  // Both widths must be unset, or both equal the tie spacing. With a spacing of 2.0, widths 2.0
  // and 2.0 give model 2, but 3.0 and 2.0 give model 1.
  const bool per_metre = (s.ground_width < 0.0001 && s.anchorage_width < 0.0001) ||
                         (std::fabs(s.ground_width - s.tie_spacing) < 0.0001 &&
                          std::fabs(s.anchorage_width - s.tie_spacing) < 0.0001);
  return per_metre ? 2 : 1;
}

// Changes s by storing the datum level. The record pointers used for the given anchorage type and
// anchor method must be set, as they are dereferenced without a test.
std::string caldata_text(FrameBuildState& s, const std::string& title, const CaldataRecords& r) {
  const ReactionLoadTable& reactions = *r.reactions;
  // The datum is the lower level of the last reaction row, or 0 for an empty table. It must be
  // stored before rel is first called, because rel reads it from s.
  s.datum_level = reactions.row_count > 0 ? reactions.rows[reactions.row_count - 1].lower.level : 0.0;
  auto rel = [&](double x) { return level_relative_to_datum(s, x); };
  const bool chang = s.anchor_method != 1 && s.anchor_method != 2;
  const int m = frame_model_type(s);

  CaldataLines out;
  out.text(title);
  out.real(s.DelDD);
  out.real(s.TLEM);
  out.real(s.TLERF);
  // The count goes ahead of its rows, so that a reader knows how many lines belong to them.
  out.integer(r.forces->force_count);
  for (int i = 0; i < r.forces->force_count; ++i)
    out.reals({rel(r.forces->forces[i].level), r.forces->forces[i].horizontal_force});
  out.integer(reactions.row_count);
  for (int i = 0; i < reactions.row_count; ++i) {
    const ReactionRow& row = reactions.rows[i];
    out.reals({rel(row.upper.level), row.upper.intensity, rel(row.lower.level), row.lower.intensity});
  }
  out.integer(s.embedded_pattern);
  const double seabed_intensity = s.seabed_option == 1 ? s.seabed_pressure_above : s.seabed_pressure_below;
  out.reals({s.embedded_unit_weight, s.embedded_active_coefficient, s.k0, seabed_intensity, s.toe_water_pressure});
  out.integer(m);
  out.real(rel(s.superstructure_top_level));
  if (s.embedment_rule == 1) {
    // Under rule 1 the toe is deliberately zero, the value that starts the solver's embedment
    // trial.
    out.text("0 " + c_format("%lf", s.initial_embedment_ratio));
  } else {
    // A toe written as zero would turn the solver to its embedment trial, which
    // puts one more value at the head of its result file than its readers take.
    const std::string toe = c_format("%lf", rel(r.section->toe_level));
    // The printed text is tested, not the double: a toe 0.0000004 from the datum is not zero but
    // prints as 0.000000.
    if (parse_double_prefix(toe) == 0.0) kit::stop_with_error(kToeAtSeabed);
    out.text(toe + " " + c_format("%lf", s.initial_embedment_ratio));
  }
  out.real(rel(s.tie_level));
  if (s.anchorage_type == 0) {
    const AnchorPileValues& pile = chang ? r.chang->pile : r.koken->pile;
    out.real(rel(pile.head_level));
    out.real(rel(pile.toe_level));
    // The head level is written a second time after the toe; the coupled piles likewise end with
    // their head level.
    out.real(rel(pile.head_level));
  } else if (s.anchorage_type == 2) {
    const double h = r.kumikui->head_level;
    for (double value : {rel(h), rel(h - r.kumikui->piles[0].length), rel(h - r.kumikui->piles[1].length),
                         r.kumikui->piles[0].angle, r.kumikui->piles[1].angle, rel(h)})
      out.real(value);
  }
  out.real(s.tie_spacing);
  out.real(s.tie_young_modulus);
  out.real(s.tie_area * 0.01);
  out.real(s.anchorage_distance);
  // The solver's codes for methods 1 and 2 are swapped against the state's. Code 4 alone is
  // followed by an extra line, dr_option.
  switch (s.front_method) {
    case 1: out.text("2"); break;
    case 2: out.text("1"); break;
    default:
      out.text("4");
      out.integer(s.dr_option);
      break;
  }
  out.real(wall_spring_modulus(s));
  out.real(r.section->young_modulus);
  out.real(r.section->moment_of_inertia);
  // The same swap applies to the anchor, but its third code is 3 and brings no extra line.
  out.text(s.anchor_method == 1 ? "2" : s.anchor_method == 2 ? "1" : "3");

  if (s.anchorage_type == 0) {
    if (chang) {
      const ChangAnchorData& d = *r.chang;
      // The stiffness for the coefficient uses beta_moment_of_inertia, while the inertia written
      // to the file is the pile's own.
      const double ei = d.pile.young_modulus * d.beta_moment_of_inertia * 0.01;
      write_single_anchor(out, s, d.pile, chang_anchor_coefficient(s, d.pile_width, ei), m);
    } else {
      write_single_anchor(out, s, r.koken->pile, port_anchor_constant(s), m);
    }
  } else if (s.anchorage_type == 2) {
    write_coupled_piles(out, s, *r.kumikui);
  }
  // bytes() returns a reference to the member, so without the move the whole text would be copied.
  return std::move(out.bytes());
}

void write_caldata(FrameBuildState& s, const std::string& title, const CaldataRecords& records) {
  // The text is complete before the write starts, so an error box raised while building it leaves
  // an existing file untouched.
  const std::string bytes = caldata_text(s, title, records);
  const std::string error = write_file_bytes_atomic(kCaldataFileName, bytes);
  if (!error.empty()) kit::stop_with_error("(ERROR)-データファイル(CALDATA)が作成できません.");
}

}  // namespace kpz::frame
