/*
 * Reads, completes and writes the text file of partial factors. gamma_rows holds the file layout
 * as rows of pointers into a record; counting, reading and writing walk that one list, so they
 * keep to the same order. Reading goes from parse_gamma_file, which yields a version and bare
 * numbers, through with_values, which puts them into a copy of the caller's record, to
 * complete_old_gamma_set, which fills the traction columns an old file lacks. The caller's record
 * is assigned only after these steps succeed.
 */
#include "main/catalogues/gamma.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "main/catalogues/frmDefKenGanma.h"
#include "main/model/helpers.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// One line of the file: the factors it holds, in order.
using Row = std::vector<double*>;

template <std::size_t N>
Row columns(std::array<double, N>& array, std::size_t count) {
  Row row;
  for (std::size_t i = 0; i < count; ++i) row.push_back(&array[i]);
  return row;
}

// The lines after the tag, as the format lays them out. A file older than
// version 2 has no traction lines and one column fewer in every later row.
std::vector<Row> gamma_rows(GammaJkRecord& set, bool old) {
  // The current layout comes to 135 values. The old one lacks the 7 traction values, one value in
  // each of 2 tie rows and one in each of 21 member rows: 135 - 7 - 2 - 21 = 105. The order of the
  // push_back calls is the file format, so swapping two rows of equal length would put numbers in
  // the wrong factors without an error.
  const std::size_t front = 3;
  const std::size_t tie = old ? 3 : 4;
  const std::size_t member = old ? 2 : 3;
  std::vector<Row> rows;

  auto front_wall_soil = [&](auto& record) {
    for (auto* array : {&record.tan_phi, &record.cohesion, &record.effective_unit_weight, &record.wall_friction,
                        &record.surcharge, &record.residual_water, &record.other_forces})
      rows.push_back(columns(*array, front));
    rows.push_back({&record.kh});
  };
  front_wall_soil(set.embedment);
  rows.push_back(columns(set.embedment.structural_analysis, front));
  front_wall_soil(set.stress);
  rows.push_back(columns(set.stress.yield_stress, front));
  rows.push_back(columns(set.stress.structural_analysis, front));

  if (!old) {
    auto& t = set.traction;
    for (double* value : {&t.tan_phi, &t.cohesion, &t.effective_unit_weight, &t.wall_friction, &t.surcharge,
                          &t.residual_water, &t.other_forces})
      rows.push_back({value});
  }

  rows.push_back(columns(set.tie_member.yield_stress, tie));
  rows.push_back(columns(set.tie_member.structural_analysis, tie));

  auto members = [&](std::initializer_list<MemberFactors*> arrays) {
    for (auto* array : arrays) rows.push_back(columns(*array, member));
  };
  members({&set.wale.yield_stress, &set.wale.structural_analysis});
  auto& pile = set.anchor_pile;
  members({&pile.lateral_resistance, &pile.yield_stress, &pile.structural_analysis});
  auto& slab = set.anchor_slab;
  members({&slab.active_pressure, &slab.passive_pressure, &slab.tie_reaction, &slab.structural_analysis});
  auto& coupled = set.coupled_piles;
  members({&coupled.superstructure_weight, &coupled.soil_on_superstructure, &coupled.surcharge});
  rows.push_back({&coupled.kh});
  members({&coupled.lateral_subgrade, &coupled.yield_stress, &coupled.structural_analysis});
  auto& bearing = set.coupled_bearing;
  members({&bearing.cohesion, &bearing.n_value, &bearing.pullout_resistance,
           &bearing.pushin_resistance[GammaBearingFactors::kEndBearing],
           &bearing.pushin_resistance[GammaBearingFactors::kFriction], &bearing.structural_analysis});
  rows.push_back({&bearing.nsf_skin});
  rows.push_back({&bearing.nsf_tip});
  rows.push_back({&bearing.nsf_compression});
  return rows;
}

// Counts the same rows that with_values fills, so the two cannot drift apart; the scratch record
// is only something for the rows to point into.
std::size_t value_count(bool old) {
  GammaJkRecord scratch;
  std::size_t count = 0;
  for (const Row& row : gamma_rows(scratch, old)) count += row.size();
  return count;
}


// A whole item as a decimal number: sign, digits, point, exponent ("0.8", ".8", "1E-2").
std::optional<double> parse_number(std::string_view item) {
  item = trim_blanks(item, " \t");
  // from_chars accepts no leading plus sign.
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  if (item.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value, std::chars_format::general);
  // "nan", "inf" and values no factor can be count as text where a number belongs.
  if (error != std::errc() || end != item.data() + item.size() || !fits_a_field(value)) return std::nullopt;
  return value;
}

// Shortest text that reads back as the same value, never in exponent form.
std::string format_number(double value) {
  // Fixed notation writes large and tiny values out in full, 1e300 with 301 digits, hence the long
  // buffer.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}

// The version between the first "<" and the last ">" of the tag line.
std::optional<double> tag_version(std::string_view line) {
  const auto open = line.find('<');
  const auto close = line.rfind('>');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  // With the "<" at position 3 and the ">" at 7, the 3 characters from position 4 are the version.
  return parse_number(line.substr(open + 1, close - open - 1));
}

std::filesystem::path trimmed_path(const std::filesystem::path& path) {
  return std::filesystem::path(std::string(trim_blanks(path.string(), " \t")));
}

// The file's numbers put in their places of a copy of base.
GammaJkRecord with_values(const GammaFileContent& content, const GammaJkRecord& base) {
  // Needs a content that is not newer: parse_gamma_file returns such a file without values, and
  // the loop below indexes as many as the layout has. Both callers test newer() first. Places for
  // which an old file has no number keep those of base.
  GammaJkRecord read = base;
  std::size_t next = 0;
  for (const Row& row : gamma_rows(read, content.old()))
    for (double* value : row) *value = content.values[next++];
  return read;
}

// Target before source: copy_column(a, 2, 0) sets a[2] from a[0].
void copy_column(FrontWallFactors& array, std::size_t to, std::size_t from) { array[to] = array[from]; }

GammaReadResult ask_about_missing_file() {
  const BoxOptions question{BoxIcon::Exclamation, BoxButtons::YesNo, std::nullopt, false};
  if (message_box("確認", "部分係数ファイル(*.VKG)が見つかりません。初期値を使用して継続しますか？", question) ==
      BoxAnswer::Yes)
    return GammaReadResult::kMissing;
  // Reached on No. A second No ends in kMissing, just as Yes to the first question does.
  if (message_box("確認", "読み込みをキャンセルし、プログラムを終了します。よろしいですか？", question) ==
      BoxAnswer::Yes)
    return GammaReadResult::kEndProgram;
  return GammaReadResult::kMissing;
}

}  // namespace

std::optional<GammaFileContent> parse_gamma_file(const std::filesystem::path& path) {
  auto bytes = read_file_bytes(path);
  if (!bytes) return std::nullopt;
  const std::vector<std::string> lines = split_lines(*bytes);
  if (lines.empty()) return std::nullopt;
  auto version = tag_version(lines.front());
  if (!version) return std::nullopt;

  GammaFileContent content;
  content.version = *version;
  // Leaves before the numbers are read, with values still empty, so a caller has to test newer()
  // before using them.
  if (content.newer()) return content;

  const std::size_t wanted = value_count(content.old());
  // Line breaks are not checked against the rows: numbers run on from line to line until the
  // wanted count is reached, and what follows is ignored.
  for (std::size_t i = 1; i < lines.size() && content.values.size() < wanted; ++i) {
    std::string_view line = lines[i];
    if (trim_blanks(line, " \t").empty()) continue;
    std::size_t start = 0;
    while (content.values.size() < wanted) {
      const auto comma = line.find(',', start);
      // For "1.0,0.8" the comma at 3 gives the item 1.0; start then becomes 4 and the rest is the
      // last item. An empty item, as after a trailing comma, fails the whole file while numbers
      // are still wanted.
      auto value = parse_number(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
      if (!value) return std::nullopt;
      content.values.push_back(*value);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  if (content.values.size() < wanted) return std::nullopt;
  return content;
}

void complete_old_gamma_set(GammaJkRecord& set, const GammaCompletionKeys& keys,
                            const TractionDefaultsChoice& choice) {
  // Picks between the two persistent columns, 0 for sand and 1 for clay; a ground_type other than
  // 1 counts as 0.
  const std::size_t ground = keys.ground_type == 1 ? 1 : 0;

  // Front wall: the deflection-curve method with embedment items takes the
  // embedment record, every other case the stress record.
  {
    const std::size_t column = choice.front_wall == 0 ? ground : 2;
    auto take = [&](const auto& source) {
      auto& t = set.traction;
      t.tan_phi = source.tan_phi[column];
      t.cohesion = source.cohesion[column];
      t.effective_unit_weight = source.effective_unit_weight[column];
      t.wall_friction = source.wall_friction[column];
      t.surcharge = source.surcharge[column];
      t.residual_water = source.residual_water[column];
      t.other_forces = source.other_forces[column];
    };
    if (keys.embedment_method == 1 && keys.deflection_factor_items == 0) take(set.embedment);
    else take(set.stress);
  }

  {
    // Tie arrays have a persistent column for each soil, wale arrays just one, so the same choice
    // leads to different sources. With ground_type 1, choice 0 copies tie element 1 and wale
    // element 0, while choice 1 copies tie element 2 and wale element 1.
    const std::size_t tie_column = choice.tie_and_wale == 0 ? ground : 2;
    set.tie_member.yield_stress[3] = set.tie_member.yield_stress[tie_column];
    set.tie_member.structural_analysis[3] = set.tie_member.structural_analysis[tie_column];
    const std::size_t wale_column = choice.tie_and_wale == 0 ? 0 : 1;
    copy_column(set.wale.yield_stress, 2, wale_column);
    copy_column(set.wale.structural_analysis, 2, wale_column);
  }

  // The anchorage arrays don't distinguish soils, so ground plays no part here. Single factors
  // such as coupled.kh have no traction column and are left out.
  const std::size_t column = choice.anchorage == 0 ? 0 : 1;
  auto& pile = set.anchor_pile;
  auto& slab = set.anchor_slab;
  auto& coupled = set.coupled_piles;
  auto& bearing = set.coupled_bearing;
  for (MemberFactors* array :
       {&pile.lateral_resistance, &pile.yield_stress, &pile.structural_analysis, &slab.active_pressure,
        &slab.passive_pressure, &slab.tie_reaction, &slab.structural_analysis, &coupled.superstructure_weight,
        &coupled.soil_on_superstructure, &coupled.surcharge, &coupled.lateral_subgrade, &coupled.yield_stress,
        &coupled.structural_analysis, &bearing.cohesion, &bearing.n_value, &bearing.pullout_resistance,
        &bearing.pushin_resistance[GammaBearingFactors::kEndBearing],
        &bearing.pushin_resistance[GammaBearingFactors::kFriction], &bearing.structural_analysis})
    copy_column(*array, 2, column);
}

GammaReadResult read_gamma_file(const std::filesystem::path& path, GammaJkRecord& set,
                                const GammaCompletionKeys& keys, const TractionDefaultsChooser& choose) {
  const std::filesystem::path file = trimmed_path(path);
  std::error_code error;
  // The overload with an error code doesn't throw, and a folder of that name counts as a missing
  // file too.
  if (!std::filesystem::is_regular_file(file, error)) return ask_about_missing_file();

  auto content = parse_gamma_file(file);
  if (!content) {
    report_unreadable_gamma_file(file);
    return GammaReadResult::kUnreadable;
  }
  if (content->newer()) {
    report_newer_gamma_file(file);
    return GammaReadResult::kRefused;
  }

  GammaJkRecord read = with_values(*content, set);  // spare elements keep what they had
  if (!content->old()) {
    set = read;
    return GammaReadResult::kRead;
  }
  // Asked only once the file has parsed. There is no way to call the import off here: without OK
  // the dialog returns the variable state for its three frames, and the set is completed with
  // that.
  const TractionDefaultsChoice choice = choose ? choose() : ask_traction_defaults();
  complete_old_gamma_set(read, keys, choice);
  set = read;
  return GammaReadResult::kCompleted;
}

std::optional<GammaJkRecord> read_current_gamma_file(const std::filesystem::path& path,
                                                     const GammaJkRecord& base) {
  auto content = parse_gamma_file(trimmed_path(path));
  // Unlike read_gamma_file it shows no message: a missing, unreadable, newer or old file gives
  // nullopt alike.
  if (!content || content->newer() || content->old()) return std::nullopt;
  return with_values(*content, base);
}

std::vector<std::string> gamma_file_lines(const GammaJkRecord& set) {
  // gamma_rows hands out writable pointers, so it cannot work on the const set.
  GammaJkRecord copy = set;
  std::vector<std::string> lines{std::string("\"") + kGammaFileTag + "\""};
  // Writes the current layout, whatever version the set was read from: 53 rows after the tag, a
  // row of three factors looking like 1,0.8,1.
  for (const Row& row : gamma_rows(copy, false)) {
    std::string line;
    for (const double* value : row) {
      if (!line.empty()) line += ',';
      line += format_number(*value);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string write_gamma_file(const std::filesystem::path& path, const GammaJkRecord& set, WriteKind kind) {
  return write_text_lines(trimmed_path(path), gamma_file_lines(set), kind);
}

void report_newer_gamma_file(const std::filesystem::path& path) {
  error_box("エラー", "指定の部分係数ファイルは新しいバージョンで作成されているため読み込めません。\n" +
                          path.string());
}

void report_unreadable_gamma_file(const std::filesystem::path& path) {
  error_box("エラー", "部分係数ファイルを読み込めません。ファイルが壊れているか、部分係数ファイルではありません。\n" +
                          path.string());
}

}  // namespace kpz
