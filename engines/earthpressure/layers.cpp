/*
 * Builds the soil layers of a case and derives the working rows of both sides from them. A table
 * lists boundaries from the top down, each row holding the soil below its top, and a closing row
 * gives the last layer its bottom; it must be appended before levels are inserted or cohesion is
 * computed. Inserting a level splits the layer around it and moves the rows below down by one, so
 * row indices may be looked up only after the last insertion. The working rows are then filled
 * from the finished tables with unit weights, angles in radians and running overburden. Input that
 * cannot be used ends the program with a message.
 */
#include "engines/earthpressure/layers.h"

#include <algorithm>
#include <cmath>

#include "engines/kit/angles.h"
#include "engines/kit/clear.h"
#include "engines/kit/engine.h"
#include "engines/kit/levels.h"
#include "engines/kit/rounding.h"

namespace kpz::ep {

using kit::round_to_decimals;
using kit::stop_with_error;

namespace {

constexpr const char* kNegativeCohesion = "(ERROR)-粘着力Ｃが－値になりました.";

using kit::radians;

// Cohesion at level z of a layer: c0 at the reference level, growing by the gradient below it.
double cohesion_at(const Conditions& c, const SoilLayerRow& row, double z) {
  // With reference level -2, gradient 1.5 and base 10, level -6 gives 4 * 1.5 + 10 = 16 and level
  // 0 gives 7. Above the reference level the first term turns negative for a positive gradient, so
  // the result can fall below zero and callers have to check it.
  return (c.cohesion_ref_level - z) * row.cohesion_gradient + row.base_cohesion;
}

bool has_cohesion(const SoilLayerRow& row) { return row.soil_type == 1 || row.soil_type == 2; }

void append_row(LayerTable& table, const SoilLayerRow& row, const char* full_message) {
  // The closing row counts towards the limit too, so a full table holds MAX_SOIL_LAYERS - 1
  // layers.
  if (table.count >= MAX_SOIL_LAYERS) stop_with_error(full_message);
  table.rows[table.count++] = row;
}

const char* const kLandFull = "(ERROR)-陸側の土層数が多すぎます.";
const char* const kSeaFull = "(ERROR)-海側の土層数が多すぎます.";

const char* land_level_message(LandLevelCode code) {
  switch (code) {
    case kLevelSeabed: return "(ERROR)-陸側の土層内に海底面がありません.";
    case kLevelResidualWater: return "(ERROR)-陸側の土層内に残留水位がありません.";
    case kLevelCrown: return "(ERROR)-陸側の土層内に地表面天端がありません.";
    case kLevelSuperstructure: return "(ERROR)-陸側の土層内に上部工天端がありません.";
    case kLevelTie: return "(ERROR)-陸側の土層内にタイ材位置がありません.";
    case kLevelSeabedAgain: return "(ERROR)-陸側の土層内に海底面位置がありません.";
    // Needs no text: insert_land_level returns -1 for this code before it would ask for a message.
    case kLevelSeabedMinus10: break;
  }
  return nullptr;
}

// The row i with top[i] >= level > top[i + 1], or -1.
int layer_containing(const LayerTable& table, double level) {
  // A level on a shared boundary belongs to the layer below it, and the level of the closing row
  // belongs to none. With tops 3, 0 and -5, level 0 gives row 1 and level -5 gives -1.
  for (int i = 0; i + 1 < table.count; ++i)
    if (table.rows[i].top_level >= level && level > table.rows[i + 1].top_level) return i;
  return -1;
}

// Splits layer i at the level into two layers of the same soil.
void split_layer(const Conditions& c, LayerTable& table, int i, double level, const char* full_message) {
  if (table.count >= MAX_SOIL_LAYERS) stop_with_error(full_message);
  // Moves rows from the end upwards, so that none is overwritten before it has been copied.
  for (int j = table.count; j > i + 1; --j) table.rows[j] = table.rows[j - 1];
  // The copy must come before the cohesion update: the lower part inherits the old bottom
  // cohesion, and only then does the upper part get a new one at the cut.
  table.rows[i + 1] = table.rows[i];
  table.rows[i + 1].top_level = level;
  if (has_cohesion(table.rows[i])) {
    const double cohesion = round_to_decimals(cohesion_at(c, table.rows[i], level), 3);
    table.rows[i].cohesion_bottom = cohesion;
    table.rows[i + 1].cohesion_top = cohesion;
  }
  ++table.count;
}

// i must be a layer and not the closing row, since row i + 1 is read. The tolerance matches that
// of find_level, so a level that is not split off because a boundary lies this close can still be
// found afterwards.
bool is_boundary_of(const LayerTable& table, int i, double level) {
  return std::fabs(level - table.rows[i].top_level) < kit::kLevelTolerance ||
         std::fabs(level - table.rows[i + 1].top_level) < kit::kLevelTolerance;
}

void compute_cohesion(const Conditions& c, LayerTable& table) {
  for (int i = 0; i + 1 < table.count; ++i) {
    SoilLayerRow& row = table.rows[i];
    if (!has_cohesion(row)) continue;
    row.cohesion_top = round_to_decimals(cohesion_at(c, row, row.top_level), 3);
    row.cohesion_bottom = round_to_decimals(cohesion_at(c, row, table.rows[i + 1].top_level), 3);
    // Cohesion is linear over the depth, so checking both ends covers the whole layer.
    if (row.cohesion_top < 0 || row.cohesion_bottom < 0) stop_with_error(kNegativeCohesion);
  }
}

// Fields that the two sides' working rows share.
template <class Row>
void fill_common(const SoilLayerRow& row, const SoilLayerRow& next, Row& out) {
  out.top_level = row.top_level;
  out.thickness = round_to_decimals(row.top_level - next.top_level, 3);
  out.saturated_unit_weight = row.saturated_unit_weight;
  out.soil_type = row.soil_type;
  out.friction_angle = radians(row.friction_angle);
  out.cohesion[0] = row.cohesion_top;
  out.cohesion[1] = row.cohesion_bottom;
  // Later steps fill these for the working rows they visit; rows above the first working row keep
  // the zeros.
  out.seismic_angle[0] = out.seismic_angle[1] = 0;
  out.apparent_kh[0] = out.apparent_kh[1] = 0;
  out.surcharge[0] = out.surcharge[1] = 0;
}

double design_wall_friction(const PartialFactorSet& f, int situation, double degrees) {
  // Rounded to 0.1 degree before the conversion, as in apply_design_values, so the angle used
  // agrees with the one reported.
  return radians(round_to_decimals(f.wall_friction_factor[situation] * degrees, 1));
}

// Running overburden from the first working row down.
template <class Row>
void sum_overburden(Row* rows, int first, int last) {
  double sum = 0;
  for (int i = std::max(first, 0); i < last; ++i) {
    // Layers of 2 m at 18 and 3 m at 10 get 0 and 36, then 36 and 66: the bottom of a row equals
    // the top of the next. Rows before the first are not touched.
    rows[i].overburden[0] = sum;
    sum += round_to_decimals(rows[i].thickness * rows[i].layer_unit_weight, 3);
    rows[i].overburden[1] = sum;
  }
}

// The cohesive layers whose top lies in DL - 10 m < top <= DL carry the overburden
// and, in the seismic situation, the cohesion of the band.
void fill_dl_band(const Conditions& c, int s, double dl, int crown, CaseTables& t, int working_rows) {
  const double dl10 = dl - 10.0;
  double overburden_at_dl = 0;  // at the first overburden row that reaches DL
  for (int i = std::max(crown, 0); i < working_rows; ++i) {
    const ActiveLayerRow& a = t.active[i];
    // Finds the row that starts at DL or reaches below it. A row with top 2, unit weight 18 and
    // overburden 10 at its top gives 2 * 18 + 10 = 46 for DL = 0; if DL is already the row's top,
    // the overburden there is taken unchanged.
    if (std::fabs(a.top_level - dl) < kit::kLevelBandTolerance || a.top_level - a.thickness < dl) {
      overburden_at_dl = round_to_decimals((a.top_level - dl) * a.layer_unit_weight, 3) + a.overburden[0];
      break;
    }
  }
  const int method = c.clay_seismic_method;
  for (int i = 0; i < working_rows; ++i) {
    ActiveLayerRow& a = t.active[i];
    // Only soil type 1 takes part; layers of type 2 are passed over although they have cohesion.
    if (a.soil_type != 1 || !(dl10 < a.top_level && a.top_level <= dl)) continue;
    if (method == 1) {
      a.overburden_dl[0] = a.overburden[0];
      // Method 1 carries the layer's own unit weight on from its top to DL - 10 m, even past its
      // bottom. With DL = 0, top -4, overburden 50 and unit weight 8 this gives 50 + 8 * 6 = 98.
      a.overburden_dl[1] = a.overburden[0] + round_to_decimals(a.layer_unit_weight * (a.top_level - dl10), 3);
    } else {
      a.overburden_dl[0] = overburden_at_dl;
      // The other methods start from the overburden at DL and treat the full 10 m as this soil: 30
      // at DL and unit weight 8 give 110.
      a.overburden_dl[1] = overburden_at_dl + round_to_decimals(a.layer_unit_weight * 10.0, 3);
    }
    if (s != kSeismic) continue;
    // Land and working rows share the same index, because the working table is filled row for row.
    const SoilLayerRow& row = t.land.rows[i];
    if (method == 1) {
      const double at_dl10 = round_to_decimals(cohesion_at(c, row, dl10), 3);
      if (at_dl10 < 0) stop_with_error(kNegativeCohesion);
      a.cohesion_dl[0] = a.cohesion[0];
      a.cohesion_dl[1] = at_dl10;
    } else if (method == 4 || (method == 3 && c.clay_compare_upper != 0)) {
      // DL and DL - 10 m may lie outside this layer, where its linear law is extended. The check
      // in compute_cohesion covers the layer's own ends only, so the sign is tested again here.
      const double at_dl = round_to_decimals(cohesion_at(c, row, dl), 3);
      if (at_dl < 0) stop_with_error("(ERROR)-補間に必要なDL位置の土圧計算に使用する粘着力Ｃが－値になりました.");
      const double at_dl10 = round_to_decimals(cohesion_at(c, row, dl10), 3);
      if (at_dl10 < 0) stop_with_error("(ERROR)-DL-10m位置の土圧計算に使用する粘着力Ｃが－値になりました.");
      a.cohesion_dl[0] = at_dl;
      a.cohesion_dl[1] = at_dl10;
    }
  }
}

template <class Row, class Pressure>
void map_arbitrary(int first_row, int row_count, const Row* rows, Pressure* pressures,
                   const ArbitraryPressureTable& table) {
  int r = first_row;
  for (int p = 0; p < table.row_count; ++p) {
    const double top = table.levels[p][0], bottom = table.levels[p][1];
    const double p_top = table.intensities[p][0], p_bottom = table.intensities[p][1];
    // r is the working row where this arbitrary row has to begin. The arbitrary table must
    // therefore start at the first working row and continue downwards without gaps.
    if (r < 0 || r >= row_count || std::fabs(top - rows[r].top_level) >= kit::kLevelBandTolerance)
      stop_with_error(
          "(ERROR)-任意土圧土層が、通常の土層データに存在しません.\n\n任意土圧を入力する場合、その高さは必ず通常の土層データに必要です.");
    pressures[r].intensity[0] = p_top;
    // The arbitrary row covers exactly one working row, so both intensities are taken over
    // directly.
    if (std::fabs(bottom - (rows[r].top_level - rows[r].thickness)) < kit::kLevelBandTolerance) {
      pressures[r].intensity[1] = p_bottom;
      ++r;
      continue;
    }
    for (int j = r + 1; j < row_count; ++j) {
      if (std::fabs(rows[j].top_level - bottom) < kit::kLevelBandTolerance) {
        pressures[j - 1].intensity[1] = p_bottom;
        // The next arbitrary row has to start at the working row whose top is this bottom.
        r = j;
        break;
      }
      // Linear over the depth below the arbitrary row's top.
      const double span = top - bottom;
      // From 10 at level 0 to 40 at level -6, a layer boundary at -2 gets 10 + 30 * 2 / 6 = 20. A
      // zero span takes the bottom value instead of dividing by zero.
      const double v =
          span != 0 ? round_to_decimals(p_top + (p_bottom - p_top) * (top - rows[j].top_level) / span, 3) : p_bottom;
      // Both sides of the inner boundary get the same value, which keeps the pressure continuous
      // across it.
      pressures[j - 1].intensity[1] = v;
      pressures[j].intensity[0] = v;
    }
  }
}

}  // namespace

// The row counts of the two working tables are not reset here; reset_case_indices does that.
void clear_case_tables(CaseTables& t) {
  kit::clear_array(t.land);
  kit::clear_array(t.sea);
  kit::clear_array(t.ground);
  kit::clear_array(t.active);
  kit::clear_array(t.passive);
  kit::clear_array(t.active_pressure);
  kit::clear_array(t.passive_pressure);
}

void reset_case_indices(CaseIndices& indices, CaseTables& t) {
  indices = CaseIndices{};
  t.active_count = 0;
  t.passive_count = 0;
  t.ground.count = 0;
}

void append_bottom_boundary(const Conditions& c, CaseTables& t) {
  SoilLayerRow bottom{};
  // Only the level of this row matters; it describes no soil and ends the layer above it.
  bottom.top_level = c.calc_bottom_level;
  append_row(t.land, bottom, kLandFull);
  append_row(t.sea, bottom, kSeaFull);
}

double factored_surcharge(double surcharge, const PartialFactorSet& f, int situation) {
  return round_to_decimals(surcharge * f.surcharge_factor[situation], 2);
}

void copy_ground_surface(const Conditions& c, const PartialFactorSet& f, CaseTables& t) {
  // Reset before the early return, so a flat surface leaves no points from an earlier case.
  t.ground.count = 0;
  if (c.ground_shape == 1) return;
  // Factoring is done on the case's copy; the input points stay characteristic, and another case
  // can apply its own factors to them.
  t.ground = c.ground_points;
  // Like the flat surface's surcharge, the ground's are design values of the case.
  for (int i = 0; i < t.ground.count; ++i)
    for (int s : {kPersistent, kSeismic})
      t.ground.points[i].surcharge[s] = factored_surcharge(t.ground.points[i].surcharge[s], f, s);
}

void close_ground_surface(const Conditions& c, CaseTables& t) {
  if (c.ground_shape == 1) return;
  // Only the irregular-surface input carries ground points; without them there is no surface to close.
  if (t.ground.count < 1) stop_with_error("(ERROR)-地表面形状の座標データがありません.");
  // One free place is needed for the point added below.
  if (t.ground.count >= MAX_GROUND_POINTS) stop_with_error("(ERROR)-地表面形状の座標数が多すぎます.");
  const GroundSurfacePoint& last = t.ground.points[t.ground.count - 1];
  // Carries the surface on horizontally from the last point, with zero surcharge at the added
  // point, so that flat failure lines can still meet a ground segment.
  t.ground.points[t.ground.count] = {last.offset + c.ground_dummy_length, last.level, {0, 0}};
  ++t.ground.count;
}

void compute_layer_cohesion(const Conditions& c, CaseTables& t) {
  compute_cohesion(c, t.land);
  compute_cohesion(c, t.sea);
}

void extend_top_land_layer(CaseTables& t) {
  // Cohesion has to be computed before this, or it would be taken at 999.99 m: reference level 0,
  // gradient 2 and base 10 would give about -1990 and end the program.
  if (t.land.count > 0) t.land.rows[0].top_level = 999.99;
}

int insert_land_level(const Conditions& c, LayerTable& land, double level, LandLevelCode code) {
  const int i = layer_containing(land, level);
  if (i < 0) {
    if (code == kLevelSeabedMinus10) return -1;
    stop_with_error(land_level_message(code));
  }
  if (is_boundary_of(land, i, level)) return 0;
  // The DL band concerns soil type 1 only, so other soils are not cut. A return of 0 therefore
  // does not prove that the boundary exists; find_level tells.
  if (code == kLevelSeabedMinus10 && land.rows[i].soil_type != 1) return 0;
  split_layer(c, land, i, level, kLandFull);
  return 0;
}

int insert_sea_level(const Conditions& c, LayerTable& sea, double level, bool silent) {
  const int i = layer_containing(sea, level);
  if (i < 0) {
    if (silent) return -1;
    stop_with_error("(ERROR)-海側の土層内に海底面がありません.");
  }
  if (is_boundary_of(sea, i, level)) return 0;
  split_layer(c, sea, i, level, kSeaFull);
  return 0;
}

int find_level(const LayerTable& table, double level) {
  // The closing row is searched too, so the result may be an index with no layer below it.
  for (int i = 0; i < table.count; ++i)
    if (std::fabs(table.rows[i].top_level - level) < kit::kLevelTolerance) return i;
  return -1;
}

void fill_layer_working_tables(const Conditions& c, int s, const PartialFactorSet& f, const CaseIndices& idx,
                               double dl, CaseTables& t) {
  const int land_rows = t.land.count, sea_rows = t.sea.count;
  for (int i = 0; i + 1 < land_rows; ++i) {
    const SoilLayerRow& row = t.land.rows[i];
    ActiveLayerRow& a = t.active[i];
    fill_common(row, t.land.rows[i + 1], a);
    // With the residual water level at row 2, rows 0 and 1 are wet and the rest effective. An
    // index of -1 makes all rows effective.
    a.layer_unit_weight = i < idx.land_residual_water ? row.wet_unit_weight : row.effective_unit_weight;
    a.ground_slope = radians(c.ground_slope);
    a.wall_friction[0] = design_wall_friction(f, kPersistent, c.wall_friction_active[kPersistent]);
    a.wall_friction[1] = design_wall_friction(f, kSeismic, c.wall_friction_active[kSeismic]);
    a.wall_angle = radians(c.wall_angle);
    for (double& angle : a.wedge_angles) angle = 0;
    a.wedge_failure_angle = 0;
  }
  // The closing row gets its level only; steps that need the bottom of the last layer read it from
  // here.
  if (land_rows > 0) t.active[land_rows - 1].top_level = t.land.rows[land_rows - 1].top_level;
  t.active_count = land_rows;
  if (idx.land_crown >= 0) sum_overburden(t.active, idx.land_crown, land_rows - 1);
  // Must come after the overburden sum, because the band values start from the overburden at the
  // row tops.
  fill_dl_band(c, s, dl, idx.land_crown, t, land_rows - 1);

  for (int i = 0; i + 1 < sea_rows; ++i) {
    const SoilLayerRow& row = t.sea.rows[i];
    PassiveLayerRow& p = t.passive[i];
    fill_common(row, t.sea.rows[i + 1], p);
    // The same rule as on the land side, with L.W.L. as the dividing level.
    p.layer_unit_weight = i < idx.sea_lwl ? row.wet_unit_weight : row.effective_unit_weight;
    p.ground_slope = -radians(c.seabed_slope);
    p.wall_friction[0] = design_wall_friction(f, kPersistent, c.wall_friction_passive[kPersistent]);
    p.wall_friction[1] = design_wall_friction(f, kSeismic, c.wall_friction_passive[kSeismic]);
    p.wall_angle = -radians(c.wall_angle);
  }
  if (sea_rows > 0) t.passive[sea_rows - 1].top_level = t.sea.rows[sea_rows - 1].top_level;
  t.passive_count = sea_rows;
  if (idx.sea_dl >= 0) sum_overburden(t.passive, idx.sea_dl, sea_rows - 1);
}

void map_arbitrary_active_layers(int first_row, int row_count, const ActiveLayerRow* rows,
                                 LayerPressureRow* pressures, const ArbitraryPressureTable& table) {
  map_arbitrary(first_row, row_count, rows, pressures, table);
}

void map_arbitrary_passive_layers(int first_row, int row_count, const PassiveLayerRow* rows,
                                  PassivePressureRow* pressures, const ArbitraryPressureTable& table) {
  map_arbitrary(first_row, row_count, rows, pressures, table);
}

}  // namespace kpz::ep
