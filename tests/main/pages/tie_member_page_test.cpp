// Page 3, tie members and wales: the kind's arrangement and warning, the
// select-all rows of the catalogue lists, and the fill and store of the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/project_binding.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/input_pages.h"
#include "main/pages_rules/tie_member_rules.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

using TieMemberPageTest = PagesTest;

// Row 0, the select-all row, is counted like any other, so a fully selected list gives as many
// rows as it holds.
std::vector<int> selected_rows(const QListWidget* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) rows.push_back(row);
  return rows;
}

// A click on a row toggles it and makes it current, then raises the list's Click.
void click_row(QListWidget* list, int row) {
  // setCurrentRow moves and toggles but raises no click signal, so the signal is emitted by hand
  // to run the page's handler.
  list->setCurrentRow(row, QItemSelectionModel::Toggle);
  emit list->itemClicked(list->item(row));
}

// Items 0 to 5 are rods and 6 to 8 the three other kinds; -1 is an empty choice, which keeps the
// rod captions and list but disables the rod inputs. The rods' text boxes and the other kinds'
// combos follow the studied situations, and the group that does not apply stays disabled whatever
// is studied.
TEST_F(TieMemberPageTest, TheKindArrangesTheListCaptionsLayoutAndRows) {
  start_with_pages();
  QWidget& f = form();
  struct Case {
    int item;
    const char* caption;
    const char* heading;
    int list;            // the one visible and enabled list
    bool rod;            // rod table enabled, tensile combos disabled
    bool classes;        // the diameter-class controls shown
    int persistent_top;  // twips of txt_gm8(4)
  };
  const Case cases[] = {
      {0, "タイロッド", " 径 ", 0, true, true, 270},   {1, "タイロッド", " 径 ", 0, true, true, 270},
      {3, "タイロッド", " 径 ", 0, true, false, 605},  {5, "タイロッド", " 径 ", 0, true, false, 605},
      {6, "タイブル", "型番", 1, false, false, 605},   {7, "タイケーブル", "型番", 2, false, false, 605},
      {8, "タイロープ", "型番", 3, false, false, 605}, {-1, "タイロッド", " 径 ", 0, false, false, 605},
  };
  // The order is persistent, seismic, traction. The two sets are complements, so each input is
  // seen both enabled and disabled.
  const bool studied_sets[2][3] = {{true, false, true}, {false, true, false}};
  for (const auto& studied : studied_sets) {
    design_data().SekkeiJk.review_persistent = studied[0] ? 1 : 0;
    design_data().SekkeiJk.review_seismic = studied[1] ? 1 : 0;
    design_data().SekkeiJk.review_traction = studied[2] ? 1 : 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.item) + (studied[0] ? " persistent" : " seismic"));
      // With -1 as the last kind, the change raises no warning box.
      AppState.last_tie_type_index = -1;
      // From a two-row grade first, so that the one-row layout and hidden classes come from this item.
      if (c.item >= 6 || c.item < 0) {
        control<QComboBox>("cbo_gm8", 0)->setCurrentIndex(2);
        // Reset once more, so that the detour over item 2 does not count as the previous kind.
        AppState.last_tie_type_index = -1;
      }
      control<QComboBox>("cbo_gm8", 0)->setCurrentIndex(c.item);
      // Called directly because setCurrentIndex signals nothing when the index stays the same.
      cbo_gm8_Click(f, 0);
      EXPECT_EQ(control<QGroupBox>("fra_gm8", 2)->title().toStdString(), c.caption);
      EXPECT_EQ(control<QLabel>("lbl_gm8", 5)->text().toStdString(), c.heading);
      // The four lists share one place on the page, so exactly one of them may be visible and
      // enabled.
      for (int list = 0; list < 4; ++list) {
        auto* box = control<QListWidget>("lst_gm8", list);
        EXPECT_EQ(own_visible(box), list == c.list) << list;
        EXPECT_EQ(own_enabled(box), list == c.list) << list;
        if (list == c.list) {
          EXPECT_EQ(box->pos(), QPoint(30, 44));
        }
      }
      EXPECT_EQ(own_enabled(control<QWidget>("fra_gm8", 1)), c.rod);
      EXPECT_EQ(own_enabled(control<QWidget>("fra_gm8", 4)), !c.rod);
      if (c.item >= 0 && c.item <= 5) {
        EXPECT_EQ(own_visible(control<QWidget>("txt_gm8", 8)), c.classes);
        EXPECT_EQ(own_visible(control<QWidget>("lbl_gm8", 20)), c.classes);
        // Twips become pixels at 15 to one, rounded by adding 7: 270 gives 18 and 605 gives 40.
        // The label sits 45 twips lower, at 21 or 43.
        EXPECT_EQ(control<QWidget>("txt_gm8", 4)->pos().y(), (c.persistent_top + 7) / 15);
        EXPECT_EQ(control<QWidget>("lbl_gm8", 10)->pos().y(), (c.persistent_top + 45 + 7) / 15);
        EXPECT_EQ(own_enabled(control<QWidget>("txt_gm8", 4)), studied[0]);
        EXPECT_EQ(own_enabled(control<QWidget>("txt_gm8", 5)), studied[1]);
        EXPECT_EQ(own_enabled(control<QWidget>("txt_gm8", 13)), studied[2]);
        EXPECT_EQ(own_enabled(control<QWidget>("lbl_gm8", 11)), studied[1]);
        for (int combo : {1, 2, 3}) EXPECT_FALSE(own_enabled(control<QWidget>("cbo_gm8", combo)));
      } else {
        for (int box : {4, 5, 13}) EXPECT_FALSE(own_enabled(control<QWidget>("txt_gm8", box)));
        // Combos 1 to 3 stand for the studied situations in the order of the set, hence the index
        // less one.
        for (int combo : {1, 2, 3}) EXPECT_EQ(own_enabled(control<QWidget>("cbo_gm8", combo)), studied[combo - 1]);
        EXPECT_EQ(own_enabled(control<QWidget>("lbl_gm8", 22)), studied[1]);
      }
      EXPECT_EQ(AppState.last_tie_type_index, c.item);
    }
  }
}

// A warning needs a known previous kind, a different new one, and a rod as the new one. 0 to 6
// stays silent because item 6 is no rod, and -1 to 2 because nothing was chosen before. The new
// item decides whether the second line is added: 1 and 5 have it, 0 and 4 do not.
TEST_F(TieMemberPageTest, TheTieChangeWarningComesOncePerRealChange) {
  start_with_pages();
  QWidget& f = form();
  struct Case {
    int last;
    int item;
    int lines;  // 0 no warning
  };
  const Case cases[] = {{0, 1, 2}, {1, 4, 1}, {6, 0, 1}, {0, 6, 0}, {3, 3, 0}, {-1, 2, 0}, {8, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.last) + "->" + std::to_string(c.item));
    const std::vector<std::string> boxes = boxes_of([&] {
      // Signals are blocked so that the handler cannot run before the last kind has been planted;
      // only the two direct calls count.
      QSignalBlocker quiet(control<QComboBox>("cbo_gm8", 0));
      control<QComboBox>("cbo_gm8", 0)->setCurrentIndex(c.item);
      AppState.last_tie_type_index = static_cast<std::int16_t>(c.last);
      cbo_gm8_Click(f, 0);
      cbo_gm8_Click(f, 0);  // the same kind again: no second warning
    });
    if (c.lines == 0) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("確認\t本スイッチを変更した場合、部分係数(γσy)の変更が必要な場合があります。"),
              std::string::npos);
    // A line break inside a box's text appears in the record as a backslash and an n. The second
    // sentence must be there exactly when two lines are expected.
    EXPECT_EQ(boxes[0].find("\\nSS400 , HT690以外は設計者が適切に設定することとなっています。確認してください。") !=
                  std::string::npos,
              c.lines == 2);
  }
  // Open and re-entry of the page never warn.
  EXPECT_TRUE(boxes_of([&] {
                ASSERT_TRUE(load_project(static_cast<Form1&>(f), sample_project()));
                choose_item(3);
                choose_item(0);
                choose_item(3);
              }).empty());
}

TEST_F(TieMemberPageTest, TheSelectAllRowOfEachList) {
  start_with_pages();
  for (int index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    auto* list = control<QListWidget>("lst_gm8", index);
    // Row 0 and two entries are the least the steps need, since row 2 is the entry clicked.
    ASSERT_GE(list->count(), 3);
    const int n = list->count();
    list->clearSelection();
    click_row(list, 0);
    EXPECT_EQ(static_cast<int>(selected_rows(list).size()), n) << "row 0 on selects all";
    click_row(list, 2);
    // Two rows fewer than all: the entry itself and row 0, which no longer holds true.
    EXPECT_EQ(static_cast<int>(selected_rows(list).size()), n - 2) << "clearing an entry clears row 0";
    EXPECT_FALSE(list->item(0)->isSelected());
    click_row(list, 2);
    EXPECT_FALSE(list->item(0)->isSelected()) << "every entry by hand leaves row 0 clear";
    // Row 0 is clear although every entry is selected, so the first click turns it on and only the
    // second clears the list.
    click_row(list, 0);
    click_row(list, 0);
    EXPECT_TRUE(selected_rows(list).empty()) << "row 0 off clears all";
  }
  // A list holding only its select-all row.
  auto* list = control<QListWidget>("lst_gm8", 1);
  std::vector<QString> rows;
  for (int row = 0; row < list->count(); ++row) rows.push_back(list->item(row)->text());
  while (list->count() > 1) delete list->takeItem(1);
  // With no entries behind it, row 0 must still toggle by itself.
  click_row(list, 0);
  EXPECT_EQ(selected_rows(list), std::vector<int>{0});
  click_row(list, 0);
  EXPECT_TRUE(selected_rows(list).empty());
}

TEST_F(TieMemberPageTest, HelpButtonsRunTheWindowsHelpCommandOfTheirSubTab) {
  Form1& f = start_with_pages();
  std::vector<int> ran;
  // The real help commands are replaced by handlers that note their index. The index is captured
  // by value because the loop is over when the buttons are clicked.
  for (int index : {12, 13})
    f.set_command_handler("cmdHelp_" + std::to_string(index), [&ran, index] { ran.push_back(index); });
  choose_item(3);
  control<QPushButton>("cmdHelp", 12)->click();
  control<QPushButton>("cmdHelp", 13)->click();
  EXPECT_EQ(ran, (std::vector<int>{12, 13}));
}

TEST_F(TieMemberPageTest, BurdenWidthDistanceAndWaleSwitches) {
  start_with_pages();
  choose_item(3);  // after leaving page 0, which stores the studied situations
  design_data().SekkeiJk.review_persistent = 1;
  design_data().SekkeiJk.review_seismic = 1;
  design_data().SekkeiJk.review_traction = 1;
  auto on = [&](std::string_view array, int index) { return own_enabled(control<QWidget>(array, index)); };
  // The two options exclude each other: option 1 opens box 11 with its label and closes box 0,
  // option 0 does the reverse.
  option("opt_gm8", 1)->click();
  EXPECT_TRUE(on("txt_gm8", 11));
  EXPECT_TRUE(on("lbl_gm8", 16));
  EXPECT_FALSE(on("txt_gm8", 0));
  option("opt_gm8", 0)->click();
  EXPECT_TRUE(on("txt_gm8", 0));
  EXPECT_FALSE(on("txt_gm8", 11));

  auto* distance = control<QCheckBox>("chk_gm8", 0);
  set_check_value(distance, 1);
  EXPECT_TRUE(on("txt_gm8", 3));
  set_check_value(distance, 0);
  EXPECT_FALSE(on("txt_gm8", 3));

  // The wale inputs depend on two switches, and only with both off is the whole group closed.
  set_check_value(control<QCheckBox>("chk_gm8", 2), 0);
  set_check_value(control<QCheckBox>("chk_gm8", 3), 0);
  for (int frame : {3, 5, 6}) EXPECT_FALSE(on("fra_gm8", frame)) << frame;
  for (int box : {7, 6, 15, 10, 16}) EXPECT_FALSE(on("txt_gm8", box)) << box;
  EXPECT_FALSE(on("lst_gm8", 4));
  // Switch 3 alone opens the group again, except box 10, which stays closed while switch 2 is off.
  set_check_value(control<QCheckBox>("chk_gm8", 3), 1);
  for (int frame : {3, 5, 6}) EXPECT_TRUE(on("fra_gm8", frame)) << frame;
  for (int box : {7, 6, 15, 16}) EXPECT_TRUE(on("txt_gm8", box)) << box;
  EXPECT_FALSE(on("txt_gm8", 10)) << "no wale on the front wall";
  EXPECT_TRUE(on("lst_gm8", 4));
  // Inputs that nothing binds are not shown.
  EXPECT_FALSE(own_visible(control<QWidget>("txt_gm8", 1)));
  EXPECT_FALSE(own_visible(control<QWidget>("chk_gm8", 1)));
}

TEST_F(TieMemberPageTest, StoreAndFillEdgeCases) {
  start_with_pages();
  QWidget& f = form();
  TaiJkRecord& t = design_data().TaiJk;
  // For a rod the shown item comes from the grade, while the type alone decides it for the other
  // kinds.
  t.tie_type = 0;
  t.tie_grade = 3;
  set_tai_jk(f);
  EXPECT_EQ(control<QComboBox>("cbo_gm8", 0)->currentText().toStdString(), "タイロッド（高張力鋼５９０）");
  for (int item : {6, 7, 8}) {
    control<QComboBox>("cbo_gm8", 0)->setCurrentIndex(item);
    put_tai_jk(f);
    // Items 6, 7 and 8 are stored as types 1, 2 and 3. The grade is left alone, so the rod
    // material is still known if the user goes back to a rod.
    EXPECT_EQ(t.tie_type, item - 5);
    EXPECT_EQ(t.tie_grade, 3) << "the rod material is kept";
  }
  struct Piles {
    const char* text;
    int count;
  };
  // Halves round to the even number: 2.5 gives 2 and 3.5 gives 4. Empty text gives 0, and text
  // after a leading number is ignored.
  for (const Piles& p : {Piles{"2.5", 2}, Piles{"3.5", 4}, Piles{"", 0}, Piles{"7枚", 7}}) {
    box("txt_gm8", 11)->setText(p.text);
    put_tai_jk(f);
    EXPECT_EQ(t.burden_pile_count, p.count) << p.text;
  }

  // Flags beyond a list's rows keep their values; the wale list shows row 0 clear when one flag is 0.
  const int wales = control<QListWidget>("lst_gm8", 4)->count();
  ASSERT_GE(wales, 3);
  // The flag array must be longer than the list, or its last element would have a row and the
  // check on flags without rows would test nothing.
  ASSERT_LT(wales, kWaleFlagSize);
  t.wale_selected.fill(1);
  t.wale_selected[2] = 0;
  TieCatalogue.lists[0].selected[kListArraySize - 1] = 1;
  t.wale_selected[kWaleFlagSize - 1] = 1;
  set_tai_jk(f);
  auto* wale_list = control<QListWidget>("lst_gm8", 4);
  EXPECT_FALSE(wale_list->item(0)->isSelected());
  EXPECT_FALSE(wale_list->item(2)->isSelected());
  EXPECT_TRUE(wale_list->item(1)->isSelected());
  put_tai_jk(f);
  // Flag 0 started as 1, but the page showed row 0 clear because of the zero in flag 2, and the
  // store writes what is shown.
  EXPECT_EQ(t.wale_selected[0], 0);
  EXPECT_EQ(t.wale_selected[kWaleFlagSize - 1], 1);
  EXPECT_EQ(TieCatalogue.lists[0].selected[kListArraySize - 1], 1);
  t.wale_selected.fill(1);
  set_tai_jk(f);
  EXPECT_EQ(static_cast<int>(selected_rows(wale_list).size()), wales) << "every flag 1 shows every row";
}

TEST_F(TieMemberPageTest, TheSampleIsShownAndAChangedSelectionSurvivesSaveAndOpen) {
  Form1& f = start_on_sample_page(3);
  auto* rods = control<QListWidget>("lst_gm8", 0);
  ASSERT_GT(rods->count(), 2);
  EXPECT_GT(control<QListWidget>("lst_gm8", 4)->count(), 1);
  // The present state is noted and its opposite expected at the end, so the test does not depend
  // on what the sample has selected.
  const bool was = rods->item(2)->isSelected();
  click_row(rods, 2);
  // The page is left before saving, so that the toggled row is in the data that savefile writes.
  choose_item(0);
  ASSERT_TRUE(savefile(projects() / "changed.vk3"));
  ASSERT_TRUE(load_project(f, project("changed.vk3")));
  choose_item(3);
  EXPECT_EQ(control<QListWidget>("lst_gm8", 0)->item(2)->isSelected(), !was);
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

class TieMemberRunTest : public PagesTest {
 public:
  // The values of the CAL_HKE.DAT lines ending in the key.
  std::vector<int> values(const std::string& key) {
    std::vector<int> found;
    for (std::string line : lines_of(programs() / "CAL_HKE.DAT")) {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      // The key must end the line, which keeps "$選択タイ材数" from matching the line of "$選択タイ材数(全選択)".
      // The number is read from the start of that line; stoi throws if there is none.
      if (line.size() >= key.size() && line.compare(line.size() - key.size(), key.size(), key) == 0)
        found.push_back(std::stoi(line));
    }
    return found;
  }
  void run_f5() {
    answers({"No"});  // the save question
    // Boxes raised by the run are captured and dropped; these tests look only at the file it
    // leaves.
    boxes_of([&] { form().run_command("mnuCal"); });
  }
};

TEST_F(TieMemberRunTest, TheSelectionReachesCalHkeOnF5) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  // Set before page 3 is opened, so that the page comes up with the rod list enabled.
  design_data().TaiJk.tie_type = 0;
  choose_item(3);
  auto* rods = control<QListWidget>("lst_gm8", 0);
  ASSERT_GE(rods->count(), 4);
  // Cleared first because a click toggles: if the sample had row 0 selected, the click would clear
  // the list instead of filling it.
  rods->clearSelection();
  click_row(rods, 0);
  run_f5();
  EXPECT_EQ(values("$選択タイ材数(全選択)"), std::vector<int>{-1}) << "row 0 stands for every entry";
  EXPECT_TRUE(values("$タイ材指定番号").empty());

  // This click turns row 0 off and empties the list, so exactly rows 1 and 3 are selected
  // afterwards. Their row numbers are the numbers written, as row 0 is no entry.
  click_row(rods, 0);
  click_row(rods, 1);
  click_row(rods, 3);
  run_f5();
  EXPECT_TRUE(values("$選択タイ材数(全選択)").empty());
  EXPECT_EQ(values("$選択タイ材数"), std::vector<int>{2});
  EXPECT_EQ(values("$タイ材指定番号"), (std::vector<int>{1, 3}));
}

TEST_F(TieMemberRunTest, ARoundingUnitBelowOneTenthStopsF5BeforeAnyConditionFile) {
  start_on_sample_page(3);
  box("txt_gm8", 2)->setText("0.05");  // typed, the focus never left
  // Both files are removed first, so finding one after the run would prove that this run wrote it.
  // Removing a file that does not exist is no error.
  std::filesystem::remove(programs() / "CAL_HKE.DAT");
  std::filesystem::remove(programs() / "CAL_DAT.DAT");
  answers({"No"});
  const std::vector<std::string> boxes = boxes_of([&] { form().run_command("mnuCal"); });
  // The refusal of 0.05, which is below the limit of 0.1, must be the only box.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("数値は0.1以上を設定してください."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_HKE.DAT"));
  EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_DAT.DAT"));
}

}  // namespace
}  // namespace kpz::test
