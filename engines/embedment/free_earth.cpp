/*
 * Finds how deep the pile must go for the passive moment about the tie to balance the factored
 * active moment, then checks the moments at an adopted toe. Both entry points rebuild the two load
 * tables from the pressures and resolve them into triangles before summing, so between the two
 * steps only the EmbedmentRecord carries results. Each sum runs down the active rows alone as far
 * as the passive top, then takes active and passive rows in pairs. That pairing needs an active
 * row that starts at the passive top and the same layer boundaries on both sides below it. The
 * datum must be set before any of this runs.
 */
#include "engines/embedment/free_earth.h"

#include <cmath>
#include <string>
#include <vector>

#include "engines/embedment/candidates.h"
#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"

namespace kpz::emb {

namespace {

constexpr double kTopLevel = 999.9;  // the level at which every load table starts
constexpr double kSeabedTolerance = 0.00001;
constexpr double kToeTolerance = 0.001;

constexpr const char* kNoBalance = "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さが検索出来ませんでした.";
constexpr const char* kTooManyBalances = "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さの候補が10個を超えました.";
constexpr const char* kNoSafetyFactor = "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法決定根入れ長の安全率が計算できませんでした.";
constexpr const char* kTooManyRows = "(ERROR)-荷重データの行数が50を超えました.";

double r3(double x) { return kit::round_to_decimals(x, 3); }
double r2(double x) { return kit::round_to_decimals(x, 2); }

// Clears the table, so appended rows start with no point force. Row 0 has zero pressure and spans
// from far above down to the first pressure; a force acting above the pressures therefore still
// finds a row to split.
void start_table(LoadTable& table, double first_top) {
  table = LoadTable{};
  table.row_count = 1;
  table.rows[0].depth[0] = level_to_depth(kTopLevel);
  table.rows[0].depth[1] = first_top;
}

void append_pressures(LoadTable& table, const PressureTable& pressures) {
  for (int r = 0; r < pressures.row_count; ++r) {
    // Row 0 already takes one place, so 49 pressure rows fit and a fiftieth ends the program.
    if (table.row_count >= kMaxLoadRows) kit::stop_with_error(kTooManyRows);
    LoadRow& row = table.rows[table.row_count++];
    row.depth[0] = pressures.rows[r].depth[0];
    row.depth[1] = pressures.rows[r].depth[1];
    row.pressure[0] = pressures.rows[r].pressure[0];
    row.pressure[1] = pressures.rows[r].pressure[1];
  }
}

// Without pressures row 0 gets zero height, and the table then holds no force below it.
double first_top(const PressureTable& pressures) {
  return pressures.row_count > 0 ? pressures.rows[0].depth[0] : level_to_depth(kTopLevel);
}

// Below the top of the passive pressures both tables get the boundary, so the
// rows still pair layer by layer.
void split_passive_below_seabed(LoadTable& passive, double depth) {
  // Row 1 is the first real passive row. A depth at or above its top is left out, because a split
  // of row 0 would shift the passive rows and break their pairing with the active ones.
  if (passive.row_count > 1 && depth > passive.rows[1].depth[0] + 0.0001) split_load_row_at(passive, depth);
}

double evaluate(const double d[4], double x) { return ((d[0] * x + d[1]) * x + d[2]) * x + d[3]; }
double derivative(const double d[4], double x) { return (3.0 * d[0] * x + 2.0 * d[1]) * x + d[2]; }

// The root of the difference cubic in a layer of the given thickness: bracketed
// in ten steps from the top, then refined by Newton.
double find_root_in_layer(const double d[4], double thickness) {
  double x = 0.0;
  // A constant term near zero means the layer top is already almost a root, so Newton starts
  // there. Otherwise the scan stops at the far end of the step where the sign changes: with
  // thickness 3 and a root at 1.0 it stops at x = 1.2. Without a sign change x is left at the
  // layer bottom.
  if (std::fabs(d[3]) > 0.00001) {
    const double h = 0.1 * thickness;
    double previous = evaluate(d, x);
    for (int i = 1; i <= 10; ++i) {
      x += h;
      const double value = evaluate(d, x);
      if (previous * value < 0.0) break;
      previous = value;
    }
  }
  for (int iteration = 0; iteration < 10; ++iteration) {
    const double slope = derivative(d, x);
    if (slope == 0.0) break;  // a flat cubic has no Newton step; x stands
    const double next = x - evaluate(d, x) / slope;
    const double step = std::fabs(next - x);
    x = next;
    if (step <= 0.00001) break;
  }
  return x;
}

struct Candidate {
  int active_row;
  int passive_row;
  int boundary;  // the layer's bottom boundary
  LayerCubic active, passive;
  double difference[4];
  double x;
};

bool opposite_signs(double a, double b) { return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0); }

}  // namespace

void build_load_tables(const PressureTable& active_pressures, const PressureTable& passive_pressures,
                       LoadTable& active, LoadTable& passive, const OtherForceSet& forces, double cut_depth) {
  start_table(active, first_top(active_pressures));
  append_pressures(active, active_pressures);
  start_table(passive, first_top(passive_pressures));
  append_pressures(passive, passive_pressures);
  // The result of this split is not checked here. When no active row holds the cut,
  // calc_embedment_safety_factor finds no row ending at the toe and stops there.
  if (cut_depth > 0.0) {
    split_load_row_at(active, cut_depth);
    split_passive_below_seabed(passive, cut_depth);
  }
  for (int f = 0; f < forces.force_count; ++f) {
    const int row = split_load_row_at(active, forces.depth[f]);
    if (row < 0) kit::stop_with_error(kForceOutsideLoads);
    split_passive_below_seabed(passive, forces.depth[f]);
    // The split returns the row that ends at the force, which is where a point force acts. Later
    // splits keep it there, since the lower part of a split row retains the force.
    active.rows[row].point_force += forces.force[f];
  }
}

// Splits each trapezoid along its diagonal, so the triangle centroids lie a third of the height
// from the top and from the bottom. For depths 2 to 5 and pressures 10 to 16 the resultants are 15
// at depth 3 and 24 at depth 4, giving moments 45 + 96 = 141. A point force above the tie has a
// negative depth and so a negative moment. The returned sums add the values as stored, rounded or
// not.
LoadSums calc_load_resultants(bool rounding, LoadTable& table) {
  auto round3 = [rounding](double x) { return rounding ? r3(x) : x; };
  LoadSums sums{};
  for (int r = 0; r < table.row_count; ++r) {
    LoadRow& row = table.rows[r];
    const double z1 = row.depth[0], z2 = row.depth[1], t = z2 - z1;
    // Trapezoid = upper triangle (top intensity) + lower triangle (bottom intensity).
    row.resultant[0] = round3(t * row.pressure[0] * 0.5);
    row.lever_arm[0] = round3(z1 + t / 3.0);
    row.moment[0] = round3(row.resultant[0] * row.lever_arm[0]);
    row.resultant[1] = round3(t * row.pressure[1] * 0.5);
    row.lever_arm[1] = round3(z2 - t / 3.0);
    row.moment[1] = round3(row.resultant[1] * row.lever_arm[1]);
    row.point_moment = round3(row.point_force * z2);
    sums.moment += row.moment[0] + row.moment[1] + row.point_moment;
    sums.force += row.resultant[0] + row.resultant[1] + row.point_force;
  }
  return sums;
}

// Adds the triangle with the top intensity (terms) to the one with the growing intensity (vector);
// the x² parts half/3 and 2·half/3 together make p1/2. For depths 2 to 5 and pressures 10 to 16,
// half = 5 and k = 1, so the coefficients are 0.667, 7.0 and 20. At x = 3 they give 141.009,
// against 141 from calc_load_resultants; the gap comes from rounding the coefficients.
LayerCubic calc_layer_moment_cubic(const LoadTable& table, int row, double top_moment) {
  const LoadRow& r = table.rows[row];
  const double p1 = r.pressure[0], p2 = r.pressure[1], z1 = r.depth[0], t = r.depth[1] - r.depth[0];
  LayerCubic c{};
  c.top_pressure = p1;
  c.half = r3(p1 * 0.5);
  c.z1 = z1;
  c.terms[0] = r3(c.half / 3.0);
  c.terms[1] = r3(c.half * z1);
  const double k = t > 1e-9 ? r3((p2 - p1) / t * 0.5) : 0.0;  // a layer without height has no gradient
  c.layer[0] = p1;
  c.layer[1] = p2;
  c.layer[2] = t;
  c.layer[3] = k;
  c.layer[4] = c.half;
  c.vector[0] = r3(k * 2.0 / 3.0);
  c.vector[1] = r3(k * z1 + c.half * 2.0 / 3.0);
  c.vector[2] = r3(c.half * z1);
  c.cubic[0] = c.vector[0];
  c.cubic[1] = c.terms[0] + c.vector[1];
  c.cubic[2] = c.terms[1] + c.vector[2];
  c.cubic[3] = top_moment;
  return c;
}

void find_balance_depth(const EmbedmentInputs& in, const PressureTable& active_pressures,
                        const PressureTable& passive_pressures, LoadTable& active, LoadTable& passive,
                        const OtherForceSet& forces, EmbedmentRecord& record) {
  build_load_tables(active_pressures, passive_pressures, active, passive, forces);
  calc_load_resultants(true, active);
  calc_load_resultants(true, passive);
  record.gamma = in.gamma;

  // Above the seabed only the active side loads the wall.
  const double seabed_depth = passive.row_count > 1 ? passive.rows[1].depth[0] : 0.0;
  double gamma_ma = 0.0, ma = 0.0, mp = 0.0;
  int i = 0;
  // Stops at the active row that starts at the passive top. If none does, the paired loop has
  // nothing to run over and the search ends with the no-balance error.
  for (; i < active.row_count && std::fabs(active.rows[i].depth[0] - seabed_depth) > kSeabedTolerance; ++i) {
    const LoadRow& row = active.rows[i];
    gamma_ma = r3(gamma_ma + in.gamma * row.moment[0] + in.gamma * row.moment[1] + in.gamma * row.point_moment);
    ma += row.moment[0] + row.moment[1] + row.point_moment;
  }
  int k = 0;
  record.boundary_depth[0] = i < active.row_count ? active.rows[i].depth[0] : seabed_depth;
  record.factored_active_moment[0] = gamma_ma;
  record.passive_moment[0] = 0.0;
  record.active_moment[0] = ma;

  std::vector<Candidate> candidates;
  for (int p = 1; i < active.row_count; ++i, ++p) {
    const LoadRow& a = active.rows[i];
    // Once the passive rows run out, this empty row adds nothing and the passive sum stays level
    // while the active one goes on.
    const LoadRow none{};
    const LoadRow& b = p < passive.row_count ? passive.rows[p] : none;
    gamma_ma += in.gamma * a.moment[0] + in.gamma * a.moment[1];
    mp += b.moment[0] + b.moment[1];
    ma += a.moment[0] + a.moment[1];
    gamma_ma = r3(gamma_ma + in.gamma * a.point_moment);
    ma += a.point_moment;
    ++k;
    record.boundary_depth[k] = a.depth[1];
    record.factored_active_moment[k] = gamma_ma;
    record.passive_moment[k] = mp;
    record.active_moment[k] = ma;
    const double before = record.factored_active_moment[k - 1] - record.passive_moment[k - 1];
    // A balance lies in a layer when γ·Ma - Mp changes sign between its boundaries. With 120
    // against 100 at the top and 150 against 180 at the bottom the difference goes from +20 to
    // -30, so the layer becomes a candidate. The walk goes on afterwards, as a deeper layer may
    // balance too.
    if (!opposite_signs(before, gamma_ma - mp)) continue;
    if (static_cast<int>(candidates.size()) >= kit::kMaxCandidates) kit::stop_with_error(kTooManyBalances);
    Candidate c{i, p, k, {}, {}, {}, 0.0};
    c.active = calc_layer_moment_cubic(active, i, record.active_moment[k - 1]);
    c.passive = p < passive.row_count ? calc_layer_moment_cubic(passive, p, record.passive_moment[k - 1])
                                      : LayerCubic{};
    // The sign is the reverse of the test above, which leaves the root where it is.
    for (int n = 0; n < 4; ++n) c.difference[n] = c.passive.cubic[n] - in.gamma * c.active.cubic[n];
    c.x = find_root_in_layer(c.difference, a.depth[1] - a.depth[0]);
    candidates.push_back(c);
  }
  record.boundary_count = k + 1;
  if (candidates.empty()) kit::stop_with_error(kNoBalance);

  int chosen = 0;
  // A single candidate is taken without asking. The answer is used directly as an index, so the
  // levels must be listed in the order of the candidates.
  if (candidates.size() > 1) {
    std::vector<std::string> levels;
    for (const Candidate& c : candidates)
      levels.push_back(c_format("%8.3lf", depth_to_level(active.rows[c.active_row].depth[0]) - r3(c.x)));
    chosen = ask_candidate(in.situation, in.case_index, kit::CandidateKind::BalanceDepth, levels);
  }

  const Candidate& c = candidates[chosen];
  const LoadRow& layer = active.rows[c.active_row];
  record.chosen_layer = c.boundary;
  record.layer_top_depth = layer.depth[0];
  record.layer_bottom_depth = layer.depth[1];
  // Boundary numbers start at 1 for the first layer below the passive top, so the one before it is
  // the layer's top.
  record.gamma_ma_top = record.factored_active_moment[c.boundary - 1];
  record.gamma_ma_bottom = record.factored_active_moment[c.boundary];
  record.mp_top = record.passive_moment[c.boundary - 1];
  record.mp_bottom = record.passive_moment[c.boundary];
  record.active = c.active;
  record.passive = c.passive;
  for (int n = 0; n < 4; ++n) record.difference[n] = c.difference[n];

  record.seabed_level = in.seabed_level;
  record.layer_top_level = depth_to_level(record.layer_top_depth);
  record.layer_x = r3(c.x);
  // With the seabed at -8.0, the layer top at -10.0 and x = 1.234, the balance depth is 3.234
  // below the seabed; a pile top at 2.0 then gives a length of 13.234 before rounding.
  record.balance_depth = record.seabed_level - (record.layer_top_level - record.layer_x);
  record.pile_top_level = in.pile_top_level;
  record.balance_length = record.pile_top_level - (record.seabed_level - record.balance_depth);
  record.rounded_length = kit::round_up_to_unit(record.balance_length, in.length_unit);
  record.toe_level = record.pile_top_level - record.rounded_length;
}

void calc_embedment_safety_factor(const PressureTable& active_pressures, const PressureTable& passive_pressures,
                                  LoadTable& active, LoadTable& passive, const OtherForceSet& forces,
                                  double toe_level, EmbedmentRecord& record) {
  const double toe_depth = level_to_depth(toe_level);
  build_load_tables(active_pressures, passive_pressures, active, passive, forces, toe_depth);
  calc_load_resultants(true, active);
  calc_load_resultants(true, passive);

  const double seabed_depth = passive.row_count > 1 ? passive.rows[1].depth[0] : 0.0;
  double ma = 0.0, mp = 0.0;
  int i = 0;
  // These sums carry no γ: the safety factor compares the plain moments, unlike the balance
  // search.
  for (; i < active.row_count && std::fabs(active.rows[i].depth[0] - seabed_depth) > kSeabedTolerance; ++i)
    ma += active.rows[i].moment[0] + active.rows[i].moment[1] + active.rows[i].point_moment;
  for (int p = 1; i < active.row_count; ++i, ++p) {
    const LoadRow& a = active.rows[i];
    ma += a.moment[0] + a.moment[1] + a.point_moment;
    if (p < passive.row_count) mp += passive.rows[p].moment[0] + passive.rows[p].moment[1];
    // Overwritten at each row, so on success they hold the sums down to the toe.
    record.toe_active_moment = ma;
    record.toe_passive_moment = mp;
    record.toe_depth = a.depth[1];
    if (std::fabs(a.depth[1] - toe_depth) < kToeTolerance) {
      // No active moment means no ratio can be formed, and the program ends with the same error as
      // for a toe that no row reaches.
      if (ma == 0.0) break;
      record.safety_factor = r2(mp / ma);
      return;
    }
  }
  kit::stop_with_error(kNoSafetyFactor);
}

}  // namespace kpz::emb
