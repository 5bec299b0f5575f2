#pragma once
// Figure files (*.PZK): line 1 the file's own name and title, line 2 the size line
// "46 n", then drawing records (L K Q Y P; "#" comments), coordinates in page
// units with y growing downward. Points go through the figure's sheet transform
// and are truncated toward zero.

#include <string>
#include <string_view>
#include <vector>

namespace kpz::report {

// x0, y0 source origin; c, s rotation; k scale (kx, ky for the two-scale form);
// X0, Y0 target origin.
struct FigureTransform {
  double x0 = 0, y0 = 0, c = 1, s = 0, k = 1, X0 = 0, Y0 = 0;
};

int transform_point(double x, double y, double x0, double y0, double c, double s, double k, double X0, double Y0,
                    double& X, double& Y);
int transform_point_xy(double x, double y, double x0, double y0, double c, double s, double kx, double ky, double X0,
                       double Y0, double& X, double& Y);

// transform_point with the transform's own numbers (kx = ky = k).
int transform_point(const FigureTransform& t, double x, double y, double& X, double& Y);

// Truncation toward zero, as every written coordinate is.
int truncate_coordinate(double value);

// The room a label takes on its figure, in sheet coordinates (top the smaller y).
// The point and texts tell the same label written twice.
struct LabelArea {
  double left = 0, top = 0, right = 0, bottom = 0;
  int px = 0, py = 0;
  std::string text1, text2;
};

// The glyphs of a text written at (x, y) with cells of width w and height h, angle
// 0: its cells (bytes × w/2 wide, standing on y) less what a font leaves blank
// around the glyphs (0.12 h beside, 0.15 h above and below), so that an underline at
// its foot or a line along a cell's edge leaves it clear.
LabelArea text_glyphs(double x, double y, int bytes, int w, int h);
// Whether the segment runs through the inside of the area.
bool line_runs_through(double x1, double y1, double x2, double y2, const LabelArea& area);

class FigureFile {
 public:
  // Line 1 is the name, `gap` blanks and the title; line 2 the size line as given ("46 65", "46  64").
  FigureFile(std::string file_name, std::string_view title, std::string_view size_line, int gap = 2);

  // The sheet transform: rotation by the sheet angle, scale 1, target origin (X0, Y0).
  void set_sheet(double angle_degrees, double X0, double Y0);
  const FigureTransform& sheet() const { return sheet_; }
  int sheet_angle() const { return truncate_coordinate(sheet_angle_); }
  // A sheet point after the sheet transform, truncated.
  void to_written(double x, double y, int& X, int& Y) const;

  // The records with written coordinates, each right-aligned in four columns:
  // "L x1 y1 x2 y2 t p", "K x y w h a p" and its text line, "Q x1 y1 x2 y2 0 3",
  // "Y x1 y1 x2 y2 30 20 n", "P x1 y1 x2 y2 x3 y3 1".
  void line_record(int x1, int y1, int x2, int y2, int type, int pen);
  void text_record(int x, int y, int w, int h, int angle, int pen, std::string_view text);
  void box_record(int x1, int y1, int x2, int y2);
  void arrow_record(int x1, int y1, int x2, int y2, int heads);
  void triangle_record(int x1, int y1, int x2, int y2, int x3, int y3);

  // A record as formatted by the figure's own writer.
  void record(std::string line) { lines_.push_back(std::move(line)); }
  void recordf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void comment(std::string_view text) { lines_.push_back("#" + std::string(text)); }

  // Every label written on the figure so far, of whatever series, so that no later
  // label is drawn over an earlier one.
  std::vector<LabelArea>& label_areas() { return label_areas_; }
  // Lines a writer noted in sheet coordinates, so that texts placed after them keep clear.
  struct SheetLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  std::vector<SheetLine>& noted_lines() { return noted_lines_; }

  const std::string& file_name() const { return file_name_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // Writes the file whole; a failure ends the program with the error box.
  void write() const;

 private:
  std::string file_name_;
  std::vector<std::string> lines_;
  std::vector<LabelArea> label_areas_;
  std::vector<SheetLine> noted_lines_;
  FigureTransform sheet_;
  double sheet_angle_ = 0;
};

// One FigLine of type 0, pen 2, from (xs[0], ys[0]) to (xs[1], ys[1]) in sheet coordinates.
int write_figure_line(FigureFile& file, const int xs[2], const int ys[2]);
// A FigLine between two sheet points (type 0, pen 2).
void write_sheet_line(FigureFile& file, double x1, double y1, double x2, double y2);
// Fifteen strokes of the ground symbol starting at (x, y), rotated by angle (radians).
int write_ground_hatching(FigureFile& file, int x, int y, double angle);
// The inverted triangle on the water line at (x, y) and three lines under it.
int write_water_level_symbol(FigureFile& file, int x, int y);

}  // namespace kpz::report
