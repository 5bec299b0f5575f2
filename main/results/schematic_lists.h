#pragma once
// The schematic cross-section of the page 模式図 as two display lists in
// metres (x 0 at the front wall, positive toward the land; y a level), built
// from the design data alone. No Qt here; the view draws the lists.

#include <cstdint>
#include <string>
#include <vector>

#include "main/model/design_data.h"
#include "main/model/helpers.h"

namespace kpz {

// A line end at x = ±999.9 stands for the right or left edge of the view.
inline constexpr double VIEW_EDGE_MARK = 999.9;
inline constexpr std::size_t SCHEMATIC_LIST_CAPACITY = 501;

struct SchematicLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int16_t colour = 0;  // index of the classic 16-colour palette
  std::int16_t style = 0;   // 0 solid, 2 dotted
};

// kind: 999 / -999 level text at the right / left edge, 0 wall top, 6 tie level,
// 1..5 land-side label lines, -1..-4 sea-side label lines.
struct SchematicText {
  std::int16_t kind = 0;
  double y = 0;
  std::int16_t colour = 0;
  std::string text;  // at most 64 characters
};

struct SchematicLists {
  std::vector<SchematicLine> lines;
  std::vector<SchematicText> texts;

  // Append a record; a full list (SCHEMATIC_LIST_CAPACITY) drops it.
  void add_Mse(const SchematicLine& line);
  void add_Mmo(SchematicText text);
};

// The fitted view: left edge, top edge, width and (negative) height in metres.
struct SchematicView {
  double left = 0, top = 0, width = 1, height = -1;
  double centre_x = 0, centre_y = 0;
};

// The lists for design situation 0 (persistent) or 1 (variable).
SchematicLists build_schematic_lists(const DesignData& data, std::int16_t calc_mode, const FuryokuValues& buoyancy,
                                     int situation);

// The residual water level by the project's residual-water mode.
double residual_water_level(const DesignData& data);

// Fits a square view to the levels of the lines (edge marks ignored), the wall
// in the middle, with a margin of a tenth of the range above and below.
SchematicView fit_schematic_view(const SchematicLists& lists);

}  // namespace kpz
