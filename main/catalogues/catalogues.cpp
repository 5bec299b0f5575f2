/*
 * Reads the installed section tables into the catalogue structures and refuses a table at its
 * first bad row. Each loader gets its lines from table_lines, checks and converts them row by row
 * into local storage, and hands this over after the last row. Sheet-pile rows are comma lists,
 * wale rows are cut at fixed character columns, and tie rows are read both ways: a blank-separated
 * value for the check, character columns for the display text. Failures travel back as a
 * CatalogueLoad with its message; the read_ wrappers at the end supply the global catalogues and
 * show that message.
 */
#include "main/catalogues/catalogues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "main/catalogues/catalogue_items.h"
#include "main/model/app_state.h"
#include "main/model/helpers.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "platform/value_domains.h"

namespace kpz {

namespace {

// --- characters of UTF-8 texts (the tables count positions in characters) ---

std::size_t char_length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead counts as one character, so split_chars moves
    // forward on malformed text too.
    return 1;
}

std::vector<std::string_view> split_chars(std::string_view text)
{
    std::vector<std::string_view> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        // A sequence cut off by the end of the text is shortened to the bytes left, which keeps
        // pos from passing the end.
        std::size_t len = std::min(char_length(static_cast<unsigned char>(text[pos])), text.size() - pos);
        chars.push_back(text.substr(pos, len));
        pos += len;
    }
    return chars;
}

// Characters first..first+count-1 (0-based), filled up with blanks to count.
std::string chars_padded(std::string_view text, std::size_t first, std::size_t count)
{
    // Positions beyond the text become blanks: "ab" with first 1 and count 3 gives "b" and two
    // blanks. Callers can therefore cut columns from a short row without a length check.
    const auto chars = split_chars(text);
    std::string out;
    for (std::size_t k = 0; k < count; ++k) {
        if (first + k < chars.size())
            out += chars[first + k];
        else
            out += ' ';
    }
    return out;
}


// --- items of the catalogue lines ---

using Item = CatalogueItem;

ListItems split_items(std::string_view line) { return split_catalogue_items(line); }

// A whole item as a number (blanks around it allowed), or nullopt.
std::optional<double> item_number(const Item& item)
{
    std::string_view text = trim_blanks(item.text);
    // std::from_chars accepts a minus sign but no leading plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The conversion must use up the whole text: "12.5" passes, while "12.5x" stops at the x and
    // is refused instead of being read as 12.5.
    if (error != std::errc() || end != text.data() + text.size() || !fits_a_field(value)) return std::nullopt;
    return value;
}

std::optional<std::int16_t> item_int16(const Item& item)
{
    // The range first: converting 1e20 or nan to an integer is undefined.
    const auto value = item_number(item);
    // "3.0" is accepted as 3 and 3.5 is refused. A nan slips through both range comparisons, but
    // it is unequal to its own truncation and so is refused before the cast.
    if (!value || *value < -32768 || *value > 32767 || *value != std::trunc(*value)) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

// The rest of a line read as one text item.
std::string_view row_text(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    line.remove_prefix(first);
    if (line.front() == '"') {
        const auto close = line.find('"', 1);
        // The length leaves out both quotes: in "AB" the closing quote is at position 3, giving 2
        // characters from position 1. Without a closing quote the rest of the line is taken, and
        // commas inside quotes stay part of the text.
        return line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    }
    return line.substr(0, line.find(','));
}

// --- messages ---

CatalogueLoad failure(std::string text) { return {false, std::move(text)}; }

CatalogueLoad bad_line(std::string_view table, int line)
{
    // The table name is a string_view, which need not end in a null character, so its length goes
    // along as the int that %.*s expects.
    return failure(c_format("断面データファイル(%.*s)の%d行目が正しくありません。", static_cast<int>(table.size()),
                            table.data(), line));
}

CatalogueLoad wrong_item_count(std::string_view table, int line, std::size_t found, std::size_t wanted)
{
    return failure(c_format("断面データファイル(%.*s)の%d行目の項目の数が%zuです(%zu項目の行です)。",
                            static_cast<int>(table.size()), table.data(), line, found, wanted));
}

// A record item that is not wholly a number: the calculation programs read every
// number of the record, so a typo in any of them would become another section.
CatalogueLoad bad_item(std::string_view table, int line, std::size_t item, std::string_view text)
{
    // item counts from 0 and the message from 1. The quoted text is limited to 60 bytes so that a
    // broken line cannot fill the message box.
    return failure(c_format("断面データファイル(%.*s)の%d行目の%zu番目の項目「%.*s」が数値ではありません。",
                            static_cast<int>(table.size()), table.data(), line, item + 1,
                            static_cast<int>(std::min<std::size_t>(text.size(), 60)), text.data()));
}

// The first item from `first` on that is not wholly a number, or nullopt.
std::optional<std::size_t> first_non_number(const std::vector<Item>& items, std::size_t first)
{
    // A quoted item is refused even when its text is a number. The index returned counts from the
    // start of the row, not from first, so it can go straight to bad_item.
    for (std::size_t k = first; k < items.size(); ++k)
        if (items[k].quoted || !item_number(items[k])) return k;
    return std::nullopt;
}

CatalogueLoad over_capacity(std::string_view table, int limit)
{
    return failure(c_format("断面データファイル(%.*s)の行数が上限(%d)を超えています。読み込みを中止します。",
                            static_cast<int>(table.size()), table.data(), limit));
}

// A row no steel can have (a rod of diameter 0, a wale of Z 0): the calculation
// programs refuse it, so the table is refused here too, naming the row.
CatalogueLoad outside_domain(std::string_view table, int line, std::string_view domain_key, double value) {
  return failure(c_format("断面データファイル(%.*s)の%d行目：", static_cast<int>(table.size()), table.data(), line) +
                 project_domain_refusal(value_domain(domain_key), value));
}

// The items of a sheet-pile row the calculation programs refuse outside their domain.
struct ItemDomain {
  // Index from 0 in the split row, the same index the loader uses to read the value.
  std::size_t item;
  const char* key;
};
constexpr ItemDomain kSteelDomains[] = {
    {2, "section_modulus"}, {8, "size"}, {9, "moment_of_inertia"}, {12, "section_width"}, {13, "section_area"}};
constexpr ItemDomain kPcDomains[] = {
    {2, "section_modulus"}, {5, "section_width"}, {6, "section_area"}, {8, "moment_of_inertia"}};

// Checks the listed items in array order and reports the first one outside its domain. The items
// must reach the highest index in domains, so the loaders compare the item count first. An item
// that is no number is passed over here, because first_non_number has already refused it.
template <std::size_t N>
std::optional<CatalogueLoad> impossible_item(const std::vector<CatalogueItem>& items, const ItemDomain (&domains)[N],
                                             std::string_view table, int line) {
  for (const ItemDomain& d : domains) {
    const auto value = item_number(items[d.item]);
    if (value && !in_domain(value_domain(d.key), *value)) return outside_domain(table, line, d.key, *value);
  }
  return std::nullopt;
}

CatalogueLoad short_table(std::string_view table, int count)
{
    return failure(c_format("断面データファイル(%.*s)の行数が件数(%d)より少なくなっています。",
                            static_cast<int>(table.size()), table.data(), count));
}

// Lines of an installed table, looked up by name in any letter case.
std::optional<std::vector<std::string>> table_lines(const std::filesystem::path& folder, std::string_view table,
                                                    CatalogueLoad& result)
{
    // Both failures, a missing file and an unreadable one, leave their message in result and give
    // nullopt, so a caller only has to return result. On success result is not touched.
    const auto path = find_file_nocase(folder, table);
    const std::string name(table);
    if (!path) {
        result = failure("断面データファイル(" + name + ")が見つかりません。");
        return std::nullopt;
    }
    auto lines = read_text_lines(*path);
    if (!lines) result = failure("断面データファイル(" + name + ")を読み込めません。");
    return lines;
}

// The items of a row separated by blanks, as the calculation programs read the tie tables.
std::vector<std::string_view> blank_separated(std::string_view line) {
  std::vector<std::string_view> items;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t first = line.find_first_not_of(" \t\r\n", at);
    if (first == std::string_view::npos) break;
    // find_first_of gives npos for the last item of a line, and the minimum turns this into the
    // line's end. "1  25.0" gives "1" and "25.0", since a run of blanks separates only once.
    const std::size_t end = std::min(line.find_first_of(" \t\r\n", first), line.size());
    items.push_back(line.substr(first, end - first));
    at = end;
  }
  return items;
}

// The mark counts only in the first column; a line with a blank before it is treated as data.
bool is_comment(std::string_view line, char mark) { return !line.empty() && line.front() == mark; }

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Continuation line of a PC record: its first item is the text "L" or "W" in quotes.
bool is_pc_marker(std::string_view line)
{
    // front() needs at least one item from the split, also for an empty line, because continuation
    // lines come here without a blank check.
    const auto items = split_items(line).items;
    return items.front().quoted && (items.front().text == "L" || items.front().text == "W");
}

}  // namespace

double leading_number(std::string_view text)
{
    std::string packed;
    for (char c : text) {
        // Blanks are dropped everywhere, not only at the ends, so "1 2.5" is read as 12.5.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') packed += c;
    }
    std::size_t pos = 0;
    std::string number;
    if (pos < packed.size() && (packed[pos] == '+' || packed[pos] == '-')) number += packed[pos++];
    bool digits = false;
    while (pos < packed.size() && std::isdigit(static_cast<unsigned char>(packed[pos]))) {
        number += packed[pos++];
        digits = true;
    }
    if (pos < packed.size() && packed[pos] == '.') {
        number += packed[pos++];
        while (pos < packed.size() && std::isdigit(static_cast<unsigned char>(packed[pos]))) {
            number += packed[pos++];
            digits = true;
        }
    }
    // A lone sign or point has no digit and gives 0. "5." and ".5" do have one and go on.
    if (!digits) return 0;
    // An exponent counts only when digits follow it ("D" is the double-precision exponent letter).
    if (pos < packed.size() && std::string_view("EeDd").find(packed[pos]) != std::string_view::npos) {
        std::size_t exp = pos + 1;
        // The exponent letter is rewritten as "e" because std::from_chars does not know "D":
        // "1.5D3" becomes "1.5e3", or 1500. In "1.5E" no digit follows, so tail is dropped and 1.5
        // remains.
        std::string tail = "e";
        if (exp < packed.size() && (packed[exp] == '+' || packed[exp] == '-')) tail += packed[exp++];
        if (exp < packed.size() && std::isdigit(static_cast<unsigned char>(packed[exp]))) {
            while (exp < packed.size() && std::isdigit(static_cast<unsigned char>(packed[exp]))) tail += packed[exp++];
            number += tail;
        }
    }
    if (number.front() == '+') number.erase(0, 1);
    double value = 0;
    // The error code is not examined: a number out of range, such as "1e999", leaves value at 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

CatalogueLoad load_steel_sheet_piles(const std::filesystem::path& folder, SheetPileCatalogue& catalogue)
{
    // Rows of all five tables collect here in file order, so a failure in the last table discards
    // the earlier ones too and the caller's catalogue keeps its contents.
    SheetPileCatalogue loaded;
    CatalogueLoad result;
    for (int file = 1; file <= 5; ++file) {
        const std::string table = "YAITA.D0" + std::to_string(file);
        const auto lines = table_lines(folder, table, result);
        if (!lines) return result;
        int rows_of_file = 0;
        for (std::size_t n = 0; n < lines->size(); ++n) {
            const std::string& line = (*lines)[n];
            const int line_no = static_cast<int>(n) + 1;
            if (is_comment(line, '#')) continue;
            if (is_blank(line)) return bad_line(table, line_no);
            const auto [items, count] = split_items(line);
            // The count is compared before an item is indexed; the highest index used below is 13.
            if (count != 14) return wrong_item_count(table, line_no, count, 14);
            // Items 2 to 13 must all be numbers, including those the catalogue does not store.
            // Item 0 is checked as a whole number below and item 1 is the name.
            if (const auto bad = first_non_number(items, 2)) return bad_item(table, line_no, *bad, items[*bad].text);
            const auto number = item_int16(items[0]);
            const auto z = item_number(items[2]);
            const auto i = item_number(items[9]);
            const auto width = item_number(items[12]);
            const auto area = item_number(items[13]);
            if (!number || !z || !i || !width || !area) return bad_line(table, line_no);
            if (const auto refused = impossible_item(items, kSteelDomains, table, line_no)) return *refused;
            // The calculation programs hold 20 rows of one table; the catalogue 101 in all.
            if (++rows_of_file > kSteelTableRowLimit) return over_capacity(table, kSteelTableRowLimit);
            // Protects the array index. Five tables of at most 20 rows reach 100 entries, one less
            // than the 101 slots.
            if (loaded.count >= kSheetPileCapacity) return over_capacity(table, kSheetPileCapacity);
            const int e = loaded.count++;
            loaded.number[e] = *number;
            loaded.entries[e] = chars_padded(items[1].text, 0, kCatalogueNameChars);
            loaded.z[e] = *z;
            loaded.i[e] = *i;
            loaded.width[e] = *width;
            loaded.area[e] = *area;
        }
    }
    // Replaces the whole catalogue, count and user-added rows included, so user sections have to
    // be appended after this load, not before it.
    catalogue = std::move(loaded);
    return result;
}

// Works like the steel loader, but a record takes three lines: one of 9 items, then two
// continuation lines starting with a quoted "L" or "W". There is no row limit for a single table,
// only the catalogue's capacity.
CatalogueLoad load_pc_sheet_piles(const std::filesystem::path& folder, SheetPileCatalogue& catalogue)
{
    SheetPileCatalogue loaded;
    CatalogueLoad result;
    for (int file = 1; file <= 2; ++file) {
        const std::string table = "YAITA.C0" + std::to_string(file);
        const auto lines = table_lines(folder, table, result);
        if (!lines) return result;
        for (std::size_t n = 0; n < lines->size(); ++n) {
            const std::string& line = (*lines)[n];
            const int line_no = static_cast<int>(n) + 1;
            if (is_comment(line, '#')) continue;
            if (is_blank(line)) return bad_line(table, line_no);
            const auto [items, count] = split_items(line);
            // Tested before the item count, so a continuation line without its record is reported
            // as a wrong line and not as a record with the wrong number of items.
            if (is_pc_marker(line)) return bad_line(table, line_no);
            if (count != 9) return wrong_item_count(table, line_no, count, 9);
            if (const auto bad = first_non_number(items, 2)) return bad_item(table, line_no, *bad, items[*bad].text);
            const auto number = item_int16(items[0]);
            const auto z = item_number(items[2]);
            const auto cracking = item_number(items[3]);
            const auto width = item_number(items[5]);
            const auto area = item_number(items[6]);
            const auto i = item_number(items[8]);
            if (!number || !z || !cracking || !width || !area || !i) return bad_line(table, line_no);
            if (const auto refused = impossible_item(items, kPcDomains, table, line_no)) return *refused;
            // The two lines after a record are skipped here but tell the calculation
            // programs a record line from a continuation line.
            for (int k = 1; k <= 2; ++k) {
                // A file that ends inside a record is reported with the number of the line that
                // should have followed.
                if (n + k >= lines->size()) return bad_line(table, line_no + k);
                // A comment or blank line between a record and its continuation lines is refused
                // as well, since neither is a marker.
                if (!is_pc_marker((*lines)[n + k])) return bad_line(table, line_no + k);
            }
            n += 2;
            if (loaded.count >= kSheetPileCapacity) return over_capacity(table, kSheetPileCapacity);
            const int e = loaded.count++;
            loaded.number[e] = *number;
            loaded.entries[e] = chars_padded(items[1].text, 0, kCatalogueNameChars);
            loaded.z[e] = *z;
            loaded.cracking_moment[e] = *cracking;
            loaded.width[e] = *width;
            loaded.area[e] = *area;
            loaded.i[e] = *i;
            loaded.pc_kind[e] = SheetPileCatalogue::kJisPile;
        }
    }
    catalogue = std::move(loaded);
    return result;
}

namespace {

// The count line of a wale or tie table: its first item, a whole number 0..limit.
std::optional<int> table_count(const std::vector<std::string>& lines, std::size_t index, std::string_view table,
                               CatalogueLoad& result)
{
    if (index >= lines.size()) {
        result = bad_line(table, static_cast<int>(index) + 1);
        return std::nullopt;
    }
    // A count that does not fit 16 bits, such as 40000, is refused here as a bad line, while 101
    // gets as far as the capacity message.
    const auto count = item_int16(split_items(lines[index]).items.front());
    if (!count || *count < 0) {
        result = bad_line(table, static_cast<int>(index) + 1);
        return std::nullopt;
    }
    if (*count > kListCapacity) {
        result = over_capacity(table, kListCapacity);
        return std::nullopt;
    }
    // Needs the lines up to the count, one line after it, and the rows. For the wales index is 1,
    // so 10 rows need 13 lines. Further lines are allowed and not read.
    if (lines.size() < index + 2 + static_cast<std::size_t>(*count)) {
        result = short_table(table, *count);
        return std::nullopt;
    }
    return *count;
}

}  // namespace

CatalogueLoad load_wales(const std::filesystem::path& folder, HroksCatalogueRecord& catalogue)
{
    const std::string table = "HROKS.DAT";
    CatalogueLoad result;
    const auto lines = table_lines(folder, table, result);
    if (!lines) return result;
    // Line 1 title, line 2 count, line 3 headings, then the rows.
    const auto count = table_count(*lines, 1, table, result);
    if (!count) return result;
    HroksCatalogueRecord loaded;
    static constexpr std::size_t kColumnStart[6] = {0, 7, 14, 21, 28, 35};
    for (int e = 1; e <= *count; ++e) {
        const std::string& line = (*lines)[2 + e];
        if (is_blank(line)) return bad_line(table, 3 + e);
        // row_text takes off leading blanks and quotes before the columns are counted, so column 0
        // is the first character of the text, not of the line.
        const std::string row = chars_padded(row_text(line), 0, 256);
        for (int c = 0; c < 6; ++c) {
            // Five columns have 7 characters; the last runs from 35 to the end of the padded row,
            // 221 characters.
            const std::size_t width = c < 5 ? 7 : 256 - 35;
            // An empty column reads as 0 and trailing text such as a unit is ignored, so the
            // domain check below decides whether the value can stand.
            const double value = leading_number(chars_padded(row, kColumnStart[c], width));
            if (!fits_a_field(value)) return bad_line(table, 3 + e);
            const char* domain = c < 4 ? "size" : c == 4 ? "moment_of_inertia" : "section_modulus";
            if (!in_domain(value_domain(domain), value)) return outside_domain(table, 3 + e, domain, value);
            loaded.props[e][c] = value;
        }
    }
    // number, names and user_added keep their initial values, which marks every row as installed;
    // hroks_list_rows then shows the six values instead of a name.
    loaded.count = static_cast<std::int16_t>(*count);
    catalogue = std::move(loaded);
    return result;
}

std::string_view tie_table_name(int kind)
{
    switch (kind) {
    case 1: return "TIRDD.DAT";
    case 2: return "TIBL.DAT";
    case 3: return "TIKBL.DAT";
    case 4: return "TIROP.DAT";
    default: return "";
    }
}

CatalogueLoad load_tie_members(const std::filesystem::path& folder, int kind, TieList& list)
{
    const std::string table(tie_table_name(kind));
    // An unknown kind has no table: the result is ok and the list stays as it was.
    if (table.empty()) return {};
    CatalogueLoad result;
    const auto lines = table_lines(folder, table, result);
    if (!lines) return result;
    // Rods and cables have three comment lines before the count, bars and ropes one;
    // one comment line follows the count.
    const std::size_t count_line = (kind == 1 || kind == 3) ? 3 : 1;
    const auto count = table_count(*lines, count_line, table, result);
    if (!count) return result;
    std::array<std::string, kListArraySize> names;
    for (int e = 1; e <= *count; ++e) {
        const std::string& line = (*lines)[count_line + 1 + e];
        if (is_blank(line)) return bad_line(table, static_cast<int>(count_line) + 2 + e);
        // The value the calculation takes from the row: a rod's diameter, another kind's yield load.
        const int line_no = static_cast<int>(count_line) + 2 + e;
        const auto items = blank_separated(line);
        // The value is only checked and not stored; the list keeps nothing but the display text. A
        // row with a single item has no value and is refused just below.
        const auto value = items.size() > 1 ? item_number(Item{std::string(items[1])}) : std::nullopt;
        if (!value) return bad_item(table, line_no, 1, items.size() > 1 ? items[1] : "");
        const char* domain = kind == 1 ? "tie_rod_diameter" : "tie_yield_load";
        if (!in_domain(value_domain(domain), *value)) return outside_domain(table, line_no, domain, *value);
        const std::string row = chars_padded(row_text(line), 0, kCatalogueNameChars);
        // A rod shows characters 13 to 31 of its row after four blanks and the sign, 24 characters
        // in all; the other kinds show the first 7 after four blanks, 11 in all. Both are then
        // padded to 32.
        const std::string shown = kind == 1 ? "    φ" + chars_padded(row, 13, 19) : "    " + chars_padded(row, 0, 7);
        names[e] = chars_padded(shown, 0, kCatalogueNameChars);
    }
    // Count and names are assigned separately so that selected survives; replacing the whole list
    // would clear it. A flag belongs to an index, not to a name.
    list.count = static_cast<std::int16_t>(*count);
    list.names = std::move(names);
    return result;
}

namespace {

bool report(const CatalogueLoad& load)
{
    if (!load.ok) error_box(kProgramTitle, load.message);
    return load.ok;
}

std::filesystem::path installed_folder()
{
    // A folder set in AppState takes precedence over the one program_folder() finds.
    return AppState.program_folder.empty() ? program_folder() : std::filesystem::path(AppState.program_folder);
}

}  // namespace

bool read_kouyaita_cat(const std::filesystem::path& folder)
{
    return report(load_steel_sheet_piles(folder, YaitaCatalogue));
}

bool read_pcyaita_cat(const std::filesystem::path& folder)
{
    return report(load_pc_sheet_piles(folder, PcYaitaCatalogue));
}

bool read_hroks_dat()
{
    return report(load_wales(installed_folder(), HroksCatalogue));
}

}  // namespace kpz
