/*
 * Checks that the engine refuses a condition value just outside its physical domain and still
 * reads a value on an included bound. A single table-driven test loads a golden case's CAL_DAT.DAT
 * as text, swaps the value on one line and writes the result to a scratch folder. The refusal is
 * seen through a full calculation, the acceptance through the reader alone. Limits and refusal
 * text are looked up in the table of domains, so a changed limit moves the tested values with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engines/earthpressure/conditions.h"
#include "engines/earthpressure/driver.h"
#include "platform/textio.h"
#include "platform/value_domains.h"
#include "tests/engines/earthpressure/cal_dat_fixture.h"
#include "tests/engines/earthpressure/ep_harness.h"
#include "tests/support/domain_probes.h"

using namespace kpz;
using namespace kpz::ep;

namespace {

const std::filesystem::path kCases = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases";

// The condition file of a golden case as lines of UTF-8 text.
std::vector<std::string> golden_lines(const std::string& golden) {
  // The file holds CP932 bytes while the keys in the case table are UTF-8 literals, so the text is
  // decoded before keys are compared.
  const std::string bytes = read_file_bytes(kCases / golden / "in/CAL_DAT.DAT").value();
  return split_lines(from_cp932(bytes).value());
}

// The index of the nth line (from 0) whose key is the given one.
std::size_t line_of(const std::vector<std::string>& lines, const std::string& key, int nth) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The key has to end the line with a blank before it; the length test keeps both index
    // calculations from wrapping below zero. nth-- stands last in the chain, so it counts down on
    // matching lines only: nth = 4 passes four matches and returns the fifth.
    if (line.size() > key.size() && line.compare(line.size() - key.size(), key.size(), key) == 0 &&
        line[line.size() - key.size() - 1] == ' ' && nth-- == 0)
      return i;
  }
  // The failure is recorded without stopping the test, and the caller carries on with index 0.
  ADD_FAILURE() << key;
  return 0;
}

using test::bound_text;
using test::outside;

}  // namespace

// Every value of CAL_DAT.DAT with a physical domain, through the table of domains:
// just outside each finite bound the run stops with the box naming the file, the
// line and the value before anything is calculated; the bound itself, where the
// domain holds it, is read (0 keeps the meaning and the questions it has).
TEST(CalDatDomains, EachValueStopsTheRunJustOutsideItsDomainAndIsTakenAtItsBound) {
  struct Case {
    const char* golden;
    const char* key;
    int nth;  // the occurrence of the key, from 0
    const char* domain;
  } cases[] = {
      {"sample_quay_wall_epcalc", "$土の単重[湿潤]", 0, "land_layer_wet"},
      {"sample_quay_wall_epcalc", "$土の単重[飽和]", 0, "land_layer_saturated"},
      {"sample_quay_wall_epcalc", "$土の単重[湿潤]", 4, "sea_layer_wet"},  // the sea side's second layer
      {"sample_quay_wall_epcalc", "$内部摩擦角", 0, "land_layer_friction"},
      {"sample_quay_wall_epcalc", "$内部摩擦角", 4, "sea_layer_friction"},
      {"sample_quay_wall_epcalc", "$水の単位体積重量", 0, "water_unit_weight"},
      {"sample_quay_wall_epcalc", "$主働側上載荷重[常  時]", 0, "surcharge_active_persistent"},
      {"sample_quay_wall_epcalc", "$主働側上載荷重[地震時]", 0, "surcharge_active_variable"},
      {"sample_quay_wall_epcalc", "$受働側上載荷重[常  時]", 0, "surcharge_passive_persistent"},
      {"sample_quay_wall_epcalc", "$受働側上載荷重[地震時]", 0, "surcharge_passive_variable"},
      {"sample_quay_wall_epcalc", "$設計震度", 0, "design_kh"},
      {"sample_quay_wall_epcalc", "$みかけの震度", 0, "apparent_kh"},
      {"sample_quay_wall_epcalc", "$地表面傾斜角(矢板･棚の場合ダミー)", 0, "inclination_angle"},
      {"sample_quay_wall_epcalc", "$設計海底面傾斜角", 0, "seabed_slope"},
      {"sample_quay_wall_epcalc", "$壁面摩擦角[常　時-主働]", 0, "wall_friction_front_persistent_active"},
      {"sample_quay_wall_epcalc", "$壁面摩擦角[常　時-受働]", 0, "wall_friction_front_persistent_passive"},
      {"sample_quay_wall_epcalc", "$壁面摩擦角[地震時-主働]", 0, "wall_friction_front_variable_active"},
      {"sample_quay_wall_epcalc", "$壁面摩擦角[地震時-受働]", 0, "wall_friction_front_variable_passive"},
      {"sample_quay_wall_epcalc", "$壁面が鉛直となす角", 0, "inclination_angle"},
      {"sample_quay_wall_epcalc", "$粘性土の崩壊角[常　時-主働]", 0, "clay_angle_persistent_active"},
      {"sample_quay_wall_epcalc", "$粘性土の崩壊角[常　時-受働]", 0, "clay_angle_persistent_passive"},
      {"sample_quay_wall_epcalc", "$粘性土の崩壊角[地震時-主働]", 0, "clay_angle_variable_active"},
      {"sample_quay_wall_epcalc", "$粘性土の崩壊角[地震時-受働]", 0, "clay_angle_variable_passive"},
      {"sample_quay_wall_epcalc", "$地表面形状ダミー長さ", 0, "size"},
      {"sample_quay_wall_epcalc", "$圧密平衡係数", 0, "consolidation_ratio"},
      {"irregular_ground_epcalc", "$地表面上載荷重[常  時]", 1, "surcharge"},
      {"irregular_ground_epcalc", "$地表面上載荷重[地震時]", 2, "surcharge"},
  };
  test::EngineFolder folder;
  test::write_furyoku(folder.path());
  for (const Case& c : cases) {
    const ValueField& field = value_field(c.domain);
    const ValueDomain& domain = field_domain(field);
    // Loaded afresh for each row, so the value replaced for the previous row does not linger.
    std::vector<std::string> lines = golden_lines(c.golden);
    const std::size_t at = line_of(lines, c.key, c.nth);
    // The folder is shared by the rows, so the copy has to replace the one left by the row before.
    std::filesystem::copy_file(kCases / c.golden / "in/CAL_FILE.INF", folder / "CAL_FILE.INF",
                               std::filesystem::copy_options::overwrite_existing);
    // Keeps the key behind one blank, so only the value changes and the expected line number stays
    // the same.
    auto with_value = [&](const std::string& value) {
      lines[at] = value + " " + c.key;
      write_text_lines(folder / "CAL_DAT.DAT", lines);
    };
    for (const auto& [bound, included, direction] : {std::tuple{domain.lower, domain.lower_included, -1.0},
                                                     std::tuple{domain.upper, domain.upper_included, 1.0}}) {
      if (!std::isfinite(bound)) continue;
      const std::string value = outside(bound, included, direction);
      SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.nth) + " = " + value);
      with_value(value);
      const auto outcome = folder.run("", [] { run_earth_pressure_calculation(); });
      EXPECT_EQ(outcome.exit_code, 1);
      EXPECT_EQ(outcome.boxes,
                std::vector<std::string>{"error\t(ERROR)-CAL_DAT.DATの" + std::to_string(at + 1) + "行目の値「" +
                                         value + "」が範囲外です.\\n" + engine_domain_refusal(field) + "\tOK"});
      // No full calculation in this test is expected to succeed, so the shared folder must stay
      // without this output file.
      EXPECT_FALSE(std::filesystem::exists(folder / "GAIRYOK.DAT"));
      if (!included) continue;
      with_value(bound_text(bound));
      Conditions conditions;
      LayerTable land, sea;
      // Starts at a value that fails the check below, so a run that ends before the reader returns
      // cannot pass for a success.
      int result = -1;
      const auto taken = folder.run("", [&] { result = read_cal_dat("CAL_DAT.DAT", conditions, land, sea); });
      EXPECT_EQ(taken.exit_code, 0) << "the bound " << bound << " lies inside";
      EXPECT_EQ(result, 0);
      EXPECT_TRUE(taken.boxes.empty());
    }
  }
}
