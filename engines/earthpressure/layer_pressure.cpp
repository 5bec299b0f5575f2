/*
 * Turns the input of a case into the values that the pressure formulas read layer by layer. Soil
 * properties are factored in place in a side's boundary table, with the values before and after
 * kept in a set for the report, so working rows that are to carry design values have to be built
 * from the table afterwards. Two prepare steps then complete those rows, and each returns at once
 * when called for the other's situation. The seismic order is fixed: surcharges feed the apparent
 * seismic coefficients and composite angles, and these angles together with the surcharges give
 * the failure angles.
 */
#include "engines/earthpressure/layer_pressure.h"

#include <cmath>

#include "engines/earthpressure/irregular_ground.h"
#include "engines/kit/angles.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {

using kit::round_angle;
using kit::round_to_decimals;

using kit::kPi;

// Working rows of a side run from its first row to the row before the closing one.
template <class Row>
void for_working_rows(int first_row, int count, Row* rows, auto f) {
  // A negative first row means that the boundary does not exist; starting at count then visits no
  // row. The closing row is left out, so f may read the row after its own: first row 2 and count 5
  // give rows 2 and 3.
  for (int i = first_row < 0 ? count : first_row; i + 1 < count; ++i) f(i, rows[i]);
}

// Shape 2 with the load switch 1 loads every row with the wedge that reaches the design seabed.
bool one_wedge_for_all_rows(const Conditions& c) { return c.ground_shape == 2 && c.load_switch == 1; }

}  // namespace

// The factors are multiplied into the table itself, so a second call on the same table would apply
// them twice.
void apply_design_values(const Conditions& c, int s, LayerTable& table, const PartialFactorSet& f,
                         DesignValueSide& set, int side) {
  // n boundary rows enclose n - 1 layers; an empty table gives 0 instead of -1.
  set.layer_count = table.count > 0 ? table.count - 1 : 0;
  for (int i = 0; i < set.layer_count; ++i) {
    SoilLayerRow& row = table.rows[i];
    set.top_level[i] = row.top_level;
    set.bottom_level[i] = table.rows[i + 1].top_level;
    set.soil_type[i] = row.soil_type;
    double* weights[3] = {&row.wet_unit_weight, &row.effective_unit_weight, &row.saturated_unit_weight};
    for (int w = 0; w < 3; ++w) {
      set.gamma_k[i][w] = *weights[w];
      *weights[w] = round_to_decimals(f.gamma_factor * *weights[w], 3);
      set.gamma_d[i][w] = *weights[w];
    }
    // The factor applies to tan(phi), not to the angle.
    set.friction_angle_k[i] = row.friction_angle;
    // With 30 degrees and a factor of 0.8, tan 30 = 0.5774 becomes 0.4619, and the angle taken
    // back from it is 24.8 degrees. The set keeps the tangent to 4 decimals, while the row goes on
    // with the rounded angle.
    set.tan_friction_d[i] = round_to_decimals(std::tan(kit::radians(row.friction_angle)) * f.phi_factor, 4);
    row.friction_angle = round_to_decimals(kit::degrees(std::atan(set.tan_friction_d[i])), 1);
    set.friction_angle_d[i] = row.friction_angle;
    set.cohesion_k[i][0] = row.cohesion_top;
    set.cohesion_k[i][1] = row.cohesion_bottom;
    row.cohesion_top = round_to_decimals(f.cohesion_factor * row.cohesion_top, 3);
    row.cohesion_bottom = round_to_decimals(f.cohesion_factor * row.cohesion_bottom, 3);
    set.cohesion_d[i][0] = row.cohesion_top;
    set.cohesion_d[i][1] = row.cohesion_bottom;
    // Base and gradient are scaled as well, so a cohesion worked out later from the row's linear
    // law, for instance at a split level, is a design value too.
    row.base_cohesion *= f.cohesion_factor;
    row.cohesion_gradient *= f.cohesion_factor;
  }
  set.wall_friction_k = side == kLand ? c.wall_friction_active[s] : c.wall_friction_passive[s];
  set.wall_friction_d = round_to_decimals(set.wall_friction_k * f.wall_friction_factor[s], 1);
  // For other ground shapes the set's surcharge fields are left as they were, because no single
  // value describes the surface.
  if (c.ground_shape == 1) {
    const double surcharge = side == kLand ? c.surcharge_active[s] : c.surcharge_passive[s];
    set.surcharge_count = 1;
    set.surcharge_k[0][0] = set.surcharge_k[0][1] = surcharge;
    set.surcharge_d[0][0] = set.surcharge_d[0][1] = factored_surcharge(surcharge, f, s);
  }
}

void prepare_persistent_layers(const Conditions& c, int situation, double dl, const PartialFactorSet& f,
                               const CaseIndices& indices, CaseTables& t) {
  if (situation == kSeismic) return;
  if (c.ground_shape == 1) {
    const double active_q = factored_surcharge(c.surcharge_active[kPersistent], f, kPersistent);
    for_working_rows(indices.land_crown, t.active_count, t.active, [&](int, ActiveLayerRow& row) {
      row.surcharge[0] = row.surcharge[1] = active_q;
      row.failure_angle[0] = row.failure_angle[1] = 0.0;
    });
  } else if (indices.land_crown >= 0) {
    WedgeTable wedges{};
    calc_persistent_wedges(c, t.ground, indices.land_crown, t, wedges);
    // This must follow the wedge calculation: it hands the wedge found at the seabed to the other
    // rows and replaces the surcharges and angles just set.
    if (one_wedge_for_all_rows(c)) use_seabed_wedge_for_all_rows(dl, indices.land_crown, t, wedges);
  }
  // The polyline describes the land side only, so the sea side takes one uniform surcharge
  // whatever the ground shape.
  const double passive_q = factored_surcharge(c.surcharge_passive[kPersistent], f, kPersistent);
  for_working_rows(indices.sea_dl, t.passive_count, t.passive, [&](int, PassiveLayerRow& row) {
    row.surcharge[0] = row.surcharge[1] = passive_q;
    row.failure_angle[0] = row.failure_angle[1] = 0.0;
  });
}

void calc_seismic_wedge_surcharges(const Conditions& c, double dl, ApparentSeismicData& active,
                                   const PartialFactorSet& f, const CaseIndices& indices, CaseTables& t) {
  if (c.ground_shape == 1) {
    const double q = factored_surcharge(c.surcharge_active[kSeismic], f, kSeismic);
    for_working_rows(indices.land_crown, t.active_count, t.active,
                     [&](int, ActiveLayerRow& row) { row.surcharge[0] = row.surcharge[1] = q; });
    return;
  }
  // Without a crown boundary there is no first working row to start the wedges from.
  if (indices.land_crown < 0) return;
  WedgeTable wedges{};
  calc_seismic_wedges(c, dl, t.ground, indices.land_crown, active, t, wedges);
  if (one_wedge_for_all_rows(c)) use_seabed_wedge_for_all_rows(dl, indices.land_crown, t, wedges);
}

void calc_seismic_failure_angles(const Conditions& c, double dl, int i, CaseTables& t) {
  ActiveLayerRow& row = t.active[i];
  if (row.soil_type == 0 || row.soil_type == 3) {
    for (int e = 0; e < 2; ++e)
      row.failure_angle[e] = round_angle(
          calc_sand_failure_angle(
              {row.ground_slope, row.friction_angle, row.wall_friction[kSeismic], row.wall_angle, row.seismic_angle[e]},
              0),
          1);
    return;
  }
  // Soil type 2 has both friction and cohesion but gets no angle here; its row keeps the one it
  // already holds.
  if (row.soil_type != 1) return;
  const int method = c.clay_seismic_method;
  const double dl10 = dl - 10.0;
  const double levels[2] = {row.top_level, row.top_level - row.thickness};
  // An end takes the band values only strictly between DL - 10 m and DL. With DL = -10, a layer
  // from -10 to -15 under method 4 uses them at the bottom but not at the top. Method 1 needs no
  // switch at the top, since its upper band values equal the ordinary ones.
  const bool band[2] = {method == 4 && dl10 < levels[0] && levels[0] < dl,
                        (method == 1 || method == 4) && dl10 < levels[1] && levels[1] < dl};
  for (int e = 0; e < 2; ++e) {
    const double weight = band[e] ? row.overburden_dl[e] : row.overburden[e];
    const double cohesion = band[e] ? row.cohesion_dl[e] : row.cohesion[e];
    auto angle = [&](int rule) {
      return calc_clay_seismic_failure_angle(nullptr, 0,
                                             {levels[e], weight, row.surcharge[e], cohesion, row.seismic_angle[e]},
                                             {rule, c.clay_seismic_formula, c.clay_angle_active[kSeismic]});
    };
    double omega = angle(0);
    // A negative result is treated as having no usable root. Setting 1 tries again with rule 1,
    // settings 2 and 3 take 45 degrees, and any other setting keeps the value as returned.
    if (omega < 0) {
      if (c.negative_root_method == 1)
        omega = angle(1);
      else if (c.negative_root_method == 2 || c.negative_root_method == 3)
        omega = kPi / 4.0;
    }
    row.failure_angle[e] = round_angle(omega, 0);
  }
}

void prepare_seismic_layers(const Conditions& c, int situation, double dl, ApparentSeismicData& active,
                            ApparentSeismicData& passive, const PartialFactorSet& f, const CaseIndices& indices,
                            CaseTables& t) {
  if (situation == kPersistent) return;
  calc_seismic_wedge_surcharges(c, dl, active, f, indices, t);
  for_working_rows(indices.land_crown, t.active_count, t.active, [&](int i, ActiveLayerRow& row) {
    // Only this copy is rounded to 0.01; the row keeps the surcharge as stored, and the failure
    // angle step below reads that one.
    const double q[2] = {round_to_decimals(row.surcharge[0], 2), round_to_decimals(row.surcharge[1], 2)};
    // The next row's top serves as this row's bottom, which is why the closing row must carry its
    // level.
    calc_apparent_seismic_at_level(row.top_level, t.active[i + 1].top_level, active, 1, q, row.kh_kind,
                                   row.apparent_kh, row.seismic_angle, row.apparent_kh_dl, row.seismic_angle_dl);
    calc_seismic_failure_angles(c, dl, i, t);
  });
  const double q = factored_surcharge(c.surcharge_passive[kSeismic], f, kSeismic);
  for_working_rows(indices.sea_dl, t.passive_count, t.passive, [&](int i, PassiveLayerRow& row) {
    row.surcharge[0] = row.surcharge[1] = q;
    // Passive rows have no fields for the kind or the DL band values, so these outputs are
    // dropped.
    int kind[2];
    double kh_dl[2], angle_dl[2];
    calc_apparent_seismic_at_level(row.top_level, t.passive[i + 1].top_level, passive, 1, row.surcharge, kind,
                                   row.apparent_kh, row.seismic_angle, kh_dl, angle_dl);
  });
}

}  // namespace kpz::ep
