#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engines/embedment/conditions.h"
#include "engines/embedment/driver.h"
#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "platform/value_domains.h"
#include "tests/engines/embedment/embedment_harness.h"
#include "tests/support/domain_probes.h"
#include "tests/support/installed_files.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

const std::filesystem::path kCases = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases";

std::vector<std::string> lines_of(const std::filesystem::path& file) {
  return split_lines(from_cp932(read_file_bytes(file).value()).value());
}

// The index of the nth line (from 0) that ends with the key after a blank, or
// that begins with the text for a record line.
std::size_t line_of(const std::vector<std::string>& lines, const std::string& text, int nth, bool record) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const bool found = record ? l.rfind(text, 0) == 0
                              : l.size() > text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0 &&
                                    l[l.size() - text.size() - 1] == ' ';
    if (found && nth-- == 0) return i;
  }
  ADD_FAILURE() << text;
  return 0;
}

void replace_line(const std::filesystem::path& file, const std::string& key, const std::string& line) {
  std::vector<std::string> lines = lines_of(file);
  lines[line_of(lines, key, 0, false)] = line;
  write_text_lines(file, lines);
}

// The designs the values are tried on: a golden case's files with EPCALC's
// GAIRYOK.DAT and the installed catalogues, some under another section kind.
class Designs {
 public:
  Designs() {
    prepare("rowe", "sample_rowe_neire");  // catalogue picks 9, 10, 16 and the added sheet pile 101
    prepare("pipes", "sample_river_pipe_neire");
    prepare("deflection", "sample_deflection_curve_neire");
    prepare("pc", "sample_quay_wall_neire");
    replace_line(folder("pc") / "CAL_NIR.DAT", "$矢板の指定方法", " 5 $矢板の指定方法");
    prepare("pc_added", "sample_quay_wall_neire");
    replace_line(folder("pc_added") / "CAL_NIR.DAT", "$矢板の指定方法", " 7 $矢板の指定方法");
    replace_line(folder("pc_added") / "CAL_NIR.DAT", "$任意追加矢板指定数",
                 " 1 $任意追加矢板指定数\r\n 1 $任意追加矢板指定番号");
    write_text_lines(folder("pc_added") / "PCYAITA.APD",
                     {"\"<3.00>\"", "1", "1,\"追加PC矢板\",14400,2400,31.2,500,0,0,0,1200"});
  }
  const std::filesystem::path& folder(const std::string& name) const { return folders_.at(name).path(); }

  // A fresh work folder holding the design's files.
  void copy_to(const std::string& name, const ScratchFolder& work) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder(name)))
      std::filesystem::copy_file(entry.path(), work / entry.path().filename().string());
  }

 private:
  void prepare(const std::string& name, const char* golden) {
    const ScratchFolder& work = folders_[name];
    for (const auto& entry : std::filesystem::directory_iterator(kCases / golden / "in"))
      std::filesystem::copy_file(entry.path(), work / entry.path().filename().string());
    std::filesystem::copy_file(test::installed_data("Furyoku.dat"), work / "Furyoku.dat");
    test::put_catalogues(work.path());
    const RunResult epcalc = run_executable(test::kPrograms / "EPCALC", {}, work.path());
    EXPECT_TRUE(epcalc.exited_with(0)) << golden;
  }
  std::map<std::string, ScratchFolder> folders_;
};

using test::bound_text;
using test::outside;

struct RunScope {
  ~RunScope() {
    kit::set_rounding_method(0);
    set_datum(0.0);
  }
};

// Replaces one value of a file of the work folder: the value of a condition line
// (item 0) or one item of a section record.
std::size_t put_value(const ScratchFolder& work, const std::string& file, const std::string& line, int nth, int item,
                      const std::string& value) {
  std::vector<std::string> lines = lines_of(work / file);
  const std::size_t at = line_of(lines, line, nth, item > 0);
  if (item == 0) {
    lines[at] = value + " " + line;
  } else {
    std::vector<std::string> items;
    for (std::size_t from = 0;;) {
      const std::size_t comma = lines[at].find(',', from);
      items.push_back(lines[at].substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    items.at(item - 1) = value;
    lines[at].clear();
    for (std::size_t k = 0; k < items.size(); ++k) lines[at] += (k ? "," : "") + items[k];
  }
  write_text_lines(work / file, lines);
  return at + 1;
}

}  // namespace

// Every value of NEIRE's files with a physical domain, through the table of domains:
// CAL_NIR.DAT and the sections it tries (the catalogues, the added sections). Just
// outside each finite bound the run stops with the box naming the file, the line
// (and the item of a section record) and the value, before any result is written;
// the bound itself, where the domain holds it, is read (0 keeps its meaning: the
// kind's modulus or yield stress, a pipe's values from its dimensions).
TEST(NeireDomains, EachValueStopsTheRunJustOutsideItsDomainAndIsTakenAtItsBound) {
  struct Case {
    const char* design;
    const char* file;
    const char* line;  // the key of a condition line, or the start of a section record
    int nth;           // the occurrence of the key, from 0
    int item;          // the item of a section record (from 1), 0 for a condition line
    const char* domain;
  } cases[] = {
      {"rowe", "CAL_NIR.DAT", "$降伏応力度", 0, 0, "yield_stress"},
      {"rowe", "CAL_NIR.DAT", "$降伏応力度", 1, 0, "yield_stress"},
      {"rowe", "CAL_NIR.DAT", "$許容応力[施工時]", 0, 0, "allowable_stress"},
      {"rowe", "CAL_NIR.DAT", "$ヤング係数[実数部]", 0, 0, "young_modulus"},
      {"rowe", "CAL_NIR.DAT", "$根入れ長丸め単位", 0, 0, "rounding_unit"},
      {"rowe", "CAL_NIR.DAT", "$円弧データ作成用ｋｈ", 0, 0, "seismic_coefficient"},
      {"rowe", "CAL_NIR.DAT", "$低減率", 0, 0, "reduction_rate_percent"},  // the added sheet pile is chosen
      {"rowe", "CAL_NIR.DAT", "$根入れ用構造解析係数", 0, 0, "partial_factor"},
      {"rowe", "CAL_NIR.DAT", "$応力計算用構造解析係数", 1, 0, "partial_factor"},
      {"deflection", "CAL_NIR.DAT", "$応力計算用降伏応力度", 0, 0, "partial_factor"},
      {"deflection", "CAL_NIR.DAT", "$根入れ用構造解析係数", 1, 0, "partial_factor"},
      {"pipes", "CAL_NIR.DAT", "$鋼管矢板外形", 1, 0, "pipe_diameter"},
      {"pipes", "CAL_NIR.DAT", "$鋼管矢板厚さ", 1, 0, "pipe_wall_thickness"},
      {"pipes", "CAL_NIR.DAT", "$継手有効間隔", 1, 0, "length"},
      {"pipes", "CAL_NIR.DAT", "$鋼管矢板 I", 1, 0, "given_moment_of_inertia"},
      {"pipes", "CAL_NIR.DAT", "$鋼管矢板 Z", 1, 0, "given_section_modulus"},
      {"pipes", "CAL_NIR.DAT", "$鋼管矢板 A", 1, 0, "given_section_area"},
      {"rowe", "KOUYAITA.APD", "101,", 0, 3, "moment_of_inertia"},
      {"rowe", "KOUYAITA.APD", "101,", 0, 4, "section_modulus"},
      {"rowe", "KOUYAITA.APD", "101,", 0, 6, "section_width"},
      {"rowe", "KOUYAITA.APD", "101,", 0, 7, "given_section_area"},
      {"rowe", "YAITA.D02", "9,", 0, 3, "section_modulus"},
      {"rowe", "YAITA.D02", "9,", 0, 9, "size"},
      {"rowe", "YAITA.D02", "9,", 0, 10, "moment_of_inertia"},
      {"rowe", "YAITA.D04", "16,", 0, 13, "section_width"},
      {"rowe", "YAITA.D04", "16,", 0, 14, "section_area"},
      {"pc", "YAITA.C01", "3,", 0, 3, "section_modulus"},
      {"pc", "YAITA.C01", "3,", 0, 6, "section_width"},
      {"pc", "YAITA.C01", "3,", 0, 7, "section_area"},
      {"pc", "YAITA.C01", "3,", 0, 9, "moment_of_inertia"},
      {"pc_added", "PCYAITA.APD", "1,", 0, 3, "moment_of_inertia"},
      {"pc_added", "PCYAITA.APD", "1,", 0, 4, "section_modulus"},
      {"pc_added", "PCYAITA.APD", "1,", 0, 6, "section_width"},
      {"pc_added", "PCYAITA.APD", "1,", 0, 10, "given_section_area"},
  };
  const Designs designs;
  for (const Case& c : cases) {
    const ValueDomain& domain = value_domain(c.domain);
    for (const auto& [bound, included, direction] : {std::tuple{domain.lower, domain.lower_included, -1.0},
                                                     std::tuple{domain.upper, domain.upper_included, 1.0}}) {
      if (!std::isfinite(bound)) continue;
      RunScope scope;
      const std::string value = outside(bound, included, direction);
      SCOPED_TRACE(std::string(c.file) + " " + c.line + " " + std::to_string(c.nth) + "/" + std::to_string(c.item) +
                   " = " + value);
      ScratchFolder work;
      designs.copy_to(c.design, work);
      const std::size_t line = put_value(work, c.file, c.line, c.nth, c.item, value);
      const std::string where = "(ERROR)-" + std::string(c.file) + "の" + std::to_string(line) + "行目" +
                                (c.item ? "の" + std::to_string(c.item) + "番目の項目" : "の値");
      const auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
      EXPECT_EQ(outcome.exit_code, 1);
      EXPECT_EQ(outcome.boxes, std::vector<std::string>{test::error_box(where + "「" + value + "」が範囲外です.\\n" +
                                                                        engine_domain_refusal(domain))});
      EXPECT_FALSE(std::filesystem::exists(work / "NEIRE.TRL"));
      if (!included) continue;
      put_value(work, c.file, c.line, c.nth, c.item, bound_text(bound));
      NirConditions conditions;
      int result = -1;
      const auto taken = test::run_in_folder(work, "", [&] { result = read_cal_nir("CAL_NIR.DAT", conditions); });
      EXPECT_EQ(taken.exit_code, 0) << "the bound " << bound << " lies inside";
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(taken.boxes.empty());
    }
  }

  // An added section stored without its area (the older section files hold none)
  // is still tried, and the whole run goes through.
  for (const char* design : {"rowe", "pc_added"}) {
    RunScope scope;
    SCOPED_TRACE(design);
    ScratchFolder work;
    designs.copy_to(design, work);
    if (std::string(design) == "rowe")
      put_value(work, "KOUYAITA.APD", "101,", 0, 7, "0");
    else
      put_value(work, "PCYAITA.APD", "1,", 0, 10, "0");
    const auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(work / "NEIRE.TRL"));
  }

  // A pipe's wall must be thinner than half its diameter (φ600 here); the rate of
  // an added sheet pile is not asked for where none is chosen.
  RunScope scope;
  for (const auto& [design, key, value, refused] :
       {std::tuple{"pipes", "$鋼管矢板厚さ", "300", true}, std::tuple{"pipes", "$鋼管矢板厚さ", "400.0", true},
        std::tuple{"pipes", "$鋼管矢板厚さ", "299.9", false}, std::tuple{"pipes", "$低減率", "0", false},
        std::tuple{"pc_added", "$低減率", "-80", false}}) {
    SCOPED_TRACE(std::string(design) + " " + key + " = " + value);
    ScratchFolder work;
    designs.copy_to(design, work);
    const std::size_t line = put_value(work, "CAL_NIR.DAT", key, 0, 0, value);
    NirConditions conditions;
    const auto outcome = test::run_in_folder(work, "", [&] { read_cal_nir("CAL_NIR.DAT", conditions); });
    EXPECT_EQ(outcome.exit_code, refused ? 1 : 0);
    if (refused)
      EXPECT_EQ(outcome.boxes, std::vector<std::string>{test::error_box(
                                   "(ERROR)-CAL_NIR.DATの" + std::to_string(line) + "行目の値「" + value +
                                   "」が範囲外です.\\n" + std::string(value_relation("pipe_wall").text))});
    else
      EXPECT_TRUE(outcome.boxes.empty());
  }
}

// Levels no wall can have stop NEIRE, under both methods, with the box naming the
// two lines and the relation: a design seabed above the crown (the variable one of
// 99999999999 too) or at the tie, a given toe level at or above the design seabed
// (−7.00 in both examples). Just inside each relation the file is read.
TEST(NeireDomains, LevelsNoWallCanHaveStopTheRunNamingBothLines) {
  struct Case {
    const char* what;
    std::vector<std::tuple<const char*, int, const char*>> values;  // key, occurrence, value
    const char* first_key;                                          // the lines the box names, in its order
    int first_nth;
    const char* second_key;
    int second_nth;
    const char* relation;  // nullptr: the file is read
  } cases[] = {
      {"given toe above the seabed",
       {{"$根入れ深度入力SW", 0, "1"}, {"$根入れ深度(m)", 0, "-5.00"}},
       "$根入れ深度(m)",
       0,
       "$設計海底面高[常時]",
       0,
       "given_toe_below_seabed"},
      {"given toe above the pile top",
       {{"$根入れ深度入力SW", 0, "1"}, {"$根入れ深度(m)", 0, "8"}},
       "$根入れ深度(m)",
       0,
       "$設計海底面高[常時]",
       0,
       "given_toe_below_seabed"},
      {"given toe at the seabed",
       {{"$根入れ深度入力SW", 0, "1"}, {"$根入れ深度(m)", 0, "-7.00"}},
       "$根入れ深度(m)",
       0,
       "$設計海底面高[常時]",
       0,
       "given_toe_below_seabed"},
      {"given toe just below the seabed",
       {{"$根入れ深度入力SW", 0, "1"}, {"$根入れ深度(m)", 0, "-7.01"}},
       "",
       0,
       "",
       0,
       nullptr},
      {"toe level not given", {{"$根入れ深度入力SW", 0, "0"}, {"$根入れ深度(m)", 0, "-5.00"}}, "", 0, "", 0, nullptr},
      {"variable seabed above the crown",
       {{"$設計海底面高[地震時]", 0, "99999999999"}},
       "$設計海底面高[地震時]",
       0,
       "$地表面天端高",
       0,
       "seabed_below_crown"},
      {"seabed at the crown",
       {{"$設計海底面高[常時]", 0, "3.00"}},
       "$設計海底面高[常時]",
       0,
       "$地表面天端高",
       0,
       "seabed_below_crown"},
      {"tie at the seabed",
       {{"$設計海底面高[常時]", 0, "1.00"}},
       "$タイ材取付高",
       0,
       "$設計海底面高[常時]",
       0,
       "tie_above_seabed"},
      {"tie below the variable seabed",
       {{"$設計海底面高[地震時]", 0, "2.00"}},
       "$タイ材取付高",
       0,
       "$設計海底面高[地震時]",
       0,
       "tie_above_seabed"},
      {"seabed just below the tie", {{"$設計海底面高[常時]", 0, "0.99"}}, "", 0, "", 0, nullptr},
  };
  const Designs designs;
  for (const char* design : {"rowe", "deflection"}) {
    for (const Case& c : cases) {
      RunScope scope;
      SCOPED_TRACE(std::string(design) + ": " + c.what);
      ScratchFolder work;
      designs.copy_to(design, work);
      for (const auto& [key, nth, value] : c.values) put_value(work, "CAL_NIR.DAT", key, nth, 0, value);
      if (!c.relation) {
        NirConditions conditions;
        const auto taken = test::run_in_folder(work, "", [&] { read_cal_nir("CAL_NIR.DAT", conditions); });
        EXPECT_EQ(taken.exit_code, 0);
        EXPECT_TRUE(taken.boxes.empty());
        continue;
      }
      const std::vector<std::string> lines = lines_of(work / "CAL_NIR.DAT");
      const auto named = [&](const char* key, int nth) {
        const std::size_t at = line_of(lines, key, nth, false);
        return std::to_string(at + 1) + "行目の値「" + lines[at].substr(0, lines[at].find(' ')) + "」";
      };
      const auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
      EXPECT_EQ(outcome.exit_code, 1);
      EXPECT_EQ(outcome.boxes,
                std::vector<std::string>{test::error_box("(ERROR)-CAL_NIR.DATの" + named(c.first_key, c.first_nth) +
                                                         "と" + named(c.second_key, c.second_nth) + "が範囲外です.\\n" +
                                                         std::string(value_relation(c.relation).text))});
      EXPECT_FALSE(std::filesystem::exists(work / "NEIRE.TRL"));
    }
  }
}

// The significant digits of the corroded sections: 0 rounds at the first decimal,
// a double holds 15; beyond them the box names the line and the value.
TEST(NeireDomains, SignificantDigitsLieWithinWhatTheRoundingCanDo) {
  const Designs designs;
  for (const auto& [value, taken] : {std::pair{"0", true}, std::pair{"15", true}, std::pair{"-1", false},
                                     std::pair{"16", false}, std::pair{"60", false}}) {
    RunScope scope;
    SCOPED_TRACE(value);
    ScratchFolder work;
    designs.copy_to("rowe", work);
    const std::size_t line = put_value(work, "CAL_NIR.DAT", "$有効桁数", 0, 0, value);
    NirConditions conditions;
    const auto outcome = test::run_in_folder(work, "", [&] { read_cal_nir("CAL_NIR.DAT", conditions); });
    EXPECT_EQ(outcome.exit_code, taken ? 0 : 1);
    if (taken)
      EXPECT_TRUE(outcome.boxes.empty());
    else
      EXPECT_EQ(outcome.boxes, std::vector<std::string>{test::error_box(
                                   "(ERROR)-CAL_NIR.DATの" + std::to_string(line) + "行目の値「" + value +
                                   "」が範囲外です.\\n" + engine_domain_refusal(value_domain("significant_digits")))});
  }
}
