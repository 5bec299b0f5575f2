/*
 * Turns the wall's flexibility ρ and the subgrade modulus into the similarity number ω = k·ρ, and
 * from ω derives the factors for tie reaction, moment and embedment. calc_rowe_reduction must run
 * first for a situation, because apply_rowe_embedment reads the height and depth ratio it stores.
 * confirm_rowe_range then reads the similarity numbers and governing_situation, which is not set
 * here. Fields without a situation index hold the values of the latest call.
 */
#include "engines/embedment/rowe.h"

#include <cmath>
#include <string>

#include "engines/kit/engine.h"
#include "engines/kit/rounding.h"

namespace kpz::emb {

namespace {

using kit::round_to_decimals;

// a ω^-0.2 + b by situation: tie, moment; the depth ratio subtracts b.
constexpr double kTie[2][2] = {{1.8259, 0.6232}, {2.3174, 0.5514}};
constexpr double kMoment[2][2] = {{3.8625, 0.2255}, {4.5647, 0.1329}};
constexpr double kDepth[2][2] = {{4.951, 0.2486}, {5.0916, 0.2591}};

}  // namespace

double calc_rowe_reduction(int s, RoweRecord& r, double moment, double tie_reaction, double height, double young,
                           double inertia_before, double inertia_after, double k, int section_switch) {
  // A zero modulus would make ω zero, and its power -0.2 infinite.
  if (k < 0.001) kit::stop_with_error("ロウの方法用地盤反力係数が未設定です.");
  r.section_switch = section_switch;
  r.subgrade_modulus = k;
  r.young_modulus = young;
  r.inertia_before = inertia_before;
  r.inertia_after = inertia_after;
  r.height[s] = height;
  r.moment[s] = moment;
  r.tie_reaction[s] = tie_reaction;
  const double h4 = std::pow(height, 4);
  const double inertia = section_switch == 0 ? inertia_before : inertia_after;
  // The 1000 and 1e-8 bring kN/mm² and cm⁴ to MN and m: H = 10, E = 200, I = 50000 give ρ = 100.
  const double rho = round_to_decimals(h4 / young / 1000.0 / inertia / 1e-8, 3);
  r.flexibility[s] = rho;
  const double omega = round_to_decimals(k * rho, 3);
  r.similarity[s] = omega;
  // The embedment takes inertia_before whatever section_switch says, so the two similarity numbers
  // differ only when the switch selects another inertia.
  r.flexibility_embedment[s] = round_to_decimals(h4 / young / 1000.0 / inertia_before / 1e-8, 3);
  const double omega_e = round_to_decimals(k * r.flexibility_embedment[s], 3);
  r.similarity_embedment[s] = omega_e;
  r.tie_factor[s] = round_to_decimals(kTie[s][0] * std::pow(omega, -0.2) + kTie[s][1], 4);
  r.reduced_tie_reaction[s] = round_to_decimals(tie_reaction * r.tie_factor[s], 3);
  // The factor falls as ω grows and can exceed 1: for s = 0 and ω = 1000 it is 3.8625 x 0.25119 +
  // 0.2255 = 1.1957.
  r.moment_factor[s] = round_to_decimals(kMoment[s][0] * std::pow(omega, -0.2) + kMoment[s][1], 4);
  r.reduced_moment[s] = round_to_decimals(moment * r.moment_factor[s], 3);
  r.depth_ratio_rowe[s] = round_to_decimals(kDepth[s][0] * std::pow(omega_e, -0.2) - kDepth[s][1], 4);
  return r.reduced_moment[s];
}

void apply_rowe_embedment(int s, RoweRecord& r, double depth) {
  r.depth_free_earth[s] = depth;
  r.depth_adopted[s] = depth;
  // No section reached the reduction (an empty table): there is no height to compare with.
  r.depth_ratio[s] = r.height[s] > 0.0 ? round_to_decimals(depth / r.height[s], 4) : 0.0;
  // Equal ratios keep the given depth. With H = 10, depth 8 and a Rowe ratio of 0.995, 0.8 is too
  // small and 9.95 is adopted.
  r.free_earth_governs[s] = r.depth_ratio[s] >= r.depth_ratio_rowe[s] ? 1 : 0;
  if (r.free_earth_governs[s] == 0) r.depth_adopted[s] = round_to_decimals(r.height[s] * r.depth_ratio_rowe[s], 3);
}

bool similarity_in_range(double omega) { return omega >= 500.0 && omega <= 15000.0; }

int confirm_rowe_range(const RoweRecord& r, int situation_count) {
  std::string text;
  int count = 0;
  if (!similarity_in_range(r.similarity[0])) {
    text += "ﾀｲ材･Mmax用[常  時]\n";
    ++count;
  }
  // The embedment number is checked just for the governing situation, since the other one does not
  // set the length.
  if (r.governing_situation == 0 && !similarity_in_range(r.similarity_embedment[0])) {
    text += "根入れ長用\n";
    ++count;
  }
  if (situation_count == 2) {
    if (!similarity_in_range(r.similarity[1])) {
      text += "ﾀｲ材･Mmax用[地震時]\n";
      ++count;
    }
    if (r.governing_situation == 1 && !similarity_in_range(r.similarity_embedment[1])) {
      text += "根入れ長用\n";
      ++count;
    }
  }
  text += "\n上記のシミラリティナンバー(ω)が範囲外の可能性があります.\n\n計算を続行しますか？";
  if (count > 0) kit::ask_to_continue("waring", text);
  return 1;
}

}  // namespace kpz::emb
