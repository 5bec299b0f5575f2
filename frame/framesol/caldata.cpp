/*
 * Turns the text of CALDATA into a filled FrameModel and the solver's control values. The values
 * carry no labels, so their position is their meaning: the order of the reads below is the file
 * format, and model type and spring model decide which groups are present. GroupReader hands out
 * the numbers and stops the run on a bad one, while parse_caldata applies defaults, unit factors
 * and the division by the tie spacing. read_caldata checks the file first and builds the mesh
 * last.
 */
#include "frame/framesol/caldata.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/framesol/mesh.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::framesol {

namespace {

// CALDATA is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

[[noreturn]] void reading_error(const std::string& detail) { stop_run("CALDATAが読み込めません。(" + detail + ")"); }

// List-directed reading: every group starts on a new line, takes blank- or
// comma-separated values over as many lines as it needs, and the rest of its
// last line is ignored.
class GroupReader {
 public:
  explicit GroupReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  std::vector<double> reals(int count, const char* what) {
    std::vector<double> values;
    for (const std::string& token : group(count, what)) values.push_back(to_real(token, what));
    return values;
  }
  double real(const char* what) { return reals(1, what)[0]; }
  // A size of the model: a spring constant, a width, the tie spacing (which
  // divides them), a modulus, an area, a second moment or the tie's length. At 0 or
  // below a spring pulls instead of holding or vanishes, a member bends or
  // stretches the wrong way or divides by zero: the frame has nothing to settle on,
  // and the run would end on a result of no use.
  double positive_real(const char* what) {
    const double value = real(what);
    if (!(value > 0)) refuse(what, "が0以下です。");
    return value;
  }
  // A tolerance, whose 0 asks for the default: below 0 no change is ever small
  // enough, and the test could never be met.
  double nonnegative_real(const char* what) {
    const double value = real(what);
    if (value < 0) refuse(what, "が負です。");
    return value;
  }
  int integer(const char* what) { return to_integer(group(1, what)[0], what); }

 private:
  // Lines are taken until count values are found, so blank lines are skipped and repeated commas
  // act as one separator. For count 2, the lines "1.0" and "2.0 3.0" give 1.0 and 2.0; the 3.0 is
  // dropped and the next group starts on the line after. The count must be at least 1, as
  // last_token_ is taken from the end of the list.
  std::vector<std::string> group(int count, const char* what) {
    std::vector<std::string> tokens;
    while (static_cast<int>(tokens.size()) < count) {
      if (next_line_ >= lines_.size()) reading_error(std::string(what) + "の前にファイルが終わっています");
      current_line_ = next_line_++;
      const std::string& line = lines_[current_line_];
      std::size_t i = 0;
      while (i < line.size() && static_cast<int>(tokens.size()) < count) {
        while (i < line.size() && is_separator(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !is_separator(line[i])) ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
      }
    }
    last_token_ = tokens.back();
    return tokens;
  }

  [[noreturn]] void refuse(const char* what, const char* fault) const {
    stop_run(std::string(what) + fault + "(CALDATA " + std::to_string(current_line_ + 1) + "行目: " +
             from_cp932_lossy(last_token_) + ")");
  }

  static bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

  std::string where(const char* what) const {
    return std::to_string(current_line_ + 1) + "行目, " + what;
  }

  double to_real(const std::string& token, const char* what) const {
    std::string text = token;
    for (char& c : text)
      if (c == 'd' || c == 'D') c = 'e';  // the double-precision exponent letter
    // std::from_chars accepts no leading plus sign, so it is stepped over here. "+1.5D+03" is read
    // as 1.5e+03, that is 1500.
    std::size_t start = (!text.empty() && text[0] == '+') ? 1 : 0;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || start == text.size() || !fits_a_field(value))
      reading_error(where(what) + "が数値ではありません: " + from_cp932_lossy(token));
    return value;
  }

  int to_integer(const std::string& token, const char* what) const {
    std::size_t start = (!token.empty() && token[0] == '+') ? 1 : 0;
    int value = 0;
    auto [end, ec] = std::from_chars(token.data() + start, token.data() + token.size(), value);
    // The whole token must be used up, so "3.0" is refused as an integer, as is a number too large
    // for int.
    if (ec != std::errc() || end != token.data() + token.size() || start == token.size())
      reading_error(where(what) + "が整数ではありません: " + from_cp932_lossy(token));
    return value;
  }

  std::vector<std::string> lines_;
  std::size_t next_line_ = 1;  // line 0 is the title
  std::size_t current_line_ = 0;
  std::string last_token_;
};

// "message" followed by the count and the capacity, as the size-limit lines.
[[noreturn]] void too_many(const char* message, int count, int capacity) {
  stop_run(std::string(message) + c_format("%6d  >%6d", count, capacity));
}

double degrees_to_radians(double degrees) { return degrees * kPiSingle / 180.0; }

}  // namespace

ControlValues parse_caldata(FrameModel& m, std::string_view bytes) {
  std::vector<std::string> lines = split_lines(bytes);
  if (lines.empty()) reading_error("ファイルが空です");
  // The title is copied before the lines are moved into the reader, which leaves this vector
  // without them.
  m.title = lines[0].substr(0, 1024);
  GroupReader in(std::move(lines));
  ControlValues control;

  control.trial_step = in.real("根入れ長の増分");
  control.trial_tolerance = in.nonnegative_real("最大曲げモーメントの収束判定値");
  control.iteration_tolerance = in.nonnegative_real("地盤ばねの収束判定値");
  if (control.trial_step == 0) control.trial_step = 0.1;
  if (control.trial_tolerance == 0) control.trial_tolerance = 0.001;
  if (control.iteration_tolerance == 0) control.iteration_tolerance = 0.0001;

  // A negative count is taken as 0, and then no rows are read. The arrays get one element more
  // than the count because the rows are numbered from 1.
  m.point_load_count = std::max(0, in.integer("集中荷重の数"));
  if (m.point_load_count > kMaxPointLoads) too_many("集中荷重の数が多すぎます。", m.point_load_count, kMaxPointLoads);
  m.point_load_level.assign(m.point_load_count + 1, 0.0);
  m.point_load_value.assign(m.point_load_count + 1, 0.0);
  m.point_load_node.assign(m.point_load_count + 1, 0);
  for (int k = 1; k <= m.point_load_count; ++k) {
    auto row = in.reals(2, "集中荷重");
    m.point_load_level[k] = row[0];
    m.point_load_value[k] = row[1];
  }

  m.distributed_load_count = std::max(0, in.integer("分布荷重の数"));
  if (m.distributed_load_count > kMaxDistributedLoads)
    too_many("分布荷重の数が多すぎます。", m.distributed_load_count, kMaxDistributedLoads);
  m.distributed_load.assign(m.distributed_load_count + 1, {});
  m.distributed_load_top_node.assign(m.distributed_load_count + 1, 0);
  m.distributed_load_bottom_node.assign(m.distributed_load_count + 1, 0);
  for (int i = 1; i <= m.distributed_load_count; ++i) {
    auto row = in.reals(4, "分布荷重");
    for (int c = 0; c < 4; ++c) m.distributed_load[i][c] = row[c];
  }

  m.embedded_load_mode = in.integer("根入れ部の荷重形状");
  auto coef = in.reals(5, "根入れ部の荷重係数");
  for (int c = 0; c < 5; ++c) m.embedded_load_coef[c + 1] = coef[c];

  m.model_type = in.integer("モデル種別");
  if (m.model_type < 1 || m.model_type > 3) stop_run("モデル種別が1から3のいずれでもありません。(" + std::to_string(m.model_type) + ")");
  m.wall_top_level = in.real("矢板天端高");
  auto embedment = in.reals(2, "根入れ長");
  // The sign of the depth is dropped here; the raw value is looked at again at the end, where
  // exactly 0 asks for a trial run.
  m.embedment = std::fabs(embedment[0]);
  m.start_ratio = embedment[1];
  m.wall_tie_level = in.real("タイ材取付高(矢板)");
  m.anchor_head_level = in.real("控え工天端高");
  if (m.model_type <= 2) {
    m.anchor_length = m.anchor_head_level - in.real("控え工下端高");
  } else {
    m.pile_a_toe_level = in.real("前杭下端高");
    m.pile_b_toe_level = in.real("後杭下端高");
    // The signs in the file do not matter: pile a always gets a positive angle and pile b a
    // negative one.
    m.pile_a_angle = degrees_to_radians(std::fabs(in.real("前杭傾斜角")));
    m.pile_b_angle = -degrees_to_radians(std::fabs(in.real("後杭傾斜角")));
  }
  // This group is read for every model type, or all later groups would shift. The value counts for
  // type 2 alone, and there only when it is not above the head; otherwise the tie acts at the
  // head.
  const double anchorage_tie = in.real("タイ材取付高(控え工)");
  m.anchor_tie_level = m.anchor_head_level;
  if (m.model_type == 2 && anchorage_tie <= m.anchor_head_level) m.anchor_tie_level = anchorage_tie;

  // The spacing has to be read before the quantities below that are divided by it.
  m.tie_spacing = in.positive_real("タイ材間隔");
  m.tie_modulus = in.positive_real("タイ材ヤング係数") * 1000000.0;
  // An area of 20 at a spacing of 2.0 becomes 20 / 10000 / 2.0 = 0.001, the tie's share per metre
  // of wall.
  m.tie_area = in.positive_real("タイ材断面積") / 10000.0 / m.tie_spacing;
  m.tie_horizontal_length = in.positive_real("タイ材水平長");

  m.wall_spring_model = in.integer("矢板の地盤ばねモデル");
  if (m.wall_spring_model == 4) {
    m.reaction_depth_mode = in.integer("Drの求め方");
    // This overrides the load shape read earlier, so it has to come after that group.
    if (m.reaction_depth_mode == 1) m.embedded_load_mode = 1;
  }
  m.wall_spring_modulus = in.positive_real("矢板の横抵抗定数");
  m.wall_modulus = in.positive_real("矢板ヤング係数") * 1000000.0;
  m.section_inertia[1] = in.positive_real("矢板断面二次モーメント") / 100000000.0;

  m.anchor_spring_model = in.integer("控え工の地盤ばねモデル");
  // The constants stay in locals because the widths that scale them come later in the file.
  const double k_a = in.positive_real("控え工の横抵抗定数");
  const double k_b = m.model_type == 3 ? in.positive_real("後杭の横抵抗定数") : 0.0;
  m.anchor_modulus = in.positive_real("控え工ヤング係数") * 1000000.0;
  m.section_inertia[2] = in.positive_real("控え工断面二次モーメント") / 100000000.0;
  // Types 1 and 3 give the value of a single pile, which is spread over the spacing; type 2 is
  // taken as it stands and has no width group either.
  if (m.model_type != 2) m.section_inertia[2] /= m.tie_spacing;
  if (m.model_type == 3) m.section_inertia[3] = in.positive_real("後杭断面二次モーメント") / 100000000.0 / m.tie_spacing;
  m.anchor_spring_modulus = k_a;
  // A constant of 4000 with width 40 and spacing 2.0 gives 4000 * (40 / 100 / 2.0) = 800.
  if (m.model_type != 2) m.anchor_spring_modulus = k_a * (in.positive_real("控え工の幅") / 100.0 / m.tie_spacing);
  if (m.model_type == 3) {
    m.pile_b_spring_modulus = k_b * (in.positive_real("後杭の幅") / 100.0 / m.tie_spacing);
    m.pile_a_area = in.positive_real("前杭断面積") / 10000.0 / m.tie_spacing;
    m.pile_b_area = in.positive_real("後杭断面積") / 10000.0 / m.tie_spacing;
  }

  m.trial_mode = 0;
  if (embedment[0] == 0) {
    m.trial_mode = 1;
    // The first trial depth is the ratio times the top level plus 0.1, rounded to one decimal:
    // ratio 1.2 and top level 4.0 give round(48 + 1) / 10 = 4.9.
    m.embedment = std::round(10.0 * m.start_ratio * m.wall_top_level + 1.0) / 10.0;
  }
  return control;
}

ControlValues read_caldata(FrameModel& model, const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) reading_error("ファイルがありません");
  // On failure file_size returns the largest possible value and sets ec, so an unreadable size
  // ends here as well.
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes || ec) reading_error("ファイルが大きすぎます");
  auto bytes = read_file_bytes(path);
  if (!bytes) reading_error("ファイルを開けません");
  ControlValues control = parse_caldata(model, *bytes);
  control.upper_load_piece_count = build_mesh(model);
  return control;
}

}  // namespace kpz::framesol
