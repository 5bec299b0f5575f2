#include <gtest/gtest.h>

#include "embedment_harness.h"
#include "engines/embedment/driver.h"
#include "engines/embedment/levels.h"
#include "engines/kit/rounding.h"
#include "platform/textio.h"

using namespace kpz;
using namespace kpz::emb;

namespace {

const std::filesystem::path kSample = std::filesystem::path(KPZ_SOURCE_DIR) / "tests/golden/cases/sample_quay_wall_epcalc";

// The sample's condition files and EPCALC's GAIRYOK.DAT in a work folder.
void put_sample(const ScratchFolder& work) {
  for (const char* name : {"CAL_FILE.INF", "CAL_NIR.DAT"})
    std::filesystem::copy_file(kSample / "in" / name, work / name);
  std::filesystem::copy_file(kSample / "out/GAIRYOK.DAT", work / "GAIRYOK.DAT");
}

std::vector<std::string> file_lines(const ScratchFolder& work, const char* name) {
  return split_lines(read_file_bytes(work / name).value_or(""));
}

std::vector<double> numbers(const std::string& line) {
  std::vector<double> out;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t end = line.find(' ', pos);
    if (end == std::string::npos) end = line.size();
    if (end > pos) out.push_back(std::stod(line.substr(pos, end - pos)));
    pos = end + 1;
  }
  return out;
}

struct RunScope {
  ~RunScope() {
    kit::set_rounding_method(0);
    set_datum(0.0);
  }
};

}  // namespace

TEST(NeireRun, SampleQuayWallEmbedment) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  std::unique_ptr<EmbedmentRun> run;
  auto outcome = test::run_in_folder(work, "", [&] { run = run_embedment_calculation_kept(); });
  ASSERT_EQ(outcome.exit_code, 0) << (outcome.boxes.empty() ? "" : outcome.boxes[0]);
  EXPECT_TRUE(outcome.boxes.empty());

  // Hand check (trapezoid loads of GAIRYOK.DAT integrated exactly, γ·Ma = Mp solved
  // by bisection): persistent γ 1.5 balance at -13.4742, variable γ 1.2 at -14.1534;
  // the variable situation governs: 1.5 - (-14.1534) = 15.653 m, rounded to 16.0 m.
  const auto sik = file_lines(work, "NEIRE.SIK");
  std::vector<std::vector<double>> line13;
  for (std::size_t i = 0; i < sik.size(); ++i)
    if (from_cp932_lossy(sik[i]).rfind("$ 根入れ長データ[", 0) == 0) line13.push_back(numbers(sik[i + 13]));
  ASSERT_EQ(line13.size(), 2u);
  const double hand[2] = {-13.4742, -14.1534};
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(line13[s].size(), 4u);
    EXPECT_DOUBLE_EQ(line13[s][0], -7.0) << s;
    EXPECT_NEAR(line13[s][1] - line13[s][2], hand[s], 0.001) << s;
    EXPECT_NEAR(line13[s][3], -7.0 - hand[s], 0.001) << s;
  }
  const SectionRecord& r = run->section;
  EXPECT_NEAR(r.balance_length, 15.6534, 0.001);
  EXPECT_DOUBLE_EQ(r.rounded_length, 16.0);
  EXPECT_DOUBLE_EQ(r.toe_level, -14.5);
  EXPECT_NEAR(r.required_depth, 7.1534, 0.001);
  // Mp/Ma at the toe -14.5 from the same integrals: 1.991 and 1.281.
  EXPECT_EQ(file_lines(work, "KH_TFSDT.DAT"), std::vector<std::string>{"1.990000 1.280000"});
  EXPECT_EQ(file_lines(work, "NEIRE.TRL"),
            (std::vector<std::string>{"TRLSW,2", "ZNEIR,-13.474,-14.153,-14.500"}));
  // Header, then the flag line before each pair's blocks.
  ASSERT_GT(sik.size(), 8u);
  EXPECT_EQ(sik[7], "0");
  EXPECT_EQ(from_cp932_lossy(sik[8]), "$ 主働側根入れ計算用荷重データ[永続状態]");
}

TEST(NeireRun, MissingOrShortInputsStopTheRun) {
  RunScope scope;
  struct Case {
    const char* removed;
    const char* message;
  } cases[] = {
      {"CAL_NIR.DAT", "(ERROR)-計算条件ファイル(CAL_NIR.DAT)がｵｰﾌﾟﾝできません."},
      {"GAIRYOK.DAT", "(ERROR)-外力データファイル(GAIRYOK.DAT)がオープンできません."},
  };
  for (const auto& c : cases) {
    ScratchFolder work;
    put_sample(work);
    std::filesystem::remove(work / c.removed);
    auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
    EXPECT_EQ(outcome.exit_code, 1) << c.removed;
    ASSERT_EQ(outcome.boxes.size(), 1u) << c.removed;
    EXPECT_EQ(outcome.boxes[0], test::error_box(c.message));
    EXPECT_FALSE(std::filesystem::exists(work / "NEIRE.SIK"));
  }

  ScratchFolder work;
  put_sample(work);
  const std::string gairyok = read_file_bytes(work / "GAIRYOK.DAT").value();
  write_file_bytes_atomic(work / "GAIRYOK.DAT", gairyok.substr(0, gairyok.size() / 2));
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1) << "a cut GAIRYOK.DAT";
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-外力データファイル(GAIRYOK.DAT)のデータが不足しています."));
}

TEST(NeireRun, AnOutputFileThatCannotBeWrittenIsNamed) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  std::filesystem::create_directory(work / "NEIRE.SIK");
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-出力ファイル(NEIRE.SIK)に書き込めません."));
}

TEST(NeireRun, AZeroRoundingUnitIsRefused) {
  RunScope scope;
  ScratchFolder work;
  put_sample(work);
  std::string nir = read_file_bytes(work / "CAL_NIR.DAT").value();
  const std::string unit = to_cp932(" .5 $根入れ長丸め単位").value();
  nir.replace(nir.find(unit), unit.size(), to_cp932(" 0 $根入れ長丸め単位").value());
  write_file_bytes_atomic(work / "CAL_NIR.DAT", nir);
  auto outcome = test::run_in_folder(work, "", [] { run_embedment_calculation(); });
  EXPECT_EQ(outcome.exit_code, 1);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0], test::error_box("(ERROR)-根入れ長丸め単位が0以下です."));
}
