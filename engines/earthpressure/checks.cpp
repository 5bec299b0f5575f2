/*
 * Stops a case whose settings, soil tables or entered pressure tables contradict each other, and
 * asks the engineer about doubtful zero values. check_case_conditions also changes the conditions
 * it receives, so later code sees the forced values. check_layer_order tests the order and limits
 * of both soil tables and turns to the entered pressure tables last, when arbitrary_input is 1.
 * Errors go to stop_with_error, so the first failure hides those after it.
 */
#include "engines/earthpressure/checks.h"

#include "engines/kit/engine.h"

namespace kpz::ep {

using kit::ask_to_continue;
using kit::stop_with_error;

namespace {

const char* const kClayAngleQuestion[2] = {
    "粘性土崩壊角既定値(常時)に0.0が設定されています．\n\nこのまま継続した場合、粘性土崩壊面の計算でエラーが発生する可能性があります．\n\nこのまま続行しますか？",
    "粘性土崩壊角既定値(地震時)に0.0が設定されています．\n\nこのまま継続した場合、粘性土崩壊面の計算でエラーが発生する可能性があります．\n\nこのまま続行しますか？",
};

// A layer's bottom is the next row's top, so the last row serves only as a bottom. Both
// comparisons are strict: with clay from -3 to -8, a level of -5 gives 1 but -8 gives 0.
int seabed_inside_clay(const LayerTable& land, double dl) {
  for (int i = 0; i + 1 < land.count; ++i)
    if (land.rows[i].soil_type == 1 && land.rows[i].top_level > dl && land.rows[i + 1].top_level < dl) return 1;
  return 0;
}

// The negated test also refuses equal levels, which would make a layer of zero thickness.
void check_descending(const LayerTable& table, const char* message) {
  for (int i = 0; i + 1 < table.count; ++i)
    if (!(table.rows[i].top_level > table.rows[i + 1].top_level)) stop_with_error(message);
}

// A table with no rows has no start or end at the expected level either.
double first_top(const ArbitraryPressureTable& table, const char* message) {
  if (table.row_count < 1) stop_with_error(message);
  return table.levels[0][0];
}

double last_bottom(const ArbitraryPressureTable& table, const char* message) {
  if (table.row_count < 1) stop_with_error(message);
  return table.levels[table.row_count - 1][1];
}

// Levels are compared for exact equality, without a tolerance. review_switch 1 checks s = 0 only,
// 2 checks s = 1 only and 3 checks both, so a situation left out may hold an empty table.
void check_arbitrary_tables(const Conditions& c, const LayerTable& sea) {
  const char* const kLandStart = "(ERROR)-任意土圧データの開始位置が地表面天端高さではありません.";
  const char* const kSeaStart = "(ERROR)-任意土圧データの開始位置が受働側土層第１層目の高さではありません.";
  const char* const kEnd = "(ERROR)-任意土圧データの終了位置が最終土層下限高さではありません.";
  const bool checked[2] = {c.review_switch == 1 || c.review_switch == 3, c.review_switch == 2 || c.review_switch == 3};
  const auto& tables = c.arbitrary[2];
  const double sea_top = sea.count > 0 ? sea.rows[0].top_level : 0.0;
  for (int s = 0; s < 2; ++s)
    if (checked[s] && first_top(tables[kLand][s], kLandStart) != c.crown_level) stop_with_error(kLandStart);
  for (int s = 0; s < 2; ++s)
    if (checked[s] && first_top(tables[kSea][s], kSeaStart) != sea_top) stop_with_error(kSeaStart);
  for (int side : {kLand, kSea})
    for (int s = 0; s < 2; ++s)
      if (checked[s] && last_bottom(tables[side][s], kEnd) != c.calc_bottom_level) stop_with_error(kEnd);
}

}  // namespace

int check_case_conditions(int k, int s, double dl, Conditions& c, const LayerTable& land) {
  if (c.calc_mode == 1 && c.apparent_kh_mode == 3)
    stop_with_error("(ERROR)-河川モードの場合、見かけの震度式に荒井・横井の提案式は選択できません.");
  // These assignments must stay ahead of the clay search below: a clay_seismic_method forced to 2
  // skips it, and the function returns 0.
  if (c.arbitrary_input == 1) {
    c.ground_shape = 1;
    c.clay_seismic_method = 2;
  }
  if (c.embedment_method == 7) c.moment_range_end = 2;
  const int in_clay = c.clay_seismic_method != 2 ? seabed_inside_clay(land, dl) : 0;

  // A later trial step runs on the first step's Yes (its No ended the trial).
  const bool asked_before = c.trial_step == 2;
  if (k == 0 && !asked_before && (c.clay_angle_active[s] < 0.01 || c.clay_angle_passive[s] < 0.01))
    ask_to_continue("waring", kClayAngleQuestion[s]);
  if (k == 0 && !asked_before && s == kPersistent && c.water_unit_weight < 0.001)
    ask_to_continue("waring",
                    "水の単位体積重量に0.0が設定されています．\n\n計算を続行した場合、残留水圧が作用しません．\n\nこのまま続行しますか？");
  return in_clay;
}

void check_layer_order(const Conditions& c, const LayerTable& land, const LayerTable& sea, double dl) {
  check_descending(land, "(ERROR)-陸側の土層の標高が逆転しています.");
  check_descending(sea, "(ERROR)-海側の土層の標高が逆転しています.");
  if (land.count > 0 && land.rows[0].top_level > c.superstructure_top)
    stop_with_error("(ERROR)-陸側土層の開始位置が上部工天端位置より上になっています.");
  if (sea.count > 0 && sea.rows[0].top_level < dl)
    stop_with_error("(ERROR)-海側土層の開始位置が設計海底面位置より下になっています.");
  // The last row has no successor to mark its bottom; calc_bottom_level does that and must lie
  // strictly lower.
  if (land.count > 0 && !(land.rows[land.count - 1].top_level > c.calc_bottom_level))
    stop_with_error("(ERROR)-計算範囲下限高が陸側最終土層標高と等しいか高く設定されています.");
  if (sea.count > 0 && !(sea.rows[sea.count - 1].top_level > c.calc_bottom_level))
    stop_with_error("(ERROR)-計算範囲下限高が海側最終土層標高と等しいか高く設定されています.");
  if (c.arbitrary_input == 1) check_arbitrary_tables(c, sea);
}

}  // namespace kpz::ep
