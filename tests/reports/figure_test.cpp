// Figure records, transforms and primitives against the worked records of the
// figure format, and the label, leader and caption-box routines against their
// worked examples.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/textio.h"
#include "reports/common/figure_file.h"
#include "reports/common/figure_labels.h"
#include "reports/common/markup.h"
#include "tests/support/scratch.h"

namespace kpz::report {
namespace {

std::vector<std::string> records(const FigureFile& file) {
  return std::vector<std::string>(file.lines().begin() + 2, file.lines().end());
}

TEST(FigureFile, HeaderLinesAndFileBytes) {
  ScratchFolder folder;
  FigureFile file("FHKE.PZK", "腐食後控え矢板の断面表", "46 29", 4);
  EXPECT_EQ(file.lines()[0], "FHKE.PZK    腐食後控え矢板の断面表");
  EXPECT_EQ(file.lines()[1], "46 29");
  FigureFile moment((folder / "ZM_CMT00.PZK").string(), "モーメント図", "46  64", 4);
  moment.comment("   ﾓｰﾒﾝﾄ Ｍ");
  moment.write();
  EXPECT_EQ(read_file_bytes(folder / "ZM_CMT00.PZK").value_or(""),
            *to_cp932((folder / "ZM_CMT00.PZK").string() + "    モーメント図\r\n46  64\r\n#   ﾓｰﾒﾝﾄ Ｍ\r\n"));
}

TEST(FigureRecords, LayoutsOfTheFiveRecords) {
  FigureFile file("R.PZK", "r", "46 65");
  file.line_record(0, -85, 10000, 5, 1, 3);
  file.text_record(1090, 1985, 70, 75, 90, 2, "kN/m\\U2");
  file.box_record(0, 15, 3900, 3700);
  file.arrow_record(100, 200, 100, 900, 2);
  file.triangle_record(1, 2, 3, 4, 5, 6);
  const std::vector<std::string> expected = {
      "L    0  -85 10000    5 1 3",     "K 1090 1985   70   75 90 2", "kN/m\\U2", "Q    0   15 3900 3700 0 3",
      "Y  100  200  100  900 30 20 2", "P    1    2    3    4    5    6 1"};
  EXPECT_EQ(records(file), expected);
}

TEST(FigureLine, WrittenIntegersTruncatedTowardZero) {
  struct Case {
    int xs[2], ys[2];
    const char* expected;
  };
  const Case cases[] = {
      {{1950, 1950}, {800, 5800}, "L 1950  800 1950 5800 0 2"},
      {{-85, 0}, {3, 12345}, "L  -85    3    0 12345 0 2"},
  };
  for (const auto& c : cases) {
    FigureFile file("A.PZK", "a", "46 65");
    write_figure_line(file, c.xs, c.ys);
    EXPECT_EQ(records(file), std::vector<std::string>{c.expected});
  }
  FigureFile file("A.PZK", "a", "46 65");
  write_sheet_line(file, 1234.9, -0.7, 10000, -1234.9);
  EXPECT_EQ(records(file), std::vector<std::string>{"L 1234    0 10000 -1234 0 2"});
}

TEST(FigureTransform, PointTransforms) {
  double X = 0, Y = 0;
  // Pure scale and shift.
  transform_point(2, 3, 1, 1, 1, 0, 100, 50, 60, X, Y);
  EXPECT_DOUBLE_EQ(X, 150);
  EXPECT_DOUBLE_EQ(Y, 260);
  // Ninety degrees: u = dy, v = -dx.
  transform_point(10, 0, 0, 0, 0, 1, 1, 0, 5900, X, Y);
  EXPECT_NEAR(X, 0, 1e-12);
  EXPECT_NEAR(Y, 5890, 1e-12);
  // A drawing transform: metres to sheet units, level +3.0 at y = 800, 200 units a metre.
  const FigureTransform drawing{0, 3.0, 1, 0, 200, 1950, 800};
  transform_point(drawing, 2.5, -2.0, X, Y);
  EXPECT_DOUBLE_EQ(X, 1950 + 500);
  EXPECT_DOUBLE_EQ(Y, 800 - 1000);  // v = dy: the caller flips levels into the y-down sheet
  transform_point_xy(1, 2, 0, 0, 1, 0, 10, 100, 5, 5, X, Y);
  EXPECT_DOUBLE_EQ(X, 15);
  EXPECT_DOUBLE_EQ(Y, 205);
  // The sheet transform of the earth-pressure diagrams: 90 degrees about (0, 5900).
  FigureFile file("D.PZK", "d", "46 65");
  file.set_sheet(90, 0, 5900);
  int wx = 0, wy = 0;
  file.to_written(100, 200, wx, wy);
  EXPECT_EQ(wx, 200);
  EXPECT_EQ(wy, 5800);
  EXPECT_EQ(file.sheet_angle(), 90);
}

TEST(GroundHatching, StrokesAndBounds) {
  FigureFile file("H.PZK", "h", "46 65");
  write_ground_hatching(file, 1000, 2000, 0);
  const auto lines = records(file);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], "L 1000 2000  980 2050 0 2");
  EXPECT_EQ(lines[8], "L 1240 2000 1220 2050 0 2");
  // The six shallow strokes of the worked example, shifted by (1000, 2000).
  EXPECT_EQ(lines[9], "L 1040 2000 1091 2020 0 2");
  EXPECT_EQ(lines[10], "L 1036 2009 1088 2029 0 2");
  EXPECT_EQ(lines[11], "L 1032 2018 1084 2039 0 2");
  EXPECT_EQ(lines[12], "L 1140 2000 1191 2020 0 2");
  for (const auto& line : lines) {
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(line.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2), 4);
    for (int x : {x1, x2}) EXPECT_TRUE(x >= 980 && x <= 1240) << line;
    for (int y : {y1, y2}) EXPECT_TRUE(y >= 2000 && y <= 2050) << line;
  }
  // On a slope the first stroke turns about the start point.
  FigureFile sloped("H.PZK", "h", "46 65");
  write_ground_hatching(sloped, 0, 0, M_PI / 2);
  // (-20, 50) turned by 90 degrees: u = 50, v = 20.
  EXPECT_EQ(records(sloped)[0], "L    0    0   50   20 0 2");
}

TEST(WaterLevelSymbol, SixLinesInOrder) {
  FigureFile file("W.PZK", "w", "46 65");
  write_water_level_symbol(file, 1950, 2000);
  const std::vector<std::string> expected = {
      "L 1950 2000 1925 1950 0 2", "L 1925 1950 1975 1950 0 2", "L 1975 1950 1950 2000 0 2",
      "L 1875 2010 2025 2010 0 2", "L 1900 2020 2000 2020 0 2", "L 1925 2030 1975 2030 0 2",
  };
  EXPECT_EQ(records(file), expected);
}

FigureFrame failure_angle_frame() {
  FigureFrame frame;
  frame.x_left = 0;
  frame.x_right = 3900;
  frame.y_a = 0;
  frame.caption_y = 300;
  frame.y_b = 3700;
  frame.label_char_w = 60;
  frame.label_char_h = 60;
  return frame;
}

TEST(CaptionBox, VerticalAndHorizontal) {
  FigureFrame diagram;
  diagram.caption_x = 300;
  diagram.x_right = 3900;
  diagram.y_a = 5900;
  FigureFile vertical("D.PZK", "d", "46 65");
  vertical.set_sheet(90, 0, 5900);  // captions do not go through the sheet transform
  write_figure_caption_box(vertical, diagram, "土圧分布図", 1);
  const std::vector<std::string> v = {"Q    0 5900 3900   15 0 3", "L  300 5900  300   15 0 3",
                                      "K  225 5800  150  150 90 3", "土圧分布図"};
  EXPECT_EQ(records(vertical), v);
  FigureFile horizontal("T.PZK", "t", "46 38");
  write_figure_caption_box(horizontal, failure_angle_frame(), "崩壊角", 0);
  const std::vector<std::string> h = {"Q    0   15 3900 3700 0 3", "L    0  300 3900  300 0 3",
                                      "K  100  225  150  150 0 3", "崩壊角"};
  EXPECT_EQ(records(horizontal), h);
}

TEST(FigureLabel, FirstLabelAndTheNextMovedDown) {
  const FigureFrame frame = failure_angle_frame();
  LabelBox box;
  FigureFile file("T.PZK", "t", "46 38");
  write_figure_label(file, frame, box, "12.34 kN", "12.34 kN", 1000, 2000, 1000, 2000, 8, 0);
  const std::vector<std::string> first = {"K 1090 1985   60   60    0 2", "12.34 kN", "L 1090 2000 1330 2000 0 2",
                                          "L 1030 2000 1060 2000 0 2", "L 1060 2000 1090 2000 0 2"};
  EXPECT_EQ(records(file), first);
  EXPECT_DOUBLE_EQ(box.left, 1090);
  EXPECT_DOUBLE_EQ(box.right, 1330);
  EXPECT_DOUBLE_EQ(box.top, 1910);
  EXPECT_DOUBLE_EQ(box.bottom, 2000);

  FigureFile next("T.PZK", "t", "46 38");
  write_figure_label(next, frame, box, "56.78 kN", "56.78 kN", 1000, 2050, 1000, 2050, 8, 0);
  const std::vector<std::string> moved = {"K 1090 2075   60   60    0 2", "56.78 kN", "L 1090 2090 1330 2090 0 2",
                                          "L 1030 2050 1060 2050 0 2", "L 1060 2050 1090 2090 0 2"};
  EXPECT_EQ(records(next), moved);
}

TEST(FigureLabel, LeftSideTwoLinesAndBoxesAside) {
  const FigureFrame frame = failure_angle_frame();
  LabelBox box;
  FigureFile file("T.PZK", "t", "46 38");
  write_figure_label(file, frame, box, "a", "b", 1000, 2000, 1000, 2000, 8, 1);
  const std::vector<std::string> left = {"K  670 1985   60   60    0 2", "a",
                                         "L  910 2000  670 2000 0 2",    "L  970 2000  940 2000 0 2",
                                         "L  940 2000  910 2000 0 2",    "K  670 2075   60   60    0 2",
                                         "b"};
  EXPECT_EQ(records(file), left);
  EXPECT_DOUBLE_EQ(box.bottom - box.top, 180);  // two lines: 90 above and 90 below the underline

  // A label wholly beside the previous box is never moved, however close in y.
  double x = 0, y = 0;
  place_label_avoiding_overlap(frame, box, 1000, 2010, 8, 0, x, y);
  EXPECT_DOUBLE_EQ(y, 2010);
  // Spanning the whole previous box without an end inside it does not hit either.
  box = {1000, 1100, 2000, 1910};
  place_label_avoiding_overlap(frame, box, 900, 2010, 20, 0, x, y);
  EXPECT_DOUBLE_EQ(y, 2010);
  // A cleared box moves only a label with an end at x = 0 and its upper edge at or above 0.
  box = {};
  place_label_avoiding_overlap(frame, box, 0, 90, 4, 0, x, y);
  EXPECT_DOUBLE_EQ(y, 90);
  box = {};
  place_label_avoiding_overlap(frame, box, 0, 91, 4, 0, x, y);
  EXPECT_DOUBLE_EQ(y, 91);
  box = {};
  place_label_avoiding_overlap(frame, box, 0, 80, 4, 0, x, y);
  EXPECT_DOUBLE_EQ(y, 90);
}

// Labels of one figure never cover each other, whichever series wrote them: a
// label of a new series (its box cleared) goes under the text it would cover.
TEST(FigureLabel, ALabelOfAnotherSeriesGoesUnderTheTextItWouldCover) {
  const FigureFrame frame = failure_angle_frame();
  FigureFile file("T.PZK", "t", "46 38");
  LabelBox layers;
  write_figure_label(file, frame, layers, "  +1.200 ", "  +1.200 ", 1000, 1581, 1000, 1581, 9, 1);
  LabelBox tie;  // the tie level, a series of its own, 0.2 m lower
  write_figure_label(file, frame, tie, "  +1.000 ", "  +1.000 ", 1000, 1609, 1000, 1609, 9, 1);
  const std::vector<std::string> r = records(file);
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[0], "K  640 1566   60   60    0 2");
  // Its text (60 high, 15 above its line) starts half a character under the other's,
  // which ends at 1566: line at 1566 + 75 + 30 = 1671, text at 1656.
  EXPECT_EQ(r[5], "K  640 1656   60   60    0 2");
  EXPECT_EQ(r[7], "L  910 1671  640 1671 0 2");
  EXPECT_EQ(r[9], "L  940 1609  910 1671 0 2") << "the leader runs from its own level to the moved label";
  EXPECT_DOUBLE_EQ(tie.bottom, 1671);

  // The same level named by another series at the same height is written once.
  LabelBox start;
  write_figure_label(file, frame, start, "  +1.200 ", "  +1.200 ", 1000, 1581, 1000, 1581, 9, 1);
  EXPECT_EQ(records(file).size(), 10u);

  // A free text (an angle) is settled the same way below the labels it meets.
  LabelArea angle;
  angle.left = 700;
  angle.right = 1000;
  const double y = settle_clear_of_labels(file, angle, 1600, 60, 0, 30);
  EXPECT_DOUBLE_EQ(y, 1656 + 60 + 30);
  EXPECT_EQ(file.label_areas().size(), 3u);
}

// Apart from series that never meet, the placement of a series is as before.
TEST(FigureLabel, ASeriesOnItsOwnIsPlacedByTheSeriesRuleAlone) {
  const FigureFrame frame = failure_angle_frame();
  FigureFile file("T.PZK", "t", "46 38");
  LabelBox box;
  for (int y : {2000, 2050, 2060, 2300})
    write_figure_label(file, frame, box, "12.34 kN", "12.34 kN", 1000, y, 1000, y, 8, 0);
  std::vector<std::string> texts;
  for (const std::string& line : records(file))
    if (line[0] == 'K') texts.push_back(line);
  EXPECT_EQ(texts, (std::vector<std::string>{"K 1090 1985   60   60    0 2", "K 1090 2075   60   60    0 2",
                                             "K 1090 2165   60   60    0 2", "K 1090 2285   60   60    0 2"}));
}

TEST(FigureMarkup, LabelLengthCountsBytesWithoutMarkup) {
  EXPECT_EQ(cp932_byte_length(strip_figure_markup("kN/m\\U2")), 5);
  EXPECT_EQ(strip_figure_markup("N\\U0\\U.\\U6"), "N0.6");
  EXPECT_EQ(strip_span_markup("kN/m$U2$Z"), "kN/m2");
}

}  // namespace
}  // namespace kpz::report
