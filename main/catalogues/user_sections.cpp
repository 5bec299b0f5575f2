#include "main/catalogues/user_sections.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "main/catalogues/catalogue_items.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"
#include "main/model/projectfile_items.h"
#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// Shortest text that reads back as the same value, never in exponent form
// (the calculation programs read plain decimals).
std::string number_text(double value) {
  char buffer[400];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(buffer, end);
}


// A double quote inside a name would end the item early for every reader, and
// the rest of the row would slide into the following items.
std::string quoted_name(std::string_view name) {
  std::string out = "\"";
  for (char c : trim_blanks(name, " \t")) {
    if (c == '"') out += "'";
    else out += c;
  }
  return out + "\"";
}

std::vector<std::string> tagged(const char* tag, std::vector<std::string> rows) {
  std::vector<std::string> lines{std::string("\"") + tag + "\"", std::to_string(rows.size())};
  lines.insert(lines.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  return lines;
}

bool written(const SheetPileCatalogue& catalogue, int e) {
  return catalogue.user_added[e] == 1 && catalogue.number[e] > 0;
}

int entries_in_use(const SheetPileCatalogue& catalogue) {
  return std::clamp<int>(catalogue.count, 0, kSheetPileCapacity);
}

// The items of a whole file, across lines: a comma or a line end closes an item.
using Item = CatalogueItem;

std::vector<Item> file_items(const std::filesystem::path& file) {
  std::vector<Item> items;
  auto bytes = read_file_bytes(file);
  if (!bytes) return items;
  for (const std::string& raw : split_lines(*bytes)) {
    const std::string line = from_cp932_lossy(raw);
    if (trim_blanks(line, " \t").empty()) continue;
    auto line_items = split_catalogue_items(line);
    items.insert(items.end(), std::make_move_iterator(line_items.begin()), std::make_move_iterator(line_items.end()));
  }
  return items;
}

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

std::optional<std::int16_t> int16_of(const Item& item) {
  auto value = number_of(item);
  if (!value || *value < -32768 || *value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

// Name cut or filled up with blanks to the catalogue's 32 characters.
std::string fixed_name(std::string_view name) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < name.size() && chars < kCatalogueNameChars; ++chars) {
    const unsigned char lead = static_cast<unsigned char>(name[pos]);
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    len = std::min(len, name.size() - pos);
    out.append(name.substr(pos, len));
    pos += len;
  }
  out.append(kCatalogueNameChars - chars, ' ');
  return out;
}

// Steel and PC rows share number, name, I, Z, the cracking-moment place and width.
struct SheetPileRow {
  std::int16_t number = 0;
  std::string name;
  double i = 0, z = 0, cracking_moment = 0, width = 0, area = 0;
  std::int16_t pc_kind = 0;
  double capacity_sls = 0, capacity_uls = 0;
};

// Layout of a sheet-pile row: whether it carries PC kind and capacities, and the area.
struct SheetPileLayout {
  bool pc_items = false;
  bool area = false;
  std::size_t size() const { return 6 + (pc_items ? 3 : 0) + (area ? 1 : 0); }
};

std::optional<SheetPileRow> sheet_pile_row(const std::vector<Item>& items, std::size_t at, SheetPileLayout layout) {
  SheetPileRow row;
  auto number = int16_of(items[at]);
  if (!number) return std::nullopt;
  row.number = *number;
  row.name = clean_project_text(items[at + 1].text);
  double* numbers[] = {&row.i, &row.z, &row.cracking_moment, &row.width};
  for (std::size_t k = 0; k < 4; ++k) {
    auto value = number_of(items[at + 2 + k]);
    if (!value) return std::nullopt;
    *numbers[k] = *value;
  }
  std::size_t next = at + 6;
  if (layout.pc_items) {
    auto kind = int16_of(items[next]);
    auto sls = number_of(items[next + 1]);
    auto uls = number_of(items[next + 2]);
    if (!kind || !sls || !uls) return std::nullopt;
    row.pc_kind = *kind;
    row.capacity_sls = *sls;
    row.capacity_uls = *uls;
    next += 3;
  }
  if (layout.area) {
    auto area = number_of(items[next]);
    if (!area) return std::nullopt;
    row.area = *area;
  }
  return row;
}

int append_sheet_piles(const std::vector<Item>& items, std::size_t first, SheetPileLayout layout, bool keep_cracking,
                       SheetPileCatalogue& catalogue) {
  int appended = 0;
  std::size_t at = first;
  while (at + layout.size() <= items.size() && catalogue.count >= 0 && catalogue.count < kSheetPileCapacity) {
    auto row = sheet_pile_row(items, at, layout);
    if (!row) break;
    const int e = catalogue.count;
    catalogue.number[e] = row->number;
    catalogue.entries[e] = fixed_name(row->name);
    catalogue.i[e] = row->i;
    catalogue.z[e] = row->z;
    catalogue.cracking_moment[e] = keep_cracking ? row->cracking_moment : 0;
    catalogue.width[e] = row->width;
    catalogue.area[e] = row->area;
    catalogue.pc_kind[e] = row->pc_kind;
    catalogue.capacity_sls[e] = row->capacity_sls;
    catalogue.capacity_uls[e] = row->capacity_uls;
    catalogue.user_added[e] = 1;
    ++catalogue.count;
    ++appended;
    at += layout.size();
  }
  return appended;
}

// The first item is the tag of a tagged file, or the count of a first-version file.
std::string first_item_text(const std::vector<Item>& items) {
  return items.empty() ? std::string() : std::string(trim_blanks(items.front().text, " \t"));
}

}  // namespace

std::string catalogue_name_32(std::string_view name) { return fixed_name(name); }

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

std::string write_kouyaita_apd(const std::filesystem::path& path, WriteKind kind) {
  return write_text_lines(path, kouyaita_apd_lines(YaitaCatalogue), kind);
}
std::string write_pcyaita_apd(const std::filesystem::path& path, WriteKind kind) {
  return write_text_lines(path, pcyaita_apd_lines(PcYaitaCatalogue), kind);
}
std::string write_hroks_apd(const std::filesystem::path& path, WriteKind kind) {
  return write_text_lines(path, hroks_apd_lines(HroksCatalogue), kind);
}

int import_kyt_file(const std::filesystem::path& file, SheetPileCatalogue& catalogue) {
  const std::vector<Item> items = file_items(file);
  if (items.empty()) return 0;
  // After "<2.00>" the count follows; a first-version file opens with the count.
  if (first_item_text(items) == kKouyaitaTag) return append_sheet_piles(items, 2, {false, true}, false, catalogue);
  return append_sheet_piles(items, 1, {false, false}, false, catalogue);
}

int import_pcy_file(const std::filesystem::path& file, SheetPileCatalogue& catalogue) {
  const std::vector<Item> items = file_items(file);
  if (items.empty()) return 0;
  const std::string first = first_item_text(items);
  if (first == kPcyaitaTag) return append_sheet_piles(items, 2, {true, true}, true, catalogue);
  if (first == "<2.00>") return append_sheet_piles(items, 2, {true, false}, true, catalogue);
  return append_sheet_piles(items, 1, {false, false}, true, catalogue);
}

int import_hks_file(const std::filesystem::path& file, HroksCatalogueRecord& catalogue,
                    std::array<std::int16_t, kWaleFlagSize>& wale_selected) {
  const std::vector<Item> items = file_items(file);
  if (first_item_text(items) != kHroksTag) return 0;
  int appended = 0;
  for (std::size_t at = 2; at + 4 <= items.size() && catalogue.count >= 0 && catalogue.count < kListCapacity;
       at += 4) {
    auto number = int16_of(items[at]);
    auto i = number_of(items[at + 2]);
    auto z = number_of(items[at + 3]);
    if (!number || !i || !z) break;
    const int e = catalogue.count + 1;
    catalogue.number[e] = *number;
    // A quote or a line break in a name would break its record when the catalogue is written.
    catalogue.names[e] = clean_project_text(items[at + 1].text);
    catalogue.props[e] = {0, 0, 0, 0, *i, *z};
    catalogue.user_added[e] = 1;
    wale_selected[e] = 0;
    catalogue.count = static_cast<std::int16_t>(e);
    ++appended;
  }
  return appended;
}

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

// Whether a project file (.vk3 or .vk2, extension in any case) of exactly this
// name lies in the folder.
bool project_named(const std::filesystem::path& directory, const std::string& stem) {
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

std::filesystem::path companion_path(const std::string& folder, const std::string& name,
                                     const std::string& extension) {
  const std::filesystem::path exact(folder + name + extension);
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  const std::filesystem::path directory = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  auto in_folder = [&](const std::filesystem::path& found) { return folder.empty() ? found.filename() : found; };
  // The project's own name with the extension in another case first. A name in
  // another case only where no project bears that name: on a file system that
  // tells case apart, "a.vkg" beside "a.vk3" belongs to that project, not to "A".
  std::optional<std::filesystem::path> loose;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string file = entry.path().filename().string();
    if (file.size() != name.size() + extension.size() || !same_ignoring_case(file, name + extension)) continue;
    if (file.compare(0, name.size(), name) == 0) return in_folder(entry.path());
    if (!loose && !project_named(directory, entry.path().stem().string())) loose = entry.path();
  }
  return loose ? in_folder(*loose) : exact;
}

void import_kyt(const std::string& folder, const std::string& name) {
  import_kyt_file(companion_path(folder, name, ".KYT"), YaitaCatalogue);
}

void import_pcy(const std::string& folder, const std::string& name) {
  import_pcy_file(companion_path(folder, name, ".PCY"), PcYaitaCatalogue);
}

void import_hks(const std::string& folder, const std::string& name) {
  import_hks_file(companion_path(folder, name, ".HKS"), HroksCatalogue, design_data().TaiJk.wale_selected);
}

}  // namespace kpz
