// F6 and toolbar button 6 in the started main program: the anchor-slab command
// over a hand-written HIKAEBAN.DAT in the work folder.

#include <gtest/gtest.h>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/shell/form1.h"
#include "platform/textio.h"
#include "tests/main/anchorslab/slab_fixture.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {
namespace {

class HkeBanShellTest : public CommandsTest {
 public:
  // Stands in for a finished calculation, so the command finds its input without the chain being
  // run. It needs the scratch folder, and so comes after SetUp.
  void write_run_files() {
    ASSERT_EQ(write_file_bytes_atomic(programs() / "HIKAEBAN.DAT",
                                      "1\r\n0\r\n0\r\n2.000000\r\n200.000000\r\n200.000000\r\n200.000000\r\n"
                                      "0.000000\r\n1\r\n100.000000\r\n100.000000\r\n100.000000\r\n"),
              "");
    ASSERT_EQ(write_file_bytes_atomic(programs() / "CAL_FILE.INF",
                                      "A\r\n\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"),
              "");
  }
};

// No run files are written here, so the command must stop at one message and leave the window
// usable.
TEST_F(HkeBanShellTest, F6WithoutARunOnlyTellsSo) {
  start();
  auto boxes = boxes_of([&] { form().run_command("mnuCalHkeBan"); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("矢板の計算が実行されていません。"), std::string::npos);
  EXPECT_TRUE(form().isEnabled());
}

TEST_F(HkeBanShellTest, FromTheRunAndFromToolbarButton6TheDialogComesUpAndThePageIsWritten) {
  start();
  write_run_files();
  design_data().HikaebanJk = worked_slab(true);
  // With 1 the command acts as the last step of a run and shows the dialog without asking first.
  // It goes back to 0 so that the toolbar call below counts as a command run on its own.
  AppState.called_from_run = 1;
  auto boxes = boxes_of([&] { form().run_command("mnuCalHkeBan"); });
  AppState.called_from_run = 0;
  ASSERT_EQ(boxes.size(), 1u) << boxes.front();
  EXPECT_NE(boxes[0].find("KPZDLG\t控え版断面計算結果"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(programs() / "RPTQ7000.PDT"));
  EXPECT_TRUE(form().isEnabled());

  std::filesystem::remove(programs() / "RPTQ7000.PDT");
  boxes = boxes_of([&] { form().Toolbar1_ButtonClick(6); });
  // Run on its own: the warning, the pages stored, then the dialog.
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("確認"), std::string::npos);
  EXPECT_NE(boxes.back().find("KPZDLG\t控え版断面計算結果"), std::string::npos);
  EXPECT_TRUE(form().isEnabled());
}

}  // namespace
}  // namespace kpz::test
