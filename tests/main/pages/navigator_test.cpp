// The page navigator: item to page by anchorage type, what is stored on leaving,
// re-entry on the last sub-tab, and a number that stops the move.
#include "main/pages_general/navigator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "main/model/design_data.h"
#include "main/shell/form1.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

using NavigatorTest = PagesTest;

// Item 4 goes by the anchorage type: 0 and 7 lead to page 4, 1 and 3 to page 9, 2 to page 10. Item
// and page numbers differ elsewhere too: items 7 and 11 share page 11, and item 8 is page 7.
TEST_F(NavigatorTest, ItemsLeadToPagesByTheAnchorageType) {
  Form1& f = start_with_pages();
  struct Case {
    int item;
    std::int16_t anchorage;
    int page;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 0, 3},  {4, 0, 4}, {4, 1, 9}, {4, 3, 9},   {4, 2, 10}, {4, 7, 4},
               {5, 0, 5}, {6, 0, 6}, {7, 0, 11}, {8, 0, 7}, {9, 0, 8}, {10, 0, 10}, {11, 0, 11}};
  for (const Case& c : cases) {
    design_data().SekkeiJk.anchorage_type = c.anchorage;
    f.tab_gm(f.tab_no)->hide();  // nothing is stored: the anchorage type stays as set
    // opt_menu_Click takes the item and writes the page back into the same variable, so it gets a
    // copy: item 4 with type 2 returns as 10.
    int index = c.item;
    opt_menu_Click(f, f.tab_no, index);
    EXPECT_EQ(index, c.page) << c.item << " " << c.anchorage;
    EXPECT_EQ(f.tab_no, c.page);
    for (int page = 0; page < 12; ++page) EXPECT_EQ(f.tab_gm(page)->isVisibleTo(&f), page == c.page) << page;
  }
}

TEST_F(NavigatorTest, TheAnchorageChosenOnPageZeroDecidesItemFour) {
  Form1& f = start_with_pages();
  // Option 14 is anchorage type 2. The record learns of it only when page 0 is stored, so item 4
  // has to be resolved after that store; resolved earlier, it would go by the old type.
  option("opt_gm1", 14)->click();
  choose_item(4);
  EXPECT_EQ(f.tab_no, 10) << "stored on leaving, then read";
}

TEST_F(NavigatorTest, OnlyAVisiblePageIsStored) {
  Form1& f = start_with_pages();
  box("txt_gm1", 2)->setText("77.00");
  choose_item(6);
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.surcharge_active[0], 77) << "page 0 was on screen";

  box("txt_gm16", 0)->setText("555.0");
  // Hiding the page is what keeps 555 out of the record, but the move still disables the page it
  // leaves.
  f.tab_gm(6)->hide();
  choose_item(1);
  EXPECT_NE(design_data().DosouJk.circle_kh, 555) << "a hidden page stores nothing";
  EXPECT_FALSE(f.tab_gm(6)->isEnabled());
}

TEST_F(NavigatorTest, APageIsReenteredOnItsLastSubTab) {
  Form1& f = start_with_pages();
  choose_item(6);
  f.tab_gm(6)->setCurrentIndex(1);
  EXPECT_TRUE(member<QWidget>(f.tab_gm(6), "fra_sgm4", 1)->isVisibleTo(f.tab_gm(6)));
  choose_item(0);
  choose_item(6);
  EXPECT_EQ(f.tab_gm(6)->currentIndex(), 1);
  EXPECT_TRUE(member<QWidget>(f.tab_gm(6), "fra_sgm4", 1)->isVisibleTo(f.tab_gm(6)));
  // Frame 0 is checked as well, since showing the last frame is not enough if the first one comes
  // back with it.
  EXPECT_FALSE(member<QWidget>(f.tab_gm(6), "fra_sgm4", 0)->isVisibleTo(f.tab_gm(6)));
}

TEST_F(NavigatorTest, ANumberFieldWithoutANumberStopsTheMove) {
  Form1& f = start_with_pages();
  const double before = design_data().SekkeiJk.surcharge_active[0];
  box("txt_gm1", 2)->setText("12x");
  const auto boxes = boxes_of([&] { choose_item(6); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t数値を入力してください.\tOK");
  EXPECT_EQ(f.tab_no, 0);
  // The menu option has to fall back to the page that is still on screen, or menu and page would
  // disagree.
  EXPECT_TRUE(option("opt_menu", 0)->isChecked());
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.surcharge_active[0], before) << "nothing stored";
  EXPECT_EQ(box("txt_gm1", 2)->text(), "12x");
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

TEST_F(NavigatorTest, ChoosingThePageOnScreenStoresAndRefillsIt) {
  Form1& f = start_with_pages();
  choose_item(2);
  f.findChild<QAction*>("mode_menu_1")->trigger();  // river mode words the combo anew at the next fill
  auto* range_end = control<QComboBox>("cbo_gm4", 1);
  ASSERT_NE(range_end, nullptr);
  // The old wording is still there after the mode change, so the new one below can only come from
  // the refill.
  EXPECT_EQ(range_end->itemText(0), "仮想海底面");
  box("txt_gm4", 2)->setText("123456.0");
  choose_item(2);
  EXPECT_EQ(f.tab_no, 2);
  EXPECT_DOUBLE_EQ(design_data().YaitaJk.young_modulus, 123456) << "stored";
  EXPECT_EQ(range_end->itemText(0), "仮想地盤面") << "refilled";
  EXPECT_TRUE(member<QWidget>(f.tab_gm(2), "fra_sgm2", f.tab_gm(2)->currentIndex())->isVisibleTo(f.tab_gm(2)));
}

TEST_F(NavigatorTest, TheSchematicPromptGoesWithTheSchematicPage) {
  Form1& f = start_with_pages();
  choose_item(9);
  ASSERT_EQ(f.tab_no, 8);
  option("opt_dgm18", 0)->click();
  EXPECT_EQ(f.status_text(), "範囲始点を指示してください。");
  choose_item(6);
  EXPECT_NE(f.status_text(), "範囲始点を指示してください。");
  EXPECT_TRUE(f.status_text().isEmpty());
}

TEST_F(NavigatorTest, NewStartsAgainOnPageZeroWithItsSubTabShown) {
  Form1& f = start_with_pages();
  // The sub-tab index survives New, but its frame is hidden on leaving page 0, so starting again
  // has to show frame 2 once more.
  f.tab_gm(0)->setCurrentIndex(2);
  choose_item(6);
  EXPECT_FALSE(member<QWidget>(f.tab_gm(0), "fra_sgm1", 2)->isVisibleTo(f.tab_gm(0))) << "hidden on leaving";
  // The answer is queued first, because the question comes up while the command runs.
  answers({"No"});
  boxes_of([&] { f.run_command("file_new"); });
  EXPECT_EQ(f.tab_no, 0);
  EXPECT_TRUE(f.tab_gm(0)->isVisibleTo(&f));
  EXPECT_FALSE(f.tab_gm(6)->isVisibleTo(&f));
  EXPECT_TRUE(member<QWidget>(f.tab_gm(0), "fra_sgm1", 2)->isVisibleTo(f.tab_gm(0)));
}

}  // namespace
}  // namespace kpz::test
