/*
 * Reads the condition file line by line and files the needed cells in ConditionData. Cells are
 * found purely by position: a line is loaded into shared slots, its cells are picked by index, and
 * the next line goes into the same slots, so a record has to be finished before the reader moves
 * on. Lines whose cells are not needed must still be read, as one line more or less shifts all
 * that follow. The records are split between two functions, which have to run in file order on the
 * same RecordReader.
 */
#include "reports/condprint/condition_reader.h"

#include <functional>

#include "engines/kit/engine.h"
#include "engines/kit/readers.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"

namespace kpz::condprint {
namespace {

constexpr const char* kCannotOpen = "(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)がｵｰﾌﾟﾝできません.";
constexpr const char* kTooShort = "(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)のデータが不足しています.";
constexpr const char* kWrongVersion = "(ERROR)-設計条件ﾌｧｲﾙ(CAL_RQD.DAT)のバージョンが違います.";

// One record line after another; the cells of a line are read from the slots it
// filled. The slots are shared by every line, as the splitter works.
class RecordReader {
 public:
  explicit RecordReader(kit::LineReader file) : file_(std::move(file)) {}

  // Reads the next line; the end of the file ends the program with its box.
  RecordReader& line() {
    // Running out of lines is an error wherever it happens, so callers need no check of their own.
    // Returning the reader lets a one-cell record be read as line().integer(0).
    if (kit::read_csv_line(file_, slots_) == kit::kCsvEnd) kit::stop_with_error(kTooShort);
    return *this;
  }
  void lines(int count) {
    for (int i = 0; i < count; ++i) line();
  }
  int integer(int cell) const { return kit::file_integer(file_, slots_.number(cell)); }
  double real(int cell) const { return kit::file_real(file_, slots_.number(cell)); }
  std::string_view text(int cell) const { return slots_.text(cell); }
  std::string_view raw_cell(int cell) const { return slots_.number(cell); }

  // A count line, then that many lines (none for a count of 0 or less).
  void counted_table() {
    // The count is copied before the loop, since the lines that follow go into the same slots.
    const int count = line().integer(0);
    for (int i = 0; i < count; ++i) line();
  }

 private:
  kit::LineReader file_;
  kit::CsvSlots slots_;
};

void read_soil_rows(RecordReader& in, std::array<SoilLayer, kMaxLayers>& rows) {
  // The file holds all kMaxLayers rows, used or not, so the loop runs over the full array; how
  // many rows count is settled later by counted_layers.
  for (SoilLayer& row : rows) {
    in.line();
    row.top_level = in.real(0);
    row.wet_unit_weight = in.real(1);
    row.saturated_unit_weight = in.real(2);
    row.soil_kind = in.integer(3);
    row.friction_angle = in.real(4);
    row.cohesion = in.real(5);
    row.cohesion_gradient = in.real(6);
  }
}

// Records 1 to 32.
void read_first_records(RecordReader& in, ConditionData& d) {
  SekkeiConditions& sk = d.sekkei;
  in.line();  // 1
  // The tag may sit in either form of the cell, so the program stops only if both differ from it.
  if (in.text(0) != "<15>" && in.raw_cell(0) != "<15>") kit::stop_with_error(kWrongVersion);
  d.title = from_cp932_lossy(in.line().text(0));  // 2
  d.calc_mode = in.line().integer(0);             // 3

  in.line();  // 4
  sk.design_standard = in.integer(0);
  sk.review_persistent = in.integer(3);
  sk.review_seismic = in.integer(4);
  sk.water_unit_weight = in.real(5);
  sk.surcharge_active = {in.real(6), in.real(7)};

  in.line();  // 5
  // High water, low water and a third level, which serves as the residual water level for modes
  // other than 0 and 1.
  sk.water_levels = {in.real(0), in.real(1), in.real(2)};
  sk.residual_water_mode = in.integer(3);
  sk.superstructure_top = in.real(4);
  sk.sheet_pile_top = in.real(5);
  sk.tie_level = in.real(6);
  sk.seabed_level = {in.real(8), in.real(9)};
  sk.seabed_slope = in.real(10);
  sk.cohesion_ref_level = in.real(11);
  sk.calc_bottom_level = in.real(12);

  in.line();  // 6
  d.sindo.kh_input_mode = in.integer(0);
  d.sindo.design_kh = in.real(1);
  d.sindo.kh_factors = {in.real(2), in.real(3), in.real(4)};

  in.line();  // 7
  d.yaita.section_mode = in.integer(0);
  d.yaita.grade = in.integer(2);
  d.yaita.yield_stress = in.real(5);

  // A record can span several lines: these five take 10 + 10 + 6 + 10 + 10 = 46 together.
  in.lines(10 + 10 + 6 + 10 + 10);  // 8 to 12

  in.line();  // 13
  d.tai.tie_type = in.integer(0);
  d.tai.tie_grade = in.integer(1);

  in.line();  // 14
  d.hikae.section_mode = in.integer(0);
  d.hikae.grade = in.integer(2);
  d.hikae.yield_stress = in.real(5);

  in.lines(1 + 10 + 10 + 6 + 10 + 10 + 6);  // 15 to 21

  FusyokuConditions& fs = d.fusyoku;
  in.line();  // 22
  fs.cathodic_protection = in.integer(0);
  fs.protection_rate = in.real(1);
  fs.protection_years = in.real(2);
  fs.front_rate = {in.real(3), in.real(4)};
  fs.front_years = in.real(5);
  // Members are indexed 0 tie rod, 1 anchorage, 2 wale on the anchorage side, 3 wale on the front
  // side. Their rates and years are spread over records 22, 27 and 29, so they arrive out of index
  // order.
  fs.member_rate[0] = in.real(7);
  fs.member_rate[1] = in.real(8);
  fs.member_years[1] = in.real(9);

  read_soil_rows(in, d.active_layers);   // 23
  read_soil_rows(in, d.passive_layers);  // 24
  in.lines(3 + 3);                       // 25, 26

  in.line();  // 27
  fs.member_rate[2] = in.real(0);
  fs.member_years[0] = in.real(1);
  fs.member_years[2] = in.real(2);
  in.line();  // 28
  in.line();  // 29
  fs.member_rate[3] = in.real(0);
  fs.member_years[3] = in.real(1);
  in.line();  // 30
  in.line();  // 31
  d.hikae.allowable_disp_switch = in.integer(2);
  d.hikae.allowable_disp = {in.real(3), in.real(4), in.real(5)};
  d.sindo.kh_rounding = in.line().integer(5);  // 32
}

// Records 33 to 165.
void read_later_records(RecordReader& in, ConditionData& d) {
  SekkeiConditions& sk = d.sekkei;
  FusyokuConditions& fs = d.fusyoku;
  for (int kind = 0; kind < 4; ++kind) in.counted_table();  // 33 to 35: the tie-member lists
  in.counted_table();                                       // 36 to 38: the wale list
  in.lines(4);                                              // 39 to 42
  in.line();                                                // 43
  d.tai.rod_yield_stress = {in.real(0), in.real(3)};
  d.tai.wale_yield_stress = in.line().real(0);  // 44
  in.lines(4);                                  // 45 to 48
  sk.anchorage_type = in.line().integer(0);     // 49
  in.lines(4);                                  // 50 to 53
  d.hikaekumi.pipe_grade[0] = in.line().integer(3);  // 54
  d.hikaekumi.pipe_grade[1] = in.line().integer(3);  // 55
  in.lines(2 + 15 + 2 + 15 + 15);                    // 56 to 62
  in.lines(80 - 63 + 1);                             // 63 to 80
  in.line();                                         // 81
  sk.surcharge_passive = {in.real(0), in.real(1)};
  in.line();                                           // 82
  // A counted table is two records, the count and its rows, so ten tables make up records 83 to
  // 102.
  for (int t = 0; t < 10; ++t) in.counted_table();     // 83 to 102
  // The kind decides later which grades apply: pipe_grade from records 54 and 55 for 0, h_grade
  // otherwise.
  d.hikaekumi.pile_kind = in.line().integer(0);        // 103
  d.hikaekumi.h_grade[0] = in.line().integer(7);       // 104
  d.hikaekumi.h_grade[1] = in.line().integer(7);       // 105
  in.lines(110 - 106 + 1);                             // 106 to 110
  sk.rounding_method = in.line().integer(0);           // 111
  // Set while reading, so that the section writers, which run afterwards, round with the method
  // named in the file.
  kit::set_rounding_method(sk.rounding_method);
  in.lines(3);                                   // 112 to 114
  d.sindo.kh_digits = in.line().integer(0);      // 115
  in.lines(3);                                   // 116 to 118
  sk.review_traction = in.line().integer(0);     // 119
  in.counted_table();                            // 120, 121
  in.counted_table();                            // 122, 123
  in.lines(2);                                   // 124, 125
  in.line();                                     // 126
  fs.front_allowance = {in.real(0), in.real(1)};
  in.line();  // 127
  fs.member_allowance = {in.real(0), in.real(1), in.real(2), in.real(3)};
  in.lines(137 - 128 + 1);                         // 128 to 137
  for (int t = 0; t < 8; ++t) in.counted_table();  // 138 to 153
  in.line();                                       // 154
  for (int t = 0; t < 4; ++t) in.counted_table();  // 155 to 162
  sk.traction_anchor_check = in.line().integer(0);  // 163
  // Nothing is kept from the last two records, yet reading them makes a file that stops short of
  // them end with the error.
  in.line();                                        // 164
  in.line();                                        // 165
}

}  // namespace

// Fills just what the file holds: the stamp, buoyancy constants, trial mode and residual water
// level are set elsewhere. The line reader is moved into the RecordReader, so lines is not to be
// used after that.
void read_condition_file(ConditionData& data, const std::filesystem::path& file) {
  auto lines = kit::LineReader::open(file);
  if (!lines) kit::stop_with_error(kCannotOpen);
  RecordReader in(std::move(*lines));
  read_first_records(in, data);
  read_later_records(in, data);
}

}  // namespace kpz::condprint
