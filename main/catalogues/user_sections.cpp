/*
 * Turns the user sections of the steel, PC and wale catalogues into the text lines of a project's
 * companion files and reads such files back. An import parses and checks the whole file first,
 * then appends the usable rows behind the entries in use and records in a SectionImport where each
 * row went or why it was skipped. The picks and wale flags of the project are then matched to what
 * was really loaded, so keep_listed_picks and move_wale_flags belong after the imports.
 * report_sections_left_out comes last and puts all losses into one box.
 */
#include "main/catalogues/user_sections.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <variant>

#include "main/catalogues/catalogue_items.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"
#include "main/model/projectfile_items.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "platform/value_domains.h"

namespace kpz {
namespace {

// Picks of one list the project file holds (elements 0 to 99).
constexpr int kMaxPicksStored = 100;

// Shortest text that reads back as the same value, never in exponent form
// (the calculation programs read plain decimals).
std::string number_text(double value) {
  // Fixed form can be long: the largest double has 309 digits and the smallest ones more than 320
  // decimals, so 400 characters hold any value.
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}


// A double quote inside a name would end the item early for every reader, and
// the rest of the row would slide into the following items.
std::string quoted_name(std::string_view name) {
  // The blanks that fill a catalogue name up to its fixed length are removed here, and an inner
  // double quote becomes an apostrophe: AB"C followed by blanks is written as "AB'C".
  std::string out = "\"";
  for (char c : trim_blanks(name, " \t")) {
    if (c == '"') out += "'";
    else out += c;
  }
  return out + "\"";
}

// The count is taken from the rows themselves, so the second line of the file agrees with what
// follows it.
std::vector<std::string> tagged(const char* tag, std::vector<std::string> rows) {
  std::vector<std::string> lines{std::string("\"") + tag + "\"", std::to_string(rows.size())};
  lines.insert(lines.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  return lines;
}

// An entry numbered 0 or below stays in the catalogue but is not written, so it is gone from the
// file after a save.
bool written(const SheetPileCatalogue& catalogue, int e) {
  return catalogue.user_added[e] == 1 && catalogue.number[e] > 0;
}

// Loops over a catalogue go through this clamp, so a count out of range cannot lead them outside
// the arrays.
int entries_in_use(const SheetPileCatalogue& catalogue) {
  return std::clamp<int>(catalogue.count, 0, kSheetPileCapacity);
}

using Item = CatalogueItem;

// A line of a user-section file with its items; one record per line.
struct FileLine {
  int number = 0;  // 1-based line of the file
  std::vector<Item> items;
  std::size_t count = 0;  // of all its items; items holds the first ones
};

// Why a file was refused, naming the line and the item.
struct Refusal {
  // A refusal travels as the second alternative of a variant up to the import, which copies it
  // into its SectionImport.
  std::string reason;
  int line = 0;
};

std::string item_shown(std::string_view text) {
  return "「" + take_characters(text, 20) + (text.size() > 20 ? "…" : "") + "」";
}

// The lines that hold anything, or the refusal of a file that is no CP932 text.
std::variant<std::vector<FileLine>, Refusal> file_lines(const std::string& bytes) {
  std::vector<FileLine> lines;
  const std::vector<std::string> raw = split_lines(bytes);
  for (std::size_t n = 0; n < raw.size(); ++n) {
    const int number = static_cast<int>(n) + 1;
    // A zero byte marks the line as no text, so it is refused without trying the conversion.
    auto line = raw[n].find('\0') == std::string::npos ? from_cp932(raw[n]) : std::nullopt;
    if (!line) return Refusal{"シフトJISとして読めない文字があります。", number};
    // Blank lines are dropped, yet number still counts them, so a message names the line an editor
    // shows.
    if (trim_blanks(*line, " \t").empty()) continue;
    ListItems split = split_catalogue_items(*line);
    lines.push_back({number, std::move(split.items), split.count});
  }
  return lines;
}

// A quoted item is text even when it holds digits, so "12" in quotes is no number here. The
// conversion must use up the item to its end, which refuses 12x.
std::optional<double> number_of(const Item& item) {
  std::string_view text = trim_blanks(item.text, " \t");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (item.quoted || text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "nan", "inf" and values no field holds are text where a number belongs.
  if (error != std::errc() || end != text.data() + text.size() || !fits_a_field(value)) return std::nullopt;
  return value;
}

// The numbers of a row whose layout names each item: 'i' a 16-bit whole number,
// 'n' a number, 't' a text (the name). Items of a text place hold 0.
std::variant<std::vector<double>, Refusal> row_numbers(const FileLine& line, std::string_view layout) {
  // The count is compared before any item is read: it covers the whole line while items may hold
  // only the first ones, and the loop below indexes items by the layout.
  if (line.count != layout.size())
    return Refusal{"行の項目数が " + std::to_string(layout.size()) + " ではありません（" + std::to_string(line.count) +
                       " 項目あります）。",
                   line.number};
  std::vector<double> numbers(layout.size(), 0);
  for (std::size_t k = 0; k < layout.size(); ++k) {
    if (layout[k] == 't') continue;
    const Item& item = line.items[k];
    const auto value = number_of(item);
    const std::string place = std::to_string(k + 1) + " 番目の項目" + item_shown(item.text);
    if (!value) return Refusal{place + "が数値ではありません。", line.number};
    // Callers cast the 'i' items to 16 bits without a further test; this check is what makes those
    // casts exact.
    if (layout[k] == 'i' && (*value < -32768 || *value > 32767 || *value != std::trunc(*value)))
      return Refusal{place + "が -32768～32767 の整数ではありません。", line.number};
    numbers[k] = *value;
  }
  return numbers;
}

// The name of a first item, blanks at both ends removed.
std::string first_item_text(const std::vector<FileLine>& lines) {
  // A file without any line gives an empty text.
  if (lines.empty() || lines.front().items.empty()) return {};
  return std::string(trim_blanks(lines.front().items.front().text, " \t"));
}

// Name cut or filled up with blanks to the catalogue's 32 characters.
std::string fixed_name(std::string_view name) {
  // Length is counted in characters, not bytes: a name of 10 three-byte characters takes 30 bytes
  // and still gets 22 blanks. Cutting happens between characters, so none is split.
  std::string out;
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < name.size() && chars < kCatalogueNameChars; ++chars) {
    const unsigned char lead = static_cast<unsigned char>(name[pos]);
    // The first byte of a UTF-8 character tells its length: 0xE3 shifted right by 4 is 0xE, so
    // three bytes. A byte that cannot start a character counts as one by itself.
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut short at the end of the name is taken as far as it goes instead of reading
    // beyond the text.
    len = std::min(len, name.size() - pos);
    out.append(name.substr(pos, len));
    pos += len;
  }
  out.append(kCatalogueNameChars - chars, ' ');
  return out;
}

// A row of a taken file for which the catalogue has no room left.
void note_left_out(SectionImport& result, const std::string& name) {
  // Only the first and last names are kept, with the number of rows, because the report shows the
  // range between them.
  if (result.left_out++ == 0) result.first_left_out = name;
  result.last_left_out = name;
}

// An appended row that no list shows and no save writes (the row last noted in rows).
void note_unnumbered(SectionImport& result, int line, std::int16_t number) {
  // Such a row is appended all the same; the note only lets the report tell the user about it.
  if (number <= 0) result.unnumbered.push_back({line, result.rows.back().name, "番号 " + std::to_string(number)});
}

// Steel and PC rows share number, name, I, Z, the cracking-moment place and width.
struct SheetPileRow {
  int line = 0;
  std::int16_t number = 0;
  std::string name;
  // Values absent from a row's layout keep their 0, which for the area of older layouts means not
  // given.
  double i = 0, z = 0, cracking_moment = 0, width = 0, area = 0;
  std::int16_t pc_kind = 0;
  double capacity_sls = 0, capacity_uls = 0;
};

// Layout of a sheet-pile row: whether it carries PC kind and capacities, and the area.
struct SheetPileLayout {
  bool pc_items = false;
  bool area = false;
  // Six shared items come first. Steel with area gives 7 places, PC without area 9 and PC with
  // area 10; row_numbers refuses a row of any other length.
  std::string items() const { return std::string("itnnnn") + (pc_items ? "inn" : "") + (area ? "n" : ""); }
};

// The count line, then the rows after it, each read whole; the first item that is
// not what its place holds refuses the file, and nothing of it is appended.
SectionImport append_sheet_piles(const std::vector<FileLine>& lines, std::size_t count_line, SheetPileLayout layout,
                                 bool keep_cracking, SheetPileCatalogue& catalogue) {
  // The work is done in two passes. The first checks every line and fills rows; the second alone
  // writes to the catalogue, so a bad last line leaves it untouched.
  SectionImport result;
  std::vector<SheetPileRow> rows;
  for (std::size_t at = count_line; at < lines.size(); ++at) {
    auto numbers = row_numbers(lines[at], at == count_line ? "i" : layout.items());
    if (auto* refusal = std::get_if<Refusal>(&numbers)) {
      result.error = refusal->reason;
      result.line = refusal->line;
      return result;
    }
    // The count line only has to be a single 16-bit whole number. How many rows are read depends
    // on the lines that follow it.
    if (at == count_line) continue;
    const std::vector<double>& v = std::get<std::vector<double>>(numbers);
    SheetPileRow row;
    row.line = lines[at].number;
    row.number = static_cast<std::int16_t>(v[0]);
    row.name = clean_project_text(lines[at].items[1].text);
    row.i = v[2];
    row.z = v[3];
    row.cracking_moment = v[4];
    row.width = v[5];
    // The area stands behind whatever came before it: index 6 in a steel row, index 9 after the
    // three PC items.
    std::size_t next = 6;
    if (layout.pc_items) {
      row.pc_kind = static_cast<std::int16_t>(v[6]);
      row.capacity_sls = v[7];
      row.capacity_uls = v[8];
      next = 9;
    }
    if (layout.area) row.area = v[next];
    rows.push_back(std::move(row));
  }
  // Taken before the first append, because the report uses it as the number of sections that were
  // there before the file.
  result.in_use_before = entries_in_use(catalogue);
  result.capacity = kSheetPileCapacity;
  for (const SheetPileRow& row : rows) {
    // Every row of the file gets a record, with entry -1 until it is stored, so the position in
    // result.rows stays the position in the file even when rows are skipped.
    result.rows.push_back({-1, std::string(trim_blanks(row.name, " "))});
    const std::string impossible =
        impossible_section_value(row.i, row.z, row.width, layout.area ? std::optional<double>(row.area) : std::nullopt);
    // Unusable values are tested before room, so such a row takes no place and is not counted
    // among those left out for lack of it.
    if (!impossible.empty()) {
      result.impossible.push_back({row.line, result.rows.back().name, impossible});
      continue;
    }
    // The count grows with each append, so room is tested for each row. A negative count would
    // index before the arrays and is treated as no room.
    if (catalogue.count < 0 || catalogue.count >= kSheetPileCapacity) {
      note_left_out(result, row.name);
      continue;
    }
    note_unnumbered(result, row.line, row.number);
    const int e = catalogue.count;
    result.rows.back().entry = e;
    catalogue.number[e] = row.number;
    catalogue.entries[e] = fixed_name(row.name);
    catalogue.i[e] = row.i;
    catalogue.z[e] = row.z;
    // The steel list has no cracking moment. Its files carry a number in that place, which is
    // dropped here.
    catalogue.cracking_moment[e] = keep_cracking ? row.cracking_moment : 0;
    catalogue.width[e] = row.width;
    catalogue.area[e] = row.area;
    catalogue.pc_kind[e] = row.pc_kind;
    catalogue.capacity_sls[e] = row.capacity_sls;
    catalogue.capacity_uls[e] = row.capacity_uls;
    catalogue.user_added[e] = 1;
    ++catalogue.count;
    ++result.appended;
  }
  return result;
}

// The lines of a file, or the refusal that ends its import.
std::optional<std::vector<FileLine>> lines_of(const std::filesystem::path& file, SectionImport& result) {
  // A companion that does not exist is a project without user sections: the empty list comes back
  // with no error set.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::vector<FileLine>{};
  auto bytes = read_file_bytes(file);
  // A file that exists but cannot be read is an error, unlike a missing one, since its sections
  // would otherwise be lost without notice.
  if (!bytes) {
    result.error = "ファイルを開けません。";
    return std::nullopt;
  }
  auto lines = file_lines(*bytes);
  if (auto* refusal = std::get_if<Refusal>(&lines)) {
    result.error = refusal->reason;
    result.line = refusal->line;
    return std::nullopt;
  }
  return std::get<std::vector<FileLine>>(std::move(lines));
}

bool report_import(const std::filesystem::path& file, const SectionImport& result) {
  if (result) return true;
  std::string text = "ファイル「" + file.string() + "」を読み込めません。\n" + result.error;
  if (result.line > 0) text += "（" + std::to_string(result.line) + " 行目）";
  error_box("読込みエラー", text);
  return false;
}

}  // namespace

// Lets code outside this file store names in the same form as an import does.
std::string catalogue_name_32(std::string_view name) { return fixed_name(name); }

// The values are tested in the order I, Z, width, area, and the first one outside its domain is
// returned with its index, 0 to 3. A value passed as nullopt is skipped.
std::optional<ImpossibleSectionValue> impossible_section_item(double i, double z, std::optional<double> width,
                                                              std::optional<double> area) {
  // The older layouts hold no area and keep their sections with 0, a value not
  // given; every sheet-pile layout holds the width the calculation divides by.
  const std::pair<const char*, std::optional<double>> values[] = {
      {"moment_of_inertia", i}, {"section_modulus", z}, {"section_width", width}, {"given_section_area", area}};
  for (int item = 0; item < 4; ++item) {
    const auto& [key, value] = values[item];
    if (!value) continue;
    const ValueDomain& domain = value_domain(key);
    if (!in_domain(domain, *value)) return ImpossibleSectionValue{item, project_domain_refusal(domain, *value)};
  }
  return std::nullopt;
}

// An empty text means that no value was refused.
std::string impossible_section_value(double i, double z, std::optional<double> width, std::optional<double> area) {
  const auto impossible = impossible_section_item(i, z, width, area);
  return impossible ? impossible->reason : std::string();
}

// The fifth item is a fixed 0. It holds the place of the PC cracking moment, so width is item 6 in
// both families and append_sheet_piles can read both with the same indexes.
std::vector<std::string> kouyaita_apd_lines(const SheetPileCatalogue& catalogue) {
  std::vector<std::string> rows;
  for (int e = 0; e < entries_in_use(catalogue); ++e) {
    if (!written(catalogue, e)) continue;
    rows.push_back(std::to_string(catalogue.number[e]) + "," + quoted_name(catalogue.entries[e]) + "," +
                   number_text(catalogue.i[e]) + "," + number_text(catalogue.z[e]) + ",0," +
                   number_text(catalogue.width[e]) + "," + number_text(catalogue.area[e]));
  }
  return tagged(kKouyaitaTag, std::move(rows));
}

// Ten items in the order of the layout "itnnnninnn". The kind is written as an integer because the
// reader accepts only a whole number in that place.
std::vector<std::string> pcyaita_apd_lines(const SheetPileCatalogue& catalogue) {
  std::vector<std::string> rows;
  for (int e = 0; e < entries_in_use(catalogue); ++e) {
    if (!written(catalogue, e)) continue;
    rows.push_back(std::to_string(catalogue.number[e]) + "," + quoted_name(catalogue.entries[e]) + "," +
                   number_text(catalogue.i[e]) + "," + number_text(catalogue.z[e]) + "," +
                   number_text(catalogue.cracking_moment[e]) + "," + number_text(catalogue.width[e]) + "," +
                   std::to_string(catalogue.pc_kind[e]) + "," + number_text(catalogue.capacity_sls[e]) + "," +
                   number_text(catalogue.capacity_uls[e]) + "," + number_text(catalogue.area[e]));
  }
  return tagged(kPcyaitaTag, std::move(rows));
}

std::vector<std::string> hroks_apd_lines(const HroksCatalogueRecord& catalogue) {
  std::vector<std::string> rows;
  const int count = std::clamp<int>(catalogue.count, 0, kListCapacity);
  for (int e = 1; e <= count; ++e) {
    if (catalogue.user_added[e] != 1 || catalogue.number[e] <= 0) continue;
    rows.push_back(std::to_string(catalogue.number[e]) + "," + quoted_name(catalogue.names[e]) + "," +
                   number_text(catalogue.props[e][4]) + "," + number_text(catalogue.props[e][5]));
  }
  return tagged(kHroksTag, std::move(rows));
}

// This and the two writers after it take the program's global catalogues as they stand at the call
// and pass on the text write_text_lines returns.
std::string write_kouyaita_apd(const std::filesystem::path& path, WriteKind kind) {
  return write_text_lines(path, kouyaita_apd_lines(YaitaCatalogue), kind);
}
std::string write_pcyaita_apd(const std::filesystem::path& path, WriteKind kind) {
  return write_text_lines(path, pcyaita_apd_lines(PcYaitaCatalogue), kind);
}
std::string write_hroks_apd(const std::filesystem::path& path, WriteKind kind) {
  return write_text_lines(path, hroks_apd_lines(HroksCatalogue), kind);
}

SectionImport import_kyt_file(const std::filesystem::path& file, SheetPileCatalogue& catalogue) {
  SectionImport result;
  const auto lines = lines_of(file, result);
  // Both cases return, but differently: a refusal has its error in result, while an empty or
  // missing file leaves result without one.
  if (!lines || lines->empty()) return result;
  // After "<2.00>" the count follows; a first-version file opens with the count.
  if (first_item_text(*lines) == kKouyaitaTag) return append_sheet_piles(*lines, 1, {false, true}, false, catalogue);
  return append_sheet_piles(*lines, 0, {false, false}, false, catalogue);
}

// Three layouts are told apart by the first line: the current tag with 10 items a row, "<2.00>"
// with 9, and no tag with 6, where the count is already the first line. All of them keep the
// cracking moment.
SectionImport import_pcy_file(const std::filesystem::path& file, SheetPileCatalogue& catalogue) {
  SectionImport result;
  const auto lines = lines_of(file, result);
  if (!lines || lines->empty()) return result;
  const std::string first = first_item_text(*lines);
  if (first == kPcyaitaTag) return append_sheet_piles(*lines, 1, {true, true}, true, catalogue);
  if (first == "<2.00>") return append_sheet_piles(*lines, 1, {true, false}, true, catalogue);
  return append_sheet_piles(*lines, 0, {false, false}, true, catalogue);
}

SectionImport import_hks_file(const std::filesystem::path& file, HroksCatalogueRecord& catalogue,
                              std::array<std::int16_t, kWaleFlagSize>& wale_selected) {
  SectionImport result;
  const auto lines = lines_of(file, result);
  if (!lines) return result;
  // A missing or empty file comes through here too, with 0 lines, and the report passes over a
  // file with 0.
  if (first_item_text(*lines) != kHroksTag) {
    // Not read, as ever; but a save replaces the file, so Open says so.
    result.untagged_lines = static_cast<int>(lines->size());
    return result;
  }
  struct WaleRow {
    int line;
    std::int16_t number;
    std::string name;
    double i, z;
  };
  std::vector<WaleRow> rows;
  for (std::size_t at = 1; at < lines->size(); ++at) {
    // The second line is the count, a single whole number; the lines after it have four items
    // each.
    auto numbers = row_numbers((*lines)[at], at == 1 ? "i" : "itnn");
    if (auto* refusal = std::get_if<Refusal>(&numbers)) {
      result.error = refusal->reason;
      result.line = refusal->line;
      return result;
    }
    if (at == 1) continue;
    const std::vector<double>& v = std::get<std::vector<double>>(numbers);
    // A quote or a line break in a name would break its record when the catalogue is written.
    rows.push_back({(*lines)[at].number, static_cast<std::int16_t>(v[0]),
                    clean_project_text((*lines)[at].items[1].text), v[2], v[3]});
  }
  // move_wale_flags needs this number later to find the place each row of the file had, so it is
  // taken before any append.
  result.in_use_before = std::clamp<int>(catalogue.count, 0, kListCapacity);
  result.capacity = kListCapacity;
  for (const WaleRow& row : rows) {
    result.rows.push_back({-1, std::string(trim_blanks(row.name, " "))});
    const std::string impossible = impossible_section_value(row.i, row.z);
    if (!impossible.empty()) {
      result.impossible.push_back({row.line, result.rows.back().name, impossible});
      continue;
    }
    // The test keeps the new index within 1 to kListCapacity, since the entry written is count
    // plus 1.
    if (catalogue.count < 0 || catalogue.count >= kListCapacity) {
      note_left_out(result, row.name);
      continue;
    }
    note_unnumbered(result, row.line, row.number);
    const int e = catalogue.count + 1;
    result.rows.back().entry = e;
    catalogue.number[e] = row.number;
    catalogue.names[e] = row.name;
    catalogue.props[e] = {0, 0, 0, 0, row.i, row.z};
    catalogue.user_added[e] = 1;
    // The flag at this index may come from a wale that stood here before, so the new entry starts
    // unselected.
    wale_selected[e] = 0;
    catalogue.count = static_cast<std::int16_t>(e);
    ++result.appended;
  }
  return result;
}

namespace {

// The bytes go to toupper as unsigned char, because a negative char would be undefined there.
// Texts of different length are never equal.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

// Whether a project file (.vk3 or .vk2, extension in any case) of exactly this
// name lies in the folder.
bool project_named(const std::filesystem::path& directory, const std::string& stem) {
  // With the error code a folder that cannot be listed gives an empty walk, and so false, instead
  // of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::filesystem::path& file = entry.path();
    if (file.stem().string() != stem) continue;
    const std::string extension = file.extension().string();
    if (same_ignoring_case(extension, ".vk3") || same_ignoring_case(extension, ".vk2")) return true;
  }
  return false;
}

}  // namespace

// Tries the exact name first, then searches the folder. When nothing fits, the exact path is
// returned although no such file exists, so a save has a name to create.
std::filesystem::path companion_path(const std::string& folder, const std::string& name,
                                     const std::string& extension) {
  const std::filesystem::path exact(folder + name + extension);
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  const std::filesystem::path directory = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  // For an empty folder the search runs in "." and finds paths such as "./a.kyt"; only the file
  // name is returned, so the result has the same form as exact.
  auto in_folder = [&](const std::filesystem::path& found) { return folder.empty() ? found.filename() : found; };
  // The project's own name with the extension in another case first. A name in
  // another case only where no project bears that name: on a file system that
  // tells case apart, "a.vkg" beside "a.vk3" belongs to that project, not to "A".
  std::optional<std::filesystem::path> loose;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string file = entry.path().filename().string();
    if (file.size() != name.size() + extension.size() || !same_ignoring_case(file, name + extension)) continue;
    // For name A and extension .VKG, "A.vkg" ends the search at once. "a.vkg" is only remembered,
    // and only when neither a.vk3 nor a.vk2 lies in the folder.
    if (file.compare(0, name.size(), name) == 0) return in_folder(entry.path());
    // The search goes on after a loose match, because a file with the project's own letter case
    // may still follow and goes first.
    if (!loose && !project_named(directory, entry.path().stem().string())) loose = entry.path();
  }
  return loose ? in_folder(*loose) : exact;
}

namespace {

// The common end of the three imports: false after a refusal that has been shown, true otherwise,
// even when rows were left out. Those cases are collected in left_out for one report at the end.
bool taken(const std::filesystem::path& file, const char* kind, SectionImport result,
           std::vector<SectionsLeftOut>& left_out, SectionImport* read = nullptr) {
  if (!report_import(file, result)) return false;
  // The copy is made before result is moved into left_out, and also when there is nothing to note,
  // so the caller has the row positions in every accepted case.
  if (read) *read = result;
  if (result.noteworthy()) left_out.push_back({file, kind, std::move(result)});
  return true;
}

std::string count_text(int count) { return std::to_string(count) + " 断面"; }

}  // namespace

// Appends to the global steel catalogue and does not clear it, so the entries already there stay
// in front.
bool import_kyt(const std::string& folder, const std::string& name, std::vector<SectionsLeftOut>& left_out) {
  const auto file = companion_path(folder, name, ".KYT");
  return taken(file, "鋼矢板", import_kyt_file(file, YaitaCatalogue), left_out);
}

bool import_pcy(const std::string& folder, const std::string& name, std::vector<SectionsLeftOut>& left_out) {
  const auto file = companion_path(folder, name, ".PCY");
  return taken(file, "PC矢板", import_pcy_file(file, PcYaitaCatalogue), left_out);
}

// read receives the record of the file's rows, which wale_rows_of_file and move_wale_flags work
// from.
bool import_hks(const std::string& folder, const std::string& name, std::vector<SectionsLeftOut>& left_out,
                SectionImport* read) {
  const auto file = companion_path(folder, name, ".HKS");
  return taken(file, "腹起し", import_hks_file(file, HroksCatalogue, design_data().TaiJk.wale_selected), left_out,
               read);
}

namespace {

// One pick list kept as its page list stores it; the picks dropped are added to dropped.
int keep_listed(const SheetPileCatalogue& catalogue, bool user, PickList& picks, std::int16_t& count,
                std::vector<std::string>& dropped) {
  // Picks are marked on the entries and the list is then rebuilt in catalogue order. With entries
  // numbered 3, 1, 7 and picks 7, 0, 3, 3, 9 the list becomes 3, 7 with count 2, and 9 is reported
  // as dropped.
  const int entries = entries_in_use(catalogue);
  // The user flag must match as well as the number, so an installed section never answers for a
  // user section of the same number.
  auto listed_entry = [&](std::int16_t number) {
    for (int e = 0; e < entries; ++e)
      if ((catalogue.user_added[e] != 0) == user && catalogue.number[e] == number) return e;
    return -1;
  };
  std::vector<bool> chosen(static_cast<std::size_t>(entries), false);
  for (std::int16_t pick : picks) {
    if (pick == 0) continue;
    // A negative pick is not looked up but dropped, even if an entry carries that negative number.
    const int e = pick > 0 ? listed_entry(pick) : -1;
    if (e >= 0) {
      chosen[static_cast<std::size_t>(e)] = true;
      continue;
    }
    const std::string shown = "番号 " + std::to_string(pick);
    // A missing number that was picked several times is named once.
    if (std::find(dropped.begin(), dropped.end(), shown) == dropped.end()) dropped.push_back(shown);
  }
  // The new list starts as zeros, so the places behind the last pick read as empty. It is assigned
  // as a whole only after all old picks have been read.
  PickList kept{};
  int n = 0;
  for (int e = 0; e < entries && n < kMaxPicksStored; ++e)
    if (chosen[static_cast<std::size_t>(e)]) kept[static_cast<std::size_t>(n++)] = catalogue.number[e];
  picks = kept;
  count = static_cast<std::int16_t>(n);
  return n;
}

}  // namespace

// Needs both catalogues with the project's user sections already loaded; otherwise the picks of
// those sections would count as missing and be dropped. A list is rewritten even if nothing was
// dropped, but only lists with losses are returned.
std::vector<DroppedPicks> keep_listed_picks(DesignData& design, const SheetPileCatalogue& steel,
                                            const SheetPileCatalogue& pc) {
  std::vector<DroppedPicks> lost;
  auto keep = [&](const std::string& list, const SheetPileCatalogue& catalogue, bool user, PickList& picks,
                  std::int16_t& count) {
    DroppedPicks dropped{list, {}, 0};
    dropped.kept = keep_listed(catalogue, user, picks, count, dropped.sections);
    if (!dropped.sections.empty()) lost.push_back(std::move(dropped));
  };
  // The record type is left open, so one lambda serves both records through the member names they
  // share.
  auto lists = [&](const char* member, auto& record) {
    const std::string name(member);
    keep(name + "（矢板任意指定）の鋼矢板", steel, false, record.steel_picks, record.steel_pick_count);
    keep(name + "（矢板任意指定）の追加鋼矢板", steel, true, record.steel_user_picks, record.steel_user_pick_count);
    keep(name + "（ＰＣ矢板任意指定）のPC矢板", pc, false, record.pc_picks, record.pc_pick_count);
    keep(name + "（ＰＣ矢板任意指定）の追加PC矢板", pc, true, record.pc_user_picks, record.pc_user_pick_count);
  };
  lists("前面矢板", design.YaitaJk);
  lists("控え工", design.HikaeJk);
  return lost;
}

// Tells how far flags by file position can reach, skipped rows included. With 10 wales in use
// before and 5 rows of which 2 were skipped, count is 13 but the result is 15.
int wale_rows_of_file(const SectionImport& read, const HroksCatalogueRecord& catalogue) {
  const int file = read.in_use_before + static_cast<int>(read.rows.size());
  return std::clamp<int>(std::max<int>(catalogue.count, file), 0, kListCapacity);
}

// Flags arrive by the row's position in the file and leave by the entry it was stored in. With 10
// wales before and rows A, B, C of which B was skipped, a flag at 13 belongs to C and moves to
// entry 12; a flag at 12 belongs to B and is dropped.
std::optional<DroppedPicks> move_wale_flags(std::array<std::int16_t, kWaleFlagSize>& flags, const SectionImport& read) {
  if (read.rows.empty()) return std::nullopt;  // no rows of a file: the flags stand as read
  // The old flags are read while the new ones go into a copy, because one index can be the old
  // place of one row and the new place of another.
  std::array<std::int16_t, kWaleFlagSize> moved = flags;
  // Flags of the wales in use before the file stay as they are; the rest is cleared and set again
  // row by row.
  for (int j = read.in_use_before + 1; j < kWaleFlagSize; ++j) moved[static_cast<std::size_t>(j)] = 0;
  DroppedPicks dropped{"腹起し", {}, 0};
  for (std::size_t k = 0; k < read.rows.size(); ++k) {
    const std::size_t j = static_cast<std::size_t>(read.in_use_before) + 1 + k;
    // Rows that lie beyond the flag array cannot have a flag, so the walk ends here.
    if (j >= flags.size()) break;
    if (flags[j] != 1) continue;
    const int entry = read.rows[k].entry;
    if (entry > 0 && entry < kWaleFlagSize) {
      moved[static_cast<std::size_t>(entry)] = 1;
    } else if (flags[0] != 1) {
      dropped.sections.push_back("「" + read.rows[k].name + "」");
    }
  }
  flags = moved;
  if (dropped.sections.empty()) return std::nullopt;
  // Counted after the assignment above, so these are the wales still selected. Element 0 is no
  // wale and is left out.
  for (std::size_t j = 1; j < flags.size(); ++j) dropped.kept += flags[j] == 1 ? 1 : 0;
  return dropped;
}

// With a capacity of 100 and 60 installed sections the text says 40 are left for user sections.
// The maximum with 0 keeps it from showing a negative room.
std::string catalogue_room_text(std::string_view kind, int capacity, int installed) {
  return std::string(kind) + "の一覧は据付けの断面と合わせて " + count_text(capacity) + "までで、据付けの断面が " +
         count_text(installed) + "あるため、追加断面は " + count_text(std::max(0, capacity - installed)) +
         "までです。";
}

namespace {

// The rows of each file that one list of notes picks, under its heading.
std::string row_notes(const std::vector<SectionsLeftOut>& files, const char* heading,
                      const std::vector<SectionRowNote> SectionImport::*notes) {
  // notes is a pointer to a member of SectionImport, so the same loop serves the impossible and
  // the unnumbered rows. Without any note the result is empty and its heading does not appear.
  std::string text;
  for (const SectionsLeftOut& file : files) {
    const std::vector<SectionRowNote>& rows = file.import.*notes;
    if (rows.empty()) continue;
    text += "\n" + file.file.string() + "：" + file.kind + "\n";
    for (const SectionRowNote& row : rows)
      text += "「" + row.name + "」（" + std::to_string(row.line) + " 行目）：" + row.reason + "\n";
  }
  return text.empty() ? text : "\n" + std::string(heading) + "\n" + text;
}

}  // namespace

void report_sections_left_out(const std::vector<SectionsLeftOut>& left_out, const std::vector<DroppedPicks>& dropped) {
  std::string text;
  for (const SectionsLeftOut& file : left_out) {
    const SectionImport& read = file.import;
    if (read.left_out == 0) continue;
    // The heading goes in once, before the first file that has rows left out.
    if (text.empty()) text = "断面の一覧に入りきらない追加断面があるため、次の断面は読み込んでいません。\n";
    const std::string trimmed_first(trim_blanks(read.first_left_out, " "));
    const std::string trimmed_last(trim_blanks(read.last_left_out, " "));
    // The total counts the appended rows and those without room; rows with impossible values have
    // their own section below. With 3 appended and 2 left out it reads 2 of 5. The second name is
    // shown only when more than one row is missing.
    text += "\n" + file.file.string() + "：" + file.kind + " " + count_text(read.appended + read.left_out) +
            "のうち " + count_text(read.left_out) + "（「" + trimmed_first + "」" +
            (read.left_out > 1 ? "～「" + trimmed_last + "」" : "") + "）\n" +
            catalogue_room_text(file.kind, read.capacity, read.in_use_before) + "\n";
  }
  text +=
      row_notes(left_out, "断面として使えない値があるため、次の断面は読み込んでいません。", &SectionImport::impossible);
  text += row_notes(left_out, "番号が 0 以下のため、次の断面は一覧に出ず、保存するとファイルに書き込まれません。",
                    &SectionImport::unnumbered);
  for (const SectionsLeftOut& file : left_out) {
    if (file.import.untagged_lines == 0) continue;
    text += "\n" + file.file.string() + "：1 行目が「" + kHroksTag + "」でないため、このファイルの" + file.kind + "（" +
            std::to_string(file.import.untagged_lines) + " 行）は読み込んでいません。\n";
  }
  // The picks and flags removed come under one heading, each list with the names it lost and the
  // number still selected.
  if (!dropped.empty()) {
    text += "\n次の選択は、一覧にない断面を指しているため外しました。\n";
    for (const DroppedPicks& list : dropped) {
      std::string sections;
      for (const std::string& section : list.sections) sections += (sections.empty() ? "" : "、") + section;
      text += list.list + "：" + sections + "\nページの一覧で選択されている断面は" +
              (list.kept > 0 ? " " + count_text(list.kept) + "です。" : "ありません。") + "\n";
    }
  }
  // Without any loss no box appears.
  if (text.empty()) return;
  // Each later section starts with a line break to part it from the one before. When the first
  // section is absent, that break would leave a blank line at the top of the box.
  if (text.front() == '\n') text.erase(0, 1);
  text +=
      "\nプロジェクトは読み込んだ断面で開きます。上書き保存すると、読み込んでいない断面と書き込まれない断面は"
      "これらのファイルから、外した選択はプロジェクトから削除されます。元のファイルを残すには、名前を付けて保存して"
      "ください。";
  // The box only informs and has a single button, so its answer is not used.
  message_box("追加断面の読込み", text, {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

}  // namespace kpz
