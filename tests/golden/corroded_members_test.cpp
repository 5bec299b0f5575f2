// The quay-wall example with its tie member or the anchorage-side wale corroded
// through, run from the condition files to the anchorage book. The edits of
// CAL_HKE.DAT are those F5 writes for the two project files of the issue: the tie
// corrosion rate 0.3 mm/year (a loss of 2·50·0.3 = 30 mm, one of the catalogue's
// diameters), and no wale on the anchorage side with its corrosion rate 0.3.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kit/handover/hikae_files.h"
#include "engines/kit/handover/layout_io.h"
#include "engines/kit/readers.h"
#include "platform/numfmt.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::read_all;
using kpz::test::utf8_lines;

const fs::path kQuayWall = kpz::test::kCases / "sample_quay_wall_ancprint";

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The quay wall's condition files with CAL_HKE.DAT's lines (1-based) given new values.
void write_case(const fs::path& folder, const std::vector<std::pair<int, std::string>>& values) {
  kpz::test::build_case_folder(folder, kQuayWall);
  std::vector<std::string> lines = utf8_lines(kQuayWall / "in/CAL_HKE.DAT");
  for (const auto& [number, value] : values) {
    std::string& line = lines.at(number - 1);
    line = value + " " + line.substr(line.find('$'));
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += kpz::to_cp932_lossy(line) + "\r\n";
  kpz::write_file_bytes_atomic(folder / "CAL_HKE.DAT", bytes);
}

// Runs the chain to the anchorage book; every program ends with 0 and shows no box.
void run_chain(const fs::path& folder) {
  unsetenv("KPZ_ANSWERS");
  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "ANCPRINT"}) {
    const kpz::RunResult result =
        kpz::run_executable("/bin/sh", {"-c", std::string("exec ./") + program + " 2>.stderr"}, folder);
    const std::string boxes = kpz::from_cp932_lossy(read_all(folder / ".stderr"));
    ASSERT_TRUE(result.exited_with(0)) << program << ": " << result.exit_code << " " << result.detail << "\n" << boxes;
    EXPECT_EQ(boxes.find("KPZBOX"), std::string::npos) << program << ": " << boxes;
  }
}

kpz::kit::handover::hikae::TieRodBlock tie_rod_block(const fs::path& folder) {
  const std::string sik = read_all(folder / "HIKAE.SIK");
  const std::size_t at = sik.find(kpz::to_cp932_lossy("$ タイロッド許容応力データ"));
  EXPECT_NE(at, std::string::npos);
  kpz::kit::LineReader lines(sik.substr(at == std::string::npos ? sik.size() : at), "HIKAE.SIK");
  kpz::kit::handover::LayoutReader io(lines);
  kpz::kit::handover::hikae::TieRodBlock block;
  kpz::kit::handover::hikae::read_tie_rod_block(io, block);
  return block;
}

// The rod of diameter 30 keeps nothing of its section; every rod at or below the
// loss is passed over and the first installed rod above the required diameter is
// adopted. Worked here from TIRDD.DAT and the loss, with the example's tie forces
// 248.294 / 386.786 kN, γa 2.50 / 1.67 and fyd 325 N/mm2 (高張力鋼490, one class).
TEST(CorrodedMembers, ATieRodCorrodedToACatalogueDiameterGivesWayToALargerRod) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path();
  write_case(folder, {{54, "0.300"}});
  run_chain(folder);

  const double loss = 2.0 * 50 * 0.3;
  const double force[2] = {248.294, 386.786}, factor[2] = {2.50, 1.67};
  double required = 0;
  for (int s = 0; s < 2; ++s)
    required = std::max(required, 2.0 * std::sqrt(force[s] * factor[s] * 1000.0 / std::numbers::pi / 325.0) + loss);
  std::vector<std::string> rods = utf8_lines(folder / "TIRDD.DAT");
  double adopted = 0;
  for (const std::string& row : rods) {
    std::istringstream items(row);
    std::string number;
    double diameter = 0;
    if (row.empty() || row[0] == '$' || !(items >> number >> diameter)) continue;
    if (diameter > loss && diameter > required) {
      adopted = diameter;
      break;
    }
  }
  const double area = std::round((adopted - loss) * (adopted - loss) * std::numbers::pi / 4.0 * 100.0) / 100.0;
  double stress[2];
  for (int s = 0; s < 2; ++s) stress[s] = std::round(factor[s] * force[s] * 1000.0 / area * 10.0) / 10.0;
  ASSERT_EQ(adopted, 85.0);  // 80.30 mm required; A = 55²·π/4 = 2375.83 mm2

  const auto rod = tie_rod_block(folder);
  EXPECT_DOUBLE_EQ(rod.corrosion_loss, loss);
  EXPECT_DOUBLE_EQ(rod.diameter, adopted);
  EXPECT_NEAR(rod.area, area, 1e-6);
  EXPECT_NEAR(rod.stress[0], stress[0], 1e-6);
  EXPECT_NEAR(rod.stress[1], stress[1], 1e-6);

  // No rod at or below the loss was tried; the last one tried is the adopted rod.
  const std::vector<std::string> trials = utf8_lines(folder / "TAIHARA.TRL");
  std::vector<std::string> tried;
  for (const std::string& line : trials)
    if (line.starts_with("T_ELM,")) tried.push_back(line);
  ASSERT_FALSE(tried.empty());
  EXPECT_EQ(tried.front().substr(0, 9), "T_ELM,32,");
  EXPECT_EQ(tried.back(), kpz::c_format("T_ELM,%.0f,%.2f", adopted, area));

  // The book prints the adopted rod with its corroded values.
  const std::vector<std::string> page = utf8_lines(folder / "RPTQ3010.PDT");
  for (const std::string& line :
       {kpz::c_format("00  %6.2f", adopted), kpz::c_format("01  %6.2f", loss), kpz::c_format("02  %8.2f", area),
        kpz::c_format("04  %8.1f", stress[0]), kpz::c_format("04  %8.1f", stress[1])})
    EXPECT_TRUE(has_line(page, line)) << line;
}

// No wale on the anchorage side: its channels corroded through are searched, asked
// nothing about, and the book checks the front wall's wale alone.
TEST(CorrodedMembers, AWaleCorrodedWithoutAWaleRunsThroughWithoutAQuestion) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path();
  write_case(folder, {{70, "0"}, {75, "0.300"}});
  run_chain(folder);

  for (const std::string& line : utf8_lines(folder / "TAIHARA.TRL"))
    EXPECT_FALSE(line.starts_with("HROKS,1,") || line.starts_with("RSGM1,1,")) << line;
  const std::vector<std::string> page = utf8_lines(folder / "RPTQ3020.PDT");
  const auto mentions = [&](const std::string& text) {
    return std::any_of(page.begin(), page.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("前面矢板側の応力度"));
  EXPECT_FALSE(mentions("控え工側の"));
}

}  // namespace
