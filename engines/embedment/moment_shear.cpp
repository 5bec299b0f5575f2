/*
 * Walks the load rows downwards from the top to z, splitting each trapezoid into two triangles and
 * summing their forces and moments about z. The tie term comes last, with the opposite sign to the
 * loads. Results go back into the caller's table as well as into the returned struct, so a later
 * call sees what an earlier one wrote, and a cut changes the rows themselves.
 */
#include "engines/embedment/moment_shear.h"

#include <cmath>

#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"

namespace kpz::emb {

namespace {
constexpr double kOnLevel = 0.00001;
}  // namespace

MomentShear calc_moment_shear_at_level(bool with_point_loads, LoadTable& table, double z, bool cut, bool rounding) {
  auto r = [rounding](double v) { return rounding ? kit::round_to_decimals(v, 3) : v; };
  MomentShear out{};
  int k = 0;
  while (k < table.row_count) {
    LoadRow& row = table.rows[k];
    const double top = row.depth[0], bottom = row.depth[1];
    if (top > z) {
      ++k;
      break;
    }
    // A bottom within kOnLevel of z counts as reached, so that row is summed whole and its point
    // load enters the shear.
    if (bottom > z && std::fabs(bottom - z) >= kOnLevel) {
      // z inside the row: the part above z, its own point load left out.
      const double pz = r(interpolate_linear(top, row.pressure[0], bottom, row.pressure[1], z));
      const double h = z - top;
      const double f1 = r(-row.pressure[0] * h / 2.0), l1 = r(2.0 * h / 3.0);
      const double f2 = r(-pz * h / 2.0), l2 = r(h / 3.0);
      if (cut) {
        row.depth[1] = z;
        row.pressure[1] = pz;
        row.resultant[0] = f1;
        row.resultant[1] = f2;
        row.lever_arm[0] = l1;
        row.lever_arm[1] = l2;
        row.moment[0] = r(f1 * l1);
        row.moment[1] = r(f2 * l2);
      }
      out.moment += r(f1 * l1) + r(f2 * l2);
      out.shear += f1 + f2;
      ++k;
      break;
    }
    const double h = bottom - top;
    // Row 0 to 3 with pressures 10 and 20, z = 3: forces -15 and -30, arms 2 and 1, moment -60.
    const double f1 = r(-row.pressure[0] * h / 2.0), l1 = r((z - top) - h / 3.0);
    const double f2 = r(-row.pressure[1] * h / 2.0), l2 = r((z - bottom) + h / 3.0);
    row.resultant[0] = f1;
    row.resultant[1] = f2;
    row.lever_arm[0] = l1;
    row.lever_arm[1] = l2;
    row.moment[0] = r(f1 * l1);
    row.moment[1] = r(f2 * l2);
    out.moment += row.moment[0] + row.moment[1];
    out.shear += f1 + f2;
    if (with_point_loads) {
      const double p = -row.point_force;
      out.moment += r(p * (z - bottom));
      out.shear += p;
    }
    ++k;
    // Without this stop, a following row that starts at z would be entered with zero height and
    // counted in k.
    if (std::fabs(bottom - z) < kOnLevel) break;
  }
  out.load_moment = out.moment;
  if (cut) table.row_count = k;
  if (z > 0.0) {
    const double t = r(table.tie_reaction);
    out.moment += r(t * r(z));
    out.shear += t;
    out.tie_counted = 1;
    if (cut && k <= kMaxLoadRows) {
      LoadRow& entry = table.rows[k];
      entry.resultant[0] = t;
      entry.lever_arm[0] = r(z);
      entry.moment[0] = r(t * r(z - table.top_term));
    }
  }
  return out;
}

}  // namespace kpz::emb
