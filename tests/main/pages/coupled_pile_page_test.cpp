// Page 10, the coupled raked piles: the rules of the calculation, kh, intersection,
// pile-kind, spring, installation and tip methods; the fill's defaults and the
// store's fix-ups; the pile grids; the page against the project file and CAL_HKE.DAT.
#include "main/pages_general/coupled_pile_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "main/catalogues/project_binding.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages/page_registry.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// The position in both arrays is the kh_method code: code 5 is option 12 with box 8, code 7 is
// option 23 with box 14. The control numbers have gaps, so the two lists must keep the same order.
constexpr int kKhOptions[8] = {7, 8, 9, 10, 11, 12, 19, 23};
constexpr int kKhBoxes[8] = {3, 4, 5, 6, 7, 8, 13, 14};

// Tests work in one of two directions: they set the record through kumi() and call fill(), or they
// operate the controls and call store(). on, shown and chosen then read the controls' own states.
class CoupledPilePageTest : public PagesTest {
 public:
  // The main window with page 10 on screen, as 控え組杭 and the anchorage item lead to it.
  Form1& open_page() {
    Form1& f = start_with_pages();
    choose_item(0);
    // Page 10 is reached through this anchorage choice; the menu item below leads to it once
    // option 14 is chosen.
    option("opt_gm1", 14)->click();
    choose_item(4);
    // A fatal assertion of GoogleTest cannot stand in a function that returns a value, so a wrong
    // page is reported here and the test goes on.
    EXPECT_EQ(f.tab_no, 10);
    return f;
  }
  // Reads the control's own flag and not the state it takes from its parents, so a box can count
  // as on while the frame around its group is off.
  bool on(std::string_view array, int index) { return own_enabled(control<QWidget>(array, index)); }
  bool shown(std::string_view array, int index) { return own_visible(control<QWidget>(array, index)); }
  bool chosen(std::string_view array, int index) { return option(array, index)->isChecked(); }
  QTabWidget* page() { return form().tab_gm(10); }
  // Returns the live record by reference. A value set through it does not show on the page until
  // fill(), and the next store() may overwrite it with what the page holds.
  HikaekumiJkRecord& kumi() { return design_data().HikaekumiJk; }
  void fill() { set_hikaekumi_jk(form()); }
  void store() { put_hikaekumi_jk(form()); }
  // Every own Enabled, own Visible, check state and text of the page's controls.
  std::vector<QString> states() {
    // One text for each widget, beginning with its object name. Two snapshots can be compared
    // position by position as long as no widget is added, removed or moved to another parent
    // between them.
    std::vector<QString> all;
    for (QWidget* w : page()->findChildren<QWidget*>()) {
      QString state = w->objectName() + (own_enabled(w) ? " on" : " off") + (own_visible(w) ? " shown" : " hidden");
      // The content differs by widget type: the text of a line edit, the check state of a button,
      // the index of a combo box. Other widgets are described by their two flags alone.
      if (auto* box = qobject_cast<QLineEdit*>(w)) state += " " + box->text();
      if (auto* button = qobject_cast<QAbstractButton*>(w)) state += button->isChecked() ? " chosen" : "";
      if (auto* combo = qobject_cast<QComboBox*>(w)) state += " " + QString::number(combo->currentIndex());
      all.push_back(state);
    }
    return all;
  }
};

// ---- rules of "条件" --------------------------------------------------------

TEST_F(CoupledPilePageTest, CalculationMethodKhMethodAndSituationsOpenTheirGroups) {
  open_page();
  for (int method : {0, 1})
    for (int kh = 0; kh < 8; ++kh)
      for (int persistent : {0, 1})
        for (int seismic : {0, 1}) {
          // There are 2 x 8 x 2 x 2 = 64 combinations, so the trace names the one that failed.
          SCOPED_TRACE("method " + std::to_string(method) + " kh " + std::to_string(kh) + " flags " +
                       std::to_string(persistent) + std::to_string(seismic));
          design_data().SekkeiJk.review_persistent = static_cast<std::int16_t>(persistent);
          design_data().SekkeiJk.review_seismic = static_cast<std::int16_t>(seismic);
          kumi().calc_method = static_cast<std::int16_t>(method);
          kumi().kh_method = static_cast<std::int16_t>(kh);
          // The intersection and push-in spring codes stay at 0, because other values close the
          // protrusion frame and the pull-out combo by rules that have their own tests below.
          kumi().plane_intersection = 0;
          kumi().head_spring_push = 0;
          fill();
          const bool lateral = method == 1;
          EXPECT_EQ(on("fra_gm21", 6), lateral);
          for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(on("opt_gm21", kKhOptions[k]), lateral) << k;
            // This rule does not look at the calculation method: with method 0 and kh 2 every kh
            // option is off, yet box 5 is on.
            EXPECT_EQ(on("txt_gm21", kKhBoxes[k]), k == kh) << "the box of the chosen method alone: " << k;
          }
          for (int label : {7, 8}) EXPECT_EQ(on("lbl_gm21", label), lateral);
          for (int combo : {0, 1}) EXPECT_EQ(on("cbo_gm21", combo), lateral);
          EXPECT_EQ(on("fra_gm21", 7), lateral);
          EXPECT_EQ(on("fra_gm21", 11), lateral);
          for (int moment : {20, 21, 22}) EXPECT_EQ(on("opt_gm21", moment), lateral);
          // Protrusion at the tie position: the pairs of the studied situations.
          EXPECT_EQ(on("fra_gm21", 9), lateral);
          // With method 1, persistent 1 and seismic 0, box 10 and label 3 are on while box 11 and
          // label 4 stay off.
          EXPECT_EQ(on("txt_gm21", 10), lateral && persistent == 1);
          EXPECT_EQ(on("lbl_gm21", 3), lateral && persistent == 1);
          EXPECT_EQ(on("txt_gm21", 11), lateral && seismic == 1);
          EXPECT_EQ(on("lbl_gm21", 4), lateral && seismic == 1);
          // α only for the road-bridge, C and E0 methods.
          const bool alpha = lateral && (kh == 3 || kh == 4 || kh == 5);
          // The frame needs the lateral method and a kh code of 3, 4 or 5; each pair inside also
          // needs its situation. Code 4 with seismic alone opens the frame, box 12 and label 6,
          // but leaves box 2 and label 5 off.
          EXPECT_EQ(on("fra_gm21", 10), alpha);
          EXPECT_EQ(on("txt_gm21", 2), alpha && persistent == 1);
          EXPECT_EQ(on("lbl_gm21", 5), alpha && persistent == 1);
          EXPECT_EQ(on("txt_gm21", 12), alpha && seismic == 1);
          EXPECT_EQ(on("lbl_gm21", 6), alpha && seismic == 1);
          // Never offered: clear and off, whatever the method.
          EXPECT_FALSE(on("chk_gm21", 0));
        }
}

// The test above sets each state through fill(). Here the same rules must run from the option's
// own signal, with no fill in between.
TEST_F(CoupledPilePageTest, ClickingAKhMethodMovesTheBoxAndTheAlphaFrame) {
  open_page();
  design_data().SekkeiJk.review_persistent = 1;
  design_data().SekkeiJk.review_seismic = 1;
  kumi().calc_method = 1;
  kumi().kh_method = 0;
  fill();
  // Option 12 is code 5, which opens box 8 and the α frame. Option 23 below is code 7, which moves
  // on to box 14 and closes the frame again.
  option("opt_gm21", 12)->click();
  EXPECT_TRUE(on("txt_gm21", 8));
  EXPECT_FALSE(on("txt_gm21", 3));
  EXPECT_TRUE(on("fra_gm21", 10));
  EXPECT_TRUE(on("txt_gm21", 2));
  EXPECT_TRUE(on("txt_gm21", 12));
  option("opt_gm21", 23)->click();
  EXPECT_TRUE(on("txt_gm21", 14));
  EXPECT_FALSE(on("txt_gm21", 8));
  EXPECT_FALSE(on("fra_gm21", 10));
  EXPECT_FALSE(on("txt_gm21", 2));
  // Under the axial-only method the box follows, the α frame stays off.
  option("opt_gm21", 0)->click();
  // click() does nothing on a disabled button, so the option has to be selected by code. Option 10
  // is code 3 and would open the α frame under the lateral method.
  select_option(option("opt_gm21", 10));  // greyed out: chosen by code
  EXPECT_TRUE(on("txt_gm21", 6));
  EXPECT_FALSE(on("fra_gm21", 10));
  EXPECT_FALSE(on("fra_gm21", 6));
}

TEST_F(CoupledPilePageTest, GroundSurfaceStoresNoProtrusionButKeepsTheLengthsForTheTiePosition) {
  open_page();
  design_data().SekkeiJk.review_persistent = 1;
  design_data().SekkeiJk.review_seismic = 0;
  kumi().calc_method = 1;
  kumi().plane_intersection = 0;
  // Elements 0 and 1 belong to boxes 10 and 11. The seismic situation is off here, so box 11 is
  // disabled, but its 1.25 must survive as well.
  kumi().virtual_protrusion = {2.5, 1.25, 0, 0};
  fill();
  EXPECT_TRUE(on("txt_gm21", 10));
  EXPECT_FALSE(on("txt_gm21", 11));
  option("opt_gm21", 6)->click();
  for (int index : {10, 11}) EXPECT_FALSE(on("txt_gm21", index));
  EXPECT_FALSE(on("fra_gm21", 9));
  store();
  // The store writes zeros for the ground surface while the page goes on holding the lengths.
  EXPECT_EQ(kumi().plane_intersection, 1);
  EXPECT_EQ(kumi().virtual_protrusion[0], 0);
  EXPECT_EQ(kumi().virtual_protrusion[1], 0);
  option("opt_gm21", 5)->click();
  EXPECT_TRUE(on("fra_gm21", 9));
  EXPECT_TRUE(on("txt_gm21", 10));
  // The page is not filled between the two stores, so 2.5 and 1.25 can come only from what it
  // still holds; the record had zeros.
  store();
  EXPECT_EQ(kumi().plane_intersection, 0);
  EXPECT_DOUBLE_EQ(kumi().virtual_protrusion[0], 2.5);
  EXPECT_DOUBLE_EQ(kumi().virtual_protrusion[1], 1.25);
  // The tie position under the axial-only method: nothing to give.
  option("opt_gm21", 0)->click();
  // Choosing option 6 and then 5 again makes the intersection rule run under method 0, where it
  // must not open the frame.
  option("opt_gm21", 6)->click();
  option("opt_gm21", 5)->click();
  EXPECT_FALSE(on("fra_gm21", 9));
  EXPECT_FALSE(on("txt_gm21", 10));
  // The frame stays hidden throughout.
  EXPECT_FALSE(shown("fra_gm21", 9));
}

TEST_F(CoupledPilePageTest, ThePullOutSpringIsOfferedWhileThePushInPileBearsOnItsTip) {
  open_page();
  for (int method : {0, 1})
    for (int push : {0, 1, 2, 7}) {
      SCOPED_TRACE("method " + std::to_string(method) + " push " + std::to_string(push));
      kumi().calc_method = static_cast<std::int16_t>(method);
      kumi().head_spring_push = static_cast<std::int16_t>(push);
      kumi().head_spring_pull = 2;
      fill();
      const bool open = method == 1 && push == 0;
      EXPECT_EQ(on("cbo_gm21", 1), open);
      EXPECT_EQ(on("lbl_gm21", 8), open);
      // Code 7 selects nothing, index -1. The store must then leave the code alone and not write
      // -1 or an entry's number over it.
      EXPECT_EQ(control<QComboBox>("cbo_gm21", 0)->currentIndex(), push <= 2 ? push : -1);
      store();
      EXPECT_EQ(kumi().head_spring_push, push) << "no entry shown keeps the code";
      // The pull-out code is kept even while its combo box is disabled.
      EXPECT_EQ(kumi().head_spring_pull, 2);
    }
  auto* push = control<QComboBox>("cbo_gm21", 0);
  option("opt_gm21", 1)->click();
  // From here on the rule runs from the combo box's signal: entry 1 closes the pull-out spring and
  // entry 0 opens it again.
  push->setCurrentIndex(1);
  EXPECT_FALSE(on("cbo_gm21", 1));
  push->setCurrentIndex(0);
  EXPECT_TRUE(on("cbo_gm21", 1));
  option("opt_gm21", 0)->click();
  // A change made by code still runs the rule while the combo box is disabled, and it must not
  // turn the pull-out spring on under method 0.
  push->setCurrentIndex(2);
  EXPECT_FALSE(on("cbo_gm21", 1)) << "the axial-only method turned it off";
  EXPECT_FALSE(on("cbo_gm21", 0));
}

TEST_F(CoupledPilePageTest, PileKindSwapsTheGridAndHSteelPilesAreDriven) {
  open_page();
  kumi().pile_kind = 0;
  // Starting from a method other than driving makes the change forced by the H-steel choice
  // visible.
  kumi().install_method = 2;
  fill();
  auto* pipe = grid("qvxflg_gm21_0");
  auto* h = grid("qvxflg_km_hkui");
  option("opt_gm21", 17)->click();
  EXPECT_FALSE(own_visible(pipe));
  EXPECT_TRUE(own_visible(h));
  // Its columns are wider than the room right of Left 780: it moves left to show them all.
  EXPECT_EQ(h->y(), 900 / 15);
  // The left edge may lie anywhere from 0 to 780 / 15 = 52 pixels, because the exact place depends
  // on the width of the columns.
  EXPECT_LE(h->x(), 780 / 15);
  EXPECT_GE(h->x(), 0);
  EXPECT_LE(h->geometry().right(), h->parentWidget()->width());
  int columns = 0;
  // The sum of the real column widths is the least width that shows the whole grid; it follows the
  // font and layout in use and so cannot be a fixed number.
  for (int c = 0; c < h->ColCount(); ++c) columns += h->columnWidth(c);
  EXPECT_GE(h->width(), columns) << "every column in view";
  EXPECT_TRUE(chosen("opt_gm22", 0));
  EXPECT_FALSE(on("opt_gm22", 1));
  EXPECT_FALSE(on("opt_gm22", 2));
  EXPECT_FALSE(on("lbl_gm22", 10));
  EXPECT_TRUE(on("fra_gm22", 1)) << "the driven pile's inputs opened by the choice";
  EXPECT_FALSE(on("fra_gm22", 3));
  option("opt_gm21", 16)->click();
  EXPECT_TRUE(own_visible(pipe));
  EXPECT_FALSE(own_visible(h));
  // The pipe grid returns to its fixed place, 1560 / 15 = 104 and 900 / 15 = 60 pixels.
  EXPECT_EQ(pipe->pos(), QPoint(1560 / 15, 900 / 15));
  EXPECT_TRUE(on("opt_gm22", 1));
  EXPECT_TRUE(chosen("opt_gm22", 0)) << "the method stays";
  store();
  EXPECT_EQ(kumi().pile_kind, 0);
  // The store writes 1 for option 0. The 2 set at the start is gone, since going back to pipe
  // piles does not restore the earlier method.
  EXPECT_EQ(kumi().install_method, 1);
}

TEST_F(CoupledPilePageTest, ChoicesWithoutARuleChangeOnlyThemselves) {
  open_page();
  // These codes switch on the options to be clicked: the moment options need method 1 and the
  // skin-friction options installation 2. A click on a disabled option would change nothing and
  // the test would prove nothing.
  kumi().calc_method = 1;
  kumi().install_method = 2;
  kumi().tip_method = 1;
  design_data().SekkeiJk.embedment_method = 1;  // the zero-point starts offered
  fill();
  const std::vector<std::pair<const char*, int>> clicks = {{"opt_gm21", 2},  {"opt_gm21", 4},  {"opt_gm21", 18},
                                                           {"opt_gm21", 20}, {"opt_gm21", 21}, {"opt_gm21", 22},
                                                           {"opt_gm21", 24}, {"opt_gm21", 25}, {"opt_gm22", 14},
                                                           {"opt_gm22", 15}};
  for (const auto& [array, index] : clicks) {
    SCOPED_TRACE(std::string(array) + " " + std::to_string(index));
    // The snapshot is taken anew before each click, so changes from earlier clicks do not add up.
    std::vector<QString> before = states();
    option(array, index)->click();
    std::vector<QString> after = states();
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i] != after[i]) {
        ++changed;
        EXPECT_TRUE(after[i].contains("opt_gm2")) << "only options of the group change: " << after[i].toStdString();
      }
    // Two changes are the newly chosen option and the one it replaces; an option that was already
    // chosen gives none.
    EXPECT_LE(changed, 2);
  }
}

// Groups stand inside one another's frames, so a choice in an outer group could clear one in an
// inner group. The codes start away from the first entry, so that a lost choice would show.
TEST_F(CoupledPilePageTest, EachOptionGroupKeepsItsChoiceWhenAnotherGroupChanges) {
  open_page();
  kumi().calc_method = 0;
  kumi().moment_method = 1;
  kumi().install_method = 2;
  kumi().tip_method = 1;
  kumi().skin_friction_rule = 1;
  fill();
  option("opt_gm21", 1)->click();
  EXPECT_TRUE(chosen("opt_gm21", 1));
  EXPECT_TRUE(chosen("opt_gm21", 21)) << "the moment frame stands inside the method frame";
  option("opt_gm21", 1)->click();
  EXPECT_TRUE(chosen("opt_gm21", 1)) << "a second click keeps the choice";
  // Option 4 is tip code 1 and option 5 is code 2, which the store must write without touching the
  // skin-friction choice.
  option("opt_gm22", 5)->click();
  EXPECT_TRUE(chosen("opt_gm22", 5));
  EXPECT_TRUE(chosen("opt_gm22", 15)) << "the skin-friction frame stands inside the tip frame";
  store();
  EXPECT_EQ(kumi().moment_method, 1);
  EXPECT_EQ(kumi().skin_friction_rule, 1);
  EXPECT_EQ(kumi().tip_method, 2);
}

// ---- rules of "支持力条件" --------------------------------------------------

TEST_F(CoupledPilePageTest, InstallationAndTipMethodsOpenTheirBearingRows) {
  open_page();
  kumi().pile_kind = 0;
  // Both codes count from 1, while the options count from 0 for the installation method and from 4
  // for the tip method.
  for (int method = 1; method <= 4; ++method)
    for (int tip = 1; tip <= 6; ++tip) {
      SCOPED_TRACE("method " + std::to_string(method) + " tip " + std::to_string(tip));
      kumi().install_method = static_cast<std::int16_t>(method);
      kumi().tip_method = static_cast<std::int16_t>(tip);
      fill();
      // Rows by the independent reading of the bearing formulas.
      std::vector<int> rows;
      // The tip method matters for installation 2 alone. Tips 4 and 6 open no row there, and
      // neither does installation 4, so the list stays empty.
      if (method == 1) rows = {0, 1};
      if (method == 3) rows = {2, 3};
      if (method == 2 && tip == 1) rows = {4, 5};
      if (method == 2 && tip == 2) rows = {6};
      if (method == 2 && tip == 3) rows = {7};
      if (method == 2 && tip == 5) rows = {8};
      for (int row = 0; row <= 8; ++row) {
        const bool open = std::find(rows.begin(), rows.end(), row) != rows.end();
        EXPECT_EQ(on("lbl_gm22", row), open) << row;
        EXPECT_EQ(on("txt_gm22", row), open) << row;
        // Box row + 10 is the pull-out partner in the same row. Its enabled flag follows the row
        // although the column is hidden.
        EXPECT_EQ(on("txt_gm22", row + 10), open) << row;
      }
      EXPECT_EQ(on("fra_gm22", 1), method == 1);
      EXPECT_EQ(on("txt_gm22", 19), method == 1);
      EXPECT_EQ(on("fra_gm22", 2), method == 3);
      EXPECT_EQ(on("fra_gm22", 3), method == 2);
      EXPECT_EQ(on("fra_gm22", 7), method == 2);
      for (int option : {4, 5, 6, 7, 8, 11, 14, 15}) EXPECT_EQ(on("opt_gm22", option), method == 2) << option;
      EXPECT_FALSE(on("fra_gm22", 4));
      EXPECT_FALSE(on("opt_gm22", 9));
      EXPECT_FALSE(on("txt_gm22", 9));
      // An unoffered method is shown with its option and frame.
      EXPECT_EQ(shown("opt_gm22", 2), method == 3);
      EXPECT_EQ(shown("fra_gm22", 2), method == 3);
      EXPECT_EQ(shown("opt_gm22", 3), method == 4);
      EXPECT_EQ(shown("fra_gm22", 4), method == 4);
      EXPECT_TRUE(chosen("opt_gm22", method - 1));
      for (int row = 0; row <= 8; ++row) EXPECT_FALSE(shown("txt_gm22", row + 10)) << "pull-out column";
      // Storing straight after the fill must give back both codes, including those of the methods
      // that are not offered.
      store();
      EXPECT_EQ(kumi().install_method, method);
      EXPECT_EQ(kumi().tip_method, tip);
    }
  // Clicks within the inner-excavation pile.
  kumi().install_method = 2;
  kumi().tip_method = 1;
  fill();
  // Option 7 is tip code 4, which has no rows, so rows 4 to 8 all close. Option 8 is code 5 and
  // opens row 8 alone.
  option("opt_gm22", 7)->click();
  for (int row = 4; row <= 8; ++row) EXPECT_FALSE(on("txt_gm22", row));
  option("opt_gm22", 8)->click();
  EXPECT_TRUE(on("txt_gm22", 8));
  EXPECT_FALSE(on("txt_gm22", 4));
  // A tip method chosen while another installation method is chosen changes nothing.
  option("opt_gm22", 0)->click();
  const std::vector<QString> before = states();
  // The tip options are disabled under the driven pile, so this one is selected by code. Only the
  // options' own check states may differ afterwards: a rule that opened rows 4 and 5 would show up
  // in the comparison.
  select_option(option("opt_gm22", 4));
  std::vector<QString> after = states();
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) {
      EXPECT_TRUE(after[i].startsWith("opt_gm22_")) << after[i].toStdString();
    }
}

// ---- fill and store ------------------------------------------------------

TEST_F(CoupledPilePageTest, OddCodesShowTheirDefaultsAndStoreTheirCodes) {
  open_page();
  // The pointer to member lets one loop set and read a different code field in each case.
  struct Case {
    const char* what;
    std::int16_t HikaekumiJkRecord::*field;
    std::int16_t stored;
    const char* array;
    int shown;  // the option chosen, -1 none of the group
    std::int16_t kept;
  };
  const Case cases[] = {
      {"installation 0", &HikaekumiJkRecord::install_method, 0, "opt_gm22", 0, 1},
      {"installation 5", &HikaekumiJkRecord::install_method, 5, "opt_gm22", 0, 1},
      {"moment 5", &HikaekumiJkRecord::moment_method, 5, "opt_gm21", 22, 2},
      {"surcharge -1", &HikaekumiJkRecord::surcharge_flag, -1, "opt_gm21", 25, 1},
      {"kh 8", &HikaekumiJkRecord::kh_method, 8, "opt_gm21", -1, 8},
      {"skin friction 4", &HikaekumiJkRecord::skin_friction_rule, 4, "opt_gm22", -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh record, so a code corrected by one store cannot reach the next
    // case.
    design_data().HikaekumiJk = HikaekumiJkRecord{};
    kumi().install_method = 1;
    // This must come after the line above, because two of the cases set install_method itself.
    kumi().*c.field = c.stored;
    fill();
    if (c.shown >= 0) {
      EXPECT_TRUE(chosen(c.array, c.shown));
    }
    // An unknown kh code chooses no option at all, so the store has nothing to read and keeps the
    // 8. The skin-friction 4 below behaves the same way.
    if (c.field == &HikaekumiJkRecord::kh_method) {
      for (int option : kKhOptions) EXPECT_FALSE(chosen("opt_gm21", option)) << option;
    }
    if (c.field == &HikaekumiJkRecord::skin_friction_rule) {
      for (int option : {14, 15}) EXPECT_FALSE(chosen("opt_gm22", option)) << option;
    }
    store();
    // The groups with a default replace the odd code: installation 5 shows option 0 and is stored
    // as 1, moment 5 shows option 22 and is stored as 2.
    EXPECT_EQ(kumi().*c.field, c.kept);
  }
  // Tip 0 shows the final-blow method; the store gives 1.
  design_data().HikaekumiJk = HikaekumiJkRecord{};
  kumi().install_method = 2;
  kumi().tip_method = 0;
  fill();
  EXPECT_TRUE(chosen("opt_gm22", 4));
  // The default must also run the rule of its option: row 4 opens as if tip code 1 had been
  // stored.
  EXPECT_TRUE(on("txt_gm22", 4));
  store();
  EXPECT_EQ(kumi().tip_method, 1);
}

TEST_F(CoupledPilePageTest, TheReductionToThreeQuartersIsNeverOffered) {
  open_page();
  kumi().k_reduction = 1;
  kumi().calc_method = 1;
  fill();
  auto* reduction = control<QCheckBox>("chk_gm21", 0);
  EXPECT_FALSE(reduction->isChecked());
  EXPECT_FALSE(own_enabled(reduction));
  // A check box can be set by code while it is disabled. The store must write 0 even then.
  reduction->setChecked(true);
  store();
  EXPECT_EQ(kumi().k_reduction, 0);
}

TEST_F(CoupledPilePageTest, TheStartFollowsTheEmbedmentMethodInFillAndStore) {
  open_page();
  struct Case {
    // The first three fields go into the record, the next four describe the page and record after
    // the fill, and the last three the store and its result.
    int method, start, flag;
    bool virtual_on, zero_point_on;
    int selected;
    int filled_start;
    int stored_method;  // the method when the page is stored
    int stored_start, stored_flag;
  };
  // In the last case method 1 keeps start 2 and shows option 18; the store under method 0 then
  // turns the start into 1 and keeps flag 1. In the fifth, start 2 becomes 0, since method 2
  // offers no zero point.
  const Case cases[] = {
      {0, 0, 0, true, false, 2, 0, 0, 0, 0},     {0, 2, 1, true, false, 3, 1, 0, 1, 1},
      {1, 1, 0, false, true, 4, 2, 1, 2, 0},     {1, 1, 1, false, true, 18, 2, 1, 2, 1},
      {2, 2, 1, false, false, 2, 0, 2, 0, 1},    {3, 1, 0, false, false, 3, 1, 3, 1, 0},
      {0, 1, 0, true, false, 3, 1, 1, 2, 0},     {1, 2, 0, false, true, 4, 2, 2, 0, 0},
      {1, 2, 1, false, true, 18, 2, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + " start " + std::to_string(c.start) + " flag " +
                 std::to_string(c.flag) + " stored under " + std::to_string(c.stored_method));
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.method);
    kumi().active_plane_start = static_cast<std::int16_t>(c.start);
    kumi().deflection_flag = static_cast<std::int16_t>(c.flag);
    fill();
    EXPECT_TRUE(on("opt_gm21", 2));
    EXPECT_EQ(on("opt_gm21", 3), c.virtual_on);
    EXPECT_EQ(on("opt_gm21", 4), c.zero_point_on);
    EXPECT_EQ(on("opt_gm21", 18), c.zero_point_on);
    // Exactly one of the four options is chosen. Options 4 and 18 both mean start 2 and differ by
    // the flag; for starts 0 and 1 the flag shows in no option but is still kept.
    for (int index : {2, 3, 4, 18}) EXPECT_EQ(chosen("opt_gm21", index), index == c.selected) << index;
    EXPECT_EQ(kumi().active_plane_start, c.filled_start) << "corrected by the fill";
    // The embedment method can change on another page after this one was filled, so the store has
    // to apply the correction again with the value then in force.
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.stored_method);
    store();
    EXPECT_EQ(kumi().active_plane_start, c.stored_start) << "corrected by the store";
    EXPECT_EQ(kumi().deflection_flag, c.stored_flag);
  }
}

TEST_F(CoupledPilePageTest, BoxesShowTheirPatternsAndKeepUntouchedValues) {
  open_page();
  HikaekumiJkRecord& k = kumi();
  k.install_method = 2;
  // Each value has more digits than its box shows, or fewer, so that both rounding and padding
  // appear: 12.3456 gives 12.346 and 2.5 gives 2.50.
  k.kh_direct = 12345.67;
  k.cohesion_for_kh = 12.3456;
  k.kh_alpha = {4, 1, 9};
  k.bearing_values[0][0] = 12.25;
  k.bearing_values[6][0] = 3.3;
  k.bearing_values[10][1] = 4.4;
  k.bearing_values_b[1][0] = 5.5;
  k.closure_ratio = {0.125, 0.75, 0};
  k.tip_n = {1.5, 2.5, 3.5};
  fill();
  EXPECT_EQ(box("txt_gm21", 3)->text(), "12345.7");
  EXPECT_EQ(box("txt_gm21", 7)->text(), "12.346");
  EXPECT_EQ(box("txt_gm21", 2)->text(), "4");
  EXPECT_EQ(box("txt_gm22", 0)->text(), "12.3");
  EXPECT_EQ(box("txt_gm22", 19)->text(), "0.13");
  EXPECT_EQ(box("txt_gm22", 14)->text(), "2.50");
  // Boxes 5 and 6 belong to elements 2 and 3 of the bearing values. An empty text and a text
  // without a number both store as 0.
  box("txt_gm22", 5)->setText("");
  box("txt_gm22", 6)->setText("abc");
  store();
  // The store reads the shown text, so a rounded value replaces the exact one: 0.125 was shown as
  // 0.13 and comes back as 0.13.
  EXPECT_DOUBLE_EQ(k.closure_ratio[0], 0.13);
  EXPECT_DOUBLE_EQ(k.closure_ratio[1], 0.75);
  // Elements this page does not edit must come through the store unchanged.
  EXPECT_DOUBLE_EQ(k.bearing_values[6][0], 3.3);
  EXPECT_DOUBLE_EQ(k.bearing_values[10][1], 4.4);
  EXPECT_DOUBLE_EQ(k.bearing_values_b[1][0], 5.5);
  EXPECT_DOUBLE_EQ(k.tip_n[2], 3.5);
  EXPECT_EQ(k.bearing_values[2][0], 0);
  EXPECT_EQ(k.bearing_values[3][0], 0);
}

// ---- grids -------------------------------------------------------------------

TEST_F(CoupledPilePageTest, GridsHoldTwoCaptionedRowsWhateverThePileKind) {
  open_page();
  HikaekumiJkRecord& k = kumi();
  k.pile_kind = 0;
  // Codes beyond the two names are included on purpose: 2 and 5 show the second grade name and are
  // stored as 1. The 7 in element 2 has no row and must stay.
  k.pipe_grade = {2, 0, 7};
  k.h_grade = {0, 5, 7};
  k.pipe_spare = {1, 2, 3};
  k.h_spare = {4, 5, 6};
  k.pipe_diameter = {800, 900, 1000};
  k.h_angle = {10, 20, 30};
  k.pipe_z = {123.6, 0, 0};
  fill();
  QvxFlg* pipe = grid("qvxflg_gm21_0");
  QvxFlg* h = grid("qvxflg_km_hkui");
  EXPECT_EQ(pipe->GridId(), "KumiKui");
  EXPECT_EQ(h->GridId(), "HKumiKui");
  // One caption row and two piles make three rows, although the record's arrays have three
  // elements each.
  EXPECT_EQ(pipe->RowCount(), 3);
  EXPECT_EQ(pipe->ColCount(), 8);
  EXPECT_EQ(h->ColCount(), 10);
  EXPECT_EQ(pipe->CellText(0, 0), "");
  EXPECT_EQ(pipe->CellText(0, 7), "  傾斜角  (度)");
  EXPECT_EQ(h->CellText(0, 2), "高さＨ (mm)");
  for (QvxFlg* g : {pipe, h}) {
    EXPECT_EQ(g->CellText(1, 0), "押し込み杭");
    EXPECT_EQ(g->CellText(2, 0), "引き抜き杭");
  }
  EXPECT_EQ(pipe->CellText(1, 6), "SKK490");
  EXPECT_EQ(pipe->CellText(2, 6), "SKK400");
  EXPECT_EQ(h->CellText(2, 8), "SHK490");
  EXPECT_EQ(pipe->CellText(1, 2), "800.0");
  EXPECT_EQ(pipe->CellText(1, 5), "124");
  EXPECT_EQ(pipe->ColChoices(6), (QStringList{"SKK400", "SKK490"}));
  EXPECT_EQ(h->ColChoices(8), (QStringList{"SHK400", "SHK490"}));
  // The number at the start of a cell is read and the rest ignored, so "12.5m" stores 12.5; an
  // empty cell stores 0.
  pipe->CellText(1, 1, "12.5m");
  pipe->CellText(2, 3, "");
  store();
  EXPECT_EQ(k.pipe_grade[0], 1);
  EXPECT_EQ(k.h_grade[1], 1);
  EXPECT_EQ(k.pipe_grade[2], 7) << "element 2 untouched";
  EXPECT_EQ(k.h_grade[2], 7);
  // The store clears the spare values of the two piles shown and leaves element 2 as it was.
  EXPECT_EQ(k.pipe_spare, (std::array<double, 3>{0, 0, 3}));
  EXPECT_EQ(k.h_spare, (std::array<double, 3>{0, 0, 6}));
  EXPECT_DOUBLE_EQ(k.pipe_bottom[0], 12.5);
  EXPECT_EQ(k.pipe_thickness[1], 0);
  EXPECT_DOUBLE_EQ(k.pipe_diameter[2], 1000);
  // 123.6 was shown without decimals, so the store reads back 124.
  EXPECT_DOUBLE_EQ(k.pipe_z[0], 124);
  EXPECT_DOUBLE_EQ(k.h_angle[1], 20) << "the hidden grid is read back too";
  EXPECT_DOUBLE_EQ(k.h_angle[2], 30);

  // A grade text that is neither name keeps the code.
  pipe->CellText(2, 6, "SKK500");
  store();
  EXPECT_EQ(k.pipe_grade[1], 0);

  // Switch to H-steel, store, and back: both grids still hold their values.
  option("opt_gm21", 17)->click();
  // The edit is made while the H grid is on screen and is read again after two stores, two fills
  // and the switch back, which would lose it if either store skipped a grid.
  h->CellText(1, 2, "300.0");
  store();
  fill();
  option("opt_gm21", 16)->click();
  store();
  fill();
  EXPECT_EQ(pipe->CellText(1, 2), "800.0");
  EXPECT_EQ(h->CellText(1, 2), "300.0");
  EXPECT_EQ(k.pile_kind, 0);
}

TEST_F(CoupledPilePageTest, FillAndStoreLeaveTheTemplateAndTheCoupledSamplesByteForByte) {
  Form1& f = open_page();
  // The sample quay wall switched to coupled piles, saved without the page.
  ASSERT_TRUE(openfile(sample_project()));
  // Type 2 is coupled piles. Setting it in the record alone gives a project whose page 10 values
  // did not come from the page.
  design_data().SekkeiJk.anchorage_type = 2;
  ASSERT_TRUE(savefile(projects() / "coupled.vk3"));
  // And the coupled-pile sample as it ships.
  sample_project("sample_coupled_piles");
  // Each file is checked for its bytes, so a fill or store that rounds a value or corrects a code
  // in any of them would show.
  for (const std::filesystem::path& path :
       {programs() / "新規.vk3", projects() / "coupled.vk3", projects() / "sample_coupled_piles.vk3"})
    expect_fill_and_store_keep_bytes(f, path, set_hikaekumi_jk, put_hikaekumi_jk);
}

TEST_F(CoupledPilePageTest, HelpButtonsRunTheirSubTabsHelpCommands) {
  Form1& f = open_page();
  std::vector<int> ran;
  // The index is captured by value because the handlers run after this loop has ended; the list is
  // captured by reference so that they all add to the same one.
  for (int index : {22, 23, 24})
    f.set_command_handler("cmdHelp_" + std::to_string(index), [&ran, index] { ran.push_back(index); });
  for (int sub = 0; sub < 3; ++sub) {
    // The button is clicked with its own sub-tab in front, as a user would reach it.
    page()->setCurrentIndex(sub);
    control<QPushButton>("cmdHelp", 22 + sub)->click();
  }
  EXPECT_EQ(ran, (std::vector<int>{22, 23, 24}));
}

// ---- the page and its files ------------------------------------------------

class CoupledPileFilesTest : public CoupledPilePageTest {
 public:
  std::vector<std::string> cal_hke() {
    std::vector<std::string> lines = lines_of(programs() / "CAL_HKE.DAT");
    // Dropping the carriage return lets a test compare whole lines with plain text, whichever line
    // ending the file uses.
    for (std::string& line : lines)
      if (!line.empty() && line.back() == '\r') line.pop_back();
    return lines;
  }
};

TEST_F(CoupledPileFilesTest, EditsOnAllThreeSubTabsSurviveSaveOpenAndReachCalHke) {
  Form1& f = start_on_sample_page(0);
  option("opt_gm1", 14)->click();
  choose_item(4);
  ASSERT_EQ(f.tab_no, 10);
  EXPECT_TRUE(page()->isVisibleTo(&f));

  // The lateral method comes first, since it enables the spring combo box and the other inputs of
  // its group.
  option("opt_gm21", 1)->click();
  option("opt_gm21", 16)->click();
  box("txt_gm21", 0)->setText("24.5");
  box("txt_gm21", 9)->setText("12.5");
  control<QComboBox>("cbo_gm21", 0)->setCurrentIndex(2);
  QvxFlg* pipe = grid("qvxflg_gm21_0");
  pipe->CellText(1, 1, "-30.00");
  pipe->CellText(1, 2, "800.0");
  pipe->CellText(1, 3, "12.0");
  pipe->CellText(1, 6, "SKK490");
  pipe->CellText(2, 7, "15.0");
  // Option 1 is installation code 2. It must come before the tip and skin-friction clicks, which
  // would do nothing while those options are disabled.
  option("opt_gm22", 1)->click();
  option("opt_gm22", 4)->click();
  box("txt_gm22", 4)->setText("2.5");
  box("txt_gm22", 5)->setText("40");
  box("txt_gm22", 14)->setText("1.5");  // the hidden pull-out column still carries its value
  box("txt_gm22", 15)->setText("30");
  option("opt_gm22", 15)->click();
  // Leaving the page stores it into the record, which must happen before the project is saved.
  choose_item(0);

  const std::string saved = project("coupled.vk3");
  ASSERT_TRUE(savefile(saved));
  // Blanking the record makes sure that the values checked below come from the file.
  design_data() = DesignData{};
  ASSERT_TRUE(load_project(f, saved));
  const HikaekumiJkRecord& k = design_data().HikaekumiJk;
  EXPECT_EQ(design_data().SekkeiJk.anchorage_type, 2);
  EXPECT_EQ(k.calc_method, 1);
  EXPECT_DOUBLE_EQ(k.concrete_unit_weight, 24.5);
  EXPECT_DOUBLE_EQ(k.qu_divisor, 12.5);
  EXPECT_EQ(k.head_spring_push, 2);
  EXPECT_DOUBLE_EQ(k.pipe_bottom[0], -30);
  EXPECT_DOUBLE_EQ(k.pipe_diameter[0], 800);
  EXPECT_EQ(k.pipe_grade[0], 1);
  EXPECT_DOUBLE_EQ(k.pipe_angle[1], 15);
  EXPECT_EQ(k.install_method, 2);
  EXPECT_EQ(k.tip_method, 1);
  EXPECT_EQ(k.skin_friction_rule, 1);
  EXPECT_DOUBLE_EQ(k.tip_n[0], 2.5);
  // Box 15 is the pull-out partner of box 5, so it fills the second column of element 2.
  EXPECT_DOUBLE_EQ(k.bearing_values[2][1], 30);
  choose_item(4);
  // Entered as 40, the value is shown with the box's own pattern after the page is filled from the
  // file.
  EXPECT_EQ(box("txt_gm22", 5)->text(), "40.0");
  EXPECT_FALSE(on("cbo_gm21", 1)) << "a friction pile pushed in";

  answers({"No"});  // the save question
  // The cap width and the pull pile, which F5 asks for before any condition file.
  design_data().HikaekumiJk.cap_width = 3.0;
  design_data().HikaekumiJk.pipe_diameter[1] = 600;
  design_data().HikaekumiJk.pipe_thickness[1] = 12;
  // The run stores the pages before it writes its files, so the values set in the record must be
  // on the pages first or the store would overwrite them.
  page_registry().fill_all(design_data());
  boxes_of([&] { f.run_command("mnuCal"); });
  // Block 19: the installation method, then the tip method, a and N of each pile
  // and the skin-friction edition on one line.
  const std::vector<std::string> lines = cal_hke();
  bool found = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    found = found || (lines[i] == " 2 " && lines[i + 1] == " 1  2.5  40  1.5  30  1 ");
  EXPECT_TRUE(found) << "the inner-excavation inputs in CAL_HKE.DAT";
}

TEST_F(CoupledPileFilesTest, TheCoupledSampleThroughThePageGivesTheCalHkeOfItsGoldenRun) {
  Form1& f = start_with_pages();
  const std::filesystem::path source = std::filesystem::path(KPZ_SOURCE_DIR);
  ASSERT_TRUE(load_project(f, sample_project("sample_coupled_piles")));
  choose_item(4);
  ASSERT_EQ(f.tab_no, 10);
  // Each sub-tab is shown once before the page is left, so that merely looking at the page must
  // not alter a value that reaches the file.
  for (int sub = 0; sub < 3; ++sub) page()->setCurrentIndex(sub);
  choose_item(0);
  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  // The whole file is compared byte for byte, so a changed number format counts as a difference as
  // well as a changed value.
  EXPECT_EQ(bytes_of(programs() / "CAL_HKE.DAT"),
            bytes_of(source / "tests/golden/cases/sample_coupled_piles_hikae/in/CAL_HKE.DAT"));
}

TEST_F(CoupledPileFilesTest, BearingRowsSurviveATripThroughAnotherAnchorageType) {
  Form1& f = start_with_pages();
  const std::filesystem::path source = std::filesystem::path(KPZ_SOURCE_DIR);
  ASSERT_TRUE(load_project(f, sample_project("sample_coupled_piles")));
  // This has to be a copy: the stores below write to the live record, and a reference would
  // compare it with itself.
  const DosouJkRecord stored = design_data().DosouJk;
  // Without any layer the comparison of the rows would pass with nothing in them.
  ASSERT_GT(stored.layer_counts[0], 0);
  choose_item(0);
  option("opt_gm1", 12)->click();
  choose_item(6);  // the layer grids are laid out without the bearing columns
  choose_item(0);
  option("opt_gm1", 14)->click();
  store_all_pages();  // what F5 and closing do first
  const DosouJkRecord& now = design_data().DosouJk;
  // The comparison runs over the full length of the arrays and not just the layers in use.
  for (int i = 0; i < kLayerRowSize; ++i) {
    EXPECT_DOUBLE_EQ(now.active_layer_bearing[i].n_value, stored.active_layer_bearing[i].n_value) << i;
    EXPECT_EQ(now.active_layer_bearing[i].nsf_push, stored.active_layer_bearing[i].nsf_push) << i;
    EXPECT_EQ(now.active_layer_bearing[i].nsf_pull, stored.active_layer_bearing[i].nsf_pull) << i;
    EXPECT_DOUBLE_EQ(now.replacement_layer_bearing[i].n_value, stored.replacement_layer_bearing[i].n_value) << i;
  }
  choose_item(6);
  EXPECT_EQ(grid("qvxflg_gm15")->ColCount(), 11) << "the page shows the bearing columns again";
  // The bearing value must be back in its cell, not just its column in the grid.
  EXPECT_EQ(grid("qvxflg_gm15")->CellText(1, 8), "10.0");
  answers({"No"});  // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  EXPECT_EQ(bytes_of(programs() / "CAL_HKE.DAT"),
            bytes_of(source / "tests/golden/cases/sample_coupled_piles_hikae/in/CAL_HKE.DAT"));
}

TEST_F(CoupledPileFilesTest, HSteelPilesLeaveDrivingAsTheOnlyMethod) {
  Form1& f = start_on_sample_page(0);
  option("opt_gm1", 14)->click();
  choose_item(4);
  // Another method is chosen first, so that the H-steel choice has something to replace.
  option("opt_gm22", 1)->click();
  option("opt_gm21", 17)->click();
  page()->setCurrentIndex(1);
  EXPECT_TRUE(grid("qvxflg_km_hkui")->isVisibleTo(&f));
  EXPECT_FALSE(grid("qvxflg_gm21_0")->isVisibleTo(&f));
  page()->setCurrentIndex(2);
  EXPECT_TRUE(chosen("opt_gm22", 0));
  for (int index : {1, 2, 3})
    EXPECT_FALSE(option("opt_gm22", index)->isVisibleTo(&f) && option("opt_gm22", index)->isEnabledTo(&f)) << index;
  // Leaving the page stores it, so the two checks below read what the page wrote.
  choose_item(0);
  EXPECT_EQ(design_data().HikaekumiJk.pile_kind, 1);
  EXPECT_EQ(design_data().HikaekumiJk.install_method, 1);
}

}  // namespace
}  // namespace kpz::test
