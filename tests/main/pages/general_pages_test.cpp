// Pages 0, 1 and 6 against the design data: fills and stores of the sample and
// the template, edits that survive Save As and Open, the edge cases of the
// binding conventions.
#include <gtest/gtest.h>

#include "pages_fixture.h"
#include "pages_general/general_pages.h"
#include "pages_general/input_pages.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "shell/app_state.h"
#include "shell/design_data.h"
#include "shell/form1.h"
#include "shell/project_commands.h"
#include "shell/projectfile.h"

namespace kpz::test {
namespace {

using GeneralPagesTest = PagesTest;

TEST_F(GeneralPagesTest, FillAndStoreLeaveTheSampleAndTheTemplateByteForByte) {
  Form1& f = start_with_pages();
  const std::string projects_to_check[] = {sample_project(), (programs() / "新規.vk3").string()};
  for (const std::string& path : projects_to_check) {
    ASSERT_TRUE(openfile(path)) << path;
    ASSERT_TRUE(savefile(projects() / "before.vk3"));
    fill_all_pages(f);
    store_all_pages_built(f);
    ASSERT_TRUE(savefile(projects() / "after.vk3"));
    EXPECT_EQ(bytes_of(projects() / "before.vk3"), bytes_of(projects() / "after.vk3")) << path;
  }
}

TEST_F(GeneralPagesTest, TheSampleAndTheTemplateCloseWithoutTheSaveQuestion) {
  Form1& f = start_with_pages();
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(f)); }).empty()) << "the template";
  ASSERT_TRUE(load_project(f, sample_project()));
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(f)); }).empty()) << "the sample";
}

TEST_F(GeneralPagesTest, TheSampleIsShownOnItsPages) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  const DesignData& d = design_data();
  EXPECT_EQ(box("txt_gm2", 0)->text().toStdString(), format_pattern(d.SekkeiJk.water_levels[0], "###0.00"));
  EXPECT_EQ(box("txt_gm1", 2)->text().toStdString(), format_pattern(d.SekkeiJk.surcharge_active[0], "###0.00"));
  EXPECT_TRUE(option("opt_gm1", 12 + d.SekkeiJk.anchorage_type)->isChecked());
  QvxFlg* land = grid("qvxflg_gm15");
  ASSERT_GT(d.DosouJk.layer_counts[0], 0);
  EXPECT_EQ(land->LastUsedRow(), d.DosouJk.layer_counts[0]);
  EXPECT_EQ(land->CellText(1, 1).toStdString(), format_pattern(d.DosouJk.active_layers[0].top_level, "#0.00"));
  EXPECT_EQ(form().tab_no, 0);
  EXPECT_TRUE(form().tab_gm(0)->isVisibleTo(&form()));
}

}  // namespace
}  // namespace kpz::test
