#pragma once
// Caption boxes, value labels and their leaders on figure files. All geometry is
// in sheet coordinates; written points go through the figure's sheet transform.

#include <string_view>

#include "reports/common/figure_file.h"

namespace kpz::report {

struct FigureFrame {
  int x_left = 0;
  int caption_x = 0;  // rule closing a vertical caption strip
  int x_right = 0;
  int y_a = 0;
  int caption_y = 0;  // rule closing a horizontal caption strip
  int y_b = 0;
  int label_char_w = 0;
  int label_char_h = 0;
};

// The box of the label written last in a series; bottom is the larger y.
// Each series of labels starts from a cleared box.
struct LabelBox {
  double left = 0, right = 0, bottom = 0, top = 0;
};

// The caption strip along the left edge (vertical != 0, text at 90 degrees) or the top edge.
int write_figure_caption_box(FigureFile& file, const FigureFrame& frame, std::string_view text, int vertical);

// One label of one or two lines for the point (px, py); (lx, ly) equal to the point
// places it beside the point, otherwise there. width is the visible length of text1
// in half-width characters; side 0 right of the point, otherwise left.
int write_figure_label(FigureFile& file, const FigureFrame& frame, LabelBox& box, std::string_view text1,
                       std::string_view text2, int px, int py, int lx, int ly, int width, int side);

// Moves a label down below the previous one when both overlap; updates the box.
void place_label_avoiding_overlap(const FigureFrame& frame, LabelBox& box, double x, double y, int width,
                                  int two_lines, double& x_out, double& y_out);

// The one place where labels are kept apart across series: moves a text whose
// reference line is at y further down until it covers no text already noted on
// the figure, then notes it. wanted gives its left and right ends (and what tells
// it); top_reach and bottom_reach its extent above and below y (sheet units);
// gap the clearance kept below a text it was moved under. Returns the final y.
double settle_clear_of_labels(FigureFile& file, const LabelArea& wanted, double y, double top_reach,
                              double bottom_reach, double gap);

// Underline, stroke at the point's height and the joining stroke.
void write_label_leader(FigureFile& file, const FigureFrame& frame, int px, int py, double x, double y, int width,
                        int side);

}  // namespace kpz::report
