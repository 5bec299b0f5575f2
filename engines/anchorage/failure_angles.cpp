/*
 * Sets the failure angles, in degrees, at the two ends of each layer in a soil table. The active
 * and passive routines walk the layers alike: clay takes a preset angle or a seismic formula
 * depending on the case, and other soils use the closed form. The earth-pressure functions work in
 * radians, so thin wrappers convert on the way in and round on the way out. Angles given with
 * arbitrary pressures overwrite the computed ones and therefore have to be applied last.
 */
#include "engines/anchorage/failure_angles.h"

#include <cmath>

#include "engines/earthpressure/coefficients.h"
#include "engines/earthpressure/passive_side.h"
#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;

// For example, 0.7854 rad becomes 45.0.
double to_degrees_rounded(double radians) { return kit::round_to_decimals(radians * 180.0 / kPi, 1); }

bool is_clay(const HkeSoilLayer& layer) { return layer.soil_kind == 2; }

double sand_angle(const HkeSoilTable& t, const HkeSoilLayer& l, int end, int k, int side) {
  // Only case 1 is seismic; the other cases use a seismic angle of zero.
  const double theta = k == 1 ? l.seismic_angle[end] : 0.0;
  return calc_sand_failure_angle_deg(t.ground_slope, l.friction_angle, t.wall_friction, l.wall_inclination, theta,
                                     side);
}

}  // namespace

double calc_sand_failure_angle_deg(double beta, double phi, double delta, double psi, double theta, int side) {
  const ep::WallAngles angles{beta * kDegree, phi * kDegree, delta * kDegree, psi * kDegree, theta * kDegree};
  return to_degrees_rounded(ep::calc_sand_failure_angle(angles, side));
}

double calc_clay_seismic_failure_angle_deg(double overburden, double q, double c, double theta, int method,
                                           int formula_rule, double given_angle) {
  const double zeta = ep::calc_clay_seismic_failure_angle(nullptr, 0, {0.0, overburden, q, c, theta * kDegree},
                                                          {method, formula_rule, given_angle});
  // A negative result means no angle and is returned unconverted. Rounding could hide it: -0.0005
  // rad is about -0.03 degrees, which would round to zero and pass the callers' test as an angle.
  return zeta < 0.0 ? zeta : to_degrees_rounded(zeta);
}

int calc_anchor_active_angles(HkeSoilTable& t, const HkeConditions& c, int k) {
  for (int i = 0; i < t.count; ++i) {
    HkeSoilLayer& l = t.layers[i];
    for (int end = 0; end < 2; ++end) {
      double& angle = l.failure_angle[end];
      if (!is_clay(l)) {
        angle = sand_angle(t, l, end, k, 0);
      } else if (k != 1) {
        angle = c.preset_failure_angle[0];
      } else {
        const double x = calc_clay_seismic_failure_angle_deg(l.overburden[end], t.surcharge, l.cohesion_at[end],
                                                             l.seismic_angle[end], 0, c.seismic_clay_formula,
                                                             c.preset_failure_angle[2]);
        // When the standard formula has no angle, setting 0 takes the preset seismic angle, 1
        // tries Okabe's formula, and any other value gives 45 degrees.
        if (x >= 0.0) angle = x;
        else if (c.negative_root_method == 0) angle = c.preset_failure_angle[2];
        else if (c.negative_root_method == 1)
          angle = calc_clay_seismic_failure_angle_deg(l.overburden[end], t.surcharge, l.cohesion_at[end],
                                                      l.seismic_angle[end], 1, c.seismic_clay_formula,
                                                      c.preset_failure_angle[2]);
        else angle = 45.0;
      }
    }
  }
  return 0;
}

int calc_anchor_passive_angles(HkeSoilTable& t, const HkeConditions& c, int k) {
  for (int i = 0; i < t.count; ++i) {
    HkeSoilLayer& l = t.layers[i];
    for (int end = 0; end < 2; ++end) {
      double& angle = l.failure_angle[end];
      if (!is_clay(l)) {
        angle = sand_angle(t, l, end, k, 1);
      } else if (k != 1) {
        angle = c.preset_failure_angle[1];
      } else if (c.seismic_passive_angle_method != 0) {
        // Okabe's formula with the seismic angle negated.
        angle = calc_clay_seismic_failure_angle_deg(l.overburden[end], t.surcharge, l.cohesion_at[end],
                                                    -l.seismic_angle[end], 1, -1, c.preset_failure_angle[3]);
      } else {
        angle = c.preset_failure_angle[3];
      }
    }
    // This waits until both ends are set because the exchange takes them as a pair; one negative
    // end is enough to start it.
    if (is_clay(l) && (l.failure_angle[0] < 0.0 || l.failure_angle[1] < 0.0))
      ep::exchange_failure_angles(1, k, l.top, l.bottom, l.failure_angle[0], l.failure_angle[1]);
  }
  return 0;
}

void apply_arbitrary_failure_angles(int side, HkeSoilTable& t, const ArbitraryPressureTable& rows) {
  int k = t.layer_index[1];
  for (int r = 0; r < rows.count; ++r) {
    const ArbitraryPressureRow& row = rows.rows[r];
    const double v = side == 0 ? row.value1 : row.value2;
    // The index is tested before the layer is read. Tops must match exactly, while bottoms below
    // may differ by less than 0.001.
    if (k < 0 || k >= t.count || t.layers[k].top != row.top)
      kit::stop_with_error(
          "(ERROR)-任意土圧土層が、通常の土層データに存在しません.\n\n任意土圧を入力する場合、その高さは必ず通常の土層データに必要です.");
    if (std::fabs(t.layers[k].bottom - row.bottom) < 0.001) {
      t.layers[k].failure_angle[0] = t.layers[k].failure_angle[1] = v;
    } else {
      // A row may span several layers. If it starts at layer 2 and ends at the bottom of layer 4,
      // layers 2, 3 and 4 get its angle and k moves to 4.
      for (int m = k; m < t.count; ++m) {
        t.layers[m].failure_angle[0] = t.layers[m].failure_angle[1] = v;
        if (std::fabs(t.layers[m].bottom - row.bottom) < 0.001) {
          k = m;
          break;
        }
      }
    }
    // The next row must start at the layer directly under the last one matched, so rows have to
    // run downward without gaps.
    ++k;
  }
}

}  // namespace kpz::hke
