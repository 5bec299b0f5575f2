/*
 * Stores force names in their fixed field and splits load rows so that a boundary or point force
 * falls on a row bottom.
 */
#include "engines/embedment/load_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/embedment/levels.h"
#include "engines/kit/engine.h"
#include "platform/textio.h"

namespace kpz::emb {

namespace {
constexpr double kBoundaryTolerance = 0.0001;
}  // namespace

void set_force_name(ForceName& name, std::string_view cp932) {
  const std::string cut = truncate_cp932_bytes(cp932, kForceNameBytes);
  // The zeroed field supplies the terminator after the copied bytes.
  std::memset(name.bytes, 0, sizeof name.bytes);
  std::memcpy(name.bytes, cut.data(), cut.size());
}

int split_load_row_at(LoadTable& table, double depth) {
  int j = 0;
  while (j < table.row_count && table.rows[j].depth[1] < depth - kBoundaryTolerance) ++j;
  if (j >= table.row_count) return -1;
  LoadRow& row = table.rows[j];
  if (std::fabs(row.depth[1] - depth) < kBoundaryTolerance) return j;
  if (depth <= row.depth[0]) return -1;
  if (table.row_count >= kMaxLoadRows) kit::stop_with_error("(ERROR)-荷重データの行数が50を超えました.");
  // Both parts start as copies of the row, including resultants and moments, which
  // calc_load_resultants must renew. Splitting depths 2 to 5 with pressures 10 to 16 at depth 3
  // gives 10 to 12 above and 12 to 16 below.
  std::copy_backward(table.rows + j, table.rows + table.row_count, table.rows + table.row_count + 1);
  ++table.row_count;
  LoadRow& upper = table.rows[j];
  LoadRow& lower = table.rows[j + 1];
  const double at = interpolate_linear(upper.depth[0], upper.pressure[0], upper.depth[1], upper.pressure[1], depth);
  // The upper part keeps no point force: the one at the old bottom moves down with it.
  upper.depth[1] = depth;
  upper.pressure[1] = at;
  upper.point_force = 0.0;
  upper.point_moment = 0.0;
  lower.depth[0] = depth;
  lower.pressure[0] = at;
  return j;
}

}  // namespace kpz::emb
