// The seismic-coefficient trials in-process: the real engines on the example
// projects, and recording stand-ins where a stop or a refusal is the point.

#include <gtest/gtest.h>

#include <cmath>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/runs/proposed_model.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {
namespace {

const std::string kEndMessage = "KPZBOX\tVelkor5(部分係数法)\tトライアル計算が終了しました.\tOK";

class SeismicTrialTest : public CommandsTest {
 public:
  void install_engines() {
    for (const char* program : {"EPCALC", "NEIRE", "HIKAE", "PMBUILD", "FRAMESOL", "ANGLEDLG", "CANDPICK",
                                "KOKENSW.DAT"})
      std::filesystem::copy_file(std::filesystem::path(KPZ_BIN_DIR) / program, programs() / program,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void install_recorders() {
    for (const char* name : {"EPCALC", "NEIRE", "HIKAE", "PMBUILD", "FRAMESOL"})
      std::filesystem::copy_file(std::filesystem::path(KPZ_TEST_DIR) / "chain_recorder", programs() / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void exit_code(const std::string& program, int code) {
    ASSERT_EQ(write_file_bytes_atomic(programs() / (program + ".code"), std::to_string(code)), "");
  }
  std::string chain_log() { return read_file_bytes(programs() / "chain.log").value_or(""); }
  // Started in the trial mode with the example project loaded.
  void start_with(const std::string& name) {
    touch(programs() / "KH_TRIAL.DAT");
    start();
    for (const char* ext : {".vk3", ".vkg", ".ECJ", ".KYT"}) {
      const auto source = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples" / (name + ext);
      if (exists(source)) std::filesystem::copy_file(source, projects() / (name + ext));
    }
    ASSERT_TRUE(load_project(form(), project(name + ".vk3")));
  }
  std::vector<std::string> run(const char* command) {
    return boxes_of([&] { form().run_command(command); });
  }
  // The table's lines split into cells.
  std::vector<std::vector<std::string>> table(const std::string& file) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines_of(projects() / file)) {
      std::vector<std::string> cells;
      std::size_t start = 0;
      for (;;) {
        const auto comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      rows.push_back(cells);
    }
    return rows;
  }
};

TEST_F(SeismicTrialTest, TheEnginesRunOncePerCoefficientOnTheExampleProject) {
  install_engines();
  start_with("sample_quay_wall");
  const double project_kh = design_data().SindoJk.design_kh;
  EXPECT_TRUE(form().menu_item("trun")->isVisible());
  answers({"OK 0.100 0.120 0.010"});
  const auto boxes = run("trun");
  EXPECT_EQ(boxes, (std::vector<std::string>{"KPZDLG\t震度トライアル計算\tOK 0.100 0.120 0.010", kEndMessage}));
  EXPECT_EQ(design_data().SindoJk.design_kh, project_kh);
  const auto rows = table("sample_quay_wall_KhTrl.CSV");
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t i = 3; i < 6; ++i) ASSERT_EQ(rows[i].size(), rows[2].size()) << i;
  EXPECT_EQ(rows[3][0], "0.1");
  EXPECT_EQ(rows[4][0], "0.11");
  EXPECT_EQ(rows[5][0], "0.12");
  for (const auto& row : rows) {
    std::string line;
    for (const auto& c : row) line += c + ",";
    std::printf("%s\n", line.c_str());
  }
  EXPECT_TRUE(exists(projects() / "sample_quay_wall_kekka.TXT"));
  EXPECT_TRUE(form().isEnabled());
}

}  // namespace
}  // namespace kpz::test
