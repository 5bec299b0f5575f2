// The result summary and the calculation book judge the coupled piles' bearing on
// the same numbers: HIKAE and ANCPRINT run on one case and the summary's load,
// resistance and mark of each pile and case are those of the report's verdict line.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "main/results/kekka_pages.h"
#include "platform/process.h"
#include "platform/textio.h"
#include "tests/golden/program_folder.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

namespace fs = std::filesystem;

using test::build_program_folder;

struct Verdict {
  double capacity = 0, load = 0;
  bool ok = false;
};

// The verdict lines of the bearing page in page order: per case the push-in pile,
// then the pull-out pile. CW_SIJ10 holds capacity, load, sign, mark; CW_SIJ24
// capacity, axial force, weight, load, sign, mark.
std::vector<Verdict> report_verdicts(const std::string& page) {
  std::vector<Verdict> out;
  const auto lines = split_lines(page);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = from_cp932_lossy(lines[i]);
    const bool plain = line.rfind("$0  CW_SIJ10.PFM", 0) == 0, with_weight = line.rfind("$0  CW_SIJ24.PFM", 0) == 0;
    if (!plain && !with_weight) continue;
    Verdict v;
    for (std::size_t j = i + 1; j < lines.size() && lines[j].rfind("$", 0) != 0; ++j) {
      const std::string field = from_cp932_lossy(lines[j]);
      const int n = std::stoi(field.substr(0, 2));
      const std::string value = field.substr(2);
      if (n == 0) v.capacity = std::stod(value);
      if (n == (plain ? 1 : 3)) v.load = std::stod(value);
      if (n == (plain ? 3 : 5)) v.ok = value.find("ＯＫ") != std::string::npos;
    }
    out.push_back(v);
  }
  return out;
}

TEST(SummaryAndReport, JudgeEmbeddedPilesAlike) {
  // Embedded piles (installation method 3): Rd = Ru / n - W already holds the pile
  // weight, so the load is the axial force alone, 353.067 kN and not 353.067 + 31.236.
  ScratchFolder work;
  build_program_folder(work.path());
  const fs::path in = fs::path(KPZ_SOURCE_DIR) / "tests/golden/cases/coupled_piles_embedded_hikae/in";
  for (const auto& entry : fs::directory_iterator(in))
    fs::copy_file(entry.path(), work / entry.path().filename().string(), fs::copy_options::overwrite_existing);
  // The summary examines the situations NEIRE's trial file names.
  ASSERT_EQ(write_file_bytes_atomic(work / "NEIRE.TRL", "TRLSW,2\r\n"), "");
  for (const char* program : {"HIKAE", "ANCPRINT"}) {
    const RunResult run = run_executable(work / program, {}, work.path());
    ASSERT_TRUE(run.exited_with(0)) << program << " " << run.detail << " " << run.exit_code;
  }
  const std::vector<Verdict> report = report_verdicts(read_file_bytes(work / "RPTQ3031.PDT").value_or(""));
  ASSERT_EQ(report.size(), 4u) << "two cases, two piles";
  EXPECT_DOUBLE_EQ(report[0].load, 353.067);
  EXPECT_DOUBLE_EQ(report[0].capacity, 1194.3);

  const KekkaResults results = read_kekka_results(work.path());
  const KekkaTexts texts = fill_kekka_pages(results);
  for (int s = 0; s < 2; ++s)
    for (int pile = 0; pile < 2; ++pile) {
      SCOPED_TRACE(std::to_string(s) + " pile " + std::to_string(pile));
      const Verdict& v = report[static_cast<std::size_t>(2 * s + pile)];
      EXPECT_NEAR(results.bearing[s][2 * pile], v.load, 0.0005);
      EXPECT_NEAR(results.bearing[s][2 * pile + 1], v.capacity, 0.05);
      EXPECT_EQ(texts.lblSiji[static_cast<std::size_t>(6 * s + 3 * pile + 2)], v.ok ? kMarkMet : kMarkFailed);
    }
}

}  // namespace
}  // namespace kpz
