/*
 * Moves user sections between a catalogue, which keeps each property in its own array, and the
 * rows a dialog edits. The lister functions copy the entries flagged 1 out to rows, number_rows
 * gives those rows their numbers, and the append functions write rows behind the entries in use.
 * The import readers build the same kind of rows from a text file and touch no catalogue, so a
 * refused file changes nothing. Sheet-pile entries are indexed from 0, wale entries from 1, and
 * the loops and appends here depend on that difference.
 */
#include "main/catalogues/section_edit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "main/catalogues/user_sections.h"
#include "platform/numfmt.h"
#include "platform/text_tools.h"
#include "platform/textio.h"

namespace kpz {

// A count outside the arrays is clamped before the loop, so a negative one yields no rows and one
// too large stops at the capacity.
std::vector<SheetPileRow> user_sheet_piles(const SheetPileCatalogue& c, bool shown_only) {
  std::vector<SheetPileRow> rows;
  const int count = std::clamp<int>(c.count, 0, kSheetPileCapacity);
  for (int e = 0; e < count; ++e) {
    if (c.user_added[e] != 1 || (shown_only && c.number[e] <= 0)) continue;
    // The braces fill SheetPileRow by position, so their order has to follow the order of its
    // fields.
    rows.push_back({c.number[e], c.entries[e], c.i[e], c.z[e], c.width[e], c.area[e], c.pc_kind[e],
                    c.cracking_moment[e], c.capacity_sls[e], c.capacity_uls[e]});
  }
  return rows;
}

// With present A=3 and C=-1, the names A, B, D give 3, 2, 4: A keeps its number, and 1 is held by
// C through its absolute value. Rows of equal name that match a present section all get its one
// number, which is why has_duplicate matters before this is called.
std::optional<std::vector<std::int16_t>> number_rows(const std::vector<std::string>& names,
                                                     const std::vector<std::pair<std::string, std::int16_t>>& present) {
  std::set<int> taken;
  for (const auto& [name, number] : present) taken.insert(std::abs(number));
  std::vector<std::int16_t> numbers;
  for (const std::string& name : names) {
    auto kept = std::find_if(present.begin(), present.end(),
                             [&](const auto& entry) { return entry.second > 0 && entry.first == name; });
    if (kept != present.end()) {
      numbers.push_back(kept->second);
      continue;
    }
    // The search starts again at 1 for each row. A number given out is added to taken below, so
    // the next row passes over it.
    int k = 1;
    while (k <= kListCapacity && taken.count(k)) ++k;
    if (k > kListCapacity) return std::nullopt;
    taken.insert(k);
    numbers.push_back(static_cast<std::int16_t>(k));
  }
  return numbers;
}

// Names compare byte for byte, so letter case and trailing blanks make them different. An empty
// list has no duplicate.
bool has_duplicate(const std::vector<std::string>& names) {
  std::set<std::string> seen;
  for (const std::string& name : names)
    if (!seen.insert(name).second) return true;
  return false;
}

// Any flag other than 1 counts as installed, not only 0.
int installed_entries(const SheetPileCatalogue& c) {
  int installed = 0;
  for (int e = 0; e < std::clamp<int>(c.count, 0, kSheetPileCapacity); ++e) installed += c.user_added[e] == 1 ? 0 : 1;
  return installed;
}

// Wales occupy entries 1 to count, so this loop includes count where the sheet-pile loop stops
// before it.
int installed_entries(const HroksCatalogueRecord& c) {
  int installed = 0;
  for (int e = 1; e <= std::clamp<int>(c.count, 0, kListCapacity); ++e) installed += c.user_added[e] == 1 ? 0 : 1;
  return installed;
}

// Room for all rows is tested before the first write, so the catalogue never takes only some of
// them.
bool append_sheet_pile_rows(SheetPileCatalogue& c, const std::vector<SheetPileRow>& rows, bool pc) {
  const int start = std::clamp<int>(c.count, 0, kSheetPileCapacity);
  if (start + static_cast<int>(rows.size()) > kSheetPileCapacity) return false;
  int e = start;
  for (const SheetPileRow& row : rows) {
    c.number[e] = row.number;
    c.entries[e] = catalogue_name_32(row.name);
    c.i[e] = row.i;
    c.z[e] = row.z;
    c.width[e] = row.width;
    c.area[e] = row.area;
    // Steel entries get 0 in the four PC fields whatever the row holds, which also clears what an
    // earlier entry left at this index.
    c.pc_kind[e] = pc ? row.pc_kind : 0;
    c.cracking_moment[e] = pc ? row.cracking_moment : 0;
    c.capacity_sls[e] = pc ? row.capacity_sls : 0;
    c.capacity_uls[e] = pc ? row.capacity_uls : 0;
    c.user_added[e] = 1;
    ++e;
  }
  c.count = static_cast<std::int16_t>(e);
  return true;
}

namespace {

// The whole text must be one number: "12x" and an empty item give nullopt. from_chars accepts no
// leading plus sign, so one is removed first. It does accept "inf" and "nan", so the import
// readers also test the result with fits_a_field.
std::optional<double> strict_number(std::string_view text) {
  text = trim_blanks(text, " \t");
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A 16-bit item: a whole number in the type's range (tested before any conversion).
bool whole_int16(double value) { return value >= -32768 && value <= 32767 && value == std::floor(value); }

// Items of a row per layout: steel "<0.00>" 5, "<1.00>" 6, "<2.00>" 7;
// PC "<0.00>" 5, "<1.00>" 6, "<2.00>" 9, "<3.00>" 10. 0: a layout the family lacks.
int row_items(const std::string& layout, bool pc) {
  if (layout == "<0.00>") return 5;
  if (layout == "<1.00>") return 6;
  if (layout == "<2.00>") return pc ? 9 : 7;
  if (layout == "<3.00>" && pc) return 10;
  return 0;
}

std::string item_count_text(std::size_t found, int wanted) {
  return "項目の数が " + std::to_string(found) + " です（" + std::to_string(wanted) + " 項目の行です）。";
}

// item counts from 0 as the code does; the message counts from 1.
std::string not_a_number_text(int item, std::string_view text) {
  return std::to_string(item + 1) + " 番目の項目「" + std::string(text) + "」が数値ではありません。";
}

}  // namespace

// The first line decides the layout. One with a comma is already a "<0.00>" row, so reading starts
// there; one with "<2.00>" names its layout and reading starts at the third line; any other text
// means "<1.00>" with rows from the second line. The first bad row refuses the whole file.
SheetPileImport read_sheet_pile_import(const std::filesystem::path& file, bool pc) {
  SheetPileImport out;
  // Rows collected so far are dropped, so a result with an error never carries rows. Callers pass
  // the index plus 1, since lines are shown counted from 1.
  auto refuse = [&](std::size_t line, const std::string& why) {
    out.rows.clear();
    out.error = file.string() + "\n" + std::to_string(line) + "行目: " + why;
    return out;
  };
  auto lines = read_text_lines(file);
  if (!lines) return refuse(1, "ファイルを開けません。");
  if (lines->empty()) return refuse(1, "データがありません。");
  const std::string& head = (*lines)[0];
  std::string layout = "<1.00>";
  std::size_t first_row = 1;
  if (head.find(',') != std::string::npos) {
    layout = "<0.00>";
  } else if (auto open = head.find('<'); open != std::string::npos) {
    // Without a closing bracket the rest of the line becomes the layout; row_items knows no such
    // text, so the file is refused with it shown.
    auto close = head.rfind('>');
    layout = close != std::string::npos && close > open ? head.substr(open, close - open + 1) : head.substr(open);
    first_row = 2;
  }
  const int needed = row_items(layout, pc);
  if (needed == 0) return refuse(1, "データの形式 " + layout + " は読み込めません。");
  for (std::size_t at = first_row; at < lines->size(); ++at) {
    const std::string& line = (*lines)[at];
    if (trim_blanks(line, " \t").empty()) continue;
    const auto [items, count] = split_list_input(line);
    // "52,000" is two items: one more than the row holds, never I = 52 and Z = 0.
    if (count != static_cast<std::size_t>(needed)) return refuse(at + 1, item_count_text(count, needed));
    std::vector<double> v(static_cast<std::size_t>(needed), 0);
    for (int k = 0; k < needed; ++k) {
      // Item 1 is the name and is not parsed; its place in v stays 0.
      if (k == 1) continue;
      const ListItem& item = items[static_cast<std::size_t>(k)];
      auto number = item.quoted ? std::nullopt : strict_number(item.text);
      if (!number || !fits_a_field(*number)) return refuse(at + 1, not_a_number_text(k, item.text));
      v[static_cast<std::size_t>(k)] = *number;
    }
    // The range is tested before the cast below, because converting a double outside the 16-bit
    // range is undefined.
    if (!whole_int16(v[0])) return refuse(at + 1, "番号が正しくありません。");
    if (pc && needed >= 9 && !whole_int16(v[6])) return refuse(at + 1, "種別が正しくありません。");
    SheetPileRow row;
    row.number = static_cast<std::int16_t>(v[0]);
    row.name = catalogue_name_32(items[1].text);
    row.i = v[2];
    row.z = v[3];
    // Steel rows have this item too and it must be a number, but its value is not kept.
    if (pc) row.cracking_moment = v[4];
    if (needed >= 6) row.width = v[5];
    if (pc && needed >= 9) {
      row.pc_kind = static_cast<std::int16_t>(v[6]);
      row.capacity_sls = v[7];
      row.capacity_uls = v[8];
    }
    // The area is the last item of the longest layout of each family: index 6 of 7 for steel,
    // index 9 of 10 for PC. Shorter layouts pass no area to the value test, so their 0 is not
    // judged.
    const bool has_area = (!pc && needed == 7) || (pc && needed == 10);
    if (has_area) row.area = v[static_cast<std::size_t>(needed - 1)];
    // A section no steel can have is refused as a typo is.
    const std::string impossible =
        impossible_section_value(row.i, row.z, needed >= 6 ? std::optional<double>(row.width) : std::nullopt,
                                 has_area ? std::optional<double>(row.area) : std::nullopt);
    if (!impossible.empty()) return refuse(at + 1, impossible);
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::vector<WaleRow> user_wales(const HroksCatalogueRecord& c, const std::array<std::int16_t, kWaleFlagSize>& selected,
                                bool shown_only) {
  std::vector<WaleRow> rows;
  const int count = std::clamp<int>(c.count, 0, kListCapacity);
  for (int e = 1; e <= count; ++e) {
    if (c.user_added[e] != 1 || (shown_only && c.number[e] <= 0)) continue;
    rows.push_back({c.number[e], c.names[e], c.props[e][4], c.props[e][5], selected[static_cast<std::size_t>(e)]});
  }
  return rows;
}

bool append_wale_rows(HroksCatalogueRecord& c, std::array<std::int16_t, kWaleFlagSize>& selected,
                      const std::vector<WaleRow>& rows) {
  const int start = std::clamp<int>(c.count, 0, kListCapacity);
  if (start + static_cast<int>(rows.size()) > kListCapacity) return false;
  int e = start;
  for (const WaleRow& row : rows) {
    // Entry 0 is not used, so the index moves on before the write: with 10 wales in use the first
    // row goes to entry 11.
    ++e;
    c.number[e] = row.number;
    c.names[e] = row.name;
    c.props[e] = {0, 0, 0, 0, row.i, row.z};
    c.user_added[e] = 1;
    selected[static_cast<std::size_t>(e)] = row.selected;
  }
  c.count = static_cast<std::int16_t>(e);
  // A longer list may have left flags behind the new last entry; they would select whatever wale
  // is put there later.
  for (int k = e + 1; k < kWaleFlagSize; ++k) selected[static_cast<std::size_t>(k)] = 0;
  return true;
}

// The tag is required here, unlike in sheet-pile files. The second line is passed over unread, and
// rows start at the third.
WaleImport read_wale_import(const std::filesystem::path& file) {
  WaleImport out;
  auto refuse = [&](std::size_t line, const std::string& why) {
    out.rows.clear();
    out.error = file.string() + "\n" + std::to_string(line) + "行目: " + why;
    return out;
  };
  auto lines = read_text_lines(file);
  if (!lines) return refuse(1, "ファイルを開けません。");
  if (lines->empty()) return refuse(1, "データがありません。");
  const std::vector<ListItem> head = split_list_input((*lines)[0]).items;
  const std::string tag(trim_blanks(head.front().text, " \t"));
  if (tag != "<1.00>") return refuse(1, "データの形式 " + tag + " は読み込めません。");
  for (std::size_t at = 2; at < lines->size(); ++at) {
    const std::string& line = (*lines)[at];
    if (trim_blanks(line, " \t").empty()) continue;
    const auto [items, count] = split_list_input(line);
    if (count != 4) return refuse(at + 1, item_count_text(count, 4));
    for (std::size_t k : {0, 2, 3}) {
      const auto number = items[k].quoted ? std::nullopt : strict_number(items[k].text);
      if (!number || !fits_a_field(*number))
        return refuse(at + 1, not_a_number_text(static_cast<int>(k), items[k].text));
    }
    // The loop above has already parsed these three items, so the optionals can be dereferenced
    // without another test.
    auto number = strict_number(items[0].text);
    auto i = strict_number(items[2].text);
    auto z = strict_number(items[3].text);
    if (!whole_int16(*number)) return refuse(at + 1, "番号が正しくありません。");
    if (const std::string impossible = impossible_section_value(*i, *z); !impossible.empty())
      return refuse(at + 1, impossible);
    out.rows.push_back({static_cast<std::int16_t>(*number), items[1].text, *i, *z, 0});
  }
  return out;
}

}  // namespace kpz
