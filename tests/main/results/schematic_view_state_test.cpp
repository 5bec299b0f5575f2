// Zoom by rubber band and pan of the schematic view, on a 20 m square view
// with its centre at (0, -5); expected views worked out by hand.

#include <gtest/gtest.h>

#include "main/results/schematic_view_state.h"

namespace kpz {
namespace {

SchematicViewState twenty_metre_view() {
  SchematicViewState s;
  s.view = {-10.0, 5.0, 20.0, -20.0, 0.0, -5.0};
  return s;
}

void expect_view(const SchematicView& v, double left, double top, double width) {
  EXPECT_NEAR(v.left, left, 1e-9);
  EXPECT_NEAR(v.top, top, 1e-9);
  EXPECT_NEAR(v.width, width, 1e-9);
  EXPECT_NEAR(v.height, -width, 1e-9);
}

TEST(SchematicViewState, BandZoomsInAndOutAroundItsCentre) {
  for (int option : {0, 1}) {
    SchematicViewState s = twenty_metre_view();
    choose_zoom_mode(s, option);
    EXPECT_EQ(s.prompt, kPromptFirstCorner);
    EXPECT_TRUE(schematic_mouse_down(s, ViewButton::Left, 2.0, -4.0));
    EXPECT_EQ(s.prompt, kPromptSecondCorner);
    schematic_mouse_move(s, 3.0, -5.0);
    EXPECT_EQ(s.band_x1, 3.0f);
    EXPECT_TRUE(schematic_mouse_down(s, ViewButton::Left, 7.0, -6.0));  // 5 m wide, 2 m high
    EXPECT_EQ(s.band_phase, 0);
    EXPECT_EQ(s.prompt, kPromptFirstCorner);
    // Centre (4.5, -5): in, a 5 m view; out, an 80 m view.
    if (option == 0) expect_view(s.view, 2.0, -2.5, 5.0);
    else expect_view(s.view, -35.5, 35.0, 80.0);
    EXPECT_DOUBLE_EQ(s.view.centre_x, 4.5);
    EXPECT_DOUBLE_EQ(s.view.centre_y, -5.0);
  }
}

TEST(SchematicViewState, ClicksThatDoNotZoom) {
  // Two clicks at one point: the band closes, the view stays.
  SchematicViewState s = twenty_metre_view();
  choose_zoom_mode(s, 0);
  schematic_mouse_down(s, ViewButton::Left, 1.0, 1.0);
  schematic_mouse_down(s, ViewButton::Left, 1.0, 1.0);
  expect_view(s.view, -10.0, 5.0, 20.0);
  EXPECT_EQ(s.prompt, kPromptFirstCorner);

  // A right click with an open band closes it, unselects the zoom options and
  // empties the prompt; later clicks are ignored.
  schematic_mouse_down(s, ViewButton::Left, 1.0, 1.0);
  EXPECT_TRUE(schematic_mouse_down(s, ViewButton::Right, 4.0, 4.0));
  EXPECT_EQ(s.band_phase, 0);
  EXPECT_EQ(s.zoom_option, -1);
  EXPECT_EQ(s.prompt, "");
  EXPECT_FALSE(schematic_mouse_down(s, ViewButton::Left, 1.0, 1.0));
  EXPECT_EQ(s.band_phase, 0);
  expect_view(s.view, -10.0, 5.0, 20.0);

  // No zoom mode chosen: nothing at all.
  SchematicViewState idle = twenty_metre_view();
  EXPECT_FALSE(schematic_mouse_down(idle, ViewButton::Left, 1.0, 1.0));
  EXPECT_EQ(idle.band_phase, 0);
  EXPECT_EQ(idle.prompt, "");

  // Choosing "縮小" while a band opened in zoom-in mode is open zooms out.
  SchematicViewState swap = twenty_metre_view();
  choose_zoom_mode(swap, 0);
  schematic_mouse_down(swap, ViewButton::Left, 2.0, -4.0);
  choose_zoom_mode(swap, 1);
  EXPECT_EQ(swap.prompt, kPromptSecondCorner);
  schematic_mouse_down(swap, ViewButton::Left, 7.0, -6.0);
  expect_view(swap.view, -35.5, 35.0, 80.0);
}

TEST(SchematicViewState, EachScrollChangePansTwoPercent) {
  SchematicViewState s = twenty_metre_view();
  reset_schematic_view_state(s, 50, 50);
  schematic_pan_horizontal(s, 60);  // any growth: one step right
  expect_view(s.view, -9.6, 5.0, 20.0);
  schematic_pan_horizontal(s, 59);
  expect_view(s.view, -10.0, 5.0, 20.0);
  schematic_pan_vertical(s, 51);  // growing value moves the view down
  expect_view(s.view, -10.0, 4.6, 20.0);
  // After zooming to half the size a step moves half as far.
  choose_zoom_mode(s, 0);
  schematic_mouse_down(s, ViewButton::Left, -5.0, 0.0);
  schematic_mouse_down(s, ViewButton::Left, 5.0, -2.0);
  expect_view(s.view, -5.0, 4.0, 10.0);
  schematic_pan_horizontal(s, 70);
  expect_view(s.view, -4.8, 4.0, 10.0);
}

}  // namespace
}  // namespace kpz
