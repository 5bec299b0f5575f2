#pragma once
// Zoom by rubber band and pan of the schematic view, as plain state changes;
// the page's picture box feeds its events in and draws what the state says.

#include <cstdint>
#include <string>

#include "main/results/schematic_lists.h"

namespace kpz {

inline constexpr const char* kPromptFirstCorner = "範囲始点を指示してください。";
inline constexpr const char* kPromptSecondCorner = "範囲終点を指示してください。";

enum class ViewButton { Left, Right, Other };

struct SchematicViewState {
  SchematicView view;             // L, V, W and H (H negative) in metres
  std::int16_t hsb_last_value = 0;
  std::int16_t vsb_last_value = 0;
  std::int16_t band_phase = 0;    // 0 waiting for the first corner, -1 open
  float band_x0 = 0, band_y0 = 0, band_x1 = 0, band_y1 = 0;
  std::int16_t zoom_in_mode = 0;  // -1 true, 0 false
  std::int16_t zoom_out_mode = 0;
  int zoom_option = -1;           // the selected "拡大" (0) or "縮小" (1), -1 none
  std::string prompt;             // panel 1 of the status bar
};

// What a build resets: scroll values taken over, band closed, no zoom mode,
// empty prompt. The caller sets the fitted view after a complete build.
void reset_schematic_view_state(SchematicViewState& state, std::int16_t hsb_value, std::int16_t vsb_value);

// A click on "拡大" (0) or "縮小" (1).
void choose_zoom_mode(SchematicViewState& state, int option);

// Mouse down in the drawing area at (x, y) in view units; true when the view
// must be repainted (a zoom was applied).
bool schematic_mouse_down(SchematicViewState& state, ViewButton button, double x, double y);

// Mouse move while the band is open: the moving corner follows the pointer.
void schematic_mouse_move(SchematicViewState& state, double x, double y);

// A change of the horizontal or vertical scroll bar to value n: pan by 2 % of
// the view, toward the direction the value moved.
void schematic_pan_horizontal(SchematicViewState& state, std::int16_t n);
void schematic_pan_vertical(SchematicViewState& state, std::int16_t n);

}  // namespace kpz
