#pragma once
// The load records of the embedment engine: what GAIRYOK.DAT carries for one
// situation and case, and the load table every calculation works on. Depths are
// below the tie attachment level, positive downwards (m); intensities kN/m2,
// forces kN/m, moments kN·m/m.

#include <cstddef>
#include <string_view>

namespace kpz::emb {

inline constexpr int kMaxPressureRows = 50;
inline constexpr int kMaxLoadRows = 50;
inline constexpr int kMaxOtherForces = 5;
// EPCALC keeps force names of up to 32 CP932 bytes.
inline constexpr std::size_t kForceNameBytes = 32;

struct PressureRow {
  double depth[2];     // top, bottom
  double pressure[2];  // top, bottom
  double extra[2];     // EPCALC writes 0.0 for both
};

// One side's load intensities.
struct PressureTable {
  int row_count;
  PressureRow rows[kMaxPressureRows];
};

struct ForceName {
  char bytes[kForceNameBytes + 1];  // CP932, NUL-terminated
  std::string_view view() const { return bytes; }
};

// The other external forces of one situation and case.
struct OtherForceSet {
  int force_count;
  double depth[kMaxOtherForces];      // level of action, converted
  double lever_arm[kMaxOtherForces];  // below the reference point
  double entered_force[kMaxOtherForces];
  double force[kMaxOtherForces];  // design horizontal force
  double moment[kMaxOtherForces];
  ForceName name[kMaxOtherForces];
  double total_moment;  // only for the other loads about the zero-shear point
  double total_force;
};

// Copies a name, cut to the field on a character boundary.
void set_force_name(ForceName& name, std::string_view cp932);

// A row of a load diagram: a trapezoid taken as two triangles, the upper with
// the top intensity and the lower with the bottom intensity, and a point force
// at the bottom.
struct LoadRow {
  int layer_kind;  // 0 none, 1 one triangle, 2 both, as EPCALC marks its moment data
  double depth[2];
  double pressure[2];
  double point_force;
  double resultant[2];
  double lever_arm[2];  // depth of each resultant
  double moment[2];     // about the tie
  double point_moment;
};

// totals: [0] triangle resultants, [1] the same with the other forces, [2] span,
// [3] triangle moments, [4] the same with the other forces.
struct LoadTable {
  int row_count;
  LoadRow rows[kMaxLoadRows + 1];  // row row_count is the closing row
  double totals[5];
  double tie_reaction;
  double bottom_reaction;
  double top_term;
};

struct VirtualSeabedRecord {
  int kind;  // 1 when the two layer levels coincide
  double layer_top_depth;
  double layer_bottom_depth;
  double active_top, active_bottom, passive_top, passive_bottom;
  double virtual_seabed_depth;
};

// Inserts a boundary at the depth into the row that holds it (top + 0.0001 m <
// depth < bottom - 0.0001 m), interpolating the intensity there, and returns the
// index of the row that now ends at the depth; -1 when no row holds it. A depth
// within 0.0001 m of a row bottom returns that row unchanged. A table that would
// grow past its capacity ends the program with its error box.
int split_load_row_at(LoadTable& table, double depth);
// The refusal of an other external force that no load row holds.
inline constexpr const char* kForceOutsideLoads = "(ERROR)-その他外力の作用位置が荷重データの範囲外です.";

}  // namespace kpz::emb
