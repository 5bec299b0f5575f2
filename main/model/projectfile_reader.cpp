#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "main/model/project_upgrade.h"
#include "main/model/projectfile.h"
#include "main/model/projectfile_items.h"
#include "main/model/projectfile_layout_ext.h"
#include "platform/msgbox.h"
#include "platform/textio.h"

namespace kpz {
namespace {

constexpr std::size_t kTitleCharacters = 36;
constexpr std::size_t kTagCharacters = 65;

using FlagArray = std::array<std::int16_t, kSelectionFlagSize>;

// What one read builds before anything of the current project is replaced.
struct ReadResult {
  ProjectInfoRecord info;
  DesignData design;
  std::array<FlagArray, kTieKinds> tie_flags{};
  std::int16_t modified_by_upgrade = 0;
  bool traction_notice = false;
};

int clamp_count(int count) { return std::clamp(count, 0, kSelectionFlagSize - 1); }

class ProjectReader {
 public:
  static constexpr bool kWriting = false;

  ProjectReader(ProjectItemCursor& cursor, ReadResult& result, const ProjectFileRefs& refs)
      : cursor_(cursor), result_(result), refs_(refs) {}

  int version() const { return result_.info.file_version; }

  // A missing group is the normal end of an older version's file.
  bool group() {
    if (!ended()) return true;
    result_.modified_by_upgrade = 1;
    return false;
  }

  void i16(std::int16_t& value) { value = cursor_.int16(); }
  void i32(std::int32_t& value) { value = cursor_.int32(); }
  void real(double& value) { value = cursor_.real(); }

  // A value with a physical domain opens as it stands: the pages, Save and F5
  // name it until it is mended (project_domains.h).
  void domain(double& value, std::string_view) { real(value); }
  void domain(std::int16_t& value, std::string_view) { i16(value); }
  void domain(std::int32_t& value, std::string_view) { i32(value); }

  void end_line() { check_line_end(); }
  void force_name(std::string& name) { name = fit_characters(cursor_.text(), SonotaPRow::kNameWidth); }

  int rows(std::int16_t& count, int capacity) {
    const int line = cursor_.line();
    count = cursor_.int16();
    if (count > capacity) {
      throw ProjectFormatError("行数 " + std::to_string(count) + " が上限の " + std::to_string(capacity) +
                                   " を超えています。",
                               line);
    }
    // A negative count reads no rows: the table is empty, and says so.
    count = std::max<std::int16_t>(count, 0);
    return count;
  }

  void tie_selections() {
    for (int kind = 0; kind < kTieKinds; ++kind) selection(result_.tie_flags[kind].data(), refs_.tie_lists[kind].count);
  }
  void select_all_ties() {
    for (int kind = 0; kind < kTieKinds; ++kind) select_all(result_.tie_flags[kind].data(), refs_.tie_lists[kind].count);
  }
  void wale_selection(std::array<std::int16_t, kWaleFlagSize>& flags) { selection(flags.data(), refs_.wale_count); }
  void select_all_wales(std::array<std::int16_t, kWaleFlagSize>& flags) { select_all(flags.data(), refs_.wale_count); }

  // A list no version uses any more: its length, then that many integers.
  void retired_list() {
    if (ended()) return;
    const int length = cursor_.int16();
    check_line_end();
    for (int i = 0; i < length; ++i) {
      cursor_.int16();
      check_line_end();
    }
  }

  // This version writes each record on a line of its own: items of one record
  // on two lines, or a line holding more or fewer items than its record, mean
  // the values would land in the wrong fields. Older versions wrote records
  // their own way and keep the reading by order alone.
  void check_line_end() {
    if (version() != kCurrentFileVersion) return;
    const std::size_t end = cursor_.position();
    if (end > record_start_) {
      const int line = cursor_.line_of(record_start_);
      for (std::size_t i = record_start_ + 1; i < end; ++i) {
        if (cursor_.line_of(i) != line) throw ProjectFormatError(kItemCountMismatch, line);
      }
      if (cursor_.line_of(end) == line) throw ProjectFormatError(kItemCountMismatch, line);
    }
    record_start_ = end;
  }

  void start_records() { record_start_ = cursor_.position(); }

  void traction_notice() { result_.traction_notice = true; }

 private:
  // This version writes every record, so its file cannot end early unless it
  // was cut short; reading the rest as defaults would pass off a damaged file.
  bool ended() const {
    if (!cursor_.at_end()) return false;
    if (result_.info.file_version == kCurrentFileVersion) {
      throw ProjectFormatError("ファイルが途中で終わっています（この版のファイルには後ろの記録が欠けています）。",
                               cursor_.line());
    }
    return true;
  }

  static void select_all(std::int16_t* flags, int count) {
    for (int j = 0; j <= clamp_count(count); ++j) flags[j] = 1;
  }

  // Indexes beyond the catalogue loaded now are read and dropped.
  void selection(std::int16_t* flags, int count) {
    count = clamp_count(count);
    const int chosen = cursor_.int16();
    check_line_end();
    if (chosen < 0) {
      select_all(flags, count);
      return;
    }
    for (int j = 0; j <= count; ++j) flags[j] = 0;
    for (int n = 0; n < chosen; ++n) {
      const int entry = cursor_.int16();
      check_line_end();
      if (entry >= 1 && entry <= count) flags[entry] = 1;
    }
  }

  static constexpr const char* kItemCountMismatch = "行の項目数が記録の項目数と合いません。";

  ProjectItemCursor& cursor_;
  ReadResult& result_;
  const ProjectFileRefs& refs_;
  std::size_t record_start_ = 0;
};

// Before version 15 the hat-type sheet pile was U-type variety 3.
template <class Record>
void convert_legacy_hat(Record& record) {
  if (record.section_mode == 0 && record.u_pile_type == YaitaJkRecord::kLegacyHat) record.section_mode = 9;
}

std::int16_t count_layers(const std::array<DosouRow, kLayerRowSize>& rows) {
  std::int16_t count = 0;
  for (int i = 0; i < kMaxLayers; ++i) {
    if (rows[i].gamma[0] > 0 && rows[i].gamma[1] > 0) ++count;
  }
  return count;
}

void parse(const std::vector<std::string>& lines, const ProjectFileRefs& refs, ReadResult& result) {
  ProjectItemCursor cursor(split_project_items(lines));
  if (cursor.at_end()) throw ProjectFormatError("ファイルが空です。", 0);
  const std::string first = cursor.text();
  const auto state = file_version_of_first_item(first);
  if (!state) {
    throw ProjectFormatError("このバージョンでは読めない形式のデータです（版数 " +
                                 std::string(trim_blanks(take_characters(first, kTagCharacters))) + "）。",
                             1);
  }
  result.info.file_version = *state;
  result.info.title = fit_characters(*state == 0 ? first : cursor.text(), kTitleCharacters);

  for (int kind = 0; kind < kTieKinds; ++kind) {
    std::copy(refs.tie_lists[kind].selected.begin(), refs.tie_lists[kind].selected.end(),
              result.tie_flags[kind].begin());
  }
  ProjectReader reader(cursor, result, refs);
  // The tag and the title stand on lines of their own, as every record after them.
  if (*state == kCurrentFileVersion) {
    for (std::size_t item : {0, 1}) {
      if (cursor.line_of(item) == cursor.line_of(item + 1))
        throw ProjectFormatError("行の項目数が記録の項目数と合いません。", cursor.line_of(item));
    }
  }
  reader.start_records();
  projectfile_layout::all_records(reader, result.info, result.design);

  if (result.info.file_version < kCurrentFileVersion) {
    convert_legacy_hat(result.design.YaitaJk);
    convert_legacy_hat(result.design.HikaeJk);
  }
  auto& ds = result.design.DosouJk;
  ds.layer_counts[0] = count_layers(ds.active_layers);
  ds.layer_counts[1] = count_layers(ds.passive_layers);
  ds.layer_counts[2] = count_layers(ds.replacement_layers);
}

std::string describe(const ProjectFormatError& error) {
  std::string text = error.what();
  if (error.line() > 0) text += "（" + std::to_string(error.line()) + " 行目）";
  return text;
}

void ship_traction_notice() {
  message_box("確認",
              "船舶のけん引力を考慮する場合、次の項目について必要であれば確認を行ってください。\n"
              "\n"
              "船舶のけん引力作用時の任意土圧の設定\n"
              "タイブル・タイケーブルの許容引張り荷重の設定\n"
              "控え矢板・直杭の場合の許容変位量の設定\n"
              "控え矢板・直杭の場合の仮想突出長の設定",
              BoxOptions{BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

// The largest file a project can be, with every list and table full, is well
// under a megabyte; anything much larger is some other file.
constexpr std::uintmax_t kLargestProjectBytes = 4 * 1024 * 1024;

// Valid UTF-8 holding at least one character of three or more bytes, as every
// kana and kanji in UTF-8 is. Project text in CP932 almost never is (its kana and
// common kanji open with bytes UTF-8 uses only inside a character), while UTF-8
// Japanese often decodes as CP932 mojibake. Half-width katakana in CP932 can
// pair up into valid two-byte UTF-8 ("ﾄｳ"), so two-byte characters alone count
// for nothing: an engineer's own file must never be refused.
bool is_multibyte_utf8(std::string_view bytes) {
  bool multibyte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4, code = c & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (length >= 3) multibyte = true;
    i += length;
  }
  return multibyte;
}

// Characters of CP932 text counted by how an engineer's text uses them: kana,
// first-level kanji and the full-width symbols and letters are common; half-width
// katakana, second-level kanji and the extensions are rare, and they are what
// UTF-8 Japanese turns into when read as CP932.
struct CharacterCounts {
  int common = 0;
  int rare = 0;
};

CharacterCounts count_characters(std::string_view cp932) {
  CharacterCounts counts;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto c = static_cast<unsigned char>(cp932[i]);
    if (is_cp932_lead_byte(c)) {
      ((c <= 0x84 || (c >= 0x88 && c <= 0x9F)) ? counts.common : counts.rare) += 1;
      i += 2;
    } else {
      if (c >= 0xA1 && c <= 0xDF) ++counts.rare;
      ++i;
    }
  }
  return counts;
}

// Some CP932 text is valid UTF-8 too ("爐ｺ" is E0 A2 BA), so validity alone
// decides nothing. The file is taken for UTF-8 only when it cannot be CP932, or
// when its UTF-8 reading is plainly Japanese (every character storable and
// common, a few of them at least) while its CP932 reading holds the rare
// characters mojibake is made of. An engineer's own file is never refused
// unless its text is exactly such mojibake.
bool looks_like_utf8(std::string_view bytes) {
  if (!is_multibyte_utf8(bytes)) return false;
  if (!from_cp932(bytes)) return true;
  std::string_view text = bytes;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const auto utf8_as_cp932 = to_cp932(text);
  if (!utf8_as_cp932) return false;
  constexpr int kFewCharacters = 3;
  const CharacterCounts utf8_reading = count_characters(*utf8_as_cp932);
  const CharacterCounts cp932_reading = count_characters(bytes);
  return utf8_reading.rare == 0 && utf8_reading.common >= kFewCharacters && cp932_reading.rare > 0;
}

ProjectFileResult refuse(const std::filesystem::path& path, const std::string& reason) {
  const std::string text = "ファイル「" + path.string() + "」を読み込めません。\n" + reason;
  error_box("読込みエラー", text);
  return {false, text};
}

}  // namespace

std::optional<std::int16_t> file_version_of_first_item(std::string_view item) {
  static constexpr std::pair<const char*, std::int16_t> kTags[] = {
      {"<15>", 15}, {"<14>", 14}, {"<13>", 13}, {"<12>", 12},  {"<11>", 11},  {"<10>", 10},
      {"<9>", 9},   {"<8>", 8},   {"<7>", 7},   {"<6>", 6},    {"<2.00>", 1}, {"<1.01>", 2},
      {"<2.01>", 3}, {"<1.02>", 4}, {"<2.02>", 5},
  };
  const std::string tag(trim_blanks(take_characters(item, kTagCharacters)));
  for (const auto& [text, state] : kTags) {
    if (tag == text) return state;
  }
  // A version number in brackets but none known: a newer version's file, which
  // must not be mistaken for the untagged oldest format. Other bracketed text is
  // the title of an untagged file.
  const bool version_shaped = tag.size() >= 3 && tag.front() == '<' && tag.back() == '>' &&
                              tag.find_first_not_of("0123456789.", 1) == tag.size() - 1;
  if (version_shaped) return std::nullopt;
  return 0;
}

ProjectFileResult read_project_lines(const std::vector<std::string>& lines, ProjectFileRefs refs) {
  auto result = std::make_unique<ReadResult>();
  result->info = refs.info;
  result->design = refs.design;
  try {
    parse(lines, refs, *result);
  } catch (const ProjectFormatError& error) {
    return {false, describe(error)};
  }

  refs.info = result->info;
  refs.design = result->design;
  for (int kind = 0; kind < kTieKinds; ++kind) {
    std::copy(result->tie_flags[kind].begin(), result->tie_flags[kind].end(), refs.tie_lists[kind].selected.begin());
  }
  refs.app.modified_by_upgrade = result->modified_by_upgrade;
  refs.app.rounding_switch = refs.design.SekkeiJk.rounding_method;
  if (result->traction_notice) ship_traction_notice();

  upgrade_old_jk(refs);
  refs.app.last_sheet_pile_grade = -1;
  refs.app.last_tie_type_index = -1;
  return {};
}

ProjectFileResult openfile(const std::filesystem::path& path, ProjectFileRefs refs) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return refuse(path, std::filesystem::exists(path, error) ? "ファイルではありません。" : "ファイルが見つかりません。");
  }
  const auto size = std::filesystem::file_size(path, error);
  if (!error && size > kLargestProjectBytes) return refuse(path, "プロジェクトファイルとしては大きすぎます。");
  std::optional<std::string> bytes;
  try {
    bytes = read_file_bytes(path);
  } catch (const std::exception&) {
    bytes.reset();
  }
  if (!bytes) return refuse(path, "ファイルを開けません。");
  if (!bytes->empty() && bytes->back() != '\n') {
    return refuse(path, "最後の行が改行で終わっていません。ファイルが途中で切れているか、改行の形式が違います。");
  }
  if (looks_like_utf8(*bytes)) {
    return refuse(path, "UTF-8 で保存されたファイルです。シフトJIS のファイルしか読めません。");
  }
  std::vector<std::string> lines = split_lines(*bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto text = from_cp932(lines[i]);
    if (!text) return refuse(path, "シフトJISとして読めない文字があります（" + std::to_string(i + 1) + " 行目）。");
    lines[i] = std::move(*text);
  }
  ProjectFileResult result = read_project_lines(lines, refs);
  if (!result) return refuse(path, result.error);
  return result;
}

}  // namespace kpz
