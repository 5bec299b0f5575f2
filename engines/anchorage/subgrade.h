#pragma once
// The lateral subgrade reaction of the anchorages designed as laterally loaded
// beams (anchor piles by Chang's method, coupled raked piles) and the PHRI lateral
// resistance constant, and the section category and widths of an anchorage row.
// kh and k in kN/m3, E0 and cohesion in kN/m2, widths in m, E I in kN·m2.

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

// kh (or k) from the N value: 1 the straight line of the chart through (1, 2000)
// and (50, 100000) in log-log scale, 2 592 N^0.654 (PHRI S-type), 3 540 N^0.648
// (PHRI C-type), 4 6910 N^0.406, 5 3910 N^0.733; 1 decimal. N below 0.0001 and a
// type outside 1-5 give 0.
double calc_kh_from_n(int type, double n);

// kh by the road-bridge formula kH = kH0 (B_H / 0.3)^-3/4, kH0 = α E0 / 0.3.
// member_form: "$控え矢板の指定方法" (8 and 9 are piles, whose loaded width
// B_H = sqrt(D / β) depends on kh and is iterated); seismic_case 0 persistent,
// 1 seismic (β then from persistent_kh); kind 1 N, 2 cohesion, 3 E0 as value;
// diameter D (m) and rigidity E I of the pile; wall_width B_H of a wall;
// alpha_given used when above 0. Returns kh to 1 decimal; e0 receives E0.
double calc_kh_road_bridge(int member_form, int seismic_case, int kind, double value, double diameter,
                           double rigidity, double persistent_kh, double wall_width, double alpha_given, double& e0);

// The anchorage member's category: 0 steel sheet piles (forms 1, 2, 3, 10),
// 1 steel pipe piles (9), 2 PC sheet piles (5, 6, 7; 4 when the row's
// pc_port_type is 1), 3 the other forms (4, 8). 0, 2 and 4 are walls.
int classify_anchor_section(int member_form, int pc_port_type);
inline bool is_wall_category(int category) { return category == 0 || category == 2 || category == 4; }

struct AnchorWidthInputs {
  double ground_effective_width = 0;     // "$地盤の有効幅"
  double anchorage_effective_width = 0;  // "$控え工の有効幅"
  double burden_width = 0;               // B as finally used
  bool per_unit_width = false;
};

// [0] before corrosion, [1] after.
struct AnchorWidths {
  double loaded[2] = {};    // B1, B2: the widths that multiply kh
  double factor[2] = {};    // F1, F2: effective-width factors of the section values
  double diameter[2] = {};  // D, Dc of a pile (0 for walls)
};

// The widths of a row of the category. pile_width: the pile's outer diameter or
// flange width (mm) for categories 1 and 3; corrosion_total t1 + t2 (mm).
AnchorWidths set_anchor_widths(const AnchorWidthInputs& in, int category, double pile_width, double corrosion_total);

// The width (mm) a pile row of the member form is loaded over: the outer
// diameter of a steel pipe (forms 4 and 9) or the flange width of an H pile
// (form 8); 0 for every other form.
struct AnchorPileDimensions {
  double pipe_outer_diameter = 0;
  double h_flange_width = 0;
};
double anchor_pile_width(int member_form, const AnchorPileDimensions& row);

// The six kh of an anchorage section, [case][0 before corrosion, 1 after], by
// "$kh計算SW" (ends the program with its box on a switch outside 1-8).
struct SubgradeByCase {
  double kh[3][2] = {};
  double e0[2] = {};  // road-bridge E0 of the persistent and the seismic case
  double input = 0;   // the N value, cohesion or E0 of switches 4, 5, 6
};
SubgradeByCase calc_subgrade_by_switch(const HkeConditions& c, int member_form, const double diameter[2],
                                       const double rigidity[2]);

}  // namespace kpz::hke
