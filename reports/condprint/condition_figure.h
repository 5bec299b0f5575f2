#pragma once
// The design-condition figures SJOKEN0.PZK (persistent state) and SJOKEN1.PZK
// (variable state): a schematic cross-section with the wall, the ground and the
// layer boundaries on the land side, the datum and the layers on the sea side,
// the water levels, the crown and tie levels and the surcharges. Levels are drawn
// to scale; horizontal positions are fixed sheet positions.

#include <array>
#include <string>
#include <vector>

#include "reports/common/figure_file.h"
#include "reports/condprint/condition_data.h"

namespace kpz::condprint {

inline constexpr int kWallX = 1950;
inline constexpr int kSeaEndX = 100;
inline constexpr int kLandEndX = 3800;
inline constexpr int kLabelWidth = 70;
inline constexpr int kLabelHeight = 75;

// The drawing transform of levels: Y = 3300 + m (o - L), the highest level at
// y 800 and the lowest at 5800.
struct LevelTransform {
  double x0 = 0, y0 = 0, m = 1;
  // The written sheet y of a level at the wall.
  double y_of(double level) const;
  int Y(double level) const;
};

struct FigurePoint {
  int x = 0, y = 0;
};

struct Segment {
  FigurePoint a, b;  // a at the wall
};

struct ConditionFigureLayout {
  Segment wall, ground, residual_water, datum, high_water, low_water, crown_leader, tie_leader;
  std::vector<Segment> land_rows;  // the top of each counted layer, then the bottom level
  std::vector<Segment> sea_rows;
};

// Counted layers of a side: from the first up to the first without a unit weight, at most 15.
int counted_layers(const std::array<SoilLayer, kMaxLayers>& layers);

// The level range and scale; all levels equal are drawn over a 1 m range.
LevelTransform fit_condition_figure(const ConditionData& d);
ConditionFigureLayout layout_condition_figure(const ConditionData& d, int state, const LevelTransform& t);

// The figure's records (without writing the file), and the file itself.
report::FigureFile build_condition_figure(const ConditionData& d, int state);
void write_condition_figure(const ConditionData& d, int state);

}  // namespace kpz::condprint
