/*
 * Keeps the zoom band and the visible section of the drawing as plain data in metres. Choosing a
 * zoom mode arms the left button: one click opens the band, mouse moves stretch it, and a second
 * click closes it and rescales the view. Panning shifts the view's centre and derives the edges
 * from it, so zooming has to keep centre, edges and size consistent.
 */
#include "main/results/schematic_view_state.h"

#include <cmath>

namespace kpz {
namespace {

void apply_zoom(SchematicViewState& s, bool zoom_in) {
  const float dx = std::fabs(s.band_x0 - s.band_x1);
  const float dy = std::fabs(s.band_y0 - s.band_y1);
  // Two clicks on the same point give no size to scale by. One zero side is harmless, since the
  // larger side is used.
  if (dx == 0 && dy == 0) return;
  SchematicView& v = s.view;
  double ratio;
  if (zoom_in)
    ratio = dx > dy ? dx / v.width : dy / std::fabs(v.height);
  else
    ratio = dx > dy ? v.width / dx : std::fabs(v.height) / dy;
  v.centre_y = (static_cast<double>(s.band_y0) + s.band_y1) / 2;
  v.centre_x = (static_cast<double>(s.band_x0) + s.band_x1) / 2;
  // Top and left need the old size times the ratio, so they must be set before the size itself is
  // scaled.
  v.top = v.centre_y - 0.5 * ratio * v.height;
  v.left = v.centre_x - 0.5 * ratio * v.width;
  v.height *= ratio;
  v.width *= ratio;
}

}  // namespace

// Drops an open band and the zoom mode but leaves the view itself untouched.
void reset_schematic_view_state(SchematicViewState& s, std::int16_t hsb_value, std::int16_t vsb_value) {
  s.hsb_last_value = hsb_value;
  s.vsb_last_value = vsb_value;
  s.band_phase = 0;
  s.prompt.clear();
  s.zoom_option = -1;
  s.zoom_in_mode = 0;
  s.zoom_out_mode = 0;
}

void choose_zoom_mode(SchematicViewState& s, int option) {
  s.zoom_option = option;
  s.zoom_in_mode = option == 0 ? -1 : 0;
  s.zoom_out_mode = option == 1 ? -1 : 0;
  // Changing the mode with a band open keeps its first corner; the mode chosen last decides what
  // the second click does.
  s.prompt = s.band_phase != 0 ? kPromptSecondCorner : kPromptFirstCorner;
}

bool schematic_mouse_down(SchematicViewState& s, ViewButton button, double x, double y) {
  if (s.zoom_option < 0) return false;
  switch (button) {
    case ViewButton::Right:
      // Ends zooming and closes an open band without applying it. The negative option blocks
      // further clicks until a mode is chosen again.
      s.zoom_option = -1;
      if (s.band_phase == -1) {
        s.band_x1 = static_cast<float>(x);
        s.band_y1 = static_cast<float>(y);
        s.band_phase = 0;
      }
      s.prompt.clear();
      return true;  // the band's overlay goes away
    case ViewButton::Left:
      if (s.band_phase == 0) {
        // Both corners start at the click, so no corner of an earlier band is drawn before the
        // mouse moves.
        s.band_x0 = s.band_x1 = static_cast<float>(x);
        s.band_y0 = s.band_y1 = static_cast<float>(y);
        s.band_phase = -1;
        s.prompt = kPromptSecondCorner;
        return true;
      }
      s.band_x1 = static_cast<float>(x);
      s.band_y1 = static_cast<float>(y);
      s.band_phase = 0;
      if (s.zoom_in_mode == -1) apply_zoom(s, true);
      if (s.zoom_out_mode == -1) apply_zoom(s, false);
      // The zoom option stays chosen, so the next left click opens another band.
      s.prompt = kPromptFirstCorner;
      return true;
    case ViewButton::Other:
      break;
  }
  return false;
}

void schematic_mouse_move(SchematicViewState& s, double x, double y) {
  if (s.band_phase != -1) return;
  s.band_x1 = static_cast<float>(x);
  s.band_y1 = static_cast<float>(y);
}

void schematic_pan_horizontal(SchematicViewState& s, std::int16_t n) {
  SchematicView& v = s.view;
  // Only the direction of the change counts: each call moves 2 % of the width, 0.312 m for 15.6,
  // however far the bar has jumped.
  v.centre_x += (s.hsb_last_value < n ? 1 : -1) * 0.02 * v.width;
  v.top = v.centre_y - v.height / 2;
  v.left = v.centre_x - v.width / 2;
  s.hsb_last_value = n;
}

void schematic_pan_vertical(SchematicViewState& s, std::int16_t n) {
  SchematicView& v = s.view;
  // The height is negative, so a rising bar value lowers the centre and shows deeper levels.
  v.centre_y += (s.vsb_last_value < n ? 1 : -1) * 0.02 * v.height;
  v.top = v.centre_y - v.height / 2;
  v.left = v.centre_x - v.width / 2;
  s.vsb_last_value = n;
}

}  // namespace kpz
