/*
 * Turns the loads on a rigid cap into axial force, transverse force, moment and stress for its two
 * raked piles, case by case, with everything kept in one CoupledPileRecord. The vertical loads
 * come first, because the horizontal loads reuse the factors stored there. Section values must be
 * copied before the springs are computed, and the elastic analysis needs the springs of both piles
 * before the forces of either. Most steps round their result and the next step works on the
 * rounded value, so merging or reordering steps can change the last digits.
 */
#include "engines/anchorage/coupled.h"

#include <cmath>
#include <numbers>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::hke {

namespace {

double rnd(double x, int n) { return kit::round_to_decimals(x, n); }
double rad(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

bool coupled_case_active(const CoupledPileRecord& r, int k) {
  if (k == 1) return r.situation_switch == 2;
  if (k == 2) return r.traction == 1;
  return true;
}

// The slots are read by position later: 4 and 5 give the rigidity for β before and after
// corrosion, and 2 is the corroded modulus that the stress divides by.
void copy_pile_section(int pile, const emb::SectionTableRow& row, CoupledPileRecord& r) {
  CoupledPile& p = r.piles[pile];
  p.name = row.name;
  p.section[0] = row.section_modulus[0];
  p.section[1] = row.inertia[0];
  p.section[2] = row.section_modulus[2];
  p.section[3] = row.inertia[2];
  p.section[4] = row.rigidity[0];
  p.section[5] = row.rigidity[2];
}

// The factored surcharge must already be in the record. Both factor sets are stored because
// calc_cap_horizontal_loads takes its seismic factors from them.
int calc_cap_vertical_loads(CoupledPileRecord& r, const ByCase& cap_factors, const ByCase& soil_factors) {
  r.cap_factor = cap_factors;
  r.soil_factor = soil_factors;
  ByCase soil{};
  for (int i = 0; i < r.layer_count; ++i) {
    CapLayer& l = r.layers[i];
    l.weight = rnd((l.bottom - l.top) * l.unit_weight_load, 3);
    for (int k = 0; k < 3; ++k) {
      l.factored[k] = rnd(soil_factors[k] * l.weight, 3);
      soil[k] += l.factored[k];
    }
  }
  // The cap's weight per m2 with buoyancy below the residual water level.
  const double zw = r.residual_water, zt = r.cap_top, zb = r.cap_bottom;
  const double gc = r.concrete_unit_weight, gw = r.water_unit_weight;
  r.cap_flag = 0;
  // Clearing both parts lets the loop below run over two parts even when the water does not cut
  // the cap; the unused part then weighs 0.
  r.cap_unit_weight[0] = r.cap_unit_weight[1] = r.cap_height[0] = r.cap_height[1] = 0;
  // Depths grow downwards, so water at or above the cap top (within 1 mm) means buoyancy over the
  // full height. With top 1.0, bottom 2.5 and water 1.8, the last branch gives 0.8 m at full
  // weight and 0.7 m at buoyant weight.
  if (std::fabs(zw - zt) < 0.001 || zw < zt) {
    r.cap_unit_weight[0] = gc - gw;
    r.cap_height[0] = zb - zt;
  } else if (std::fabs(zw - zb) < 0.001 || zb < zw) {
    r.cap_unit_weight[0] = gc;
    r.cap_height[0] = zb - zt;
  } else {
    r.cap_flag = 1;
    r.cap_unit_weight[0] = gc;
    r.cap_height[0] = zw - zt;
    r.cap_unit_weight[1] = gc - gw;
    r.cap_height[1] = zb - zw;
  }
  ByCase cap{};
  for (int part = 0; part < 2; ++part) {
    r.cap_weight[part] = rnd(r.cap_unit_weight[part] * r.cap_height[part], 3);
    for (int k = 0; k < 3; ++k) {
      r.cap_factored[k][part] = rnd(cap_factors[k] * r.cap_weight[part], 3);
      cap[k] += r.cap_factored[k][part];
    }
  }
  // The sums are per m2 of cap; cap width times tie spacing turns them into the load per tie.
  for (int k = 0; k < 3; ++k)
    r.vertical[k] = rnd((cap[k] + soil[k] + r.factored_surcharge[k]) * r.cap_width * r.burden_width, 3);
  return 0;
}

int calc_cap_horizontal_loads(CoupledPileRecord& r, const ByCase& reaction) {
  r.reaction = reaction;
  const double B = r.burden_width;
  const double cos_plan = std::cos(rad(r.plan_angle));
  r.horizontal[0] = rnd(reaction[0] * B / cos_plan, 3);
  // The seismic inertia of the cap (no buoyancy) and of the soil on it.
  double soil = 0;
  for (int i = 0; i < r.layer_count; ++i) {
    CapLayer& l = r.layers[i];
    l.seismic_weight = rnd((l.bottom - l.top) * l.unit_weight_seismic, 3);
    l.factored_seismic = rnd(r.soil_factor[1] * l.seismic_weight, 3);
    soil += l.factored_seismic;
  }
  // Index 2 holds the seismic part over the full cap height, leaving the two buoyancy parts in 0
  // and 1 as the vertical load set them.
  r.cap_unit_weight[2] = r.concrete_unit_weight;
  r.cap_height[2] = r.cap_bottom - r.cap_top;
  r.cap_weight[2] = rnd(r.concrete_unit_weight * r.cap_height[2], 3);
  r.cap_seismic_factored = rnd(r.cap_factor[1] * r.cap_weight[2], 3);
  // Only the tie reaction is divided by the plan cosine; the inertia force is not.
  r.horizontal[1] = rnd((r.cap_seismic_factored + soil + r.factored_surcharge[1]) * r.cap_width * B * r.check_seismic +
                            reaction[1] * B / cos_plan,
                        3);
  r.horizontal[2] = 0;
  // The tractive force is shared among the ties, while the reaction is per metre and needs the
  // spacing. The divisor sharing_ties is used only with the flag set.
  if (r.traction == 1) r.horizontal[2] = rnd((r.tractive_force / r.sharing_ties + reaction[2] * B) / cos_plan, 3);
  return 0;
}

// A positive angle lowers kh and a negative one raises it. The straight pieces meet at 10 and 20
// degrees, for example 0.74 from both at +10. With kh 20000, +15 gives 12400 and -15 gives 30700.
double apply_inclination_factor(double angle, double kh) {
  const double a = std::fabs(angle);
  if (a > 30.0) kit::stop_with_error("(ERROR)-杭の傾斜角が０から３０度の範囲にありません.");
  double factor;
  if (angle >= 0.0)
    factor = a <= 10.0 ? 1.0 - 0.026 * a : a <= 20.0 ? 0.98 - 0.024 * a : 0.84 - 0.017 * a;
  else
    factor = a <= 10.0 ? 1.0 + 0.034 * a : a <= 20.0 ? 0.95 + 0.039 * a : 0.71 + 0.051 * a;
  return rnd(factor * kh, 1);
}

int calc_pile_springs(int pile, CoupledPileRecord& r) {
  CoupledPile& p = r.piles[pile];
  // A pile without lateral support or without length has no springs: refuse it
  // rather than divide by zero.
  for (int k = 0; k < 3; ++k)
    if (coupled_case_active(r, k) && (p.kh_inclined[2 * k] < 0.0001 || p.kh_inclined[2 * k + 1] < 0.0001))
      kit::stop_with_error("(ERROR)-横方向地盤反力係数(Kh)が0.0となっています.");
  if (p.length < 0.001) kit::stop_with_error("(ERROR)-杭の下端がタイ材取付け位置より上にあります.");
  // β = (kh·D / 4EI)^(1/4), the fourth root as two square roots.
  for (int k = 0; k < 3; ++k) {
    for (int state = 0; state < 2; ++state) {
      double& beta = p.beta[2 * k + state];
      beta = 0;
      if (!coupled_case_active(r, k)) continue;
      const double ei = p.section[4 + state];
      // With kh 20000, D 0.8 and EI 200000 the quotient is 0.02 and β becomes 0.376.
      beta = rnd(std::sqrt(std::sqrt(p.kh_inclined[2 * k + state] * p.diameter[state] / 4.0 / ei)), 3);
    }
  }
  // E in kN/mm2 times 1.0e6 is kN/m2, so the stiffness comes out in kN/m. It uses the area before
  // corrosion.
  const double stiffness = p.area[0] * r.young[0] * 1.0e6 / p.length;
  const int type = r.spring_type[pile];
  p.axial_spring = rnd(type == 0 ? stiffness : type == 1 ? 2.0 * stiffness : 1.5 * stiffness, 3);
  // Inactive cases are set to 0 here. Active ones use kh, diameter and the rounded β of the
  // section before corrosion.
  for (int k = 0; k < 3; ++k) {
    p.lateral_spring[k] = 0;
    if (coupled_case_active(r, k))
      p.lateral_spring[k] = rnd(p.kh_inclined[2 * k] * p.diameter[0] / 2.0 / p.beta[2 * k], 3);
  }
  return 0;
}

namespace {

// Needs the transverse force of the case to be set already. The two moments have opposite signs,
// hence the absolute values: Q 10 and β 0.4 on a vertical pile give 12.5 at the head and -8.06 in
// the ground.
void pile_moments(CoupledPileRecord& r, CoupledPile& p, int k) {
  const double beta = p.beta[2 * k];
  const double q = p.transverse[k];
  double m0 = 0, mmax = 0;
  if (r.moment_method == 0 || r.moment_method == 2) m0 = rnd(0.5 * q / (beta * std::cos(rad(p.angle))), 3);
  if (r.moment_method == 1 || r.moment_method == 2) {
    // The depth where βx is π/4.
    const double x = std::atan(1.0) / beta;
    mmax = rnd(std::exp(-beta * x) * std::sqrt(2.0) * (-q / (2.0 * beta)), 3);
  }
  p.head_moment[k] = m0;
  p.ground_moment[k] = mmax;
  if (r.moment_method == 0)
    p.design_moment[k] = std::fabs(m0);
  else if (r.moment_method == 1)
    p.design_moment[k] = std::fabs(mmax);
  else
    p.design_moment[k] = std::fabs(m0) > std::fabs(mmax) ? std::fabs(m0) : std::fabs(mmax);
}

// The elastic analysis of one case: the forces of both piles from the spring
// constants, so that each pile's force is its spring times the cap displacement.
void elastic_case(CoupledPileRecord& r, int pile, int k) {
  const double H = r.horizontal[k], V = r.vertical[k];
  const double t1 = rad(r.piles[0].angle), t2 = rad(r.piles[1].angle);
  const double s = std::sin(t1 + t2), c = std::cos(t1 + t2);
  const double K1 = r.piles[0].axial_spring, K2 = r.piles[1].axial_spring;
  const double Kh1 = r.piles[0].lateral_spring[k], Kh2 = r.piles[1].lateral_spring[k];
  // The determinant is symmetric in the two piles, so the calls for pile 0 and pile 1 store the
  // same value.
  const double delta = rnd((K1 + K2) * (Kh1 + Kh2) + (K1 - Kh1) * (K2 - Kh2) * s * s, 3);
  if (std::fabs(delta) < 1e-9)
    kit::stop_with_error("(ERROR)-組杭のばね定数から求めた行列式が0となり、杭の軸力が計算できません.");
  r.determinant[k] = delta;
  const double s1 = std::sin(t1), c1 = std::cos(t1), s2 = std::sin(t2), c2 = std::cos(t2);
  CoupledPile& p = r.piles[pile];
  if (pile == 0) {
    p.axial[k] = rnd(
        (H * (s * K2 * c2 + Kh1 * s1 - c * Kh2 * s2) + V * (s * K2 * s2 + c * Kh2 * c2 + Kh1 * c1)) * K1 / delta, 3);
    p.transverse[k] =
        rnd((H * (s * Kh2 * s2 + c * K2 * c2 + K1 * c1) - V * (K1 * s1 - c * K2 * s2 + s * Kh2 * c2)) * Kh1 / delta, 3);
  } else {
    p.axial[k] = rnd(
        (V * (s * K1 * s1 + c * Kh1 * c1 + Kh2 * c2) - H * (s * K1 * c1 + Kh2 * s2 - c * Kh1 * s1)) * K2 / delta, 3);
    p.transverse[k] =
        rnd((H * (s * Kh1 * s1 + c * K1 * c1 + K2 * c2) + V * (s * Kh1 * c1 + K2 * s2 - c * K1 * s1)) * Kh2 / delta, 3);
  }
  pile_moments(r, p, k);
  // Coupling between vertical load and horizontal displacement; it vanishes when both piles have
  // equal angles and equal springs.
  const double cross = ((K2 - Kh2) * std::sin(2 * t2) + (Kh1 - K1) * std::sin(2 * t1)) / 2.0;
  r.cap_vertical[k] = rnd((H * cross + V * (K1 * s1 * s1 + Kh1 * c1 * c1 + K2 * s2 * s2 + Kh2 * c2 * c2)) / delta, 4);
  r.cap_horizontal[k] = rnd((H * (Kh1 * s1 * s1 + K1 * c1 * c1 + Kh2 * s2 * s2 + K2 * c2 * c2) + V * cross) / delta, 4);
}

}  // namespace

int calc_coupled_pile_forces(int pile, CoupledPileRecord& r) {
  const double t1 = rad(r.piles[0].angle), t2 = rad(r.piles[1].angle);
  const double s = std::sin(t1 + t2);
  // Two piles at the same rake carry no horizontal load by their axial forces.
  if (std::fabs(s) < 1e-9)
    kit::stop_with_error("(ERROR)-押込み杭と引抜き杭の傾斜角の和が0度のため、杭の軸力が計算できません.");
  CoupledPile& p = r.piles[pile];
  for (int k = 0; k < 3; ++k) {
    // A skipped case keeps whatever its result fields held before.
    if (!coupled_case_active(r, k)) continue;
    if (r.method == 0) {
      const double H = r.horizontal[k], V = r.vertical[k];
      // Force balance on two axial forces, positive in compression. With both angles 20 degrees, H
      // 100 and V 0, pile 0 gets 146.19 and pile 1 gets -146.19.
      p.axial[k] = pile == 0 ? rnd((H * std::cos(t2) + V * std::sin(t2)) / s, 3)
                             : rnd((V * std::sin(t1) - H * std::cos(t1)) / s, 3);
      p.transverse[k] = p.head_moment[k] = p.ground_moment[k] = p.design_moment[k] = 0;
    } else {
      elastic_case(r, pile, k);
    }
    // Both terms come out in N/mm2 on the corroded section: 500 kN on 0.01 m2 gives 50, and 100
    // kN·m on 1000 cm3 gives 100. The absolute axial force makes pull and push count alike.
    p.stress[k] =
        rnd((std::fabs(p.axial[k]) * 1.0e3 / p.area[1] / 1.0e6 + p.design_moment[k] * 1.0e6 / p.section[2] / 1.0e3) *
                r.analysis_factor[k],
            1);
  }
  return 0;
}

}  // namespace kpz::hke
