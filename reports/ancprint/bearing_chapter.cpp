// RPTQ3031.PDT: the axial bearing capacity of the push-in pile and the pull-out
// capacity of the pull-out pile, per design state and pile case, by installation
// method. The verdicts compare plainly: a load equal to the capacity passes.
#include <cmath>

#include "reports/ancprint/coupled_piles.h"

namespace kpz::report::anchorage {
namespace {

// The four families decide which forms a case is printed on; everything below branches on these
// instead of the input's numbers.
enum class Method { Driven, InnerExcavation, Embedded, CastInPlace };

// Numbers four apart share a family: 1 and 5, 2 and 6, 3 and 7. Every other number, 0 and 4
// included, is printed as cast in place.
Method method_of(int pile_driving_method) {
  switch (pile_driving_method) {
    case 1:
    case 5:
      return Method::Driven;
    case 2:
    case 6:
      return Method::InnerExcavation;
    case 3:
    case 7:
      return Method::Embedded;
    default:
      return Method::CastInPlace;
  }
}

// With two states the second is either traction or the L1 earthquake, as states_switch says. That
// case has to be caught first, because the general rule below reads index 1 as L1 and keeps
// traction for index 2.
std::string state_text(const KumikuiData& d, int i) {
  if (d.bearing_state_count == 2 && i == 1) return d.states_switch == 1 ? "変動状態(けん引力)" : "変動状態(L1地震動)";
  return i == 0 ? "永続状態" : i == 1 ? "変動状態(L1地震動)" : "変動状態(けん引力)";
}

// A friction pair is printed only when the unit value and the resistance both reach 0.0001. If
// either is zero or negative, the caller shows dashes in both columns.
bool both_present(double a, double b) { return a >= 0.0001 && b >= 0.0001; }

// Each string is handed to fieldf as a printf format, so it must take exactly one double.
struct Formats {
  const char* sand_unit;
  const char* clay_unit;
};
// The sets differ in decimals only. A sand value of 12.34 prints as 12.3 here and as 12 in the
// next two; a clay value keeps three decimals except in kOtherFormats, where it prints whole.
constexpr Formats kPlainFormats{"%6.1f", "%7.3f"};
constexpr Formats kStd1Formats{"%6.0f", "%7.3f"};
constexpr Formats kOtherFormats{"%6.0f", "%7.0f"};

// Places one form per layer, so the table grows with the soil profile; that is why the callers'
// keep_together counts include layers.size(). With no layers only the sums line is placed.
void layer_table(ReportPage& page, const PileBearingCase& c, Formats f) {
  for (std::size_t i = 0; i < c.layers.size(); ++i) {
    const PileBearingCase::Layer& l = c.layers[i];
    page.place_form("CW_SIJ05.PFM");
    page.fieldf(0, "%3d", static_cast<int>(i) + 1);
    page.fieldf(1, "%7.3f", l.thickness);
    // Sand and clay are tested separately, so one layer can show values on one side and dashes on
    // the other.
    if (both_present(l.sand_unit, l.sand)) {
      page.fieldf(2, f.sand_unit, l.sand_unit);
      page.fieldf(3, "%8.1f", l.sand);
    } else {
      page.field(2, "───");
      page.field(3, "────");
    }
    if (both_present(l.clay_unit, l.clay)) {
      page.fieldf(4, f.clay_unit, l.clay_unit);
      page.fieldf(5, "%8.1f", l.clay);
    } else {
      page.field(4, " ───");
      page.field(5, "────");
    }
  }
  // The sums come from the record and are not added up from the rows, so the rounding of the
  // printed rows does not enter them.
  page.place_form("CW_SIJ06.PFM");
  page.fieldf(0, "%8.1f", c.sand_friction_sum);
  page.fieldf(1, "%8.1f", c.clay_friction_sum);
}

// label: nullptr for no label line.
void weight_table(ReportPage& page, const PileBearingCase& c, const char* label) {
  page.place_form(c.weight_variant == 0 ? "CW_SIJ50.PFM" : "CW_SIJ51.PFM");
  if (label) page.field(99, label);
  // Both groups of six share these formats by position, which keeps the decimals of a column equal
  // in the two groups.
  const char* const formats[6] = {"%6.3f", "%6.3f", "%7.3f", "%6.3f", "%7.3f", "%7.3f"};
  for (int v = 0; v < 6; ++v) page.fieldf(11 + v, formats[v], c.weight_values[static_cast<std::size_t>(v)]);
  // Variant 1 goes on with values 6 to 11 in fields 17 to 22 and closes with the pile weight in
  // field 23. Variant 0 ends after fields 11 to 16.
  if (c.weight_variant != 1) return;
  for (int v = 0; v < 6; ++v) page.fieldf(17 + v, formats[v], c.weight_values[static_cast<std::size_t>(6 + v)]);
  page.fieldf(23, "%7.3f", c.pile_weight);
}

// caption: the support-layer caption for the push-in pile.
void pile_lines(ReportPage& page, const PileBearingCase& c, bool caption) {
  // The pile lines go into the form the caller has just placed. A pull-out pile ignores the
  // caption flag, so a caller may pass true for either side.
  const bool push = c.pile_side == 0;
  page.field(0, push ? "押込み杭" : "引抜き杭");
  if (!push)
    page.field(1, "軸方向引き抜き支持力");
  else if (caption)
    page.field(1, c.tip_kind == 0 ? "軸方向押し込み支持力 （支持層：砂質土）" : "軸方向押し込み支持力 （支持層：粘性土）");
  else
    page.field(1, "軸方向押し込み支持力");
}

// The pull-out design value of embedded and cast-in-place piles (CW_SIJ54),
// γR·Rut + W as for the other methods.
void pullout_design_lines(ReportPage& page, const PileBearingCase& c, const char* sums, const char* factored) {
  // The two number formats are parameters because the callers differ: embedded piles print the
  // sums eight wide, cast-in-place piles seven wide, and the design value at seven and five.
  page.place_form("CW_SIJ54.PFM");
  page.fieldf(1, "%7.3f", c.perimeter);
  page.fieldf(7, "%7.3f", c.pile_weight);
  page.fieldf(8, sums, c.sand_friction_sum);
  page.fieldf(9, sums, c.clay_friction_sum);
  page.fieldf(10, factored, c.factored_resistance);
  page.fieldf(11, "%4.2f", c.resistance_factor);
}

// HIKAE's pull-out design value is γR·Rut + W for every installation method: the
// form takes the resistance factor, not the safety factor the record also holds.
void pullout_summary(ReportPage& page, const PileBearingCase& c, const char* ultimate, const char* factored) {
  page.place_form("CW_SIJ52.PFM");
  page.fieldf(4, ultimate, c.ultimate_resistance);
  page.fieldf(10, "%7.3f", c.pile_weight);
  page.fieldf(11, "%4.2f", c.resistance_factor);
  page.fieldf(12, factored, c.factored_resistance);
}

// Sand and clay friction sums, ultimate resistance, resistance factor and design
// resistance in five consecutive fields from `first`, as the capacity forms place them.
void write_resistance_run(ReportPage& page, const PileBearingCase& c, int first) {
  // With first = 4 the run fills fields 4 to 8, with first = 6 fields 6 to 10. It holds only for
  // forms that keep these five values side by side in this order.
  page.fieldf(first, "%6.1f", c.sand_friction_sum);
  page.fieldf(first + 1, "%6.1f", c.clay_friction_sum);
  page.fieldf(first + 2, "%7.1f", c.ultimate_resistance);
  page.fieldf(first + 3, "%4.2f", c.resistance_factor);
  page.fieldf(first + 4, "%6.1f", c.factored_resistance);
}

// Both callers return early for state 0 in the trial mode, so there i is at least 1 when this is
// reached. Otherwise the heading goes with the very first case alone.
void case_heading(ReportPage& page, const ReportContext& context, int i, int j) {
  // In the trial mode the first state writes nothing, so the heading goes with
  // the next state's first case.
  if (j == 0 && (i == 0 || context.trial_mode)) {
    page.heading(1, "各杭毎の支持力の検討");
    page.spacer(Placement::Full);
  }
}

// Lists the four partial factors for each state in use. The form follows the number of states and,
// with two of them, which one is second.
void partial_factor_section(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  const AnchorReportHeader& h = context.header;
  page.heading(1, "使用する部分係数");
  page.spacer();
  const int count = d.bearing_state_count;
  const bool traction_second = count == 2 && d.states_switch == 1;
  page.place_form(count == 1 ? "SGANMA02.PFM" : count == 2 ? (traction_second ? "SGANMA04.PFM" : "SGANMA01.PFM")
                                                            : "SGANMA03.PFM");
  // The order of this array is the order of the form's rows: row f uses fields 2f, 2f + 1 and 8 +
  // f.
  const std::array<const Three*, 4> factors{&h.bearing_pull, &h.bearing_push_end, &h.bearing_push_friction,
                                            &h.bearing_analysis};
  for (int f = 0; f < 4; ++f) {
    const Three& v = *factors[static_cast<std::size_t>(f)];
    // The trial mode omits the first state, so its column shows a dash for every factor but the
    // pull-out one.
    if (context.trial_mode && f > 0)
      page.field(2 * f, "─");
    else
      page.fieldf(2 * f, "%4.2lf", v[0]);
    if (count >= 2 && !traction_second) page.fieldf(2 * f + 1, "%4.2lf", v[1]);
    // Traction has its own column at 8 + f, but its value sits at index 2 with three states and at
    // index 1 with two. For f = 1 and three states the fields are 2, 3 and 9; with traction second
    // they are 2 and 9.
    if (count == 3 || traction_second) page.fieldf(8 + f, "%4.2lf", v[count == 3 ? 2 : 1]);
  }
  page.spacer();
}

// Prints one driven-pile case: the layers, the capacity form, the pile weight, the design value of
// a pull-out pile and the verdict. The first case of a state also carries the state's heading.
void driven_case(ReportPage& page, const ReportContext& context, const KumikuiData& d, const PileBearingCase& c,
                 int i, int j, const std::string& state) {
  // This return must come before case_heading, which relies on the omitted state never reaching
  // it.
  if (context.trial_mode && i == 0) return;
  case_heading(page, context, i, j);
  const bool h_pile = context.header.coupled_pile_kind_plus_one == 2;
  const bool push = c.pile_side == 0;
  const bool sand = c.tip_kind == 0;
  // The comparison yields the index: pile 0 is the push-in pile, pile 1 the pull-out pile.
  const bool end_bearing = d.piles[static_cast<std::size_t>(c.pile_side != 0)].end_bearing == 1;
  // n adds up the room of the forms placed below and has to change with them. Five layers, first
  // case, push-in, sand, no H-section and weight variant 0 give 5 + 4 + 2, then 19, then 3 + 6, so
  // 39.
  int n = static_cast<int>(c.layers.size()) + 4 + (j == 0 ? 2 : 0);
  n += push ? (sand ? (h_pile ? 17 : 19) : (h_pile ? 13 : 15)) : 14;
  n += (c.weight_variant == 0 ? 3 : 9) + 6;
  page.keep_together(n);
  if (j == 0) {
    page.heading(2, state);
    page.spacer();
  }
  page.place_form("CW_SIJ04.PFM");
  pile_lines(page, c, end_bearing);
  page.fieldf(99, "%4.0lf", 2.0);
  layer_table(page, c, kPlainFormats);

  // The form name is put together from the section and the capacity case: an H-section pushed into
  // clay without end bearing gives CH_SIJ90.PFM. Only SIJ07 is placed with a figure.
  const std::string prefix = h_pile ? "CH_" : "CW_";
  std::string base;
  if (!push)
    base = "SIJ09";
  else if (end_bearing)
    base = sand ? "SIJ07" : "SIJ08";
  else
    base = sand ? "SIJ80" : "SIJ90";
  if (base == "SIJ07")
    page.place_form_with_figure(prefix + base + ".PFM", prefix + base + ".PZK");
  else
    page.place_form(prefix + base + ".PFM");
  if (base == "SIJ07") page.fieldf(99, "%3.0lf", 300.0);
  page.fieldf(98, "%4.0lf", 2.0);
  // On the H-section forms field 97 holds the section height, so this constant moves to field 99
  // there.
  if (base == "SIJ08") page.fieldf(h_pile ? 99 : 97, "%3.0lf", 6.0);
  if (h_pile) {
    page.fieldf(97, "%6.3f", c.h_pile_height);
    page.fieldf(96, "%6.3f", c.h_pile_width);
  } else {
    page.fieldf(0, "%6.3f", c.pile_diameter);
  }
  // The positions in tip_values carry the meaning here: 5 goes to field 95 on each push-in form, 0
  // to 3 belong to SIJ07, and 2 and 4 to SIJ08.
  const auto& t = c.tip_values;
  if (base == "SIJ07") {
    page.fieldf(95, "%4.2f", t[5]);
    page.fieldf(1, "%7.3f", t[2]);
    page.fieldf(2, "%4.1f", t[0]);
    page.fieldf(3, "%4.1f", t[1]);
    page.fieldf(4, "%4.1f", t[3]);
    page.fieldf(5, "%7.3f", c.perimeter);
    write_resistance_run(page, c, 6);
  } else if (base == "SIJ08") {
    page.fieldf(95, "%4.2f", t[5]);
    page.fieldf(1, "%7.3f", t[2]);
    page.fieldf(2, "%7.3f", c.perimeter);
    page.fieldf(3, "%7.3f", t[4]);
    write_resistance_run(page, c, 4);
  } else if (base == "SIJ80") {
    page.fieldf(95, "%4.2f", t[5]);
    // Without end bearing the tip fields 1 to 4 are not written, yet the perimeter and the
    // resistance run keep the numbers they have on SIJ07. SIJ90 follows SIJ08 in the same way.
    page.fieldf(5, "%7.3f", c.perimeter);
    write_resistance_run(page, c, 6);
  } else if (base == "SIJ90") {
    page.fieldf(95, "%4.2f", t[5]);
    page.fieldf(2, "%7.3f", c.perimeter);
    write_resistance_run(page, c, 4);
  } else {
    // The pull-out form stops at the ultimate resistance. The design value needs the pile weight
    // and so follows after the weight table.
    page.fieldf(1, "%7.3f", c.perimeter);
    page.fieldf(2, "%6.1f", c.sand_friction_sum);
    page.fieldf(3, "%6.1f", c.clay_friction_sum);
    page.fieldf(4, "%7.1f", c.ultimate_resistance);
  }
  // A label of blanks still writes field 99, whereas nullptr would skip it.
  weight_table(page, c, "    ");
  if (!push) {
    page.place_form("CW_SIJ52.PFM");
    page.fieldf(4, "%7.1f", c.ultimate_resistance);
    page.fieldf(10, "%7.3f", c.pile_weight);
    page.fieldf(11, "%4.2f", c.resistance_factor);
    page.fieldf(12, "%6.1f", c.factored_resistance);
  }
  // The side is also the selector: a push-in pile has its weight added to the load, a pull-out
  // pile is compared by its axial force alone.
  write_bearing_verdict(page, c, c.pile_side);
}

// Follows the same path as driven_case with other forms. For a push-in pile the tip resistance
// gets a form of its own, chosen by tip_kind, before the capacity form.
void inner_excavation_case(ReportPage& page, const ReportContext& context, const PileBearingCase& c, int i, int j,
                           const std::string& state) {
  if (context.trial_mode && i == 0) return;
  case_heading(page, context, i, j);
  // The friction rule changes only which forms are placed; the values printed come from the record
  // unchanged.
  const bool f = context.header.max_friction_rule != 0;
  const bool push = c.pile_side == 0;
  int n = static_cast<int>(c.layers.size()) + 4 + (j == 0 ? 2 : 0);
  if (push) {
    const int k = c.tip_kind;
    // The term in the middle is the room of the tip form. Tip kind 1 with three layers, not the
    // first case, and weight variant 0 gives 3 + 4, then 2 + 6 + 13, then 3 + 6, so 37.
    n += 2 + (k == 1 ? 6 : (k == 2 || k == 3 || k == 5) ? 4 : 2) + 13;
  } else {
    n += 14;
  }
  n += (c.weight_variant == 0 ? 3 : 9) + 6;
  page.keep_together(n);
  if (j == 0) {
    page.heading(2, state);
    page.spacer();
  }
  page.place_form(f ? "CW_SIJ71.PFM" : "CW_SIJ19.PFM");
  pile_lines(page, c, false);
  layer_table(page, c, kPlainFormats);
  const auto& t = c.tip_values;
  if (push) {
    page.place_form(f ? "CW_SIJ73.PFM" : "CW_SIJ12.PFM");
    // Whatever the kind, its form ends with t[1], and CW_SIJ13 below takes up the same value in
    // field 3.
    switch (c.tip_kind) {
      case 1:
        page.place_form("CW_SIJ14.PFM");
        page.fieldf(0, "%4.1f", t[3]);
        page.fieldf(1, "%6.2f", t[2]);
        page.fieldf(2, "%7.1f", t[1]);
        break;
      case 2:
      case 3:
        page.place_form("CW_SIJ15.PFM");
        page.field(0, c.tip_kind == 2 ? "（先端砂層）" : "（先端砂礫層）");
        // The 150 or 200 is plain text matching the layer name above it. It feeds no calculation
        // here, as t[1] arrives already computed.
        page.field(1, c.tip_kind == 2 ? "150" : "200");
        page.fieldf(2, "%4.1f", t[2]);
        page.fieldf(3, "%7.1f", t[1]);
        break;
      case 4:
        page.place_form("CW_SIJ16.PFM");
        page.fieldf(0, "%7.1f", t[1]);
        break;
      case 5:
        page.place_form("CW_SIJ17.PFM");
        page.fieldf(0, "%6.1f", t[2]);
        page.fieldf(1, "%7.1f", t[1]);
        break;
      default:
        page.place_form("CW_SIJ72.PFM");
        page.fieldf(0, "%7.1f", t[1]);
        break;
    }
    page.place_form("CW_SIJ13.PFM");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", t[0]);
    page.fieldf(2, "%7.3f", c.perimeter);
    page.fieldf(3, "%7.1f", t[1]);
    write_resistance_run(page, c, 4);
    weight_table(page, c, "    ");
  } else {
    page.place_form(f ? "CW_SIJ74.PFM" : "CW_SIJ18.PFM");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", c.perimeter);
    page.fieldf(2, "%6.1f", c.sand_friction_sum);
    page.fieldf(3, "%6.1f", c.clay_friction_sum);
    page.fieldf(4, "%7.1f", c.ultimate_resistance);
    weight_table(page, c, "    ");
    // Here too the weight table comes first, so the pile weight is worked out on the page before
    // the design value uses it.
    page.place_form("CW_SIJ52.PFM");
    page.fieldf(4, "%7.1f", c.ultimate_resistance);
    page.fieldf(10, "%7.3f", c.pile_weight);
    page.fieldf(11, "%4.2f", c.resistance_factor);
    page.fieldf(12, "%6.1f", c.factored_resistance);
  }
  write_bearing_verdict(page, c, c.pile_side);
}

// Takes no context, so it has no trial-mode exit: state 0 is printed too, and the section heading
// depends on the first case alone.
void embedded_case(ReportPage& page, const PileBearingCase& c, int i, int j, const std::string& state) {
  if (i == 0 && j == 0) {
    page.heading(1, "各杭毎の支持力の検討");
    page.spacer(Placement::Full);
  }
  const bool push = c.pile_side == 0;
  // The same count as for the other methods: two layers, first case, push-in and weight variant 0
  // give 2 + 4 + 2 + 16 + 3 + 6 = 33.
  page.keep_together(static_cast<int>(c.layers.size()) + 4 + (j == 0 ? 2 : 0) + (push ? 16 : 11) +
                     (c.weight_variant == 0 ? 3 : 9) + 6);
  if (j == 0) {
    page.heading(2, state);
    page.spacer();
  }
  page.place_form("CW_SIJ23.PFM");
  pile_lines(page, c, false);
  layer_table(page, c, kPlainFormats);
  if (push) {
    page.place_form_with_figure("CW_SIJ21.PFM", "CW_SIJ21.PZK");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", c.tip_values[2]);
    page.fieldf(2, "%7.3f", c.perimeter);
    weight_table(page, c, nullptr);
    // The tip value and the perimeter appear a second time because this form sets all terms of the
    // design value together, pile weight included.
    page.place_form("CW_SIJ53.PFM");
    page.fieldf(1, "%7.3f", c.tip_values[2]);
    page.fieldf(2, "%7.3f", c.perimeter);
    page.fieldf(8, "%7.3f", c.pile_weight);
    page.fieldf(9, "%5.3f", c.tip_values[0]);
    page.fieldf(10, "%5.1f", c.tip_values[1]);
    page.fieldf(11, "%8.1f", c.sand_friction_sum);
    page.fieldf(12, "%8.1f", c.clay_friction_sum);
    page.fieldf(13, "%7.1f", c.factored_resistance);
    // This is the one form in the chapter that shows the safety factor; the others print the
    // resistance factor.
    page.fieldf(14, "%3.1f", c.safety_factor);
  } else {
    page.place_form("CW_SIJ22.PFM");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", c.perimeter);
    weight_table(page, c, nullptr);
    pullout_design_lines(page, c, "%8.1f", "%7.1f");
  }
  // Both sides use selector 1, so the pile weight is not added to the load. It stands with the
  // design value instead, on CW_SIJ53 or CW_SIJ54.
  write_bearing_verdict(page, c, 1);
}

// Prints one cast-in-place case for design code 1. It makes no keep_together request; instead each
// case asks for Placement::Full once, at its first form.
void cast_in_place_std1_case(ReportPage& page, const PileBearingCase& c, int i, int j, const std::string& state,
                             int chapter) {
  if (i == 0 && j == 0) {
    page.place_form("CW_SIJ02.PFM", Placement::Full);
    // The caller has already raised the chapter number, so this -3 heading continues its -1 and
    // -2.
    page.fieldf(99, "%d-3.各杭毎の支持力の検討", chapter);
  }
  if (j == 0) {
    // For state 0 the form above was already placed Full, so the state heading stays Normal. A
    // later state has no such form before it and asks for Full itself.
    page.place_form("CW_SIJ03.PFM", i == 0 ? Placement::Normal : Placement::Full);
    // States are numbered from 1 on the page: i = 1 prints as (2).
    page.field(99, "(" + std::to_string(i + 1) + ") " + state);
    page.place_form("CW_SIJ31.PFM");
  } else {
    page.place_form("CW_SIJ31.PFM", Placement::Full);
  }
  const bool push = c.pile_side == 0;
  pile_lines(page, c, true);
  layer_table(page, c, kStd1Formats);
  const auto& t = c.tip_values;
  if (push) {
    page.place_form("CW_SIJ32.PFM");
    // Sand needs only the resulting t[1]. The other tip kind shows t[2] first, the value its form
    // starts from.
    if (c.tip_kind == 0) {
      page.place_form("CW_SIJ33.PFM");
      page.fieldf(0, "%5.1f", t[1]);
    } else {
      page.place_form("CW_SIJ34.PFM");
      page.fieldf(0, "%5.1f", t[2]);
      page.fieldf(1, "%5.1f", t[1]);
    }
    // The form is the one the inner-excavation case uses, with the same order in fields 4 to 8.
    // They are written one by one because the widths here are narrower than those of
    // write_resistance_run.
    page.place_form("CW_SIJ13.PFM");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", t[0]);
    page.fieldf(2, "%7.3f", c.perimeter);
    page.fieldf(3, "%5.1f", t[1]);
    page.fieldf(4, "%5.1f", c.sand_friction_sum);
    page.fieldf(5, "%5.1f", c.clay_friction_sum);
    page.fieldf(6, "%5.1f", c.ultimate_resistance);
    // As for the pull-out pile, the design value is γR·Ru: the resistance factor
    // goes beside it, not the safety factor the record also holds.
    page.fieldf(7, "%4.2f", c.resistance_factor);
    page.fieldf(8, "%5.1f", c.factored_resistance);
    weight_table(page, c, nullptr);
  } else {
    page.place_form("CW_SIJ35.PFM");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", c.perimeter);
    page.fieldf(2, "%7.1f", c.sand_friction_sum);
    page.fieldf(3, "%7.1f", c.clay_friction_sum);
    page.fieldf(4, "%5.1f", c.ultimate_resistance);
    weight_table(page, c, nullptr);
    pullout_summary(page, c, "%5.1f", "%5.1f");
  }
  write_bearing_verdict(page, c, c.pile_side);
}

// Follows the page scheme of the design code 1 case, but prints the unit frictions as whole
// numbers and places most forms with a figure.
void cast_in_place_case(ReportPage& page, const PileBearingCase& c, int i, int j, const std::string& state,
                        int chapter) {
  if (i == 0 && j == 0) {
    page.place_form("CW_SIJ02.PFM", Placement::Full);
    page.fieldf(99, "%d-3.各杭毎の支持力の検討", chapter);
  }
  if (j == 0) {
    page.place_form("CW_SIJ03.PFM", i == 0 ? Placement::Normal : Placement::Full);
    page.field(99, "(" + std::to_string(i + 1) + ") " + state);
    page.place_form_with_figure("CW_SIJ41.PFM", "CW_SIJ04.PZK");
  } else {
    // A later case of the same state has no heading, so its first form is this one and takes the
    // Full placement.
    page.place_form_with_figure("CW_SIJ41.PFM", "CW_SIJ04.PZK", Placement::Full);
  }
  const bool push = c.pile_side == 0;
  pile_lines(page, c, false);
  layer_table(page, c, kOtherFormats);
  const auto& t = c.tip_values;
  if (push) {
    page.place_form_with_figure("CW_SIJ42.PFM", "CW_SIJ42.PZK");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", t[2]);
    page.fieldf(2, "%7.3f", c.perimeter);
    weight_table(page, c, nullptr);
    page.place_form("CW_SIJ55.PFM");
    page.fieldf(1, "%7.3f", t[2]);
    page.fieldf(2, "%7.3f", c.perimeter);
    page.fieldf(8, "%7.3f", c.pile_weight);
    page.fieldf(10, "%5.1f", t[1]);
    page.fieldf(11, "%7.1f", c.sand_friction_sum);
    page.fieldf(12, "%7.1f", c.clay_friction_sum);
    // HIKAE rounds the design value to 0.1 kN: printed to that, φ·Ru holds on the page.
    page.fieldf(13, "%7.1f", c.factored_resistance);
    // The design value is the resistance factor times Ru: the factor, not the
    // safety factor, goes beside it.
    page.fieldf(14, "%4.2f", c.resistance_factor);
    page.fieldf(15, "%7.1f", c.ultimate_resistance);
  } else {
    // The resistance factor is printed twice for a pull-out pile, here beside the ultimate
    // resistance and again on CW_SIJ54 where the design value is formed.
    page.place_form_with_figure("CW_SIJ43.PFM", "CW_SIJ43.PZK");
    page.fieldf(0, "%6.3f", c.pile_diameter);
    page.fieldf(1, "%7.3f", c.perimeter);
    page.fieldf(2, "%7.1f", c.sand_friction_sum);
    page.fieldf(3, "%7.1f", c.clay_friction_sum);
    page.fieldf(4, "%7.1f", c.ultimate_resistance);
    page.fieldf(5, "%4.2f", c.resistance_factor);
    weight_table(page, c, nullptr);
    pullout_design_lines(page, c, "%7.1f", "%5.1f");
  }
  // As for embedded piles, both sides are compared without adding the weight, which the design
  // value's form already lists.
  write_bearing_verdict(page, c, 1);
}

}  // namespace

// Turns a block of numbered HIKAE values into the named record the chapter prints from. Flags,
// sums and weights are read at fixed positions, so the block must hold at least four flags, two
// sums and six weights.
PileBearingCase pile_bearing_case(const hikae::BearingPileBlock& b) {
  PileBearingCase c;
  c.pile_side = b.flags[0];
  c.tip_kind = b.flags[1];
  c.weight_variant = b.flags[3];
  // The braces fill Layer by position, so the order of its members must stay that of the segment
  // line.
  for (const hikae::SegmentLine& s : b.segments) c.layers.push_back({s[0], s[1], s[2], s[3], s[4]});
  c.sand_friction_sum = b.sums[0];
  c.clay_friction_sum = b.sums[1];
  // Copies only as many tip values as both sides hold: a shorter list leaves the rest untouched, a
  // longer one is cut off.
  for (std::size_t i = 0; i < b.tip.size() && i < c.tip_values.size(); ++i) c.tip_values[i] = b.tip[i];
  for (std::size_t i = 0; i < 6; ++i) c.weight_values[i] = b.weight[i];
  // The sixth weight value is also kept under its own name, because the design forms and the
  // verdict need it apart from the weight table.
  c.pile_weight = b.weight[5];
  // Driven piles carry eleven values; the others nine, without the H-section's two.
  std::array<double, 11> v{};
  // Both lengths are brought to the eleven-value layout, so the assignments below can use one set
  // of indices.
  if (b.last.size() >= 11) {
    std::copy_n(b.last.begin(), 11, v.begin());
  } else {
    // The first six keep their place and the rest move up by two: the resistance factor comes from
    // last[6] into v[8], the capacity from last[7] into v[9]. Slots 6 and 7, the H-section's
    // height and width, stay zero.
    for (std::size_t i = 0; i < b.last.size() && i < 9; ++i) v[i < 6 ? i : i + 2] = b.last[i];
  }
  c.pile_diameter = v[0];
  c.perimeter = v[1];
  c.safety_factor = v[2];
  c.ultimate_resistance = v[3];
  c.factored_resistance = v[4];
  c.case_axial_force = v[5];
  c.h_pile_height = v[6];
  c.h_pile_width = v[7];
  c.resistance_factor = v[8];
  c.design_capacity = v[9];
  return c;
}

// Selector 1 compares the axial force alone with the capacity; any other value adds the pile
// weight first. The selector is separate from pile_side because embedded and some cast-in-place
// push-in piles use the plain form.
void write_bearing_verdict(ReportPage& page, const PileBearingCase& c, int pile_selector) {
  // Only the size of the force counts, so compression and tension are judged alike: -350 passes a
  // capacity of 350.
  const double n = std::fabs(c.case_axial_force);
  if (pile_selector == 1) {
    page.place_form("CW_SIJ10.PFM");
    page.fieldf(0, "%7.1f", c.design_capacity);
    page.fieldf(1, "%8.3f", n);
    // The test uses the full values, not the printed ones. A capacity of 350.04 prints as 350.0
    // and still passes a force of 350.02.
    const bool ok = n <= c.design_capacity;
    // The capacity is the first value on the form, so the sign reads from capacity to load.
    page.field(2, ok ? "≧ " : "＜ ");
    page.field(3, ok ? "ＯＫ  " : "ＯＵＴ");
    return;
  }
  page.place_form("CW_SIJ24.PFM");
  page.fieldf(0, "%7.1f", c.design_capacity);
  page.fieldf(1, "%8.3f", n);
  page.fieldf(2, "%8.3f", c.pile_weight);
  // A force of 300 and a weight of 20.5 make a load of 320.5, which fails a capacity of 320
  // although the force alone would pass.
  const double load = n + c.pile_weight;
  page.fieldf(3, "%8.3f", load);
  const bool ok = load <= c.design_capacity;
  page.field(4, ok ? "≧ " : "＜ ");
  page.field(5, ok ? "ＯＫ  " : "ＯＵＴ");
}

// Prints case j of state i and, ahead of the very first case, the chapter's opening forms. Cases
// must therefore start at i = 0, j = 0; the chapter number is raised there and at no other case.
void write_bearing_case(ReportPage& page, const ReportContext& context, const KumikuiData& d, const PileBearingCase& c,
                        int i, int j, int& chapter) {
  const std::string state = state_text(d, i);
  const Method method = method_of(context.header.installation_method);
  const bool first = i == 0 && j == 0;
  if (method == Method::Driven) {
    if (first) {
      const bool h_pile = context.header.coupled_pile_kind_plus_one == 2;
      page.heading(0, "支持力の検討");
      page.spacer(Placement::Full);
      page.heading(1, "軸方向押し込み支持力");
      page.place_form_with_figure(h_pile ? "CH_SIJ00.PFM" : "CW_SIJ00.PFM", h_pile ? "CH_SIJ00.PZK" : "CW_SIJ00.PZK");
      page.fieldf(97, "%3.0lf", 300.0);
      page.fieldf(96, "%4.0lf", 2.0);
      page.fieldf(95, "%3.0lf", 6.0);
      page.heading(1, "軸方向引き抜き支持力");
      page.place_form(h_pile ? "CH_SIJ01.PFM" : "CW_SIJ01.PFM");
      page.fieldf(96, "%4.0lf", 2.0);
      partial_factor_section(page, context, d);
      // The headings of this branch take no number from here, so the count can rise after them.
      // The cast-in-place branch prints the number itself and raises it first.
      ++chapter;
    }
    driven_case(page, context, d, c, i, j, state);
    return;
  }
  if (method == Method::InnerExcavation || method == Method::Embedded) {
    if (first) {
      page.heading(0, "支持力の検討");
      page.spacer(Placement::Full);
      page.heading(1, "軸方向押し込み支持力");
      const bool f = context.header.max_friction_rule != 0;
      // The friction rule chooses the opening forms for inner excavation only. Embedded piles have
      // one set, and just the push-in form comes with a figure.
      if (method == Method::Embedded)
        page.place_form_with_figure("CW_SIJ20.PFM", "CW_SIJ20.PZK");
      else
        page.place_form(f ? "CW_SIJ70.PFM" : "CW_SIJ11.PFM");
      page.heading(1, "軸方向引き抜き支持力");
      page.place_form(method == Method::Embedded ? "CW_SIJ2a.PFM" : f ? "CW_SIJ7a.PFM" : "CW_SIJ1a.PFM");
      partial_factor_section(page, context, d);
      ++chapter;
    }
    if (method == Method::Embedded)
      embedded_case(page, c, i, j, state);
    else
      inner_excavation_case(page, context, c, i, j, state);
    return;
  }
  // Design code 1 has its own opening form and case layout; every other code shares the second
  // pair.
  const bool std1 = context.header.design_code == 1;
  if (first) {
    // Raised before the forms below, which print it in all three headings: a count of 4 gives 5,
    // 5-1 and 5-2, and the case function adds 5-3.
    ++chapter;
    if (std1)
      page.place_form("CW_SIJ30.PFM", Placement::Full);
    else
      page.place_form_with_figure("CW_SIJ40.PFM", "CW_SIJ40.PZK", Placement::Full);
    page.fieldf(99, "%d.支持力の検討", chapter);
    page.fieldf(98, "%d-1.軸方向押し込み支持力", chapter);
    page.fieldf(97, "%d-2.軸方向引き抜き支持力", chapter);
  }
  if (std1)
    cast_in_place_std1_case(page, c, i, j, state, chapter);
  else
    cast_in_place_case(page, c, i, j, state, chapter);
}

// Prints all cases onto one page object and writes it at the end. With no cases the page is still
// written, but the chapter number stays as it was.
void write_bearing_capacity_chapter(const ReportContext& context, const KumikuiData& d,
                                    const std::vector<PileBearingCase>& cases, int& chapter) {
  ReportPage page(page_file_name(3031), "支持力の検討", context.info);
  // At least 1, because the loop divides by it and a count of zero would be a division by zero.
  const int per_state = std::max(d.bearing_case_count, 1);
  for (std::size_t n = 0; n < cases.size(); ++n) {
    // The list runs through all cases of one state before the next. With two per state, entries 0
    // to 3 become (0,0), (0,1), (1,0) and (1,1).
    const int i = static_cast<int>(n) / per_state;
    const int j = static_cast<int>(n) % per_state;
    write_bearing_case(page, context, d, cases[n], i, j, chapter);
  }
  page.write();
}

}  // namespace kpz::report::anchorage
