#pragma once
// Soil-spring coefficients of the frame model when the user does not give them.
// Both routines return values rounded to one decimal by JIS Z 8401 rule A,
// whatever rounding the project asks for.

namespace kpz::frame {

// Power laws of the N value (or N increase rate) n:
//   1 Yokoyama's chart 2000 n, 2 Ks = 592 n^0.654 (S-type ground),
//   3 Kc = 540 n^0.648 (C-type ground), 4 Fukuoka and Uto's chart 6910 n^0.406,
//   5 the correlation formula 3910 n^0.733.
// n below 0.0001 and any other type give 0.
double calc_lateral_resistance_coefficient(int type, double n);

// Subgrade reaction coefficient kh (kN/m3) by the road-bridge rule
//   kh = (1/0.3) α E0 (B_H/0.3)^(-3/4),  B_H = √(D/β),  β = (kh D / 4EI)^(1/4),
// found by fixed-point iteration (at most 20 passes). kind 1 from N, 2 from the
// cohesion c, 3 from E0; situation 0 persistent, 1 variable (B_H from the
// persistent result `earlier`). Piles (section kinds 8 and 9) take B_H from
// their width, every other kind uses given_bh. alpha <= 0 takes the default.
// e0 receives the deformation modulus used; passes, when given, the passes run.
double calc_subgrade_coefficient_iterative(int section_kind, int situation, int kind, double value, double width,
                                           double ei, double earlier, double given_bh, double alpha, double& e0,
                                           int* passes = nullptr);

// round_to_decimals with the rounding switch at 0, as these programs always use it.
double round_frame(double x, int decimals);

}  // namespace kpz::frame
