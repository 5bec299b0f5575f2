#include "engines/embedment/section_table.h"

#include <algorithm>
#include <cmath>

#include "engines/embedment/corrosion.h"
#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "platform/numfmt.h"
#include "platform/textio.h"

namespace kpz::emb {

namespace {

constexpr const char* kSteelFiles[5] = {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "YAITA.D05"};
constexpr const char* kPcFiles[2] = {"YAITA.C01", "YAITA.C02"};

bool is_comment(const std::string& line) { return !line.empty() && line[0] == '#'; }

bool is_marker(const std::string& line) {
  return line.size() >= 3 && line[0] == '"' && (line[1] == 'L' || line[1] == 'W') && line[2] == '"';
}

bool is_blank(const std::string& line) {
  return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A section line of a catalogue file with its line number, for the box that names a typo.
struct CatalogueLine {
  std::string text;
  int number = 0;
};

// The items of each kind of record: number, name, then the numbers.
constexpr const char* kSteelLayout = "itnnnnnnnnnnnn";  // Z, k0..k4, h, I, Zmin, t1max, W, A
constexpr const char* kPcLayout = "itnnnnnnn";
constexpr const char* kAddedSteelLayout = "itnnnnn";  // I, Z, 0, W, A
constexpr const char* kAddedPcLayout = "itnnnninnn";  // I, Z, Mcr, W, kind, SLS, ULS, A

// The section lines of a catalogue file, or nullopt when it cannot be opened.
std::optional<std::vector<CatalogueLine>> catalogue_lines(const std::string& file_name) {
  auto reader = kit::LineReader::open(file_name);
  if (!reader) return std::nullopt;
  std::vector<CatalogueLine> lines;
  std::string line;
  while (reader->next(line)) {
    if (is_comment(line) || is_blank(line)) continue;
    kit::strip_newline(line);
    lines.push_back({line, reader->line_number()});
  }
  return lines;
}

// The items of one record line, each checked against its place in the layout.
kit::CatalogueRecord cells_of(const CatalogueLine& line, const char* layout, const std::string& file) {
  return kit::read_catalogue_record(line.text, layout, file, line.number);
}

// The section number that opens a line, for finding a chosen row; the whole
// line is checked when the row is taken.
int leading_section_number(const CatalogueLine& line) { return kit::token_to_int(line.text); }

double real(const kit::CatalogueRecord& s, std::size_t i) { return s.number(i); }
int integer(const kit::CatalogueRecord& s, std::size_t i) { return s.integer(i); }
std::string text(const kit::CatalogueRecord& s) { return truncate_cp932_bytes(s.texts.at(0), kSectionRowNameBytes); }

[[noreturn]] void cannot_open(const char* format, const std::string& name) {
  kit::stop_with_error(c_format(format, name.c_str()));
}

std::vector<CatalogueLine> steel_file_lines(const std::string& name) {
  auto lines = catalogue_lines(name);
  if (!lines) cannot_open("矢板データファイル(%s)がオープンできません.", name);
  // A PC marker line here would be read as a section of zeros.
  for (const CatalogueLine& l : *lines) {
    if (is_marker(l.text))
      kit::stop_with_error(c_format("(ERROR)-矢板データファイル(%s)に断面でない行があります.", name.c_str()));
    cells_of(l, kSteelLayout, name);  // a typo in any row, used or not, is refused
  }
  return *lines;
}

// The record lines of a PC catalogue; each is followed by its two marker lines,
// which are not used.
std::vector<CatalogueLine> pc_file_records(const std::string& name, const char* open_format) {
  auto lines = catalogue_lines(name);
  if (!lines) cannot_open(open_format, name);
  std::vector<CatalogueLine> records;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    if (is_marker((*lines)[i].text))
      kit::stop_with_error(c_format("(ERROR)-PC矢板データファイル(%s)の断面の行の並びが不正です.", name.c_str()));
    cells_of((*lines)[i], kPcLayout, name);
    records.push_back((*lines)[i]);
    for (int k = 0; k < 2 && i + 1 < lines->size() && is_marker((*lines)[i + 1].text); ++k) ++i;
  }
  return records;
}

void set_rigidity(SectionTableRow& row, double young) { row.rigidity[0] = young * 1e6 * row.inertia[0] * 1e-8; }

// The rows below are tried as sections: a Z, I, width or area not above 0 would be
// skipped, divide by 0 or pass a wall without steel, so such a row is refused by name.
// A user section may lack its area (0), as the older section files hold none.
SectionTableRow steel_row(const CatalogueLine& line, const std::string& file, double young) {
  const kit::CatalogueRecord s = cells_of(line, kSteelLayout, file);
  SectionTableRow row;
  row.number = integer(s, 0);
  row.name = text(s);
  row.section_modulus[0] = s.domain_number(1, "section_modulus");
  for (int k = 0; k < 5; ++k) row.corrosion_coefficients[k] = real(s, 2 + k);
  row.height = s.domain_number(7, "size");
  row.inertia[0] = s.domain_number(8, "moment_of_inertia");
  row.z_min = real(s, 9);
  row.t1_max = real(s, 10);
  row.width = s.domain_number(11, "section_width");
  row.area[0] = s.domain_number(12, "section_area");
  row.thickness_ratio = 1.0;
  set_rigidity(row, young);
  return row;
}

SectionTableRow pc_row(const CatalogueLine& line, const std::string& file, double young) {
  const kit::CatalogueRecord s = cells_of(line, kPcLayout, file);
  SectionTableRow row;
  row.number = integer(s, 0);
  row.name = text(s);
  row.section_modulus[0] = s.domain_number(1, "section_modulus");
  row.pc_value = real(s, 2);
  row.width = s.domain_number(4, "section_width");
  row.area[0] = s.domain_number(5, "section_area");
  row.inertia[0] = s.domain_number(7, "moment_of_inertia");
  row.thickness_ratio = 1.0;
  set_rigidity(row, young);
  return row;
}

// The rows of an added-section file after its tag and count: as many as the
// count says, each checked whole.
std::vector<kit::CatalogueRecord> added_file_rows(bool pc) {
  const std::string name = pc ? "PCYAITA.APD" : "KOUYAITA.APD";
  auto reader = kit::LineReader::open(name);
  if (!reader) kit::stop_with_error("追加矢板ファイルがオープンできません.");
  std::string line;
  std::vector<CatalogueLine> lines;
  while (reader->next(line)) {
    kit::strip_newline(line);
    lines.push_back({line, reader->line_number()});
  }
  std::vector<kit::CatalogueRecord> rows;
  if (lines.size() < 2) return rows;
  const int count = cells_of(lines[1], "i", name).integer(0);
  std::size_t i = 2;
  for (; i < lines.size(); ++i) {
    if (is_comment(lines[i].text) || is_blank(lines[i].text)) continue;
    if (static_cast<int>(rows.size()) == count)
      kit::stop_with_error(c_format("(ERROR)-%sの%d行目: 断面の数が2行目の件数(%d)を超えています.", name.c_str(),
                                    lines[i].number, count));
    rows.push_back(cells_of(lines[i], pc ? kAddedPcLayout : kAddedSteelLayout, name));
  }
  if (static_cast<int>(rows.size()) < count)
    kit::stop_with_error(c_format("(ERROR)-%sの断面の数が2行目の件数(%d)より少なくなっています.", name.c_str(), count));
  return rows;
}

SectionTableRow added_row(const kit::CatalogueRecord& s, bool pc, double young) {
  SectionTableRow row;
  row.number = integer(s, 0);
  row.name = text(s);
  row.inertia[0] = s.domain_number(1, "moment_of_inertia");
  row.section_modulus[0] = s.domain_number(2, "section_modulus");
  row.width = s.domain_number(4, "section_width");
  if (pc) {
    row.pc_value = real(s, 3);
    row.pc_port_type = integer(s, 5);
    row.pc_port_values[0] = real(s, 6);
    row.pc_port_values[1] = real(s, 7);
    row.area[0] = s.domain_number(8, "given_section_area");
  } else {
    row.area[0] = s.domain_number(5, "given_section_area");
  }
  row.added = 1;
  row.thickness_ratio = 1.0;
  set_rigidity(row, young);
  return row;
}

// Each chosen added number from the file, in the order chosen; a number the
// file does not hold is refused rather than becoming an empty row.
std::vector<SectionTableRow> chosen_added_rows(const std::vector<int>& numbers, bool pc, double young) {
  std::vector<SectionTableRow> rows;
  if (numbers.empty()) return rows;
  const std::vector<kit::CatalogueRecord> file = added_file_rows(pc);
  for (int number : numbers) {
    auto it =
        std::find_if(file.begin(), file.end(), [&](const kit::CatalogueRecord& s) { return integer(s, 0) == number; });
    if (it == file.end())
      kit::stop_with_error(c_format("(ERROR)-指定した追加矢板(番号%d)が追加矢板ファイルにありません.", number));
    rows.push_back(added_row(*it, pc, young));
  }
  return rows;
}

// Inserted in the order given, each before the first row whose key is not
// smaller: ascending keys, and of equal keys the later choice first.
template <class Key>
void insert_sorted(std::vector<SectionTableRow>& table, const SectionTableRow& row, Key key) {
  auto at = std::find_if(table.begin(), table.end(), [&](const SectionTableRow& r) { return key(r) >= key(row); });
  table.insert(at, row);
}

std::vector<SectionTableRow> chosen_steel_table(const SectionSource& source, double young) {
  if (source.chosen.empty() && source.chosen_added.empty()) kit::stop_with_error("矢板任意指定－矢板が選択されていません.");
  std::vector<std::vector<CatalogueLine>> files;
  for (const char* name : kSteelFiles) files.push_back(steel_file_lines(name));
  std::vector<SectionTableRow> picks;
  for (int number : source.chosen) {
    bool found = false;
    for (std::size_t f = 0; f < files.size() && !found; ++f) {
      for (const CatalogueLine& l : files[f]) {
        if (leading_section_number(l) != number) continue;
        picks.push_back(steel_row(l, kSteelFiles[f], young));
        found = true;
        break;
      }
    }
    if (!found) kit::stop_with_error(c_format("(ERROR)-指定した矢板(番号%d)が矢板データファイルにありません.", number));
  }
  for (SectionTableRow& r : chosen_added_rows(source.chosen_added, false, young)) {
    // Added sections corrode by the reduction rate, not by coefficients.
    std::fill(std::begin(r.corrosion_coefficients), std::end(r.corrosion_coefficients), 0.0);
    picks.push_back(r);
  }
  std::vector<SectionTableRow> table;
  for (const SectionTableRow& r : picks) insert_sorted(table, r, [](const SectionTableRow& x) { return x.section_modulus[0]; });
  return table;
}

std::vector<SectionTableRow> chosen_pc_table(const SectionSource& source, double young) {
  if (source.chosen.empty() && source.chosen_added.empty())
    kit::stop_with_error("PC矢板任意指定－PC矢板が選択されていません.");
  std::vector<std::vector<CatalogueLine>> files;
  for (const char* name : kPcFiles) files.push_back(pc_file_records(name, "PC矢板データファイル(%s)がオープンできません."));
  std::vector<SectionTableRow> picks;
  for (int number : source.chosen) {
    bool found = false;
    for (std::size_t f = 0; f < files.size() && !found; ++f) {
      for (const CatalogueLine& l : files[f]) {
        if (leading_section_number(l) != number) continue;
        picks.push_back(pc_row(l, kPcFiles[f], young));
        found = true;
        break;
      }
    }
    if (!found)
      kit::stop_with_error(c_format("(ERROR)-指定したPC矢板(番号%d)がPC矢板データファイルにありません.", number));
  }
  for (SectionTableRow& r : chosen_added_rows(source.chosen_added, true, young)) picks.push_back(r);
  for (std::size_t i = 0; i + 1 < picks.size(); ++i)
    if (picks[i].pc_port_type != picks[i + 1].pc_port_type)
      kit::stop_with_error("(ERROR)-PC矢板任意指定で、JIS矢板と港湾矢板が混在して選択されています.");
  std::vector<SectionTableRow> table;
  for (const SectionTableRow& r : picks)
    insert_sorted(table, r, [](const SectionTableRow& x) { return x.pc_port_type == 1 ? x.pc_port_values[0] : x.pc_value; });
  return table;
}

std::vector<SectionTableRow> pipe_table(const SectionSource& source, double young) {
  const bool pile = source.kind == kKindPipePile;
  if (source.pipes.empty())
    kit::stop_with_error(pile ? "鋼管杭指定－鋼管杭が登録されていません." : "鋼管矢板指定－鋼管矢板が登録されていません.");
  if (source.pipes.size() > static_cast<std::size_t>(kMaxPipeRows))
    kit::stop_with_error(c_format("(ERROR)-鋼管矢板・鋼管杭は%d本までです.", kMaxPipeRows));
  std::vector<SectionTableRow> table;
  for (const PipeSpec& p : source.pipes) {
    SectionTableRow row;
    row.name = pipe_name(p);
    if (!joint_fits_pipe(p.outer_diameter, p.joint))
      kit::stop_with_error(c_format("(ERROR)-鋼管[%s]の外径が継手に対して小さすぎます.",
                                    from_cp932_lossy(row.name).c_str()));
    row.pipe = p;
    double ratio = 0.0;
    calc_corroded_pipe_section(0, young, 0, p.outer_diameter, p.thickness, 0.0, 0.0, p.joint, row.pile_modulus,
                               row.pile_inertia, row.rigidity[0], row.pitch, ratio, row.pile_area);
    if (pile) {
      if (p.inertia > 0.0001) row.pile_inertia = p.inertia;
      if (p.modulus > 0.0001) row.pile_modulus = p.modulus;
      if (p.area > 0.0001) row.pile_area = p.area;
    }
    row.inertia[0] = p.inertia;
    row.section_modulus[0] = p.modulus;
    calc_corroded_pipe_section(pile ? 1 : 0, young, 1, p.outer_diameter, p.thickness, 0.0, 0.0, p.joint,
                               row.section_modulus[0], row.inertia[0], row.rigidity[0], row.pitch, ratio, row.area[0]);
    row.number = -1;
    row.thickness_ratio = 1.0;
    if (!pile) row.width = row.pitch * 10.0;
    table.push_back(row);
  }
  return table;
}

std::vector<SectionTableRow> h_pile_table(const SectionSource& source, double young) {
  if (source.h_piles.empty()) kit::stop_with_error("Ｈ形鋼杭指定－Ｈ形鋼杭が登録されていません.");
  std::vector<SectionTableRow> table;
  for (const HPileSpec& h : source.h_piles) {
    SectionTableRow row;
    row.name = h_pile_name(h);
    row.h_pile = h;
    row.pile_inertia = h.inertia;
    row.pile_modulus = h.modulus;
    row.pile_area = h.area;
    calc_corroded_h_section(young, h.height, h.flange_width, h.web_thickness, h.flange_thickness, 0.0, row.pile_modulus,
                            row.pile_inertia, row.rigidity[0], row.thickness_ratio, row.pile_area);
    row.section_modulus[0] = row.pile_modulus;
    row.inertia[0] = row.pile_inertia;
    row.area[0] = row.pile_area;
    row.number = -1;
    table.push_back(row);
  }
  return table;
}

}  // namespace

int count_table_rows(const std::string& file_name) {
  auto lines = catalogue_lines(file_name);
  if (!lines) return -1;
  return static_cast<int>(
      std::count_if(lines->begin(), lines->end(), [](const CatalogueLine& l) { return !is_marker(l.text); }));
}

bool lookup_sheet_pile_row(int number, SheetPileCorrosionData& data) {
  for (const char* name : kSteelFiles) {
    auto lines = catalogue_lines(name);
    if (!lines) continue;
    for (const CatalogueLine& l : *lines) {
      if (leading_section_number(l) != number) continue;
      const kit::CatalogueRecord s = cells_of(l, kSteelLayout, name);
      for (int k = 0; k < 5; ++k) data.coefficients[k] = real(s, 2 + k);
      data.height = real(s, 7);
      data.z_min = real(s, 9);
      data.t1_max = real(s, 10);
      return true;
    }
  }
  return false;
}

std::string joint_label(double j) {
  if (std::fabs(j - 1.0) < 0.0001) return to_cp932_lossy("(L-T)型[L-65x65x8]");
  if (std::fabs(j - 2.0) < 0.0001 || j == 180.0) return to_cp932_lossy("(P-T)型");
  if (std::fabs(j - 3.0) < 0.0001 || j == 247.8) return to_cp932_lossy("(P-P)型");
  if (std::fabs(j - 4.0) < 0.0001) return to_cp932_lossy("(L-T)型[L-75x75x9]");
  if (std::fabs(j - 5.0) < 0.0001) return to_cp932_lossy("(L-T)型[L-100x75x10]");
  return {};
}

std::string pipe_name(const PipeSpec& p) {
  const std::string label = joint_label(p.joint);
  return truncate_cp932_bytes(to_cp932_lossy(c_format("φ%6.1lf x t%4.1lf ", p.outer_diameter, p.thickness)) + label,
                              kSectionRowNameBytes);
}

std::string h_pile_name(const HPileSpec& h) {
  return c_format("H-%6.1lfx%6.1lfx%4.1lfx%4.1lf", h.height, h.flange_width, h.web_thickness, h.flange_thickness);
}

std::vector<SectionTableRow> load_section_table(int /*caller*/, double young, const SectionSource& source) {
  std::vector<SectionTableRow> table;
  const char* file = nullptr;
  bool pc = false;
  switch (source.kind) {
    case kKindUCatalogue:
      file = source.u_variety == 1 ? "YAITA.D02" : source.u_variety == 2 ? "YAITA.D01" : source.u_variety == 3 ? "YAITA.D04" : "";
      break;
    case kKindZCatalogue: file = "YAITA.D03"; break;
    case kKindHatCatalogue: file = "YAITA.D05"; break;
    case kKindPc1: file = "YAITA.C01"; pc = true; break;
    case kKindPc2: file = "YAITA.C02"; pc = true; break;
    case kKindChosenSteel: table = chosen_steel_table(source, young); break;
    case kKindChosenPc: return chosen_pc_table(source, young);
    case kKindPipeSheetPile:
    case kKindPipePile: return pipe_table(source, young);
    case kKindHPile: return h_pile_table(source, young);
    default: kit::stop_with_error("指定した番号に該当する矢板・杭データはありません.");
  }
  if (file) {
    if (pc) {
      for (const CatalogueLine& l : pc_file_records(file, "矢板データファイル(%s)がオープンできません."))
        table.push_back(pc_row(l, file, young));
    } else {
      for (const CatalogueLine& l : steel_file_lines(file)) table.push_back(steel_row(l, file, young));
    }
    // With no row to try, no section would be checked and the run would pass without one.
    if (table.empty()) kit::stop_with_error(c_format("(ERROR)-矢板データファイル(%s)に断面がありません.", file));
    if (pc) return table;
  }
  // The corrosion values of steel sheet piles have room for this many rows.
  if (table.size() > static_cast<std::size_t>(kMaxSteelSheetPileRows))
    kit::stop_with_error(c_format("(ERROR)-矢板の候補は%d断面までです.", kMaxSteelSheetPileRows));
  return table;
}

}  // namespace kpz::emb
