/*
 * Reads one row of the corrosion table and draws its chart of Z against corrosion thickness.
 * write_corrosion_table_figure looks the row up with read_corrosion_chart_row, rejects unusable
 * ranges, and then wraps the row in a Chart, whose X and Y turn values into sheet coordinates for
 * everything drawn afterwards. The drawing runs from frame and grid through titles and the
 * percentage scale to the five ratio lines and the design point. The checks must stay ahead of the
 * drawing because X and Y divide by the axis ranges.
 */
#include "reports/common/corrosion_figure.h"

#include <cmath>

#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "platform/textio.h"
#include "reports/common/figure_file.h"
#include "reports/common/report_format.h"

namespace kpz::report {
namespace {

constexpr std::size_t kNameBytes = 47;

struct Chart {
  CorrosionChartRow row;
  // t_min lands on 500 and t_max on 3800. Casting t_max to double first keeps the subtraction from
  // overflowing int.
  int X(double t) const {
    return truncate_coordinate(500 + (t - row.t_min) * 3300.0 / (static_cast<double>(row.t_max) - row.t_min));
  }
  // Y runs downward: z_min lands on 2500 and z_max on 300, so a larger Z gives a smaller
  // coordinate.
  int Y(double z) const {
    return truncate_coordinate(2500 - (z - row.z_min) * 2200.0 / (static_cast<double>(row.z_max) - row.z_min));
  }
};

// In CP932 a full-width character takes two bytes and a half-width one takes one, so the byte
// count serves as the text width in half-width columns.
int bytes_of(const std::string& utf8) { return static_cast<int>(to_cp932_lossy(utf8).size()); }

void text(FigureFile& file, int x, int y, int size, int angle, const std::string& value) {
  file.recordf("K %4d %4d %4d %4d %4d 2", x, y, size, size, angle);
  file.record(value);
}

}  // namespace

std::optional<CorrosionChartRow> read_corrosion_chart_row(int catalogue_row) {
  auto file = kit::LineReader::open(kCorrosionChartFile);
  if (!file) kit::stop_with_error("(ERROR)-鋼矢板の腐食の表ﾃﾞｰﾀﾌｧｲﾙ(YAITA.FDM)がｵｰﾌﾟﾝできません.");
  // Number, the eight axis values, the five line ends and the name: a typo in any
  // row is refused with its line and item rather than drawn as another chart.
  constexpr const char* kLayout = "iiiiiiiiinnnnnt";
  std::optional<CorrosionChartRow> found;
  for (std::string line; file->next(line);) {
    // Reading line[0] is valid for an empty line too, since std::string yields a null character
    // there; the blank test then skips it.
    if (line[0] == '#' || line.find_first_not_of(" \t\r\n") == std::string::npos) continue;
    const kit::CatalogueRecord record =
        kit::read_catalogue_record(line, kLayout, kCorrosionChartFile, file->line_number());
    // The record is parsed before this test, and the loop goes on after a match, so a malformed
    // row further down is still refused. With duplicate row numbers the first one wins.
    if (found || record.integer(0) != catalogue_row) continue;
    CorrosionChartRow r;
    r.row = catalogue_row;
    int* ints[] = {&r.z_min, &r.z_max, &r.z_step, &r.z_lines, &r.t_min, &r.t_max, &r.t_step, &r.t_lines};
    for (std::size_t i = 0; i < 8; ++i) *ints[i] = record.integer(i + 1);
    for (std::size_t u = 0; u < 5; ++u) r.t_end[u] = record.number(9 + u);
    // The cut counts CP932 bytes, not characters.
    r.name = std::string(std::string_view(record.texts.at(0)).substr(0, kNameBytes));
    found = r;
  }
  return found;
}

std::string corrosion_chart_title(int n, const std::string& name) {
  if (n == 3) return "Ｋ" + name;
  if (n >= 6 && n <= 8) return "Ｆ" + name + "  ＮＫ" + name + "  Ｋ" + name + "  ＳＫ" + name;
  if (n >= 11 && n <= 14) return "Ｆ" + name + "  ＮＫ" + name + "  Ｋ" + name;
  return name;
}

int write_corrosion_table_figure(int pile_kind, int corrosion_case, int material_flag, int catalogue_row, double z0,
                                 double label_z, double design_z, const double k[5], double design_t,
                                 int file_choice) {
  if (pile_kind != 0 || material_flag == 1 || corrosion_case < 0) return 0;
  const auto found = read_corrosion_chart_row(catalogue_row);
  // A row the table does not hold, or one without ranges, would divide by zero.
  if (!found || found->z_max == found->z_min || found->t_max == found->t_min || found->z_step <= 0 ||
      found->t_step <= 0 || found->z_lines <= 0 || found->t_lines <= 0)
    return 0;
  // A garbled table must not run away with the grid: a chart has at most a few hundred lines.
  constexpr long long kMostGridLines = 1000;
  // Whole steps are counted first, then multiplied by the lines per step: 0 to 10 in steps of 2
  // with 5 lines gives 25 intervals. The 64-bit arithmetic lets the limit be tested before the
  // result is narrowed to int.
  auto grid_lines = [](int from, int to, int step, int lines) {
    return static_cast<long long>((static_cast<long long>(to) - from) / step) * lines;
  };
  const long long t_grid = grid_lines(found->t_min, found->t_max, found->t_step, found->t_lines);
  const long long z_grid = grid_lines(found->z_min, found->z_max, found->z_step, found->z_lines);
  if (t_grid > kMostGridLines || z_grid > kMostGridLines) return 0;
  const Chart c{*found};
  const CorrosionChartRow& r = c.row;
  FigureFile file = file_choice == 1 ? FigureFile("FYAITA.PZK", "腐食後矢板の断面表", "46 29", 2)
                                     : FigureFile("FHKE.PZK", "腐食後控え矢板の断面表", "46 29", 4);
  file.box_record(c.X(r.t_min), c.Y(r.z_min), c.X(r.t_max), c.Y(r.z_max));

  const int t_count = static_cast<int>(t_grid);
  const double t_spacing = static_cast<double>(r.t_step) / r.t_lines;
  // The bound is inclusive, so 25 intervals draw 26 lines. A range shorter than one step, or a
  // reversed one, gives a count of zero or less and draws no grid.
  for (int u = 0; u <= t_count && t_count > 0; ++u) {
    const double t = r.t_min + u * t_spacing;
    const int x = c.X(t);
    file.recordf("L %4d %4d %4d %4d 0 2", x, c.Y(r.z_min), x, c.Y(r.z_max));
    if (u % r.t_lines == 0) {
      const std::string label = report_format("%1.0lf", t);
      // At size 60 a half-width character is 30 wide, so moving left by 15 per character centres
      // the label on its grid line.
      text(file, x - 15 * static_cast<int>(label.size()), 2500 + 75, 60, 0, label);
    }
  }
  const int z_count = static_cast<int>(z_grid);
  const double z_spacing = static_cast<double>(r.z_step) / r.z_lines;
  for (int u = 0; u <= z_count && z_count > 0; ++u) {
    const double z = r.z_min + u * z_spacing;
    const int y = c.Y(z);
    file.recordf("L %4d %4d %4d %4d 0 2", c.X(r.t_min), y, c.X(r.t_max), y);
    if (u % r.z_lines == 0) {
      const std::string label = report_format("%1.0lf", z);
      text(file, 500 - 30 * static_cast<int>(label.size()) - 15, y + 30, 60, 0, label);
    }
  }

  const std::string name = from_cp932_lossy(r.name);
  const std::string title = corrosion_chart_title(catalogue_row, name);
  text(file, 2150 - 20 * bytes_of(title), 220, 80, 0, title);
  text(file, 1940, 2670, 70, 0, "ｔ\\D1( mm )");
  // Z0 near the top of the Z range puts "Ｚ/Ｚ0" (100 to 310 across, 140 to 210 above
  // Z0's line) where the axis title stands: the title then starts after it.
  const int ratio_top = c.Y(z0) - 140 - 70, ratio_bottom = c.Y(z0) - 140;
  // With Z0's line at 400 the ratio text spans 190 to 260, which overlaps the title's 130 to 200,
  // so the title starts at 345 instead of 300.
  const bool ratio_meets_title = ratio_top < 200 && ratio_bottom > 200 - 70;
  text(file, ratio_meets_title ? 100 + 6 * 35 + 35 : 300, 200, 70, 0, "Ｚ(cm\\U3/m)");

  file.recordf("L %4d %4d %4d %4d 0 3", 250, c.Y(z0), 250, 2500);
  for (int u = 100; u >= 0; u -= 10) {
    const double z = u * z0 / 100;
    // The percentages fall from 100, so the first Z below the axis ends the scale; later ones
    // would lie under the frame.
    if (z < r.z_min) break;
    const int y = c.Y(z);
    file.recordf("L %4d %4d %4d %4d 0 3", 200, y, 250, y);
    const std::string label = report_format("%d", u);
    text(file, 200 - 30 * static_cast<int>(label.size()) - 15, y + 30, 60, 0, label);
    if (u == 100) {
      text(file, 100, y - 140, 70, 0, "Ｚ/Ｚ\\D0");
      text(file, 100, y - 35, 70, 0, "(％)");
    }
  }

  const int sx = c.X(r.t_min), sy = c.Y(z0);
  for (int u = 0; u < 5; ++u) {
    const double t = r.t_end[u];
    // Each line runs from Z0 at t_min to its own t_end, where Z has dropped by k[u] times that
    // thickness.
    const int ex = c.X(t), ey = c.Y(z0 - k[u] * t);
    file.recordf("L %4d %4d %4d %4d 0 3", sx, sy, ex, ey);
    const double alpha = 0.25 * u;
    // Ratios step by 0.25, so the even entries 0, 0.5 and 1.0 need one decimal and the odd ones
    // two.
    const std::string label = report_format(u % 2 == 0 ? "α=%1.1lf" : "α=%1.2lf", alpha);
    const int chars = bytes_of(label);
    const double phi = std::atan2(static_cast<double>(ey - sy), static_cast<double>(ex - sx));
    // The label is moved back along the line by its own width so that it finishes at the line's
    // end, and 15 to the side so that it sits above the stroke. "α=0.5" is 6 bytes, hence 180
    // back. The angle is negated below because Y grows downward.
    const double x = ex - std::cos(phi) * chars * 30 + std::sin(phi) * 15;
    const double y = ey - std::sin(phi) * chars * 30 - std::cos(phi) * 15;
    text(file, truncate_coordinate(x), truncate_coordinate(y), 60, truncate_coordinate(-phi * 180.0 / M_PI), label);
  }

  const int dx = c.X(design_t), dy = c.Y(design_z);
  file.recordf("L %4d %4d %4d %4d 0 3", dx, c.Y(r.z_min), dx, dy);
  file.recordf("L %4d %4d %4d %4d 0 3", c.X(r.t_min), dy, dx, dy);
  // The text is placed by design_z but prints label_z, so the two arguments may differ without
  // moving the point.
  text(file, c.X(r.t_min), dy, 60, 0, report_format("(%1.1lf,%1.0lf)", design_t, label_z));
  file.write();
  return 0;
}

}  // namespace kpz::report
