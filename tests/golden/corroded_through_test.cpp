// A port wall whose corrosion (0.3 mm a year on the sea side over 50 years: t1 15,
// t2 1 mm, t2/t1 0.07) leaves the smaller U sheet piles of YAITA.D02 with nothing,
// run whole from the condition files to the books and the calculation summary.
//
// By hand (Z = Z0 - k t1, k interpolated at 0.07 between the catalogue's k0 and k1,
// then Z0 x round2(Z / Z0) cut to 3 digits):
//   SP-IIA, SP-IIIA: Z0 - k t1 below 0, no section;
//   SP-IVA: k = 139.75 + 34.94 x 0.28 = 149.533, Z = 2250 - 2243.0 = 7, ratio 0.00: Z 0, no section;
//   SP-VL:  k = 129.63 + 32.41 x 0.28 = 138.705, Z = 1069, ratio 0.34: 1071 -> 1070;
//   SP-VIL: k = 138.41 + 34.60 x 0.28 = 148.098, Z = 1599, ratio 0.42: 1604.4 -> 1600.
// The walk checks SP-VL and SP-VIL only; neither carries the moments (516.6 N/mm2
// against 390 on SP-VIL), so the results describe SP-VIL and its verdicts fail.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "main/results/kekka_pages.h"
#include "main/results/kekka_results.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"

namespace fs = std::filesystem;

namespace {

using kpz::test::read_all;
using kpz::test::utf8_lines;

const fs::path kFixture = fs::path(KPZ_SOURCE_DIR) / "tests/golden/fixtures/port_wall_corroded_through";

std::vector<std::string> lines_starting(const std::string& bytes, const std::string& key) {
  std::vector<std::string> out;
  for (const std::string& line : kpz::split_lines(bytes))
    if (line.rfind(key, 0) == 0) out.push_back(kpz::from_cp932_lossy(line));
  return out;
}

TEST(CorrodedThrough, TheChainSkipsRowsCorrosionLeavesWithNothing) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path();
  kpz::test::build_program_folder(folder);
  std::set<fs::path> before;
  for (const auto& entry : fs::directory_iterator(folder)) before.insert(entry.path().filename());
  for (const auto& entry : fs::directory_iterator(kFixture)) fs::copy_file(entry.path(), folder / entry.path().filename());
  unsetenv("KPZ_ANSWERS");

  for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "EMBPRINT", "ANCPRINT"}) {
    const kpz::RunResult result =
        kpz::run_executable("/bin/sh", {"-c", std::string("exec ./") + program + " 2>.stderr"}, folder);
    ASSERT_TRUE(result.exited_with(0)) << program << ": " << result.exit_code << " " << result.detail << "\n"
                                       << read_all(folder / ".stderr");
    const std::string boxes = kpz::from_cp932_lossy(read_all(folder / ".stderr"));
    EXPECT_EQ(boxes.find("\terror\t"), std::string::npos) << program << ": " << boxes;
  }

  const std::string trl = read_all(folder / "NEIRE.TRL");
  EXPECT_EQ(lines_starting(trl, "ZDNMN,"),
            (std::vector<std::string>{"ZDNMN,0,1070,\"SP-ⅤL\"", "ZDNMN,0,1600,\"SP-ⅥL\""}));
  const std::vector<std::string> stresses = lines_starting(trl, "ZSGM1,");
  ASSERT_EQ(stresses.size(), 2u);
  EXPECT_EQ(stresses[1], "ZSGM1,494.921,516.6,390.0");

  // Every file the chain wrote holds numbers only.
  const std::regex not_a_number("(^|[^A-Za-z])-?(nan|inf)([^A-Za-z]|$)", std::regex::icase);
  int written = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path name = entry.path().filename();
    if (before.count(name) || !entry.is_regular_file() || name.string().front() == '.') continue;
    ++written;
    for (const std::string& line : kpz::split_lines(read_all(entry.path())))
      EXPECT_FALSE(std::regex_search(line, not_a_number)) << name << ": " << kpz::from_cp932_lossy(line);
  }
  EXPECT_GT(written, 20);
  EXPECT_TRUE(fs::exists(folder / "RPTQ2003.PDT"));  // the embedment book
  EXPECT_TRUE(fs::exists(folder / "RPTQ3000.PDT"));  // the anchorage book

  // The summary shows SP-VIL and its failing stresses.
  const kpz::KekkaTexts summary = kpz::fill_kekka_pages(kpz::read_kekka_results(folder));
  EXPECT_EQ(summary.lblZen[0], "SP-ⅥL");
  EXPECT_EQ(summary.lblZen[1], "516.6");
  EXPECT_EQ(summary.lblZen[2], kpz::kMarkFailed);
  EXPECT_EQ(summary.lblZen[5], kpz::kMarkFailed);
}

}  // namespace
