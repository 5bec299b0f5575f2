/*
 * Writes caption strips and one- or two-line value labels with leaders as figure records. A label
 * is first moved below the previous one of its series, held in the caller's LabelBox, then below
 * texts already noted in the file's label areas, and only then written. Box and areas carry over
 * between calls, so the order of the calls decides which label moves. A larger y is lower on the
 * sheet.
 */
#include "reports/common/figure_labels.h"

#include <string>

namespace kpz::report {
namespace {

constexpr int kCaptionCharSize = 150;

// The ends of a label's width in page units.
double label_length(const FigureFrame& frame, int width) { return width * frame.label_char_h / 2.0; }

// A label is a K record with position, character size and sheet angle, followed by a record with
// the text itself.
void write_label_text(FigureFile& file, const FigureFrame& frame, double x, double y, std::string_view text) {
  int X = 0, Y = 0;
  file.to_written(x, y, X, Y);
  file.recordf("K %4d %4d %4d %4d %4d 2", X, Y, frame.label_char_w, frame.label_char_h, file.sheet_angle());
  file.record(std::string(text));
}

}  // namespace

int write_figure_caption_box(FigureFile& file, const FigureFrame& f, std::string_view text, int vertical) {
  if (vertical) {
    file.recordf("Q %4d %4d %4d %4d 0 3", f.x_left, f.y_a, f.x_right, f.y_b + 15);
    file.recordf("L %4d %4d %4d %4d 0 3", f.caption_x, f.y_a, f.caption_x, f.y_b + 15);
    // The 90 degree text starts 225 units (150 * 3 / 2) right of the strip's left edge.
    file.recordf("K %4d %4d %4d %4d 90 3", f.x_left + kCaptionCharSize * 3 / 2, f.y_a - 100, kCaptionCharSize,
                 kCaptionCharSize);
  } else {
    file.recordf("Q %4d %4d %4d %4d 0 3", f.x_left, f.y_a + 15, f.x_right, f.y_b);
    file.recordf("L %4d %4d %4d %4d 0 3", f.x_left, f.caption_y, f.x_right, f.caption_y);
    file.recordf("K %4d %4d %4d %4d 0 3", f.x_left + 100, f.caption_y - kCaptionCharSize / 2, kCaptionCharSize,
                 kCaptionCharSize);
  }
  file.record(std::string(text));
  return 0;
}

void place_label_avoiding_overlap(const FigureFrame& frame, LabelBox& box, double x, double y, int width,
                                  int two_lines, double& x_out, double& y_out) {
  const double w = frame.label_char_w;
  const double xr = x + label_length(frame, width);
  const bool horizontal_hit = (box.left <= x && x <= box.right) || (box.left <= xr && xr <= box.right);
  // One-sided: a series is written from the top down.
  const bool vertical_hit = y - 1.5 * w <= box.bottom;
  x_out = x;
  // With w = 60 and a previous bottom of 1000, a label wanted at y = 1050 would start at 960, so
  // it goes to 1090.
  y_out = horizontal_hit && vertical_hit ? box.bottom + 1.5 * w : y;
  box.left = x_out;
  box.right = x_out + label_length(frame, width);
  box.top = y_out - 1.5 * w;
  box.bottom = two_lines ? y_out + 1.5 * w : y_out;
}

double settle_clear_of_labels(FigureFile& file, const LabelArea& wanted, double y, double top_reach,
                              double bottom_reach, double gap) {
  std::vector<LabelArea>& placed = file.label_areas();
  // Each move goes below a label that was met, so the search ends after at most
  // one move per placed label.
  for (std::size_t moves = 0; moves <= placed.size(); ++moves) {
    const LabelArea* met = nullptr;
    for (const LabelArea& a : placed) {
      const bool across = wanted.left < a.right && a.left < wanted.right;
      const bool along = y - top_reach < a.bottom && a.top < y + bottom_reach;
      // Of all the texts met, the one reaching lowest is kept, so one move passes as many as
      // possible.
      if (across && along && (!met || a.bottom > met->bottom)) met = &a;
    }
    if (!met) break;
    // The top edge now lies gap below the text that was met. A bottom of 1000, top_reach 75 and
    // gap 30 give y = 1105 and a top edge at 1030.
    y = met->bottom + top_reach + gap;
  }
  LabelArea settled = wanted;
  settled.top = y - top_reach;
  settled.bottom = y + bottom_reach;
  placed.push_back(std::move(settled));
  return y;
}

void write_label_leader(FigureFile& file, const FigureFrame& frame, int px, int py, double x, double y, int width,
                        int side) {
  const double W = label_length(frame, width);
  const double half = frame.label_char_h / 2.0;
  // The joining stroke ends at the underline's end nearer the point, so side swaps ax and bx. The
  // stroke at the point's height stops half a character short of both the point and the label.
  double ax = x, bx = x + W, cx = px + half, dx = x - half;
  if (side != 0) {
    ax = x + W;
    bx = x;
    cx = px - half;
    dx = x + W + half;
  }
  write_sheet_line(file, ax, y, bx, y);
  write_sheet_line(file, cx, py, dx, py);
  write_sheet_line(file, dx, py, ax, y);
}

int write_figure_label(FigureFile& file, const FigureFrame& frame, LabelBox& box, std::string_view text1,
                       std::string_view text2, int px, int py, int lx, int ly, int width, int side) {
  const double h = frame.label_char_h, w = frame.label_char_w;
  double x = lx, y = ly;
  if (lx == px && ly == py) {
    // With h = 60, width 10 and px = 1000 the label starts at 1090 on the right, or runs from 610
    // to 910 on the left, 90 units clear either way.
    x = side == 0 ? px + 1.5 * h : px - 1.5 * h - width * h / 2.0;
    y = py;
  }
  const int two_lines = text1 != text2 ? 1 : 0;
  // A level that two series name at the same height is written once.
  const double length = label_length(frame, width);
  // A repeat returns before the box or the label areas change, so it moves no later label and gets
  // no leader of its own.
  for (const LabelArea& a : file.label_areas())
    if (a.py == py && a.text1 == text1 && a.text2 == text2 && x < a.right && a.left < x + length) return 0;
  double xp = 0, yp = 0;
  place_label_avoiding_overlap(frame, box, x, y, width, two_lines, xp, yp);
  // The texts stand on their underline: line 1 ends w/4 above it, line 2 w + w/4 below.
  LabelArea wanted;
  wanted.left = xp;
  wanted.right = xp + length;
  wanted.px = px;
  wanted.py = py;
  wanted.text1 = std::string(text1);
  wanted.text2 = std::string(text2);
  const double settled = settle_clear_of_labels(file, wanted, yp, w / 4 + h, two_lines ? w / 4 + w : -w / 4, w / 2);
  // The series box must follow the final position, or the next label would be compared with a
  // place left empty. Only y can have changed, so left and right still hold.
  if (settled != yp) {
    yp = settled;
    box.top = yp - 1.5 * w;
    box.bottom = two_lines ? yp + 1.5 * w : yp;
  }
  write_label_text(file, frame, xp, yp - w / 4, text1);
  write_label_leader(file, frame, px, py, xp, yp, width, side);
  if (two_lines) write_label_text(file, frame, xp, yp + w / 4 + w, text2);
  return 0;
}

}  // namespace kpz::report
