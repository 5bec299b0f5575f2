/*
 * Builds the active and passive load tables of a case as rows in falling level order, each row
 * carrying the values at the top and bottom of its segment. Layers above DL are copied, both sides
 * below it are merged, and segments are then split at further levels; the water columns come last,
 * because a split copies them without interpolating. The clay zero levels and pw are read during
 * the build, so the passes that compute them have to run first. Cutting negative pressures to 0 is
 * a separate pass over the finished values.
 */
#include "engines/earthpressure/load_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/kit/engine.h"
#include "engines/kit/levels.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {
namespace {

using kit::round_to_decimals;

// One row per layer boundary, per metre of water and per force: deep water and many
// layers can outgrow the tables, which the readers downstream hold at the same size.
constexpr const char* kLoadRowsOverflow =
    "(ERROR)-荷重を計算するための配列要素がオーバーしました.土層を少なくするか配列を拡張する必要があります.";
constexpr const char* kHydrodynamicOverflow = "(ERROR)-動水圧を計算するための配列要素がオーバーしました.";

// The count is also the index of the next row, so this must run before anything is written there:
// 49 still leaves the last slot, 50 stops.
void check_room(int count) {
  if (count >= MAX_LOAD_ROWS) kit::stop_with_error(kLoadRowsOverflow);
}


}  // namespace

// Zeroes pw as well as the rows, so it has to run before calc_residual_water_pressure stores pw.
void clear_load_tables(LoadTables& tables) { std::memset(&tables, 0, sizeof tables); }

double calc_hydrodynamic_intensity(double water_depth, double depth, double kh, double water_unit_weight) {
  // With H = 4, y = 1, kh = 0.2 and a unit weight of 10 this is 2 · 0.875 · 0.2 · 10 = 3.5. A
  // depth of opposite sign to H would put a negative number under the root and give NaN.
  return std::sqrt(water_depth * depth) * 0.875 * kh * water_unit_weight;
}

void calc_hydrodynamic_profile(HydrodynamicProfile& profile, int situation, int hydrodynamic_switch, double lwl,
                               double seabed_level, double superstructure_top, double kh, double water_unit_weight) {
  // Set before the early return, so a case without hydrodynamic pressure reads as an empty profile
  // although the arrays still hold earlier points.
  profile.point_count = 0;
  if (situation != 1 || hydrodynamic_switch != 1 || !(lwl > seabed_level)) return;
  profile.step = 1.0;
  const double water_depth = lwl - seabed_level;
  double length, y;
  // The depth y is measured from the L.W.L. in both branches. With L.W.L. 2, DL -8 and the
  // superstructure top at 1, the profile starts at level 1 with y = 1 and is 9 long; with the top
  // at 3 it starts at the water surface with y = 0 and is 10 long.
  if (water_depth < superstructure_top - seabed_level) {
    profile.start_level = lwl;
    length = water_depth;
    y = 0.0;
  } else {
    profile.start_level = superstructure_top;
    length = superstructure_top - seabed_level;
    y = lwl - superstructure_top;
  }
  int count = static_cast<int>(std::floor(length / profile.step));
  // A remainder of more than 1 mm earns its own point: a length of 9.4 gives 9, then 10 intervals,
  // then 11 points.
  if (length - count > 0.001) ++count;
  if (count > 0) ++count;  // both ends are points
  if (count > MAX_HYDRODYNAMIC_POINTS) kit::stop_with_error(kHydrodynamicOverflow);
  for (int p = 0; p < count; ++p) {
    profile.depth[p] = y;
    profile.intensity[p] = round_to_decimals(calc_hydrodynamic_intensity(water_depth, y, kh, water_unit_weight), 3);
    // The last step is shortened to end at the seabed: for a depth of 9.4 the points run 0, 1, ...
    // 9, 9.4.
    y = y + profile.step > water_depth ? water_depth : y + profile.step;
  }
  profile.point_count = count;
}

ActiveLoadRow& append_active_load_row(LoadTables& t, double level, const double earth_pressure[2]) {
  check_room(t.active_count);
  ActiveLoadRow& row = t.active[t.active_count++];
  // The build resets only the counts, so a reused slot may still hold water values of an earlier
  // case; they are zeroed here.
  row = ActiveLoadRow{};
  row.level = level;
  row.earth_pressure[0] = earth_pressure[0];
  row.earth_pressure[1] = earth_pressure[1];
  return row;
}

PassiveLoadRow& append_passive_load_row(LoadTables& t, double level, const double passive_intensity[2]) {
  check_room(t.passive_count);
  PassiveLoadRow& row = t.passive[t.passive_count++];
  row = PassiveLoadRow{};
  row.level = level;
  row.passive_intensity[0] = passive_intensity[0];
  row.passive_intensity[1] = passive_intensity[1];
  return row;
}

int align_segment_bottoms(double active_top, double& active_bottom, double passive_top, double& passive_bottom,
                          double active_intensity[2], double passive_intensity[2]) {
  const double a = active_bottom, b = passive_bottom;
  // Levels are positive upwards, so the larger bottom is the shallower one and the deeper segment
  // is cut there. Active 0 to -2 against passive 0 to -4 with intensities 10 and 30: the passive
  // bottom becomes -2 with 10 + 20 · 2 / 4 = 20, and 0 is returned.
  if (a > b) {
    passive_intensity[1] = round_to_decimals(
        passive_intensity[0] + (passive_intensity[1] - passive_intensity[0]) * (passive_top - a) / (passive_top - b), 3);
    passive_bottom = a;
    return 0;
  }
  // The comparison is exact: bottoms that differ even slightly count as two boundaries and both
  // become rows.
  if (a == b) return -1;
  active_intensity[1] = round_to_decimals(
      active_intensity[0] + (active_intensity[1] - active_intensity[0]) * (active_top - b) / (active_top - a), 3);
  active_bottom = b;
  return 1;
}

namespace {

// Expects levels in falling order. Because z must keep 0.01 m from both ends, the segment found is
// at least about 0.02 m long, which keeps the divisor in interpolate away from zero. The closing
// row is never returned as a segment.
int find_load_segment(double z, int count, auto level_of) {
  for (int i = 0; i + 1 < count; ++i) {
    if (level_of(i) >= z && z >= level_of(i + 1)) {
      if (std::fabs(z - level_of(i)) < 0.01 || std::fabs(z - level_of(i + 1)) < 0.01) return -1;
      return i;
    }
  }
  return -1;
}

// From 10 at level 0 to 20 at level -4, the value at -1 is 10 + 10 · 1 / 4 = 12.5.
double interpolate(double e0, double e1, double top, double bottom, double z) {
  return round_to_decimals(e0 + (e1 - e0) * (top - z) / (top - bottom), 3);
}

}  // namespace

int insert_active_load_level(LoadTables& t, double z) {
  const int i = find_load_segment(z, t.active_count, [&](int j) { return t.active[j].level; });
  if (i < 0) return -1;
  // Has to precede the shift, which writes to the slot at active_count.
  check_room(t.active_count);
  ActiveLoadRow* rows = t.active;
  const double e1 = rows[i].earth_pressure[1];
  const double g = interpolate(rows[i].earth_pressure[0], e1, rows[i].level, rows[i + 1].level, z);
  // The level and the intensity columns move down; extra_intensity stays put.
  for (int j = t.active_count; j > i + 1; --j) {
    // The walk runs from the end upwards, so each row is copied before it is overwritten.
    rows[j].level = rows[j - 1].level;
    for (int e = 0; e < 2; ++e) {
      rows[j].earth_pressure[e] = rows[j - 1].earth_pressure[e];
      rows[j].residual_water[e] = rows[j - 1].residual_water[e];
      rows[j].hydrodynamic[e] = rows[j - 1].hydrodynamic[e];
    }
  }
  ++t.active_count;
  // The new row is the lower half of the cut segment and row i keeps the upper half; both meet at
  // g. A segment with pressures 10 and 20 cut where g = 12.5 becomes (10, 12.5) and (12.5, 20).
  ActiveLoadRow& added = rows[i + 1];
  added.level = z;
  added.earth_pressure[0] = g;
  added.earth_pressure[1] = e1;
  // Both halves keep the water values of the whole segment, so a level inserted after the water
  // columns were filled requires filling them again.
  for (int e = 0; e < 2; ++e) {
    added.residual_water[e] = rows[i].residual_water[e];
    added.hydrodynamic[e] = rows[i].hydrodynamic[e];
  }
  rows[i].earth_pressure[1] = g;
  return i;
}

int insert_passive_load_level(LoadTables& t, double z) {
  const int i = find_load_segment(z, t.passive_count, [&](int j) { return t.passive[j].level; });
  if (i < 0) return -1;
  PassiveLoadRow* rows = t.passive;
  const double e1 = rows[i].passive_intensity[1];
  const double g = interpolate(rows[i].passive_intensity[0], e1, rows[i].level, rows[i + 1].level, z);
  check_room(t.passive_count);
  // Passive rows can move whole, as they have no column that must stay in place. Slot i + 1 still
  // holds its old row afterwards and is overwritten field by field below.
  for (int j = t.passive_count; j > i + 1; --j) rows[j] = rows[j - 1];
  ++t.passive_count;
  rows[i + 1].level = z;
  rows[i + 1].passive_intensity[0] = g;
  rows[i + 1].passive_intensity[1] = e1;
  rows[i].passive_intensity[1] = g;
  return i;
}

void fill_residual_water_loads(LoadTables& t, double residual_water_level, double lwl) {
  const int n = t.active_count;
  const double pw = t.residual_water_pressure;
  // Each pass sets the top of its own segment and the bottom of the one above. The closing row is
  // not visited and keeps its values.
  for (int i = 0; i + 1 < n; ++i) {
    ActiveLoadRow& row = t.active[i];
    if (row.level > residual_water_level) {
      row.residual_water[0] = row.residual_water[1] = 0.0;
      continue;
    }
    double c = pw;
    // This is reached only for a level above the L.W.L. and not above the residual water level, so
    // the divisor is positive. With levels 2 and 0 and pw = 20, a row at 1 gets 20 · 1 / 2 = 10.
    if (row.level > lwl)
      c = round_to_decimals(pw * (residual_water_level - row.level) / (residual_water_level - lwl), 3);
    // Overwrites the 0 that a row above the residual water level gave its own bottom, so a segment
    // crossing that level still ends at the right value.
    if (i > 0) t.active[i - 1].residual_water[1] = c;
    row.residual_water[0] = c;
    // No later pass will set the bottom of the last segment, so it takes the value of its top.
    if (i == n - 2) row.residual_water[1] = c;
  }
}

void fill_hydrodynamic_loads(LoadTables& t, const HydrodynamicProfile& profile, int situation, double kh, double lwl,
                             double seabed_level, double water_unit_weight) {
  // Clears every row first, since the early return and the skipped rows below rely on 0 being
  // there already.
  for (int i = 0; i < t.active_count; ++i) t.active[i].hydrodynamic[0] = t.active[i].hydrodynamic[1] = 0.0;
  if (situation != 1 || profile.point_count < 1) return;
  const double water_depth = lwl - seabed_level;
  // Rounded in the same way as the profile, so a row on a profile point gets the profile's value.
  auto at = [&](double level) {
    return round_to_decimals(calc_hydrodynamic_intensity(water_depth, lwl - level, kh, water_unit_weight), 3);
  };
  for (int i = 0; i + 2 < t.active_count; ++i) {
    ActiveLoadRow& row = t.active[i];
    // The start level is never above the L.W.L., so the rows that pass have a depth of 0 or more
    // under the root.
    if (row.level > profile.start_level) continue;
    // Levels fall from row to row, so nothing after this one can lie above the seabed. DL must
    // itself be a row, otherwise the segment crossing it would take pressure at a level below the
    // seabed.
    if (row.level <= seabed_level) break;
    row.hydrodynamic[0] = at(row.level);
    row.hydrodynamic[1] = at(t.active[i + 1].level);
  }
}

void find_clay_zero_levels(int first_row, int row_count, ActiveLayerRow* rows, const LayerPressureRow* pressures,
                           double seabed_level) {
  if (first_row < 0) return;
  const double dl = seabed_level;
  for (int i = first_row; i < row_count; ++i) {
    ActiveLayerRow& row = rows[i];
    const LayerPressureRow& p = pressures[i];
    // Reset for every row, including those that are not clay, so the build does not act on a flag
    // of an earlier case.
    row.clay_zero_flag = 0;
    if (row.soil_type != 1) continue;
    if ((p.term2[0] > 0 && p.term2[1] > 0) || !(p.term1[0] < 0)) continue;
    // Stays -1 when the first term is negative at the top but no usable sign change follows; the
    // build takes only rows with 1.
    row.clay_zero_flag = -1;
    if (!(p.term1[1] > 0 && (p.intensity[0] > 0 || p.intensity[1] > 0))) continue;
    row.clay_zero_flag = 1;
    const double bottom = row.top_level - row.thickness;
    double span = row.thickness, base = bottom;
    // Band values at the bottom were taken at DL - 10 m, not at the layer bottom.
    if (dl - bottom > kit::kLevelBandTolerance && row.dl_band_rule != 0 && row.dl_band_rule != 3) {
      // The span must match the two depths the terms were taken at: rule 1 runs from the layer top
      // to DL - 10, the other rules reaching this line from DL to DL - 10.
      span = row.dl_band_rule == 1 ? row.top_level - (dl - 10.0) : 10.0;
      base = dl - 10.0;
    }
    // The terms have opposite signs here, so the divisor is positive. Top -2, thickness 4 and
    // terms -10 and 30 give -6 + 4 · 30 / 40 = -3. With a DL band the result can fall outside the
    // layer, which the build checks.
    row.clay_zero_level = base + span * p.term1[1] / (p.term1[1] - p.term1[0]);
  }
}

void calc_residual_water_pressure(const Conditions& conditions, double design_residual_water_level,
                                  const CaseIndices& indices, CaseTables& tables, LoadTables& loads) {
  const double lwl = conditions.lwl;
  double pw = (design_residual_water_level - lwl) * conditions.water_unit_weight;
  // A design level below the L.W.L. gives 0, not a negative pressure.
  pw = pw >= 0 ? round_to_decimals(pw, 3) : 0.0;
  // Stored before the early return, because the load table needs pw even when no layer begins at
  // the residual water level.
  loads.residual_water_pressure = pw;
  const int b = indices.land_residual_water;
  if (b < 0) return;
  const ActiveLayerRow* rows = tables.active;
  const double zb = rows[b].top_level;
  // 0 at the entered residual water level, linear to pw at the L.W.L., pw below.
  for (int i = b; i + 1 < tables.active_count; ++i) {
    double top = i == b ? 0.0 : pw;
    // The size of pw follows the design level, while the slope starts at zb, the entered one. A
    // row above the L.W.L. and not above zb implies zb > L.W.L., so the divisor is not zero. For
    // zb = 2, L.W.L. 0 and pw = 20, a row at 1 gets 10.
    if (rows[i].top_level > lwl) top *= (zb - rows[i].top_level) / (zb - lwl);
    double bottom = pw;
    if (rows[i + 1].top_level > lwl) bottom *= (zb - rows[i + 1].top_level) / (zb - lwl);
    tables.active_pressure[i].residual_water_pressure[0] = round_to_decimals(top, 3);
    tables.active_pressure[i].residual_water_pressure[1] = round_to_decimals(bottom, 3);
  }
}

namespace {

// Below DL both sides are walked together; each step cuts the segment that reaches
// deeper at the other one's bottom, so both tables carry the union of the levels.
void merge_below_seabed(int c, int k, const CaseTables& tables, LoadTables& loads) {
  // The last layer row only supplies the bottom level of the one before it, so reaching its index
  // ends that side.
  const int last_active = tables.active_count - 1, last_passive = tables.passive_count - 1;
  if (c < 0 || k < 0 || c >= last_active || k >= last_passive) return;
  const ActiveLayerRow* active = tables.active;
  const PassiveLayerRow* passive = tables.passive;
  double a_top = active[c].top_level, a_bottom = active[c + 1].top_level;
  double p_top = passive[k].top_level, p_bottom = passive[k + 1].top_level;
  // Copies, because the cuts change intensities and the case tables must keep the values of the
  // whole layers.
  double ai[2] = {tables.active_pressure[c].intensity[0], tables.active_pressure[c].intensity[1]};
  double pi[2] = {tables.passive_pressure[k].intensity[0], tables.passive_pressure[k].intensity[1]};
  for (;;) {
    // Active levels 0, -2, -5 against passive 0, -4: the passive side is cut at -2, then the
    // active side at -4, where the passive column ends. Both tables get rows at 0, -2 and -4.
    const int r = align_segment_bottoms(a_top, a_bottom, p_top, p_bottom, ai, pi);
    append_active_load_row(loads, a_top, ai);
    append_passive_load_row(loads, p_top, pi);
    // The side that was cut stays on its layer to use up the rest; the other moves on, and both
    // move when the bottoms were equal.
    if (r != 1) ++c;
    if (r != 0) ++k;
    if (r == 1) {
      // The rest of a cut layer starts at the interpolated value and ends at the layer's own
      // bottom intensity, reread because the cut replaced it.
      ai[0] = ai[1];
      ai[1] = tables.active_pressure[c].intensity[1];
    } else {
      ai[0] = tables.active_pressure[c].intensity[0];
      ai[1] = tables.active_pressure[c].intensity[1];
    }
    if (r == 0) {
      pi[0] = pi[1];
      pi[1] = tables.passive_pressure[k].intensity[1];
    } else {
      pi[0] = tables.passive_pressure[k].intensity[0];
      pi[1] = tables.passive_pressure[k].intensity[1];
    }
    a_top = a_bottom;
    p_top = p_bottom;
    // The shallower column has ended: one row closes both tables.
    if (c >= last_active || k >= last_passive) {
      append_active_load_row(loads, a_top, ai);
      append_passive_load_row(loads, p_top, pi);
      return;
    }
    // Gives a cut segment its full bottom back, as the alignment had moved it up.
    a_bottom = active[c + 1].top_level;
    p_bottom = passive[k + 1].top_level;
  }
}

}  // namespace

void build_load_tables(const Conditions& conditions, int situation, double seabed_level, double kh,
                       const CaseIndices& indices, CaseTables& tables, const HydrodynamicProfile& profile,
                       LoadTables& loads) {
  const double dl = seabed_level, lwl = conditions.lwl;
  loads.active_count = 0;
  loads.passive_count = 0;

  int c = indices.land_superstructure;
  if (c >= 0) {
    // Ends on the layer that begins at DL or contains it; from there the merge takes over. A
    // negative start index skips this and makes the merge return at once, leaving both tables
    // empty.
    for (; c + 1 < tables.active_count && tables.active[c + 1].top_level >= dl; ++c)
      append_active_load_row(loads, tables.active[c].top_level, tables.active_pressure[c].intensity);
  }
  merge_below_seabed(c, indices.sea_dl, tables, loads);

  // The residual water pressure changes slope at the L.W.L., so a segment must end there. A result
  // of -1 needs no handling: the row exists already or lies outside the table.
  insert_active_load_level(loads, lwl);
  insert_passive_load_level(loads, lwl);

  for (int i = std::max(indices.land_superstructure, 0); i < tables.active_count; ++i) {
    ActiveLayerRow& row = tables.active[i];
    if (row.clay_zero_flag != 1) continue;
    // A zero extrapolated from the DL band can lie outside its layer and then makes no row.
    if (!(row.clay_zero_level >= row.top_level - row.thickness && row.clay_zero_level <= row.top_level)) continue;
    const double rounded = round_to_decimals(row.clay_zero_level, 2);
    // Cut at the unrounded level so that the intensity is interpolated at the true zero; only then
    // does the new row, one below the returned index, take the level rounded to 2 decimals.
    const int a = insert_active_load_level(loads, row.clay_zero_level);
    if (a >= 0) loads.active[a + 1].level = rounded;
    const int p = insert_passive_load_level(loads, row.clay_zero_level);
    if (p >= 0) loads.passive[p + 1].level = rounded;
    row.clay_zero_level = rounded;
  }

  insert_active_load_level(loads, dl);

  if (conditions.structure_kind == 2) {
    const ExternalForces& forces = conditions.forces[situation];
    for (int f = 0; f < forces.count && f < MAX_EXTERNAL_FORCES; ++f) {
      insert_active_load_level(loads, forces.rows[f].level);
      insert_passive_load_level(loads, forces.rows[f].level);
    }
  }

  // The pressure curve is a square root, so its points become rows and straight segments can
  // follow it closely.
  if (situation == 1)
    for (int p = 0; p < profile.point_count; ++p) insert_active_load_level(loads, lwl - profile.depth[p]);

  // Searched only now because each insertion above DL shifts the index.
  loads.seabed_row = loads.active_count;
  for (int i = 0; i < loads.active_count; ++i) {
    if (kit::same_level(loads.active[i].level, dl)) {
      loads.seabed_row = i;
      break;
    }
  }
  loads.search_start_row = 0;

  fill_residual_water_loads(loads, conditions.residual_water_level, lwl);
  fill_hydrodynamic_loads(loads, profile, situation, kh, lwl, dl, conditions.water_unit_weight);
}

// The negated test also turns NaN into 0. Run it after the build: a segment from -10 to 30 is 10
// at its middle, but would be interpolated to 15 once its top had been set to 0.
void clear_negative_pressures(int first_row, int row_count, LayerPressureRow* pressures, LoadTables& loads) {
  for (int i = std::max(first_row, 0); i < row_count; ++i)
    for (double& v : pressures[i].intensity)
      if (!(v >= 0)) v = 0.0;
  for (int i = 0; i < loads.active_count; ++i)
    for (double& v : loads.active[i].earth_pressure)
      if (!(v >= 0)) v = 0.0;
}

}  // namespace kpz::ep
