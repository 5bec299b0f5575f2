/*
 * Finds the level below the design seabed where passive and net active intensity balance, and
 * settles on one. search_virtual_seabed collects the balances from high to low;
 * add_specified_virtual_seabed inserts a level given by the user, while
 * use_design_seabed_as_candidate replaces the list with a single entry. choose_virtual_seabed then
 * yields an index into that list, and apply_virtual_seabed_choice uses it to read the surrounding
 * segment from the load tables. The index holds only while the list stays unchanged. The load
 * tables must be filled, with levels falling row by row, before the search starts.
 */
#include "engines/earthpressure/virtual_seabed.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engines/kit/candidates.h"
#include "engines/kit/engine.h"
#include "engines/kit/levels.h"
#include "engines/kit/rounding.h"
#include "platform/numfmt.h"
#include "platform/process.h"
#include "platform/textio.h"

namespace kpz::ep {
namespace {

using kit::kLevelTolerance;

constexpr const char* kNoCandidate =
    "全土層を検索しましたが、仮想海底面が検出できませんでした.\n\n"
    "受働(土圧)強度あるいは主働(土圧+水圧)強度どちらか片方が常に大きい(小さい)ことが考えられます.\n"
    "【参考】設計海底面→仮想海底面で再計算し、土圧図を確認.";
constexpr const char* kSpecifiedAbove = "指定した仮想海底面位置が、最大の土層位置よりも高くなっています．";
constexpr const char* kSpecifiedBelow = "全土層を超えても指定した仮想海底面位置が検索できませんでした．";
// The limit is spelled out as 10 in the text, so it has to change together with
// MAX_VIRTUAL_SEABED_CANDIDATES.
constexpr const char* kTooManyCandidates = "(ERROR)-仮想海底面の候補が10個を超えました.";
// This message and the next three go to the dialog by position: request, run, missing answer,
// range. Their order in choose_virtual_seabed matters.
constexpr const char* kRequestNotWritten = "(ERROR)-仮想海底面の候補ファイル(CANDPICK.DAT)が作成できません.";
constexpr const char* kPickerNotRun = "(ERROR)-仮想海底面の候補選択プログラム(CANDPICK)を実行できませんでした.";
constexpr const char* kPickerNoAnswer = "(ERROR)-仮想海底面の候補選択結果(CANDPICK.DAT)が書き込まれていません.";
constexpr const char* kPickerOutOfRange = "(ERROR)-仮想海底面の候補選択結果が候補の範囲外です.";

double active_level(const LoadTables& tables, int row) { return tables.active[row].level; }
double passive_level(const LoadTables& tables, int row) { return tables.passive[row].level; }

// The first row at the level (within the tolerance) or below it, -1 when every
// row lies above it. on_row tells which of the two was found.
template <class LevelOf>
int find_row_at_or_below(int count, LevelOf level_of, double level, bool& on_row) {
  // The first hit wins, so levels must fall with the index. The tolerance is tested first: a row
  // 0.00005 m below the level counts as being on it.
  for (int i = 0; i < count; ++i) {
    const double row_level = level_of(i);
    if (std::fabs(row_level - level) < kLevelTolerance) {
      on_row = true;
      return i;
    }
    if (row_level < level) {
      on_row = false;
      return i;
    }
  }
  return -1;
}

// The value of a distribution at level v of a load table: on a row the larger of
// the values just above and just below it, inside a segment the linear value.
template <class LevelOf, class ValueOf>
bool value_at_level(int count, LevelOf level_of, ValueOf value_of, double v, double& value) {
  bool on_row = false;
  const int i = find_row_at_or_below(count, level_of, v, on_row);
  if (i < 0) return false;
  if (on_row || i == 0) {
    value = std::max(i > 0 ? value_of(i - 1, 1) : 0.0, value_of(i, 0));
  } else {
    const double top = value_of(i - 1, 0), bottom = value_of(i - 1, 1);
    // With rows at -4 and -6 and values 10 and 20, level -4.5 gives 10 + 10 x 0.5 / 2 = 12.5. The
    // rows differ here, because one lies above the level and the other below it by at least the
    // tolerance.
    value = top + (bottom - top) * (level_of(i - 1) - v) / (level_of(i - 1) - level_of(i));
  }
  return true;
}

}  // namespace

double net_active_value(const LoadTables& tables, int row, int end) {
  // Callers pass i - 1 for the side above a row, which is -1 at row 0; this check turns that into
  // "no load" instead of an array access.
  if (row < 0 || row >= tables.active_count) return 0.0;
  const ActiveLoadRow& r = tables.active[row];
  return r.extra_intensity[end] + r.earth_pressure[end] + r.residual_water[end];
}

double passive_value(const LoadTables& tables, int row, int end) {
  if (row < 0 || row >= tables.passive_count) return 0.0;
  return tables.passive[row].passive_intensity[end];
}

int find_balance_in_segment(double top_level, double length, const double active[2], const double passive[2],
                            double& level_out, double& active_out, double& passive_out) {
  const double a0 = active[0], a1 = active[1], p0 = passive[0], p1 = passive[1];
  // Equality at either end passes this test and counts as a balance. It also means that d0 and d1
  // below can be equal only when both are zero, so d0 - d1 is never a zero divisor.
  if ((p0 < a0 && p1 < a1) || (p0 > a0 && p1 > a1)) return -1;
  double level, a, p;
  // At a jump the larger value of each side is reported: active 30 to 25 against passive 0 to 40
  // gives 30 and 40 at top_level.
  if (length == 0.0) {
    level = top_level;
    a = std::max(a0, a1);
    p = std::max(p0, p1);
  } else {
    // Top -5, length 2, active 30 to 40 and passive 20 to 60 give d0 = -10 and d1 = 20, so the
    // level is -5 - 2 x 10 / 30 = -5.667 and both values are 33.333.
    const double d0 = p0 - a0, d1 = p1 - a1;
    // Both differences zero: the distributions coincide, the segment top is the balance.
    level = d0 == d1 ? top_level : top_level - length * d0 / (d0 - d1);
    a = a0 + (a1 - a0) * (top_level - level) / length;
    p = p0 + (p1 - p0) * (top_level - level) / length;
  }
  // Rounding comes last, so the two values are interpolated at the exact level and not at the
  // rounded one.
  level_out = kit::round_to_decimals(level, 3);
  active_out = kit::round_to_decimals(a, 3);
  passive_out = kit::round_to_decimals(p, 3);
  return 0;
}

void append_candidate(VirtualSeabedCandidates& candidates, const VirtualSeabedCandidate& candidate) {
  if (candidates.count >= MAX_VIRTUAL_SEABED_CANDIDATES) kit::stop_with_error(kTooManyCandidates);
  candidates.rows[candidates.count++] = candidate;
}

void search_virtual_seabed(const LoadTables& tables, int method, VirtualSeabedCandidates& candidates) {
  candidates.count = 0;
  int i = tables.seabed_row;
  int j = 0;
  // The walk alternates between the jump at a row level and the segment below it.
  bool segment = false;
  double y = active_level(tables, std::min(i, MAX_LOAD_ROWS - 1));
  double h = 0.0;
  double a[2] = {net_active_value(tables, i - 1, 1), net_active_value(tables, i, 0)};
  // Passive row 0 begins at the seabed, so the first jump runs from no passive intensity to that
  // row's top value.
  double p[2] = {0.0, passive_value(tables, j, 0)};
  while (i < tables.active_count) {
    VirtualSeabedCandidate found{};
    if (find_balance_in_segment(y, h, a, p, found.level, found.active_value, found.passive_value) == 0)
      append_candidate(candidates, found);
    // Both tables advance together and only after a segment. Level and length come from the active
    // table alone, so passive row j has to lie at the level of active row seabed_row + j.
    if (segment) {
      ++i;
      ++j;
    }
    // A segment needs the row below it for its length, so the walk ends on reaching the last row
    // of either table.
    if (i >= tables.active_count - 1 || j >= tables.passive_count - 1) break;
    // The lower end of the step just tested becomes the upper end of the next, which keeps jumps
    // and segments joined without gaps.
    a[0] = a[1];
    p[0] = p[1];
    y = active_level(tables, i);
    if (segment) {
      h = 0.0;
      a[1] = net_active_value(tables, i, 0);
      p[1] = passive_value(tables, j, 0);
    } else {
      h = active_level(tables, i) - active_level(tables, i + 1);
      a[1] = net_active_value(tables, i, 1);
      p[1] = passive_value(tables, j, 1);
    }
    segment = !segment;
  }
  // With another method an empty list is allowed, since a specified level can still be added to
  // it.
  if (method == 0 && candidates.count == 0) kit::stop_with_error(kNoCandidate);
}

int add_specified_virtual_seabed(const LoadTables& tables, double level, VirtualSeabedCandidates& candidates) {
  if (tables.active_count <= 0 || level > active_level(tables, 0)) kit::stop_with_error(kSpecifiedAbove);
  double a = 0.0, p = 0.0;
  auto active_level_of = [&](int i) { return active_level(tables, i); };
  auto active_value_of = [&](int i, int end) { return net_active_value(tables, i, end); };
  if (!value_at_level(tables.active_count, active_level_of, active_value_of, level, a))
    kit::stop_with_error(kSpecifiedBelow);
  // No tolerance here: a level just above the design seabed is refused.
  if (tables.passive_count <= 0 || level > passive_level(tables, 0)) kit::stop_with_error(kSpecifiedAbove);
  auto passive_level_of = [&](int j) { return passive_level(tables, j); };
  auto passive_value_of = [&](int j, int end) { return passive_value(tables, j, end); };
  if (!value_at_level(tables.passive_count, passive_level_of, passive_value_of, level, p))
    kit::stop_with_error(kSpecifiedBelow);

  int k = 0;
  for (; k < candidates.count; ++k) {
    // A match returns before the capacity check, so a full list still accepts a level it already
    // holds.
    if (std::fabs(candidates.rows[k].level - level) < kLevelTolerance) return k;
    if (candidates.rows[k].level < level) break;
  }
  if (candidates.count >= MAX_VIRTUAL_SEABED_CANDIDATES) kit::stop_with_error(kTooManyCandidates);
  // The ranges overlap, hence the backward copy. Adding -6.0 to {-5.2, -7.8} gives k = 1, moves
  // -7.8 to index 2 and returns 1.
  std::copy_backward(candidates.rows + k, candidates.rows + candidates.count, candidates.rows + candidates.count + 1);
  candidates.rows[k] = {level, kit::round_to_decimals(a, 3), kit::round_to_decimals(p, 3)};
  ++candidates.count;
  return k;
}

void use_design_seabed_as_candidate(double seabed_level, VirtualSeabedCandidates& candidates) {
  candidates.count = 0;
  append_candidate(candidates, {seabed_level, 0.0, 0.0});
}

namespace {

std::vector<std::string> candidate_lines(const VirtualSeabedCandidates& candidates) {
  std::vector<std::string> lines;
  for (int i = 0; i < candidates.count; ++i) lines.push_back(c_format("%8.3lf", candidates.rows[i].level));
  return lines;
}

}  // namespace

std::string candidate_request(int situation, int case_index, const VirtualSeabedCandidates& candidates) {
  return kit::candidate_request(situation, case_index, kit::CandidateKind::VirtualSeabed, candidate_lines(candidates));
}

int parse_candidate_answer(std::string_view first_line, int count) {
  return kit::parse_candidate_answer(first_line, count);
}

int choose_virtual_seabed(int method, int given_index, int situation, int case_index,
                          const VirtualSeabedCandidates& candidates) {
  // Covers an empty list too, but index 0 is usable only once a candidate exists.
  if (candidates.count <= 1) return 0;
  if (method != 0) return given_index;
  return kit::ask_candidate_dialog(situation, case_index, kit::CandidateKind::VirtualSeabed,
                                   candidate_lines(candidates),
                                   {kRequestNotWritten, kPickerNotRun, kPickerNoAnswer, kPickerOutOfRange});
}

VirtualSeabed apply_virtual_seabed_choice(const LoadTables& tables, const VirtualSeabedCandidates& candidates,
                                          int index) {
  VirtualSeabed chosen{};
  const double v = candidates.rows[index].level;
  chosen.level = v;

  bool on_row = false;
  int i = find_row_at_or_below(tables.active_count, [&](int r) { return active_level(tables, r); }, v, on_row);
  if (i < 0) kit::stop_with_error(kSpecifiedBelow);
  // A candidate rounded to 3 decimals can end up above row 0 by more than the tolerance, for
  // example -5.000 over a row at -5.0004. There is no segment above to read, so the level is
  // treated as on the row.
  if (i == 0) on_row = true;
  double upper, lower;
  if (on_row) {
    upper = lower = active_level(tables, i);
    chosen.active_top = net_active_value(tables, i - 1, 1);
    chosen.active_bottom = net_active_value(tables, i, 0);
  } else {
    upper = active_level(tables, i - 1);
    lower = active_level(tables, i);
    chosen.active_top = net_active_value(tables, i - 1, 0);
    chosen.active_bottom = net_active_value(tables, i - 1, 1);
  }

  // This search sets on_row anew, so the active table's outcome does not carry over to the passive
  // one.
  int j = find_row_at_or_below(tables.passive_count, [&](int r) { return passive_level(tables, r); }, v, on_row);
  if (j < 0) kit::stop_with_error(kSpecifiedBelow);
  if (j == 0) on_row = true;
  double upper_passive, lower_passive;
  if (on_row) {
    upper_passive = lower_passive = passive_level(tables, j);
    chosen.passive_top = passive_value(tables, j - 1, 1);
    chosen.passive_bottom = passive_value(tables, j, 0);
  } else {
    upper_passive = passive_level(tables, j - 1);
    lower_passive = passive_level(tables, j);
    chosen.passive_top = passive_value(tables, j - 1, 0);
    chosen.passive_bottom = passive_value(tables, j - 1, 1);
  }
  // The overlap of both segments: active -4 to -7 and passive -5 to -8 give -5 to -7. A level on a
  // row of either table collapses it to that row.
  chosen.segment_top = std::min(upper, upper_passive);
  chosen.segment_bottom = std::max(lower, lower_passive);
  return chosen;
}

}  // namespace kpz::ep
