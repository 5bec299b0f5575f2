#pragma once
// Axial resistance of the coupled raked piles per case and pile, after the rules
// of the road-bridge design code for the installation method: skin friction
// along the embedded length, tip resistance of a pushed pile, own weight of a
// pulled pile, and the negative skin friction of the layers marked for it.
// Lengths m, forces kN, unit friction and end bearing kN/m2.

#include <array>

#include "engines/anchorage/conditions.h"

namespace kpz::hke {

inline constexpr int kMaxColumnLayers = 19;
inline constexpr int kMaxPileSegments = 20;
inline constexpr double kSteelUnitWeight = 77.0;

// Layer marks of a pile.
enum LayerMark : int {
  kMarkOrdinary = 0,
  kMarkNegative = 1,
  kMarkBearing = 2,
  kMarkNoFriction = 3,
  kMarkNegativeOnly = 4
};

struct PileLayout {
  double length = 0;  // embedded, along the axis below the cap
  double angle = 0;   // degrees from the vertical (the push-in pile's negated)
  double dims[4]{};   // H, B, t1, t2 or D, t, t (mm)
};

struct PileLayoutRecord {
  int count = 2;
  std::array<PileLayout, 2> piles{};
};

struct PileColumnLayer {
  int kind = 0;  // soil kind − 1
  double top = 0, thickness = 0, cohesion = 0, cohesion_gradient = 0;
  int mark = 0;
  double mean_n = 0;
};

// The layers below the cap bottom for one pile and case.
struct PileSoilColumn {
  int count = 0;
  std::array<PileColumnLayer, kMaxColumnLayers> layers{};
  double closing_depth = 0;
};

struct PileSegment {
  double length = 0;  // along the pile
  int mark = 0;
  double n = 0;                                    // sandy layers, else 0
  double value = 0;                                // cohesion (clayey layers); for embedded piles an N value
  double sandy = 0, clayey = 0;                    // skin-friction forces per m of perimeter
  double negative_sandy = 0, negative_clayey = 0;  // negative skin friction
  double limited = 0;                              // the value after its limits
};

struct PileSoilSegments {
  int count = 0;
  std::array<PileSegment, kMaxPileSegments> segments{};
  double toe_cohesion = 0;
};

// One record per case and pile; the driven and the inner-excavation routines
// fill the quantities they have.
struct PileBearingRecord {
  int case_index = 0;
  int pulled = 0;      // 1 when P < 0
  int clay_tip = 0;    // driven piles
  double closure = 0;  // η, driven piles
  int pile_kind = 0;   // 0 steel pipe, otherwise H steel
  double dims[4]{};    // D, t (m) or H, B, t1, t2 (m)
  double perimeter = 0, area = 0, tip_area = 0;
  double steel_unit_weight = kSteelUnitWeight, buoyant_unit_weight = 0, water_unit_weight = 0;
  double length = 0, length_to_water = 0, length_below_water = 0;
  double p1 = 0, p2 = 0;  // parameters of the installation line
  double n1 = 0, n2 = 0;  // bearing inputs (driven)
  int tip_kind = 0;       // method 2
  double end_factor = 0, qd = 0;
  double toe_cohesion = 0, tip_n = 0, bearing_length = 0, bearing_cohesion = 0;  // driven: Nb, Lb, cb
  PileSoilSegments soil;
  double sum_sandy = 0, sum_clayey = 0, sum_negative_sandy = 0, sum_negative_clayey = 0;
  double weight = 0, safety = 0, resistance_factor = 0, analysis_factor = 0;
  double ultimate = 0;                     // Ru, or Rf of a pulled pile
  double design = 0, design_factored = 0;  // Rd, Rd·γb
  double axial = 0;
  double tip_resistance = 0;  // Rt
  double negative_force = 0;  // Fn
};

struct NegativeFrictionRecord {
  double design = 0, tip_resistance = 0, negative_factored = 0, first_limit = 0;
  double yield = 0, strength_n_mm2 = 0, strength = 0;
  double section[2]{};
  double steel_area = 0;
  double design_copy = 0, strength_copy = 0, area_copy = 0, negative_copy = 0;
  double second_limit = 0;
  double factors[3]{};  // γn, γt, γσ
};

// What the bearing routines take besides the records.
struct BearingInputs {
  int method = 1;   // installation method
  int support = 0;  // 1 when a layer is flagged as the pile's bearing layer
  int k = 0;
  double water_unit_weight = 0;
  double yield = 0;     // σy (N/mm2)
  double strength = 0;  // fy (kN/m2)
  double axial = 0;     // P (kN)
  double length = 0, length_to_water = 0;
  double pull_factor = 0, push_end_factor = 0, push_friction_factor = 0, analysis_factor = 0;
  // Driven: N1, N2, η. Inner excavation: tip kind, p1, p2, the maximum skin-friction rule.
  double n1 = 0, n2 = 0, closure = 0;
  int tip_kind = 0, friction_rule = 0;
  double p1 = 0, p2 = 0;
};

// The vertical extent of layer j for the segments: the bearing layer K and the
// layers below it reach 100 m, so the toe ends the list.
double calc_layer_extent_along_pile(int j, const PileSoilColumn& column, int bearing, double bearing_top);

// The segments of the pile from the cap bottom z_cb down to its toe. More
// segments than the list holds end the program with a box.
int build_pile_soil_segments(const HkeConditions& c, int method, int pile, const PileLayoutRecord& layout, double z_cb,
                             double z_tie, const PileSoilColumn& column, int bearing, PileSoilSegments& out);

// Limits a clayey value by the method (and the rule of method 2 and 4).
double limit_skin_friction_value(int method, double value, int rule);

// Methods 2 to 4 (steel pipe D, t in m). Ends the program on a bad qd or Ru.
int calc_bearing_inner_excavation(const BearingInputs& in, double d, double t, PileBearingRecord& r,
                                  NegativeFrictionRecord& nf);
// Method 1; pile kind 0 steel pipe (dims D, t), otherwise H steel (H, B, t1, t2), in m.
int calc_bearing_driven(const BearingInputs& in, int pile_kind, const double (&dims)[4], PileBearingRecord& r,
                        NegativeFrictionRecord& nf);

}  // namespace kpz::hke
