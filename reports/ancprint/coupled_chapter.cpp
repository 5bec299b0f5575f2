// RPTQ3030.PDT for coupled raked piles. The vertical and horizontal force pages
// sum the factored loads they list themselves, in the order listed, so the
// printed ΣW is the sum of the printed rows.
#include <cmath>

#include "reports/ancprint/charts.h"
#include "reports/ancprint/coupled_piles.h"
#include "reports/common/report_format.h"

namespace kpz::report::anchorage {
namespace {

// Indexed by design state: 0 persistent, 1 level 1 earthquake, 2 traction.
const char* const kStateText[3] = {"(永続状態)", "(変動状態-L1地震動)", "(変動状態-けん引力)"};
// Matches the order of KumikuiData::piles: 0 is the pushed-in pile and 1 the pulled-out one.
const char* const kPileText[2] = {"押込み杭", "引抜き杭"};

// Takes one value per state at the given distance. Stride 1 reads 0, 1, 2; stride 2 reads 0, 2, 4,
// the first value of each pair. The source therefore needs at least 2 * stride + 1 elements, which
// is not checked here.
template <std::size_t N>
void copy_states(const double (&from)[N], Three& to, int stride) {
  for (int s = 0; s < 3; ++s) to[static_cast<std::size_t>(s)] = from[s * stride];
}

// "05" values summed in the order written.
struct Sum {
  // Starts at 0, so each table of loads needs its own Sum object.
  double total = 0;
  // Prints a factored load and adds the same value to the total, so a row cannot be shown without
  // being counted. It writes into the form placed last, so the matching cover_row, cap_row or
  // surcharge_row call has to come first.
  void row(ReportPage& page, double value) {
    page.fieldf(5, "%9.3lf", value);
    total += value;
  }
};

// Places a table row and fills fields 0 to 4, leaving field 5, the factored load, to Sum::row. The
// index counts from 0 and the printed layer number from 1.
void cover_row(ReportPage& page, int i, double gamma, double thickness, double weight, double factor) {
  page.place_form("HKMV3.PFM");
  page.fieldf(0, "土被り%2d", i + 1);
  page.fieldf(1, "%13.3lf", gamma);
  page.fieldf(2, "× %10.2lf", thickness);
  page.fieldf(3, "%9.3lf", weight);
  page.fieldf(4, "%1.2lf", factor);
}

// The same row form as for a soil layer, with a name in place of the layer number. Field 5 is
// again left to Sum::row.
void cap_row(ReportPage& page, const char* name, double gamma, double height, double weight, double factor) {
  page.place_form("HKMV3.PFM");
  page.field(0, name);
  page.fieldf(1, "%13.3lf", gamma);
  page.fieldf(2, "× %10.2lf", height);
  page.fieldf(3, "%9.3lf", weight);
  page.fieldf(4, "%1.2lf", factor);
}

// A surcharge is already a load per area, so the fields for unit weight and height stay unwritten.
void surcharge_row(ReportPage& page, double surcharge, double factor) {
  page.place_form("HKMV3.PFM");
  page.field(0, "上載荷重");
  page.fieldf(3, "%9.3lf", surcharge);
  page.fieldf(4, "%1.2lf", factor);
}

// The field for the state text differs between forms, so the caller passes its number.
void state_line(ReportPage& page, int number, int s) { page.field(number, kStateText[s]); }

// HIKAE hands the cover layers over as depths (the weight is (bottom − top)·γ);
// the thickness is the distance between the two either way.
double thickness(const KumikuiCover& c) { return std::fabs(c.top - c.bottom); }

}  // namespace

// Gives names to the positional arrays of the handover block without recalculating anything. The
// printed results are therefore those of the calculation, and an index changed here misplaces a
// value without any error. The page functions below read KumikuiData and not the block.
KumikuiData kumikui_data(const kit::handover::HikaeCoupledBlock& b) {
  KumikuiData d;
  d.states_switch = b.switches[0];
  d.traction_state = b.switches[1];
  d.tractive_force = b.traction;
  d.sharing_count = b.methods[0];
  d.calc_method = b.methods[1];
  d.moment_method = b.methods[2];
  d.spring_method = {b.methods[3], b.methods[4]};
  d.installation = b.methods[5];
  d.cap_top_depth = b.cap[0];
  d.cap_bottom_depth = b.cap[1];
  d.cap_width = b.cap[2];
  d.tie_depth = b.cap[3];
  d.inertia_kh = b.seismic[2];
  d.concrete_unit_weight = b.seismic[3];
  d.surcharge = {b.surcharge[0], b.surcharge[1]};
  d.gamma_surcharge = {b.surcharge[2], b.surcharge[3], b.surcharge[4]};
  d.surcharge_design = {b.surcharge[5], b.surcharge[6], b.surcharge[7]};
  d.gamma_cover = {b.soil_factors[0], b.soil_factors[1], b.soil_factors[2]};
  for (const auto& layer : b.layers) {
    const double* v = layer.values;
    // Filled by position, so the braces must follow the member order of KumikuiCover: six layer
    // values, the factored weight of the three states, then the factored weight for the inertia
    // force.
    d.covers.push_back({v[0], v[1], v[2], v[3], v[4], v[5], {layer.factored[0], layer.factored[1], layer.factored[2]},
                        layer.factored[3]});
  }
  d.cap_two_parts = b.cap_flag;
  d.cap_gamma = {b.cap_weights[0], b.cap_weights[1]};
  d.cap_gamma_inertia = b.cap_weights[2];
  d.cap_height = {b.cap_weights[3], b.cap_weights[4]};
  d.cap_height_inertia = b.cap_weights[5];
  d.cap_weight = {b.cap_loads[0], b.cap_loads[1]};
  d.cap_weight_inertia = b.cap_loads[2];
  d.gamma_cap = {b.cap_loads[3], b.cap_loads[4], b.cap_loads[5]};
  // Two cap parts per state: state 1 takes entries 2 and 3. Entry 6, after the three pairs,
  // belongs to the inertia force.
  for (int s = 0; s < 3; ++s) d.cap_design[s] = {b.cap_factored[2 * s], b.cap_factored[2 * s + 1]};
  d.cap_design_inertia = b.cap_factored[6];
  d.kh_method = b.kh_switch;
  d.kh_source_value = b.kh_input;
  d.gamma_kh = {b.kh_factors[0], b.kh_factors[1], b.kh_factors[2]};
  d.corrosion_state = b.corrosion_code;
  d.corrosion_rate = b.corrosion[0];
  d.service_life = b.corrosion[1];
  d.corrosion_allowance = b.corrosion[2];
  d.pair_spacing = b.geometry[0];
  d.tie_angle = b.geometry[1];
  d.tie_reaction = {b.geometry[2], b.geometry[3], b.geometry[4]};
  d.horizontal_force = {b.loads[0], b.loads[1], b.loads[2]};
  d.vertical_force = {b.loads[3], b.loads[4], b.loads[5]};
  d.young_modulus = b.young[0];
  d.pile_kind = b.pile_kind;
  d.gamma_analysis = {b.gamma_i[0], b.gamma_i[1], b.gamma_i[2]};
  d.gamma_yield = {b.yield_factor[0], b.yield_factor[1], b.yield_factor[2]};
  // Index k selects the same pile in b.piles, b.kh and d.piles, so the three arrays must share one
  // order.
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& p = b.piles[k];
    KumikuiPile& o = d.piles[k];
    o.pipe_diameter = {p.pipe[0], p.pipe[1]};
    o.pipe_thickness = {p.pipe[2], p.pipe[3]};
    // Two sets of four dimensions in a row, before and after corrosion: c = 1 and i = 2 reads
    // entry 6.
    for (std::size_t c = 0; c < 2; ++c)
      for (std::size_t i = 0; i < 4; ++i) o.h_dims[c][i] = p.h_section[c * 4 + i];
    o.steel_grade = p.material;
    o.inclination = p.angle;
    o.section_z = {p.section[0], p.section[2]};
    o.section_i = {p.section[1], p.section[3]};
    copy_states(p.stress, o.stress, 1);
    copy_states(p.yield_strength, o.yield_stress, 1);
    copy_states(p.design_strength, o.design_yield_stress, 1);
    o.beta_width = p.widths[0];
    o.area = {p.areas[0], p.areas[1]};
    o.spring_length = p.areas[2];
    // beta comes as pairs per state, and stride 2 keeps the first of each pair. The kh rows below
    // are read the same way.
    copy_states(p.beta, o.beta, 2);
    o.axial_spring = p.springs[0];
    o.lateral_spring = {p.springs[1], p.springs[2], p.springs[3]};
    o.axial_force = {p.forces[0], p.forces[1], p.forces[2]};
    o.normal_force = {p.forces[3], p.forces[4], p.forces[5]};
    copy_states(p.m0, o.moment_fixed, 1);
    copy_states(p.mmax, o.moment_pinned, 1);
    copy_states(p.design_moment, o.moment_design, 1);
    o.end_bearing = p.bearing_flags[1];
    const auto& kh = b.kh[k];
    copy_states(kh.kh[0], o.kh_char, 2);
    copy_states(kh.kh[1], o.kh_design, 2);
    copy_states(kh.kh[2], o.kh_used, 2);
    o.e0 = {kh.e0_widths[0], kh.e0_widths[1]};
    o.pile_width = kh.e0_widths[2];
  }
  copy_states(b.determinant, d.stiffness_determinant, 1);
  copy_states(b.vertical, d.head_settlement, 1);
  copy_states(b.horizontal, d.head_displacement, 1);
  d.bearing_state_count = b.passes[0];
  d.bearing_case_count = b.passes[1];
  return d;
}

// Regroups values for the kh and beta sections, which take a structure of their own. kh, beta and
// the widths are passed for both piles, whereas e0 is taken from the pushed-in pile alone.
// section_i takes index 0, the value before corrosion.
KumikuiKhValues kumikui_kh_values(const KumikuiData& d) {
  KumikuiKhValues k;
  const KumikuiPile& push = d.piles[0];
  const KumikuiPile& pull = d.piles[1];
  k.states_switch = d.states_switch;
  k.traction_state = d.traction_state;
  k.kh_method = d.kh_method;
  k.kh_source_value = d.kh_source_value;
  k.e0 = push.e0;
  k.push_pile_width = push.pile_width;
  k.pull_pile_width = pull.pile_width;
  k.gamma_kh = d.gamma_kh;
  k.push_kh_char = push.kh_char;
  k.push_kh_design = push.kh_design;
  k.push_kh_used = push.kh_used;
  k.pull_kh_char = pull.kh_char;
  k.pull_kh_design = pull.kh_design;
  k.pull_kh_used = pull.kh_used;
  k.young_modulus = d.young_modulus;
  k.push_beta_width = push.beta_width;
  k.pull_beta_width = pull.beta_width;
  k.section_i = {push.section_i[0], pull.section_i[0]};
  k.push_beta = push.beta;
  k.pull_beta = pull.beta;
  return k;
}

// The single rule for which states are printed: persistent except in the trial mode, earthquake
// for switch value 2, traction for flag value 1. The pages that loop over the states ask here, so
// their tables cover the same ones.
StatePresence kumikui_states(const KumikuiData& d, bool trial_mode) {
  return StatePresence{{!trial_mode, d.states_switch == 2, d.traction_state == 1}};
}

// Prints the input conditions, followed by a corrosion form if corrosion is considered. The state
// switch selects the form, and the second surcharge is written only on the one that has room for
// the earthquake state.
void write_coupled_pile_conditions(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  page.heading(2, "条 件");
  const bool two = d.states_switch == 2;
  page.place_form(two ? "HKMJKN1.PFM" : "HKMJKN2.PFM");
  // Every installation method by its own name: embedded and cast-in-place piles
  // are not inner excavation.
  // Methods 5 to 7 are 1 to 3.
  static const char* const kInstallation[] = {"打込", "中堀", "埋込", "場所打"};
  const int method = d.installation >= 5 && d.installation <= 7 ? d.installation - 4 : d.installation;
  // After the shift a method of 6 becomes 2 and reads entry 1. A number outside 1 to 4 also reads
  // entry 1, which keeps the index within the table.
  page.field(0, kInstallation[method >= 1 && method <= 4 ? method - 1 : 1]);
  // The form names levels, as the engineer entered them: back from the depths.
  const double datum = context.header.tie_level;
  // Depth is counted downward from the tie level: with a tie level of 3.00 and a depth of 1.20 the
  // printed level is 1.80.
  page.fieldf(1, "%7.2lf", datum - d.cap_top_depth);
  page.fieldf(2, "%7.2lf", datum - d.cap_bottom_depth);
  page.fieldf(3, "%7.2lf", d.cap_width);
  page.fieldf(4, "%7.2lf", datum - d.tie_depth);
  page.fieldf(5, "%7.3lf", d.pair_spacing);
  page.fieldf(6, "%7.1lf", d.young_modulus);
  page.fieldf(7, "%7.3lf", d.concrete_unit_weight);
  // The trial mode has no persistent state, so its surcharge is shown as a dash.
  if (context.trial_mode)
    page.field(8, " ───");
  else
    page.fieldf(8, "%7.2lf", d.surcharge[0]);
  if (two) page.fieldf(9, "%7.2lf", d.surcharge[1]);
  // A negative state means that corrosion is not considered. Nothing but the corrosion form may
  // follow this return, or it would be lost in that case.
  if (d.corrosion_state < 0) return;
  // A calc_mode other than 0 prints the header's allowance next to the one used; mode 0 prints the
  // service life and the yearly rate instead.
  if (context.header.calc_mode != 0) {
    page.place_form("KU_FSK1.PFM", Placement::Glued);
    page.fieldf(1, "%5.2lf", context.header.corrosion_allowance[3]);
    page.fieldf(2, "%5.2lf", d.corrosion_allowance);
  } else {
    page.place_form("KU_FSK.PFM", Placement::Glued);
    page.fieldf(0, "%5.1lf", d.service_life);
    page.fieldf(1, "%5.3lf", d.corrosion_rate);
    page.fieldf(2, "%5.2lf", d.corrosion_allowance);
  }
}

// Prints six factors for up to three states. The form depends on two questions, whether there is
// one state or two and whether traction is added, which gives four forms.
void write_coupled_pile_partial_factors(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  page.heading(2, "使用する部分係数");
  page.spacer();
  const bool one = d.states_switch == 1;
  const bool traction = d.traction_state == 1;
  page.place_form(traction ? (one ? "KMGANMA4.PFM" : "KMGANMA3.PFM") : (one ? "KMGANMA2.PFM" : "KMGANMA1.PFM"));
  // The position in this list selects the field numbers below, so reordering it would print
  // factors under the wrong names. The pointers refer to members of d and are used only within
  // this call.
  const std::array<const Three*, 6> factors{&d.gamma_cap,   &d.gamma_cover, &d.gamma_surcharge,
                                            &d.gamma_kh,    &d.gamma_yield, &d.gamma_analysis};
  // The numbering leaves out 6: the first three factors use 0 to 5, the other three 7 to 12, and
  // traction continues from 13. The fourth factor, gamma_kh, thus goes to fields 7, 8 and 16.
  const int persistent[6] = {0, 2, 4, 7, 9, 11};
  const int seismic[6] = {1, 3, 5, 8, 10, 12};
  for (std::size_t f = 0; f < 6; ++f) {
    if (context.trial_mode)
      page.field(persistent[f], "─");
    else
      page.fieldf(persistent[f], "%4.2lf", (*factors[f])[0]);
    if (!one) page.fieldf(seismic[f], "%4.2lf", (*factors[f])[1]);
    if (traction) page.fieldf(13 + static_cast<int>(f), "%4.2lf", (*factors[f])[2]);
  }
  page.spacer();
}

// One table before corrosion and, if corrosion is considered, a second one after it. The index c
// picks the matching value from each array of dimensions and section properties, so dimensions and
// properties in a table belong to the same condition.
void write_pile_sections(ReportPage& page, const KumikuiData& d) {
  const bool corroded = d.corrosion_state >= 0;
  page.keep_together(corroded ? 14 : 8);
  page.heading(2, "杭の断面性能");
  page.spacer();
  const bool pipe = d.pile_kind == 0;
  for (std::size_t c = 0; c < (corroded ? 2u : 1u); ++c) {
    page.place_form(pipe ? "KU_DMN1.PFM" : "KU_DMN4.PFM");
    page.field(0, c == 0 ? "(腐食前)" : "(腐食後)");
    for (std::size_t k = 0; k < 2; ++k) {
      const KumikuiPile& p = d.piles[k];
      if (pipe) {
        page.place_form("KU_DMN2.PFM", Placement::Glued);
        page.field(0, kPileText[k]);
        page.fieldf(1, "%8.1lf", p.pipe_diameter[c]);
        page.fieldf(2, "%6.1lf", p.pipe_thickness[c]);
      } else {
        page.place_form("KU_DMN5.PFM", Placement::Glued);
        page.field(0, k == 0 ? "押込" : "引抜");
        const auto& h = p.h_dims[c];
        page.field(1, report_format("%6.1lf×%6.1lf×%4.1lf×%4.1lf", h[0], h[1], h[2], h[3]));
      }
      // From square metres to square centimetres: 0.0123 prints as 123.0.
      page.fieldf(3, "%8.1lf", p.area[c] * 10000.0);
      page.fieldf(4, "%10.0lf", p.section_i[c]);
      page.fieldf(5, "%8.0lf", p.section_z[c]);
      // Grade 1 is the 400 steel and any other value prints as 490; the pile kind decides between
      // the SKK and SHK names.
      const bool grade400 = p.steel_grade == 1;
      page.field(6, pipe ? (grade400 ? "SKK400" : "SKK490") : (grade400 ? "SHK400" : "SHK490"));
      page.fieldf(7, "%6.1lf", p.inclination);
    }
    page.spacer();
  }
}

// For each present state, lists the factored loads on the cap, adds them up while printing and
// then shows how the total leads to the vertical force per pile pair. The force itself is the
// handed-over value and is not multiplied out here.
void write_vertical_forces(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  const StatePresence states = kumikui_states(d, context.trial_mode);
  const int cover_count = static_cast<int>(d.covers.size());
  // Lines to keep on one page: 7 for the headings, then per state one for each cover layer, 9
  // fixed ones and one for a second cap part. Two layers, a single cap part and two states give 7
  // + 2 × 11 = 29.
  int n = 7;
  for (int s = 0; s < 3; ++s)
    if (states[s]) n += cover_count + 9 + (d.cap_two_parts == 1 ? 1 : 0);
  page.heading(1, "作用外力の計算");
  page.spacer(Placement::Full);
  page.keep_together(n);
  page.heading(2, "鉛直力");
  page.place_form("HKMV1.PFM");
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.spacer();
    state_line(page, 99, s);
    page.place_form("HKMV2.PFM");
    Sum sum;
    for (int i = 0; i < cover_count; ++i) {
      const KumikuiCover& c = d.covers[static_cast<std::size_t>(i)];
      // The row shows the unfactored weight and its factor, while the sum below takes the factored
      // weight handed over with the layer.
      cover_row(page, i, c.gamma, thickness(c), c.weight, d.gamma_cover[si]);
      sum.row(page, c.design[si]);
    }
    cap_row(page, "上部工 1", d.cap_gamma[0], d.cap_height[0], d.cap_weight[0], d.gamma_cap[si]);
    sum.row(page, d.cap_design[si][0]);
    // A cap in two parts adds a row and a load; the line count above allows for it.
    if (d.cap_two_parts == 1) {
      cap_row(page, "上部工 2", d.cap_gamma[1], d.cap_height[1], d.cap_weight[1], d.gamma_cap[si]);
      sum.row(page, d.cap_design[si][1]);
    }
    // There are two surcharges for three states: the earthquake state uses the second, while
    // persistent and traction share the first. The factors and factored values exist for each
    // state.
    surcharge_row(page, s == 1 ? d.surcharge[1] : d.surcharge[0], d.gamma_surcharge[si]);
    sum.row(page, d.surcharge_design[si]);
    page.place_form("HKMV4.PFM");
    // Read after the last row call, since a load added later would be missing from the printed
    // total.
    page.fieldf(0, "%9.3lf", sum.total);
    page.spacer();
    page.place_form("HKMV5.PFM");
    page.field(98, "V =");
    page.fieldf(0, "%7.2lf", d.cap_width);
    page.fieldf(1, "%7.3lf", d.pair_spacing);
    page.fieldf(2, "%8.3lf", sum.total);
    page.fieldf(4, "%8.3lf", d.vertical_force[si]);
  }
}

// Prints the persistent and traction forces from the tie reaction and the pile spacing. The
// earthquake state comes last because it needs a table of its own: the weights that take part in
// the inertia force are summed first and then enter the formula with the seismic coefficient.
void write_horizontal_forces(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  const int cover_count = static_cast<int>(d.covers.size());
  int n = context.trial_mode ? 4 : 7 + (d.traction_state == 1 ? 3 : 0);
  if (d.states_switch == 2) n += cover_count + 10;
  page.keep_together(n);
  page.heading(2, "水平力");
  page.place_form("HKMH1.PFM");
  if (!context.trial_mode) {
    page.place_form("HKMH2.PFM");
    state_line(page, 99, 0);
    page.field(98, "H =");
    page.fieldf(0, "%8.3lf", d.tie_reaction[0]);
    page.fieldf(1, "%7.3lf", d.pair_spacing);
    page.fieldf(2, "%8.3lf", d.horizontal_force[0]);
    page.fieldf(3, "%7.2lf", d.tie_angle);
  }
  // This form has two more fields than the persistent one, for the tractive force and the number
  // of anchors sharing it.
  if (d.traction_state == 1) {
    page.place_form("HKMH4.PFM");
    state_line(page, 99, 2);
    page.field(98, "H =");
    page.fieldf(0, "%8.3lf", d.tie_reaction[2]);
    page.fieldf(1, "%7.3lf", d.pair_spacing);
    page.fieldf(2, "%8.3lf", d.horizontal_force[2]);
    page.fieldf(3, "%7.2lf", d.tie_angle);
    page.fieldf(4, "%8.3lf", d.tractive_force);
    page.fieldf(5, "%3d", d.sharing_count);
  }
  // Everything after this line belongs to the earthquake state.
  if (d.states_switch != 2) return;
  page.spacer();
  page.field(99, "  (変動状態-L1地震動)");
  page.place_form("HKMV2.PFM");
  Sum sum;
  for (int i = 0; i < cover_count; ++i) {
    const KumikuiCover& c = d.covers[static_cast<std::size_t>(i)];
    // The inertia force has its own unit weights and factored weights, so the total can differ
    // from the one in the vertical table for the same state.
    cover_row(page, i, c.gamma_inertia, thickness(c), c.weight_inertia, d.gamma_cover[1]);
    sum.row(page, c.design_inertia);
  }
  // For the inertia force the cap is a single row, even when the vertical table splits it into two
  // parts.
  cap_row(page, "上部工  ", d.cap_gamma_inertia, d.cap_height_inertia, d.cap_weight_inertia, d.gamma_cap[1]);
  sum.row(page, d.cap_design_inertia);
  surcharge_row(page, d.surcharge[1], d.gamma_surcharge[1]);
  sum.row(page, d.surcharge_design[1]);
  page.place_form("HKMV4.PFM");
  page.fieldf(0, "%9.3lf", sum.total);
  page.spacer();
  page.place_form("HKMH3.PFM");
  page.field(98, "H =");
  page.fieldf(0, "%8.3lf", d.tie_reaction[1]);
  page.fieldf(1, "%7.3lf", d.pair_spacing);
  page.fieldf(2, "%7.2lf", d.cap_width);
  page.fieldf(3, "%8.3lf", sum.total);
  // The star takes the number of decimals from the header, which must be an int at this place:
  // with 2 decimals 0.15 prints as 0.15, with 3 as 0.150.
  page.fieldf(5, "%5.*lf", context.header.seismic_decimals, d.inertia_kh);
  page.fieldf(6, "%8.3lf", d.horizontal_force[1]);
  page.fieldf(7, "%7.2lf", d.tie_angle);
}

// Used for calculation method 0, where the axial forces follow from the vertical and horizontal
// force and the two inclinations. This method has no springs and no bending moments, so the
// section is complete with one form per state.
void write_pile_axial_forces(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  const StatePresence states = kumikui_states(d, context.trial_mode);
  page.heading(1, "各杭の軸方向力の計算");
  page.place_form("HKMVC1.PFM");
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.place_form("HKMVC2.PFM", Placement::Glued);
    state_line(page, 97, s);
    page.fieldf(0, "%8.3lf", d.vertical_force[si]);
    page.fieldf(1, "%8.3lf", d.horizontal_force[si]);
    page.fieldf(2, "%6.1lf", d.piles[0].inclination);
    page.fieldf(3, "%6.1lf", d.piles[1].inclination);
    page.fieldf(4, "%10.3lf", d.piles[0].axial_force[si]);
    page.fieldf(5, "%10.3lf", d.piles[1].axial_force[si]);
  }
}

namespace {

// Methods 0 and 1 have their own formula; any other number gets the third form. The choice of the
// spring value form in write_pile_spring_analysis is split the same way.
const char* spring_formula_form(int method) {
  return method == 0 ? "HKMHVC2.PFM" : method == 1 ? "HKMHVC3.PFM" : "HKMHVC4.PFM";
}

// Prints the largest moments of both piles for one head condition. The pinned and the fixed
// version share the loops but use different forms, figures and moment fields. The pinned one
// reserves more lines, 55 instead of 27.
void write_moment_block(ReportPage& page, const KumikuiData& d, const StatePresence& states, bool pinned) {
  page.keep_together(pinned ? 55 : 27);
  page.heading(2, pinned ? "各杭の最大曲げモーメント(杭頭ピン)" : "各杭の最大曲げモーメント");
  page.spacer();
  if (pinned)
    page.place_form_with_figure("HKMHVC22.PFM", "HKMHVC22.PZK", Placement::Glued);
  else
    page.place_form_with_figure("HKMHVC12.PFM", "HKMHVC12.PZK", Placement::Glued);
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.spacer();
    state_line(page, 99, s);
    page.spacer(Placement::Glued);
    for (std::size_t k = 0; k < 2; ++k) {
      const KumikuiPile& p = d.piles[k];
      if (pinned)
        page.place_form_with_figure("HKMHVC23.PFM", "HKMHVC23.PZK", Placement::Glued);
      else
        page.place_form_with_figure("HKMHVC13.PFM", "HKMHVC13.PZK", Placement::Glued);
      page.field(99, kPileText[k]);
      page.fieldf(0, "%8.3lf", p.beta[si]);
      if (pinned) {
        // The pinned figure shows beta with its sign reversed. A width of 1 adds no padding, so
        // the number stands directly at the start of its field.
        page.fieldf(4, "%-1.3lf", -p.beta[si]);
      } else {
        page.fieldf(1, "%5.1lf", p.inclination);
      }
      page.fieldf(2, "%9.3lf", p.normal_force[si]);
      page.fieldf(3, "%9.3lf", pinned ? p.moment_pinned[si] : p.moment_fixed[si]);
    }
  }
}

}  // namespace

// Used for the calculation methods other than 0. The sections follow the calculation: axial
// springs, lateral springs, pile forces, head displacements and then moments, so a value is
// printed before a later section builds on it.
void write_pile_spring_analysis(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  const StatePresence states = kumikui_states(d, context.trial_mode);
  page.heading(1, "各杭の軸方向力と軸直角方向力の計算");
  page.place_form("HKMHVC1.PFM");
  page.place_form(spring_formula_form(d.spring_method[0]), Placement::Glued);
  // The two piles may use different spring formulas. The second is printed only if its method
  // differs, which avoids showing one formula twice.
  if (d.spring_method[1] != d.spring_method[0])
    page.place_form(spring_formula_form(d.spring_method[1]), Placement::Glued);
  page.place_form("HKMHVC5.PFM");

  page.heading(2, "軸方向ばね係数");
  page.spacer();
  for (std::size_t k = 0; k < 2; ++k) {
    const KumikuiPile& p = d.piles[k];
    // Chosen per pile, since the form has to match that pile's own formula above.
    const int m = d.spring_method[k];
    page.place_form(m == 0 ? "HKMHVC6.PFM" : m == 1 ? "HKMHVC7.PFM" : "HKMHVC8.PFM");
    page.fieldf(98, "$S%d$Z", static_cast<int>(k) + 1);
    page.fieldf(99, "%6.1lf", d.young_modulus);
    // A in cm2 to the 0.01 HIKAE hands it over with, so A·E/L gives the printed Kv.
    page.fieldf(0, "%8.2lf", p.area[0] * 10000.0);
    page.fieldf(1, "%8.3lf", p.spring_length);
    page.fieldf(2, "%12.3lf", p.axial_spring);
  }

  page.heading(2, "軸直角方向ばね係数");
  page.spacer();
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.place_form("HKMHVC9.PFM", Placement::Glued);
    state_line(page, 97, s);
    // Both piles share one form: the pushed-in pile uses fields 99 and 0 to 2, the pulled-out one
    // 98 and 3 to 5.
    page.fieldf(99, "%8.1lf", d.piles[0].kh_used[si]);
    page.fieldf(0, "%8.3lf", d.piles[0].pile_width);
    page.fieldf(1, "%8.3lf", d.piles[0].beta[si]);
    page.fieldf(2, "%12.3lf", d.piles[0].lateral_spring[si]);
    page.fieldf(98, "%8.1lf", d.piles[1].kh_used[si]);
    page.fieldf(3, "%8.3lf", d.piles[1].pile_width);
    page.fieldf(4, "%8.3lf", d.piles[1].beta[si]);
    page.fieldf(5, "%12.3lf", d.piles[1].lateral_spring[si]);
  }

  page.heading(2, "各杭に作用する軸方向力と軸方向支持力");
  page.spacer();
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.place_form("HKMHVC10.PFM", Placement::Glued);
    state_line(page, 97, s);
    page.fieldf(0, "%16.3lf", d.stiffness_determinant[si]);
    // Fields 1 and 2 are the axial and normal force of the pushed-in pile, 3 and 4 those of the
    // pulled-out one; the calls are grouped by kind of force instead.
    page.fieldf(1, "%16.3lf", d.piles[0].axial_force[si]);
    page.fieldf(3, "%16.3lf", d.piles[1].axial_force[si]);
    page.fieldf(2, "%16.3lf", d.piles[0].normal_force[si]);
    page.fieldf(4, "%16.3lf", d.piles[1].normal_force[si]);
  }

  page.heading(2, "杭頭の鉛直変位及び水平変位");
  page.spacer();
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.place_form("HKMHVC11.PFM", Placement::Glued);
    state_line(page, 97, s);
    page.fieldf(0, "%8.4lf", d.head_settlement[si]);
    // The same displacement again in centimetres: 0.0123 m prints as 1.23.
    page.fieldf(1, "%8.2lf", d.head_settlement[si] * 100.0);
    page.fieldf(2, "%8.4lf", d.head_displacement[si]);
    page.fieldf(3, "%8.2lf", d.head_displacement[si] * 100.0);
  }

  // Method 0 prints the fixed head, 1 the pinned head and 2 both, in this order. Another number
  // prints no moment block.
  if (d.moment_method == 0 || d.moment_method == 2) write_moment_block(page, d, states, false);
  if (d.moment_method == 1 || d.moment_method == 2) write_moment_block(page, d, states, true);
}

// Compares each pile's stress with its design yield strength in every present state. The stress is
// the handed-over value; the force, area, moment and section modulus are printed so that a reader
// can follow it.
void write_pile_stress_check(ReportPage& page, const ReportContext& context, const KumikuiData& d) {
  const StatePresence states = kumikui_states(d, context.trial_mode);
  // The base of 28 lines holds the heading, the figure and one state. Outside the trial mode each
  // further state adds 22, so three states ask for 72.
  int n = 28;
  if (!context.trial_mode) n += (d.states_switch == 2 ? 22 : 0) + (d.traction_state == 1 ? 22 : 0);
  page.keep_together(n);
  page.heading(1, "応力度の計算");
  page.spacer();
  // Calculation method 1 also loads the piles sideways, so its forms contain a bending part;
  // otherwise the stress comes from the axial force alone.
  const bool lateral = d.calc_method == 1;
  if (lateral)
    page.place_form_with_figure("HKMORYKT.PFM", "HKMORYKT.PZK", Placement::Glued);
  else
    page.place_form_with_figure("HKMORYK2.PFM", "HKMORYK2.PZK", Placement::Glued);
  const char* const headings[3] = {"永続状態", "変動状態(L1地震動)", "変動状態(けん引力)"};
  for (int s = 0; s < 3; ++s) {
    if (!states[s]) continue;
    const auto si = static_cast<std::size_t>(s);
    page.heading(2, headings[s]);
    page.spacer();
    for (std::size_t k = 0; k < 2; ++k) {
      const KumikuiPile& p = d.piles[k];
      if (lateral)
        page.place_form_with_figure("HKMORYK1.PFM", "HKMORYK1.PZK", Placement::Glued);
      else
        page.place_form_with_figure("HKMORYK3.PFM", "HKMORYK3.PZK", Placement::Glued);
      page.field(99, kPileText[k]);
      page.fieldf(98, "%4.2lf", d.gamma_analysis[si]);
      page.fieldf(97, "%4.2lf", d.gamma_yield[si]);
      page.fieldf(96, "%6.1lf", p.yield_stress[si]);
      // Shown as a size without its sign, since the direction makes no difference to the compared
      // stress.
      page.fieldf(0, "%9.3lf", std::fabs(p.axial_force[si]));
      // Index 1 is the section after corrosion, as is section_z[1] below. The axial spring
      // section, by contrast, prints the area before corrosion.
      page.fieldf(1, "%9.1lf", p.area[1] * 10000.0);
      if (lateral) {
        page.fieldf(95, "%9.3lf", p.moment_design[si]);
        page.fieldf(94, "%9.0lf", p.section_z[1]);
      }
      page.fieldf(2, "%7.1lf", p.stress[si]);
      page.fieldf(3, "%6.1lf", p.design_yield_stress[si]);
      const bool ok = p.stress[si] <= p.design_yield_stress[si];  // equality passes
      page.field(4, ok ? " ≦ " : " ＞ ");
      page.field(5, ok ? "OK" : "OUT");
    }
  }
}

// Writes the whole chapter as one page file, from the conditions through the loads to the stress
// check. The calculation method decides two things: whether kh and beta are shown at all, and
// whether the forces come from the simple split or from the spring analysis.
void write_coupled_pile_chapter(const ReportContext& context, const KumikuiData& d) {
  ReportPage page(page_file_name(3030), "控え工(控え組杭)の検討", context.info);
  page.heading(0, "控え工（控え組杭）の検討");
  page.spacer(Placement::Full);
  page.heading(1, "検討条件");
  page.spacer();
  write_coupled_pile_conditions(page, context, d);
  write_coupled_pile_partial_factors(page, context, d);
  write_pile_sections(page, d);
  // Only the spring analysis needs kh and beta, because the lateral springs depend on them; the
  // other method goes straight to the loads.
  if (d.calc_method == 1) {
    const KumikuiKhValues k = kumikui_kh_values(d);
    const int m = d.kh_method;
    // These three methods have a drawn chart. Section and drawing share the same kind here: 2
    // gives 0, 7 gives 1 and 8 gives 2.
    if (m == 2 || m == 7 || m == 8) {
      const int kind = m == 2 ? 0 : m == 7 ? 1 : 2;
      write_kumikui_kh_chart_section(page, context, k, kind);
      // There is one chart for both piles, and its design point is the pushed-in pile's kh for the
      // first state.
      write_kh_chart(context.header.n_value, k.push_kh_char[0], kind);
    } else if (m == 1 || m == 3) {
      // These methods print the same section with kind -1 and write no chart file.
      write_kumikui_kh_chart_section(page, context, k, -1);
    } else {
      write_kumikui_kh_formula_section(page, context, k);
    }
    write_kumikui_beta_section(page, context, k);
  }
  write_vertical_forces(page, context, d);
  write_horizontal_forces(page, context, d);
  if (d.calc_method == 0)
    write_pile_axial_forces(page, context, d);
  else
    write_pile_spring_analysis(page, context, d);
  write_pile_stress_check(page, context, d);
  page.write();
}

}  // namespace kpz::report::anchorage

namespace kpz::report::anchorage {

// Writes the main chapter first and then the bearing capacity and negative friction chapters as
// far as the data calls for them. The chapter number starts at 5, is passed to both writers and is
// returned so that the caller can continue from it.
int write_coupled_pile_pages(const ReportContext& context, const CoupledPart& part) {
  const KumikuiData d = kumikui_data(part.piles);
  write_coupled_pile_chapter(context, d);
  int chapter = 5;
  // Both conditions are needed: a positive count with no passes would produce a chapter without
  // cases.
  if (d.bearing_case_count > 0 && !part.bearing.passes.empty()) {
    std::vector<PileBearingCase> cases;
    // Flattens the passes into one list, keeping the piles of a pass next to each other. The
    // bearing chapter can then tell them apart by position: with two piles per pass, entries 2 and
    // 3 belong to the second pass.
    for (const hikae::BearingPass& pass : part.bearing.passes)
      for (const hikae::BearingPileBlock& pile : pass.piles) cases.push_back(pile_bearing_case(pile));
    // A copy, because d is const and the changed count is meant for the bearing chapter alone.
    KumikuiData counted = d;
    // Each pass holds the push-in and the pull-out pile.
    counted.bearing_case_count = 2;
    write_bearing_capacity_chapter(context, counted, cases, chapter);
  }
  // Independent of the bearing chapter above: negative friction is printed even when there are no
  // bearing cases.
  if (part.bearing.negative_flag == 1)
    write_negative_friction_chapter(context, negative_friction_data(part.bearing), chapter);
  return chapter;
}

}  // namespace kpz::report::anchorage
