// Pages 0, 1 and 6 against the design data: fills and stores of the sample and
// the template, edits that survive Save As and Open, the edge cases of the
// binding conventions.
#include "main/pages_general/general_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <QPushButton>

#include "main/catalogues/project_binding.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/widgets/forms.h"
#include "platform/numfmt.h"
#include "platform/textio.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

using GeneralPagesTest = PagesTest;

// Both saves come from the program, one right after opening and one after the pages were filled
// and stored. Differences that saving alone makes to the opened file therefore drop out, and a
// differing byte points to a fill or store that changed a value.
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
  // The inner check wants the close allowed, the outer one wants no box on the way. boxes_of
  // returns the boxes, so the result of confirm_close is checked inside the lambda.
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
  // The anchorage options start at index 12 of opt_gm1, so type 2 is option 14.
  EXPECT_TRUE(option("opt_gm1", 12 + d.SekkeiJk.anchorage_type)->isChecked());
  QvxFlg* land = grid("qvxflg_gm15");
  // Grid row 1, read below, shows active_layers[0], so a project without layers would leave
  // nothing to compare.
  ASSERT_GT(d.DosouJk.layer_counts[0], 0);
  EXPECT_EQ(land->LastUsedRow(), d.DosouJk.layer_counts[0]);
  EXPECT_EQ(land->CellText(1, 1).toStdString(), format_pattern(d.DosouJk.active_layers[0].top_level, "#0.00"));
  EXPECT_EQ(form().tab_no, 0);
  EXPECT_TRUE(form().tab_gm(0)->isVisibleTo(&form()));
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

using PageEdgeCasesTest = PagesTest;

// Each case fills the page, changes one control and stores. The tractive force drops a unit behind
// the number, the count of tie members rounds ties to even (2.5 to 2, 3.5 to 4), and the title is
// trimmed, cut to 36 characters and padded to 36, which is why "abc" carries 33 blanks.
TEST_F(PageEdgeCasesTest, BasicConditionsBindingEdgeCases) {
  Form1& f = start_with_pages();
  struct Case {
    const char* what;
    std::function<void(PagesTest&)> arrange;  // after the fill, before the store
    std::function<void(const DesignData&)> check;
  } cases[] = {
      {"an empty tractive force is 0", [](PagesTest& t) { t.box("txt_gm1", 19)->setText(""); },
       [](const DesignData& d) { EXPECT_EQ(d.SekkeiJk.traction_force, 0); }},
      {"12.5kN stores 12.5", [](PagesTest& t) { t.box("txt_gm1", 19)->setText("12.5kN"); },
       [](const DesignData& d) { EXPECT_EQ(d.SekkeiJk.traction_force, 12.5); }},
      {"2.5 tie members store 2", [](PagesTest& t) { t.box("txt_gm1", 20)->setText("2.5"); },
       [](const DesignData& d) { EXPECT_EQ(d.SekkeiJk.traction_tie_count, 2); }},
      {"3.5 tie members store 4", [](PagesTest& t) { t.box("txt_gm1", 20)->setText("3.5"); },
       [](const DesignData& d) { EXPECT_EQ(d.SekkeiJk.traction_tie_count, 4); }},
      {"a title of 40 characters keeps 36",
       [](PagesTest& t) { t.box("txt_gm1", 0)->setText(QString(40, QChar(0x5cb8))); },
       [](const DesignData&) { EXPECT_EQ(QString::fromStdString(ProjectInfo.title), QString(36, QChar(0x5cb8))); }},
      {"blanks around the title go", [](PagesTest& t) { t.box("txt_gm1", 0)->setText("  abc  "); },
       [](const DesignData&) { EXPECT_EQ(ProjectInfo.title, "abc" + std::string(33, ' ')); }},
      {"review_persistent and the rounding switch", [](PagesTest& t) { t.option("opt_gm1", 6)->click(); },
       [](const DesignData& d) {
         EXPECT_EQ(d.SekkeiJk.review_persistent, 1);
         EXPECT_EQ(d.SekkeiJk.rounding_method, 1);
         EXPECT_EQ(AppState.rounding_switch, 1);
       }},
  };
  for (const Case& c : cases) {
    // Reset before each fill, so that the 1 checked in the last case can only come from its click.
    // The other fields carry over from case to case.
    design_data().SekkeiJk.review_persistent = 0;
    set_sekkei_jk(f);
    c.arrange(*this);
    put_sekkei_jk(f);
    c.check(design_data());
    // HasFailure stays true once a check has failed, so later cases are named as well; the first
    // name reported is the one to look at.
    if (HasFailure()) ADD_FAILURE() << c.what;
  }

  // A stored anchorage type of 7 selects no option: the selection stays and is stored.
  design_data().SekkeiJk.anchorage_type = 2;
  // This fill checks option 14 for type 2. The next fill, with 7, leaves that check in place, so
  // the store reads 2 back and overwrites the 7.
  set_sekkei_jk(f);
  design_data().SekkeiJk.anchorage_type = 7;
  set_sekkei_jk(f);
  put_sekkei_jk(f);
  EXPECT_EQ(design_data().SekkeiJk.anchorage_type, 2);

  // The title is shown without its padding; the next fill shows "abc".
  set_sekkei_jk(f);
  EXPECT_EQ(box("txt_gm1", 0)->text(), "abc");

  // The input residual water level is disabled but shown and stored.
  design_data().SekkeiJk.residual_water_mode = 0;
  // The third decimal is there to be lost: the box shows two and the store reads the box, so 1.234
  // comes back as 1.23 although nobody could edit it.
  design_data().SekkeiJk.water_levels[2] = 1.234;
  set_sekkei_jk(f);
  EXPECT_FALSE(own_enabled(box("txt_gm2", 2)));
  EXPECT_EQ(box("txt_gm2", 2)->text(), "1.23");
  put_sekkei_jk(f);
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.water_levels[2], 1.23);
}

TEST_F(PageEdgeCasesTest, VariableSituationBindingEdgeCases) {
  Form1& f = start_with_pages();
  SindoJkRecord& s = design_data().SindoJk;
  s.kh_digits = 3;
  s.design_kh = 0.155;
  set_sindo_jk(f);
  EXPECT_EQ(box("txt_gm3", 0)->text(), "0.155");
  control<QComboBox>("cbo_gm3", 3)->setCurrentIndex(0);
  put_sindo_jk(f);
  EXPECT_EQ(s.kh_digits, 2);

  design_data().SekkeiJk.design_standard = 1;
  s.kh_input_mode = 1;
  set_sindo_jk(f);
  // No store has run yet: the fill itself changes the record, so filling this page is not free of
  // side effects.
  EXPECT_EQ(s.kh_input_mode, 0) << "the fishing-port standard writes 0 at once";
  EXPECT_TRUE(option("opt_gm3", 0)->isChecked());
  EXPECT_FALSE(own_enabled(option("opt_gm3", 1)));
  EXPECT_TRUE(own_enabled(box("txt_gm3", 0)));
  design_data().SekkeiJk.design_standard = 0;

  design_data().SekkeiJk.arbitrary_ep_input = 1;
  s.clay_seismic_method = 2;
  set_sindo_jk(f);
  EXPECT_FALSE(f.tab_gm(1)->isTabEnabled(1));
  EXPECT_TRUE(option("opt_gm3", 16)->isChecked()) << "still filled";
  design_data().SekkeiJk.arbitrary_ep_input = 0;
  set_sindo_jk(f);
  EXPECT_TRUE(f.tab_gm(1)->isTabEnabled(1));

  // The stored 0 does not survive: the fill checks option 15, for which the store writes 2.
  s.hydrodynamic_switch = 0;
  // In the record 2 is the half-checked state, while Qt numbers that state 1 and Checked 2, so the
  // binding has to translate and not cast.
  s.clay_compare_upper = 2;
  s.apparent_kh_mode = 1;
  set_sindo_jk(f);
  EXPECT_TRUE(option("opt_gm3", 15)->isChecked());
  EXPECT_EQ(control<QCheckBox>("chk_gm3", 0)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(option("opt_gm3", 3)->isChecked());
  // The option is hidden yet stays checked, and the store below still reads mode 1 from it;
  // visibility must not decide what is stored.
  EXPECT_FALSE(own_visible(option("opt_gm3", 3))) << "an option of the trial mode";
  put_sindo_jk(f);
  EXPECT_EQ(s.hydrodynamic_switch, 2);
  EXPECT_EQ(s.clay_compare_upper, 2);
  EXPECT_EQ(s.apparent_kh_mode, 1);
}

TEST_F(PageEdgeCasesTest, SoilLayersPageEdgeCases) {
  Form1& f = start_with_pages();
  DosouJkRecord& d = design_data().DosouJk;
  d.replacement_soil = 5;
  d.replacement_surcharge = {1.23456, 2.5, 0};
  d.backfill_top = 1.005;
  d.backfill_slope = 1.55;
  d.circle_kh = 12345.67;
  set_dosou_jk(f);
  EXPECT_TRUE(option("opt_gm15", 21)->isChecked());
  put_dosou_jk(f);
  EXPECT_EQ(d.replacement_soil, 1);
  EXPECT_DOUBLE_EQ(d.replacement_surcharge[0], 1.235);
  // A double holds 1.005 as slightly less than that, so plain binary rounding would give 1.00; the
  // 1.01 shows that the decimal digits are rounded, with the tie going away from zero.
  EXPECT_DOUBLE_EQ(d.backfill_top, 1.01);
  EXPECT_DOUBLE_EQ(d.backfill_slope, 1.6);
  EXPECT_DOUBLE_EQ(d.circle_kh, 12345.7);

  // Rows 1 to 5 hold texts, row 3 no unit weights: 4 layers.
  QvxFlg* land = grid("qvxflg_gm15");
  // The second column is the top level, -r, which tells below which row a layer came from.
  for (int r = 1; r <= 5; ++r)
    land->AddRowText(r, QString("%1\t%2\t砂質土\t%3\t20\t30\t\t").arg(r).arg(-r).arg(r == 3 ? "" : "18"));
  put_dosou_jk(f);
  EXPECT_EQ(d.layer_counts[0], 4);
  // The skipped row leaves no gap: layer index 2 is filled from row 4, hence -4.
  EXPECT_DOUBLE_EQ(d.active_layers[2].top_level, -4);
  for (int r = 1; r <= 15; ++r) land->AddRowText(r, QString::number(r) + "\t\t\t\t\t\t\t");
  put_dosou_jk(f);
  EXPECT_EQ(d.layer_counts[0], 0);
  // The first layer is zeroed and does not keep the values of the store before.
  EXPECT_DOUBLE_EQ(d.active_layers[0].gamma[0], 0);
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

TEST_F(GeneralPagesTest, HelpButtonsRunTheHelpCommandOfTheirSubTab) {
  Form1& f = start_with_pages();
  std::vector<int> ran;
  const int buttons[] = {0, 1, 2, 3, 4, 5, 6, 7, 26, 27, 28, 29};
  for (int index : buttons)
    f.set_command_handler("cmdHelp_" + std::to_string(index), [&ran, index] { ran.push_back(index); });
  for (int index : buttons) {
    // Buttons 0 to 5 sit on page 0, 6 and 7 on page 1, and 26 to 29 on page 6.
    choose_item(index < 6 ? 0 : index < 8 ? 1 : 6);  // a button answers on its page on screen
    if (index >= 28) option("opt_gm15", 21)->setChecked(true);  // sub-tabs 2 and 3 need replacement soil
    control<QPushButton>("cmdHelp", index)->click();
  }
  EXPECT_EQ(ran, std::vector<int>(std::begin(buttons), std::end(buttons)));
}

}  // namespace
}  // namespace kpz::test
