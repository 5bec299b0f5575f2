/*
 * Prints the chapter that works out the distance between the front sheet pile wall and its
 * anchorage, one page set per design state and then a decision page. The chapter function picks
 * the state pages. Each of them runs through conditions, failure angles, slice sums and a figure,
 * in that order, on a single page object that is written out at the end. The computed lengths and
 * angles arrive in the state records; the code adds only means, sums, differences and rounding for
 * display. Anchorage type, passive-side visibility and replacement soil are decided by small
 * shared predicates, so the tables and forms of a page agree on what is shown.
 */
#include "reports/ancprint/distance_chapter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/rounding.h"
#include "reports/common/ep_sections.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

constexpr const char* kDash4 = "────";
constexpr const char* kDash3 = "───";
// Used both for levels against the residual water level and for distances between states, so a
// change here moves the dashes in the seismic tables as well as the choice of traction page and
// row.
constexpr double kLevelTolerance = 0.0001;

const char* const kStateHeading[3] = {"永続状態", "レベル１地震動に関する変動状態", "船舶のけん引力に関する変動状態"};

// Both flags have to be 1; traction designed for elsewhere but not for the anchorage adds no row
// to the decision.
bool traction_state(const AnchorReportHeader& h) { return h.traction_flag == 1 && h.traction_anchorage_flag == 1; }

// The clamp admits the layer count itself as a start. An index at or past the end then gives a
// table with a header and no rows instead of a read outside the vector.
int first_layer(const SoilTable& t) { return std::clamp(t.second_index, 0, static_cast<int>(t.layers.size())); }
int first_layer(const SeismicCoefficientTable& t) {
  return std::clamp(t.layer_index, 0, static_cast<int>(t.layers.size()));
}

// The slice rows of each side, kept inside the rows the block holds.
struct SliceRange {
  // Half-open ranges over the one segment vector: active slices are [active_first, passive_first),
  // passive slices [passive_first, count).
  int active_first = 0, passive_first = 0, count = 0;
};
SliceRange slice_range(const TieLengthData& t) {
  SliceRange r;
  r.count = static_cast<int>(t.segments.size());
  r.active_first = std::clamp(t.reserved, 0, r.count);
  // active_segments is used as an end index, not as a number of slices. The lower bound is
  // active_first, so the active range can be empty but not negative. With 7 segments, reserved 1
  // and active_segments 4, the active slices are 1 to 3 and the passive ones 4 to 6.
  r.passive_first = std::clamp(t.active_segments, r.active_first, r.count);
  return r;
}

void distance_heading(ReportPage& page) {
  page.heading(0, "前面矢板-控え工間距離の検討");
  page.spacer();
}

// Given failure angles of a state (arbitrary earth pressures).
void write_given_tables(ReportPage& page, const ReportContext& c, const DistanceState& d) {
  // The soil array is ordered 0 active, 1 passive, 2 active replacement soil, 3 passive
  // replacement soil. The seismic array of a state is read in the same order.
  const bool replacement = has_replacement_soil(d.tie_length);
  write_given_failure_angle_table(page, c, d.soil[0], 0, 0);
  if (replacement) write_given_failure_angle_table(page, c, d.soil[2], 1, 0);
  if (!passive_side_shown(c)) return;
  write_given_failure_angle_table(page, c, d.soil[1], 0, 1);
  if (replacement) write_given_failure_angle_table(page, c, d.soil[3], 1, 1);
}

// Formulas, soil constants and failure angles of both sides; `placement` is the
// soil-constant placement of the main tables.
void write_failure_angle_sections(ReportPage& page, const ReportContext& c, const DistanceState& d, int state,
                                  int placement) {
  const EarthPressureReportHeader eph = earth_pressure_header(c.header);
  const bool replacement = has_replacement_soil(d.tie_length);
  write_failure_angle_formula(page, c, state, 0);
  // The last argument is the placement. The main table takes the caller's value, while the
  // replacement-soil table below passes 1 whatever the caller chose.
  write_active_soil_constants(page, eph, state, earth_pressure_side(d.soil[0]), 1, placement);
  if (replacement) write_active_soil_constants(page, eph, state, earth_pressure_side(d.soil[2]), 1, 1);
  write_failure_angle_table(page, c, d.soil[0], state, 0);
  if (replacement) write_failure_angle_table(page, c, d.soil[2], state, 1);
  // Everything for the passive side follows this point, so a coupled-pile anchorage without a
  // passive plane ends the section after the active tables.
  if (!passive_side_shown(c)) return;
  write_failure_angle_formula(page, c, state, 1);
  write_passive_soil_constants(page, eph, state, earth_pressure_side(d.soil[1]), placement);
  if (replacement) write_passive_soil_constants(page, eph, state, earth_pressure_side(d.soil[3]), 1);
  write_failure_angle_table(page, c, d.soil[1], state, 0);
  if (replacement) write_failure_angle_table(page, c, d.soil[3], state, 1);
}

// The end index is exclusive and tested with !=, so step must be 1 or -1 towards it; equal bounds
// print nothing. Row numbers restart at 1 in each call and follow the printing order, not the
// segment index.
void write_slice_rows(ReportPage& page, const TieLengthData& t, int from, int to, int step) {
  int k = 1;
  for (int i = from; i != to; i += step) {
    const hikae::DistanceSegment& s = t.segments[static_cast<std::size_t>(i)];
    page.place_form("TLEN2.PFM");
    page.fieldf(0, "%3d", k++);
    page.fieldf(3, "%8.3lf", s.lower_level);
    page.fieldf(1, "%8.3lf", s.height);
    page.fieldf(2, "%8.1lf", s.angle);
    page.fieldf(4, "%8.3lf", s.run);
  }
}

// A coefficient in the project's number of decimals.
void kh_field(ReportPage& page, const ReportContext& c, int number, double value) {
  // The star takes the number of decimals from the header: 0.15 prints as 0.15 with two decimals
  // and as 0.150 with three, in a width of six either way.
  page.fieldf(number, "%6.*lf", c.header.seismic_decimals, value);
}

}  // namespace

// Reduces the anchorage kinds to the three layouts of this chapter: 0 sheet piles, 1 slab or short
// piles, 2 coupled piles. The return after the switch treats a value outside the enumerators as
// coupled piles.
int distance_anchorage_type(const ReportContext& c) {
  switch (anchorage_kind(c.header)) {
    case AnchorageKind::SheetPiles:
      return 0;
    case AnchorageKind::Slab:
    case AnchorageKind::ShortPiles:
      return 1;
    case AnchorageKind::CoupledPiles:
      return 2;
  }
  return 2;
}

// Coupled piles have a passive side only with calculation method 1. The table, seismic and
// calculation writers all ask this function, so they drop the passive part together.
bool passive_side_shown(const ReportContext& c) {
  return distance_anchorage_type(c) != 2 || c.coupled_calc_method == 1;
}

double pile_offset(const ReportContext& c, const TieLengthData& t) {
  if (distance_anchorage_type(c) != 2 || c.coupled_calc_method != 1) return 0.0;
  return t.distance - t.active_runs - t.passive_runs;
}

bool has_replacement_soil(const TieLengthData& t) { return t.backfill_switch == 2; }

// Rounded to one decimal under the header's rounding setting before it is formatted. Angles of
// 50.2 and 51.4 give 50.8; a mean such as 51.95, from 52.3 and 51.6, is thus settled by that
// setting and not by the field format.
double mean_failure_angle(const ReportContext& c, double top, double bottom) {
  return kpz::round_to_decimals((top + bottom) * 0.5, 1, c.header.rounding);
}

void write_distance_chapter(const ReportContext& c, const DistancePart& part) {
  const auto& states = part.states;
  if (states[0].present) write_distance_persistent_page(c, states[0]);
  if (states[1].present) write_distance_seismic_page(c, states[1]);
  // A traction distance within 0.0001 of the persistent one gets no page of its own, since it
  // would not change the decision.
  if (states[2].present && std::fabs(states[0].tie_length.distance - states[2].tie_length.distance) >= kLevelTolerance)
    write_distance_traction_page(c, states[2]);
  write_distance_decision_page(c, part.decided);
}

void write_distance_persistent_page(const ReportContext& c, const DistanceState& d) {
  ReportPage page(c.trial_mode ? "KH_TRIAL.TMP" : "RPTQ3040.PDT", "[永続状態]前面矢板-控え工間距離の検討", c.info);
  distance_heading(page);
  write_distance_conditions(page, c, d.tie_length, 0);
  // With given earth pressures the failure angles are input, so formulas and soil constants are
  // left out and only the angle tables are printed.
  if (c.header.given_pressure_flag != 0)
    write_given_tables(page, c, d);
  else
    write_failure_angle_sections(page, c, d, 0, 3);
  write_distance_calculation(page, c, d.tie_length);
  write_failure_angle_figure(page, c, 0, d);
  page.write();
}

void write_distance_seismic_page(const ReportContext& c, const DistanceState& d) {
  ReportPage page("RPTQ3050.PDT", "[変動状態]前面矢板-控え工間距離の検討", c.info);
  // In trial mode the persistent page, which carries the heading, goes to the scratch file.
  if (c.trial_mode) distance_heading(page);
  write_distance_conditions(page, c, d.tie_length, 1);
  if (c.header.given_pressure_flag != 0) {
    write_given_tables(page, c, d);
  } else {
    const bool replacement = has_replacement_soil(d.tie_length);
    // The layer coefficients and composite angles come before the failure angles, and the
    // replacement-soil table follows the main table of its own side.
    write_layer_seismic_heading(page, c);
    write_layer_seismic_table(page, c, d.seismic[0], 0, 0);
    if (replacement) write_layer_seismic_table(page, c, d.seismic[2], 0, 1);
    if (passive_side_shown(c)) {
      write_layer_seismic_table(page, c, d.seismic[1], 1, 0);
      if (replacement) write_layer_seismic_table(page, c, d.seismic[3], 1, 1);
    }
    write_failure_angle_sections(page, c, d, 1, 3);
  }
  write_distance_calculation(page, c, d.tie_length);
  write_failure_angle_figure(page, c, 1, d);
  page.write();
}

void write_distance_traction_page(const ReportContext& c, const DistanceState& d) {
  ReportPage page("RPTQ3060.PDT", "[けん引時]前面矢板-控え工間距離の検討", c.info);
  write_distance_conditions(page, c, d.tie_length, 2);
  if (c.header.given_pressure_flag != 0)
    write_given_tables(page, c, d);
  else
    write_failure_angle_sections(page, c, d, 2, 0);
  write_distance_calculation(page, c, d.tie_length);
  write_failure_angle_figure(page, c, 2, d);
  page.write();
}

void write_distance_decision_page(const ReportContext& c, const DecidedTieLength& decided) {
  const AnchorReportHeader& h = c.header;
  ReportPage page("RPTQ3070.PDT", "前面矢板-控え工間距離の決定", c.info);
  // Same tolerance as for the traction page, but applied to the decided distances and the header
  // flags. The two sources have to agree for the page and the row to appear together.
  const bool traction_row =
      traction_state(h) && std::fabs(decided.distance[0] - decided.distance[2]) >= kLevelTolerance;
  // The persistent state counts only outside the trial mode. Normal mode with two situations and
  // no traction row gives 2 and a table; with one situation it gives 1 and the single-sentence
  // form.
  const int count = (c.trial_mode ? 0 : 1) + (h.situations == 2 ? 1 : 0) + (traction_row ? 1 : 0);
  static const char* const kLabel[3] = {"永続状態", "変動状態(L1地震動)", "変動状態(けん引力)"};
  page.heading(1, "前面矢板-控え工間距離の決定");
  if (count == 1) {
    // Names the one state that was counted: the persistent one in normal mode, otherwise the
    // seismic one if there are two situations, otherwise traction.
    const int only = !c.trial_mode ? 0 : h.situations == 2 ? 1 : 2;
    page.place_form("TAI_LEN2.PFM", Placement::Full);
    page.field(99, std::string(kLabel[only]) + "の必要距離から決定する。");
  } else {
    page.place_form("TAI_LEN1.PFM", Placement::Full);
    for (int s = 0; s < 3; ++s) {
      if ((s == 1 && h.situations != 2) || (s == 2 && !traction_row)) continue;
      page.place_form("TAI_LEN3.PFM", Placement::Glued);
      page.field(99, kLabel[s]);
      page.fieldf(0, "%8.3lf", decided.distance[static_cast<std::size_t>(s)]);
    }
    page.place_form("TAI_LEN4.PFM", Placement::Glued);
  }
  // Fields 3 and 4 go to whichever form was placed last, so TAI_LEN2.PFM and TAI_LEN4.PFM both
  // need them under these numbers.
  page.fieldf(3, "%8.3lf", decided.decided);
  page.fieldf(4, "%8.3lf", decided.design);
  // A distance given shorter than the required one fails, as printed to 1 mm.
  if (std::lround(decided.design * 1000.0) < std::lround(decided.decided * 1000.0)) page.field(5, "  ＜ L$Smax$Z  NG");
  page.write();
}

void write_distance_conditions(ReportPage& page, const ReportContext& c, const TieLengthData& t, int state) {
  const AnchorReportHeader& h = c.header;
  page.heading(1, kStateHeading[std::clamp(state, 0, 2)]);
  page.spacer();
  page.heading(2, "条 件");
  switch (distance_anchorage_type(c)) {
    case 0: {
      page.place_form("TAILNJKN.PFM");
      page.fieldf(0, "%7.3lf", t.active_start_level);
      // The heading clamps the state, but this index does not: state must be 0 to 2 when the
      // protrusion flag is set. A passive start of 8.000 with a protrusion of 0.500 prints 8.500.
      const double protrusion = h.protrusion_flag != 0 ? c.anchor_protrusion[static_cast<std::size_t>(state)] : 0.0;
      page.fieldf(1, "%7.3lf", t.passive_start_depth + protrusion);
      page.fieldf(2, "%7.3lf", h.tie_level);
      // Field 98 is the label of field 3, so the two are switched together: a level in metres at
      // the anchorage, or an angle in degrees.
      if (h.anchorage_position_flag != 0) {
        page.field(98, "控え工側タイ材取付高");
        page.fieldf(3, "%7.3lf m", h.anchor_pile_tie_level);
      } else {
        // Eight blanks: both texts of the field are 20 bytes long.
        page.field(98, "タイ材取付角        ");
        page.fieldf(3, "%7.1lf ゜", h.tie_angle_section);
      }
      break;
    }
    case 1:
      page.place_form("TAILNHBN.PFM");
      page.fieldf(0, "%7.3lf", t.active_start_level);
      page.fieldf(1, "%7.3lf", t.slab_top_level);
      page.fieldf(2, "%7.3lf", t.slab_bottom_level);
      page.fieldf(3, "%7.3lf", t.anchorage_tie_level);
      break;
    default:
      // Only the form for method 1 is given field 1, the start of the passive plane; fields 0 and
      // 2 are filled on both forms.
      if (c.coupled_calc_method == 1) {
        page.place_form("TAILNKM1.PFM");
        page.fieldf(1, "%7.3lf", t.passive_start_depth);
      } else {
        page.place_form("TAILNKM2.PFM");
      }
      page.fieldf(0, "%7.3lf", t.active_start_level);
      page.fieldf(2, "%7.3lf", h.tie_level);
      break;
  }
}

void write_failure_angle_formula(ReportPage& page, const ReportContext& c, int state, int side) {
  const AnchorReportHeader& h = c.header;
  page.heading(2, side == 0 ? "主働崩壊角" : "受働崩壊角");
  // The persistent and traction states share the static formula. Of the preset angles, 0 and 1
  // serve the active and passive side here, 2 and 3 the same sides in the seismic state.
  if (state != 1) {
    const char* name = side == 0 ? "ZITA_TT1" : "ZITA_TT2";
    page.place_form_with_figure(std::string(name) + ".PFM", std::string(name) + ".PZK");
    page.fieldf(99, "%5.1lf", h.preset_failure_angle[side == 0 ? 0 : 1]);
    return;
  }
  if (side == 0) {
    // Clay formulas 1 and 2 place a common form and glue below it the treatment chosen by
    // negative_root_method, where only method 0 prints a preset angle. Other formulas use one form
    // that carries the preset angle itself.
    if (h.seismic_clay_formula == 1 || h.seismic_clay_formula == 2) {
      page.place_form_with_figure("ZITA_TT3.PFM", "ZITA_TT3.PZK");
      if (h.negative_root_method == 0) {
        page.place_form("ZITA_TT5.PFM", Placement::Glued);
        page.fieldf(99, "%5.1lf", h.preset_failure_angle[2]);
      } else if (h.negative_root_method == 1) {
        page.place_form_with_figure("ZITA_TT6.PFM", "ZITA_TT6.PZK", Placement::Glued);
      } else {
        page.place_form("ZITA_TT9.PFM", Placement::Glued);
      }
    } else {
      page.place_form_with_figure("ZITA_TTA.PFM", "ZITA_TTA.PZK");
      page.fieldf(99, "%5.1lf", h.preset_failure_angle[2]);
    }
    return;
  }
  page.place_form_with_figure("ZITA_TT4.PFM", "ZITA_TT4.PZK");
  if (h.seismic_passive_angle_method == 0) {
    page.place_form("ZITA_TT7.PFM", Placement::Glued);
    page.fieldf(99, "%5.1lf", h.preset_failure_angle[3]);
  } else {
    page.place_form_with_figure("ZITA_TT8.PFM", "ZITA_TT8.PZK", Placement::Glued);
  }
}

void write_failure_angle_table(ReportPage& page, const ReportContext& c, const SoilTable& t, int state,
                               int continuation) {
  const int n = static_cast<int>(t.layers.size()), f = first_layer(t);
  // Reserves three units per layer plus the header, and two more when the heading and spacer are
  // printed: four layers need 17, or 15 as a continuation.
  page.keep_together((n - f) * 3 + (continuation ? 3 : 5));
  if (!continuation) {
    page.heading(3, "崩壊角の算定");
    page.spacer();
  }
  const bool seismic = state == 1;
  const char* header = seismic ? "JS_ZITA1.PFM" : "JO_ZITA1.PFM";
  page.place_form(header);
  page.running_header(header);
  for (int i = f; i < n; ++i) {
    const hikae::LayerBlockLayer& l = t.layers[static_cast<std::size_t>(i)];
    page.place_form(seismic ? "JS_ZITA2.PFM" : "JO_ZITA2.PFM");
    page.fieldf(0, "%6.2lf", l.top_level);
    page.fieldf(1, "%6.2lf", l.bottom_level);
    page.fieldf(2, "%8.3lf", l.overburden_top);
    page.fieldf(3, "%8.3lf", l.overburden_bottom);
    // A layer holds a single surcharge, so the top and bottom columns show the same value.
    page.fieldf(4, "%8.3lf", l.surcharge);
    page.fieldf(5, "%8.3lf", l.surcharge);
    const double mean = mean_failure_angle(c, l.failure_angle_top, l.failure_angle_bottom);
    // The seismic form lists top, bottom and mean angle in fields 6 to 8; the static form has only
    // the mean, in field 6. The field numbers therefore depend on the form chosen above.
    if (seismic) {
      page.fieldf(6, "%6.1lf", l.failure_angle_top);
      page.fieldf(7, "%6.1lf", l.failure_angle_bottom);
      page.fieldf(8, "%6.1lf", mean);
    } else {
      page.fieldf(6, "%6.1lf", mean);
    }
  }
  page.end_table();
}

void write_given_failure_angle_table(ReportPage& page, const ReportContext& c, const SoilTable& t, int continuation,
                                     int side) {
  const int n = static_cast<int>(t.layers.size()), f = first_layer(t);
  page.keep_together((n - f) * 3 + (continuation ? 3 : 5));
  if (!continuation) {
    page.heading(2, side == 0 ? "主働崩壊角" : "受働崩壊角");
    page.spacer();
  }
  const char* symbol = side == 0 ? "ζ$Sa$Z" : "ζ$Sp$Z";
  page.place_form("NZETAS1.PFM");
  page.field(98, symbol);
  page.running_header("NZETAS1.PFM");
  // The symbol is filled in a second time because the running header is a separate copy of the
  // form; without this, a repeated header would lack it.
  page.field(98, symbol);
  for (int i = f; i < n; ++i) {
    const hikae::LayerBlockLayer& l = t.layers[static_cast<std::size_t>(i)];
    page.place_form("NZETAS2.PFM");
    page.fieldf(0, "%6.2lf", l.top_level);
    page.fieldf(1, "%6.2lf", l.bottom_level);
    page.fieldf(2, "%6.2lf", l.thickness);
    page.fieldf(3, "%8.1lf", mean_failure_angle(c, l.failure_angle_top, l.failure_angle_bottom));
  }
  page.end_table();
}

// The value a "%.3lf" field shows, so a sum of printed lengths adds up on the page.
static double as_printed(double length) {
  // The format has no width on purpose: from_chars does not skip leading blanks, so padded text
  // would leave the value at zero. For example, 8.3454 and 9.2354 become 8.345 and 9.235, which
  // add to 17.580, while the raw sum would print as 17.581.
  const std::string text = report_format("%.3lf", length);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void write_distance_calculation(ReportPage& page, const ReportContext& c, const TieLengthData& t) {
  const SliceRange r = slice_range(t);
  page.keep_together(r.passive_first - r.active_first + 8);
  page.heading(2, "前面矢板-控え工間距離の算出");
  page.spacer();
  page.heading(3, "主働側の算定");
  page.spacer();
  page.place_form("TLEN1.PFM");
  // The active slices run forward through the segments. The passive ones further down run backward
  // from the last segment, and their exclusive end of passive_first - 1 makes an empty range print
  // no rows.
  write_slice_rows(page, t, r.active_first, r.passive_first, 1);
  page.place_form("TLEN3.PFM");
  page.fieldf(0, "%8.3lf", t.active_runs);
  page.spacer();
  const int type = distance_anchorage_type(c);
  // Without a passive side the calculation ends with the active sum; the closing equation needs
  // both runs.
  if (!passive_side_shown(c)) return;
  page.keep_together(r.count - r.passive_first + 6);
  page.heading(3, "受働側の算定");
  page.spacer();
  page.place_form("TLEN1.PFM");
  // The deepest slice first.
  write_slice_rows(page, t, r.count - 1, r.passive_first - 1, -1);
  page.place_form("TLEN3.PFM");
  page.fieldf(0, "%8.3lf", t.passive_runs);
  page.spacer();
  page.heading(3, "前面矢板-控え工間距離");
  const bool coupled = type == 2;
  // Only slabs and short piles can have the cut passive plane. Coupled piles that get this far use
  // calculation method 1, so pile_offset returns the real remainder.
  const bool cut = !coupled && type == 1 && t.reduced == 1;
  page.place_form(coupled ? "TIZICAL2.PFM" : cut ? "TIZICAL3.PFM" : "TIZICAL.PFM");
  page.fieldf(0, "%8.3lf", t.active_runs);
  page.fieldf(1, "%8.3lf", t.passive_runs);
  page.fieldf(2, "%8.3lf", t.distance);
  // A given distance shorter than La + Lp cuts the passive plane: the page
  // shows the sum of the printed lengths beside the given L, not as equal to it.
  if (cut) page.fieldf(3, "%8.3lf", as_printed(t.active_runs) + as_printed(t.passive_runs));
  if (coupled) page.fieldf(3, "%8.3lf", pile_offset(c, t));
}

void write_layer_seismic_heading(ReportPage& page, const ReportContext& c) {
  const AnchorReportHeader& h = c.header;
  page.heading(2, "各層毎の震度及び、地震合成角");
  page.spacer();
  switch (h.apparent_seismic_switch) {
    case 0:
      // Only switch value 0 has one coefficient for all layers, so only its form takes a number;
      // the others show a formula, with values following in the layer tables.
      page.place_form("SHINDO6.PFM", Placement::Glued);
      kh_field(page, c, 98, h.apparent_seismic);
      break;
    case 1:
      page.place_form("SHINDO5.PFM", Placement::Glued);
      break;
    case 2:
      page.place_form("SHINDO4.PFM", Placement::Glued);
      break;
    default:
      page.place_form("SHINDO8.PFM", Placement::Glued);
      break;
  }
}

void write_layer_seismic_table(ReportPage& page, const ReportContext& c, const SeismicCoefficientTable& t, int side,
                               int kind) {
  const AnchorReportHeader& h = c.header;
  const int count = static_cast<int>(t.layers.size()), f = first_layer(t);
  const int m = count - f;
  const int formula = h.apparent_seismic_switch;
  // Kind 0 is a main table, 1 a replacement-soil continuation without a side heading, and 2 a
  // table that brings its own state headings on the active side. Four layers of kind 2, active
  // side, formula 3 reserve 3 * 4 + 10 + 1 = 23.
  int keep = kind == 0 ? 3 * m + 6 : kind == 1 ? 3 * m + 4 : side == 1 ? 3 * m + 6 : 3 * m + 10;
  if (formula == 3) ++keep;
  page.keep_together(keep);
  if (kind == 2 && side == 0) {
    page.heading(1, "レベル１地震動に関する変動状態");
    page.spacer();
    page.heading(2, "各土層毎の震度及び、地震合成角");
    page.spacer();
  }
  if (kind != 1) {
    page.heading(3, side == 0 ? "主働側" : "受働側");
    page.spacer();
  }
  const char* header = formula == 3 ? "ARAYOKO1.PFM" : formula == 2 ? "NIKEN1.PFM" : "HYOJN1.PFM";
  // The first pass fills the header on the page, the second the copy kept for following pages, so
  // both carry the same coefficient and weight.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0)
      page.place_form(header);
    else
      page.running_header(header);
    kh_field(page, c, 98, h.design_seismic);
    // The weight is taken from the last layer; the count test is needed because back() on an empty
    // vector is undefined.
    if (formula == 3 && count > 0) page.fieldf(97, "%8.3lf", t.layers.back().weight_above);
  }
  const double rwl = h.residual_water_level;
  const auto above = [rwl](double level) { return level > rwl; };
  const auto at = [rwl](double level) { return std::fabs(level - rwl) < kLevelTolerance; };
  for (int i = f; i < count; ++i) {
    const hikae::SeismicBlockLayer& l = t.layers[static_cast<std::size_t>(i)];
    // Dashes mark boundaries where the coefficient does not apply. With the water level at 1.00, a
    // layer from 3.00 to 1.00 gets dashes at both ends. The next, from 1.00 to -2.00, shows both
    // values, unless treatment 2 also dashes a top lying on the water level.
    const bool no_top = above(l.top_level) || (at(l.top_level) && h.rwl_seismic_treatment == 2);
    const bool no_bottom = l.bottom_level >= rwl;
    page.place_form(formula == 3 ? "ARAYOKO2.PFM" : formula == 2 ? "NIKEN2.PFM" : "HYOJN2.PFM");
    page.fieldf(0, "%6.2lf", l.top_level);
    page.fieldf(1, "%6.2lf", l.bottom_level);
    page.fieldf(2, "%6.2lf", l.thickness);
    if (formula == 3) {
      page.fieldf(3, "%8.3lf", l.unit_weight_saturated);
      page.fieldf(4, "%8.3lf", l.unit_weight_used);
      // The sums test only for a top above the water, not no_top. Under treatment 2 a top on the
      // water level thus shows its sums while its coefficient is dashed.
      if (above(l.top_level)) {
        page.field(5, kDash4);
        page.field(6, kDash4);
      } else {
        page.fieldf(5, "%8.3lf", l.saturated_sum);
        page.fieldf(6, "%8.3lf", l.used_sum);
      }
      page.fieldf(7, "%8.3lf", l.surcharge);
      if (no_top)
        page.field(8, kDash3);
      else
        kh_field(page, c, 8, l.seismic_top);
      if (no_bottom)
        page.field(9, kDash3);
      else
        kh_field(page, c, 9, l.seismic_bottom);
      // The composite angles are printed for both boundaries even where the coefficient is a dash.
      page.fieldf(10, "%6.1lf", l.seismic_angle_top);
      page.fieldf(11, "%6.1lf", l.seismic_angle_bottom);
    } else if (formula == 2) {
      page.fieldf(3, "%8.3lf", l.unit_weight_used);
      page.fieldf(4, "%8.3lf", l.overburden_top);
      page.fieldf(5, "%8.3lf", l.overburden_bottom);
      page.fieldf(6, "%8.3lf", l.surcharge);
      page.fieldf(7, "%8.3lf", l.surcharge);
      // The water pressure and the coefficient at a top on the water level are always shown here.
      if (above(l.top_level)) {
        page.field(8, kDash4);
        page.field(10, kDash3);
      } else {
        page.fieldf(8, "%8.3lf", l.water_top);
        kh_field(page, c, 10, l.seismic_top);
      }
      // The bottom has no special case here: a layer ending exactly on the water level shows
      // dashes for both water pressure and coefficient.
      if (no_bottom) {
        page.field(9, kDash4);
        page.field(11, kDash3);
      } else {
        page.fieldf(9, "%8.3lf", l.water_bottom);
        kh_field(page, c, 11, l.seismic_bottom);
      }
      page.fieldf(12, "%6.1lf", l.seismic_angle_top);
      page.fieldf(13, "%6.1lf", l.seismic_angle_bottom);
    } else {
      page.fieldf(3, "%8.3lf", l.unit_weight_saturated);
      if (no_top)
        page.field(4, kDash3);
      else
        kh_field(page, c, 4, l.seismic_top);
      if (no_bottom)
        page.field(5, kDash3);
      else
        kh_field(page, c, 5, l.seismic_bottom);
      page.fieldf(6, "%6.1lf", l.seismic_angle_top);
      page.fieldf(7, "%6.1lf", l.seismic_angle_bottom);
    }
  }
  page.place_form(formula == 3 ? "ARAYOKO3.PFM" : kOneLineForm);
  // The running header is cleared once the closing form is placed, so that later sections do not
  // inherit this table's header on a new page.
  page.clear_running_header();
  page.end_of_table();
}

}  // namespace kpz::report::anchorage
