// Page 4, the anchorage: the rules of the member form, the embedment calculation
// and the kh and kc/ks methods, the fill's fix-ups and the store that keeps to
// them, the pile grids, and the page against the project file and CAL_HKE.DAT.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/project_binding.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages_general/anchorage.h"
#include "main/pages_general/input_pages.h"
#include "main/pages_general/section_picks.h"
#include "main/pages_rules/anchorage_rules.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/widgets/number_text.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// Drives page 4 through a real main window and checks which controls open, what the fill shows and
// what the store writes back. Most tests follow one cycle: set fields of design_data(), call
// set_hikae_jk to fill the page, click or type, then call put_hikae_jk and read the record again.
// The record is global and shared with the page, so a case has to set the fields its expectations
// depend on before it fills. The pile grid tests do without the page and use free-standing grids
// and row arrays. The last groups carry values through project files and a calculation run into
// CAL_HKE.DAT.
constexpr int kKhOptions[8] = {14, 15, 16, 24, 25, 26, 31, 35};
// Pairs with kKhOptions by position: option 24 stands at position 3, so its input is text box 23.
// The position is also the stored kh_method, so reordering one array without the other, or both
// together, changes what the tests expect.
constexpr int kKhBoxes[8] = {7, 8, 9, 23, 24, 25, 34, 35};

// Member-form option → the section_mode the page stores for it.
int code_of_form(int option) { return option == 3 ? 8 : option == 36 ? 9 : option; }
// Turns an option index into the stored kh_method by its position: 24 gives 3 and 35 gives 7. An
// option outside the array gives -1, which the caller stores unchecked, so case rows must use
// listed options.
int kh_code_of(int option) {
  for (int k = 0; k < 8; ++k)
    if (kKhOptions[k] == option) return k;
  return -1;
}

// Adds short accessors for page 4 to the shared page fixture. The helpers look controls up by
// array name and index on each call, so they see the current state after a click or a fill.
class AnchoragePageTest : public PagesTest {
 public:
  // The main window with page 4 on screen (anchor sheet piles), filled from the data.
  Form1& open_page() {
    // The anchorage type is set before the page is chosen, because choosing it is what fills it
    // from the data. Tests that change the record afterwards have to call set_hikae_jk themselves.
    Form1& f = start_with_pages();
    design_data().SekkeiJk.anchorage_type = 0;
    choose_item(4);
    return f;
  }
  // Reads the control's own flag, so a box can count as open while its frame is closed. That is
  // why the tests check frames and boxes separately; a test that needs the effective state asks
  // Qt's isEnabled instead.
  bool on(std::string_view array, int index) { return own_enabled(control<QWidget>(array, index)); }
  bool chosen(int index) { return option("opt_gm9", index)->isChecked(); }
  QTabWidget* page() { return form().tab_gm(4); }
  // Every own Enabled of the page's controls, for comparing two states.
  std::vector<bool> enabled_states() {
    // The vector has no names, only positions: child widgets first, then one entry per sub-tab.
    // Two results can be compared only if no widget was added to or removed from the page in
    // between.
    std::vector<bool> states;
    for (QWidget* w : page()->findChildren<QWidget*>()) states.push_back(own_enabled(w));
    for (int t = 0; t < page()->count(); ++t) states.push_back(page()->isTabEnabled(t));
    return states;
  }
};

// ---- rules ----------------------------------------------------------------

TEST_F(AnchoragePageTest, EmbedmentMethodDecidesTheKhKcFactorAndDepthInputs) {
  // The method is clicked on a page filled with the other family, so that its own
  // branch decides; in the rows marked "form" the member form is clicked after it
  // and its own step decides BH. Expected states: the decision tables of BH and α
  // under Chang's method, the member-form step of BH, the ground types' switch to kc/ks.
  struct Case {
    // form, method, kh and kc are option indices, not stored codes; persistent and seismic go into
    // the record as they are. The flags are the expected states: for example kh 24 under method 29
    // opens alpha, while alpha_p and alpha_v also need their own situation to be studied.
    int form, method, kh, kc, persistent, seismic;
    bool bh, alpha, alpha_p, alpha_v, kh_box, kc10, kc11, kc12, factor, depths;
    bool form_last = false;
  } cases[] = {
      {0, 29, 24, 17, 1, 1, true, true, true, true, true, false, false, false, true, true},
      {0, 29, 14, 17, 1, 1, false, false, false, false, true, false, false, false, true, true},
      {3, 29, 26, 17, 1, 1, false, true, true, true, true, false, false, false, true, true},
      {2, 29, 24, 18, 1, 0, true, true, true, false, true, false, false, false, true, true},
      {5, 29, 25, 18, 0, 1, true, true, false, true, true, false, false, false, true, true},
      {6, 29, 26, 17, 0, 0, true, true, false, false, true, false, false, false, true, true},
      {36, 29, 24, 17, 1, 1, false, true, true, true, true, false, false, false, true, true},
      {7, 29, 31, 17, 1, 1, false, false, false, false, true, false, false, false, true, true},
      {1, 29, 35, 17, 1, 1, false, false, false, false, true, false, false, false, true, true},
      {0, 27, 24, 17, 1, 1, false, false, false, false, false, true, false, false, false, false},
      {0, 27, 15, 18, 1, 1, false, false, false, false, false, false, true, false, false, false},
      {1, 27, 16, 19, 1, 1, false, false, false, false, false, false, false, false, false, false},
      {1, 28, 24, 19, 1, 1, false, false, false, false, false, false, false, true, false, false},
      {4, 28, 26, 18, 1, 1, false, false, false, false, false, false, false, false, false, false},
      {2, 28, 14, 17, 1, 1, false, false, false, false, false, true, false, false, false, false},
      {1, 29, 24, 17, 1, 1, true, true, true, true, true, false, false, false, true, true, true},
      {4, 29, 25, 17, 1, 0, true, true, true, false, true, false, false, false, true, true, true},
      {36, 29, 26, 17, 1, 1, false, true, true, true, true, false, false, false, true, true, true},
      {3, 29, 24, 17, 1, 1, false, true, true, true, true, false, false, false, true, true, true},
      {0, 29, 16, 17, 1, 1, false, false, false, false, true, false, false, false, true, true, true},
      {2, 27, 24, 17, 1, 1, false, false, false, false, false, true, false, false, false, false, true},
  };
  // The window is opened once and shared by the rows, so leftovers of one row are overwritten by
  // the fill at the start of the next.
  open_page();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.form) + " " + std::to_string(c.method) + " " + std::to_string(c.kh) + " " +
                 std::to_string(c.kc) + (c.form_last ? " form" : ""));
    HikaeJkRecord& h = design_data().HikaeJk;
    h.section_mode = static_cast<std::int16_t>(code_of_form(c.form));
    // Stores the opposite family: ground code 0 when the row clicks 29, Chang's code 2 when it
    // clicks 27 or 28. Filling with the row's own method would let the fill produce the expected
    // state and hide a click that does nothing.
    h.pile_embedment_method = c.method == 29 ? 0 : 2;
    h.kh_method = static_cast<std::int16_t>(kh_code_of(c.kh));
    h.kc_method = static_cast<std::int16_t>(c.kc - 17);
    design_data().SekkeiJk.review_persistent = static_cast<std::int16_t>(c.persistent);
    design_data().SekkeiJk.review_seismic = static_cast<std::int16_t>(c.seismic);
    set_hikae_jk(form());
    // Rows for method 29 are filled on ground 0, which accepts only kc options 17 and 18; option
    // 19 would be moved to 18 by the fill. Rows for 27 and 28 are filled under Chang's method,
    // where 19 is kept too.
    ASSERT_TRUE(chosen(c.kc)) << "the fill keeps a kc/ks method the ground allows";
    option("opt_gm9", c.method)->click();
    if (c.form_last) {
      // Another form is chosen first, so that the click on the row's form is a real change even
      // though the fill had already selected it.
      option("opt_gm9", c.form == 1 ? 0 : 1)->click();
      option("opt_gm9", c.form)->click();
    }
    // The control clicked last decides the state, so that is the one repeated below.
    const int last = c.form_last ? c.form : c.method;
    auto check = [&] {
      EXPECT_EQ(on("txt_gm9", 13), c.bh);
      EXPECT_EQ(on("lbl_gm9", 9), c.bh);
      EXPECT_EQ(on("fra_gm9", 19), c.alpha);
      EXPECT_EQ(on("txt_gm9", 29), c.alpha_p);
      EXPECT_EQ(on("lbl_gm9", 23), c.alpha_p);
      EXPECT_EQ(on("txt_gm9", 30), c.alpha_v);
      // At most one kh box may be open. With kh 24 under method 29 only box 23 is expected open;
      // under 27 or 28 none is, though option 24 stays chosen.
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(on("txt_gm9", kKhBoxes[k]), kKhOptions[k] == c.kh && c.kh_box) << kKhBoxes[k];
      EXPECT_EQ(on("fra_gm9", 7), c.method == 29);
      EXPECT_EQ(on("opt_gm9", 14), c.method == 29);
      EXPECT_EQ(on("fra_gm9", 8), c.method != 29);
      EXPECT_EQ(on("opt_gm9", 17), c.method != 29);
      // Options 18 and 19 each belong to one ground type, 27 and 28 respectively, while 17 is open
      // for both. A row such as form 1, method 27, kc 19 therefore ends with a chosen but closed
      // option and no kc box open.
      EXPECT_EQ(on("opt_gm9", 18), c.method == 27);
      EXPECT_EQ(on("opt_gm9", 19), c.method == 28);
      EXPECT_EQ(on("txt_gm9", 10), c.kc10);
      EXPECT_EQ(on("txt_gm9", 11), c.kc11);
      EXPECT_EQ(on("txt_gm9", 12), c.kc12);
      EXPECT_EQ(on("txt_gm9", 18), c.factor);
      EXPECT_EQ(on("lbl_gm9", 14), c.factor);
      EXPECT_EQ(on("fra_gm9", 17), c.depths);
      // The grid is asked twice: for its own enabled flag and for whether a cell really accepts
      // input, since the two could drift apart.
      EXPECT_EQ(grid("qvxflg_optposM_1")->GridEnabled(), c.depths);
      EXPECT_EQ(grid("qvxflg_optposM_1")->cell_takes_input(1, 1), c.depths);
      EXPECT_TRUE(chosen(c.kh) && chosen(c.kc)) << "the rules choose nothing";
    };
    check();
    const std::vector<bool> once = enabled_states();
    // Repeats the choice by a click and then by calling the handler directly. Rules that toggle a
    // state instead of setting it would show up here as a difference.
    option("opt_gm9", last)->click();
    opt_gm9_Click(form(), last);
    EXPECT_EQ(enabled_states(), once) << "the last choice clicked again";
    check();
  }
}

// Walks through the nine member forms on one filled page without refilling, so each row also
// proves that the state left by the previous form is fully undone.
TEST_F(AnchoragePageTest, MemberFormDecidesMaterialWidthsJointsBhAndSubTabs) {
  struct Case {
    int form;
    bool u, width, material, syw430, stress, joints, bh;
    int tab;  // the one section sub-tab that can be chosen, -1 none
  } cases[] = {
      {0, true, true, true, false, true, true, true, -1},     {1, false, true, true, false, true, false, true, -1},
      {2, false, true, true, true, true, true, true, 2},      {3, false, false, true, false, true, false, false, 3},
      {4, false, true, false, false, false, false, true, -1}, {5, false, true, false, false, false, false, true, -1},
      {6, false, true, false, false, false, false, true, 4},  {7, false, false, true, false, true, false, false, 5},
      {36, false, true, true, true, true, false, false, -1},
  };
  open_page();
  SekkeiJkRecord& s = design_data().SekkeiJk;
  // Persistent and traction are studied and seismic is not, which keeps box 1 closed for every
  // form while boxes 0 and 26 follow the stress column.
  s.review_persistent = 1;
  s.review_seismic = 0;
  s.review_traction = 1;
  HikaeJkRecord& h = design_data().HikaeJk;
  // Chang's method with this kh formula is the combination in which BH can be open at all; with
  // another kh method the bh column would be false throughout.
  h.pile_embedment_method = 2;
  h.kh_method = 3;  // road-bridge formula: BH follows the form
  set_hikae_jk(form());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    option("opt_gm9", c.form)->click();
    EXPECT_EQ(on("fra_gm9", 1), c.u);
    EXPECT_EQ(on("opt_gm9", 8), c.u);
    EXPECT_EQ(on("fra_gm9", 5), c.width);
    EXPECT_EQ(on("txt_gm9", 4), c.width);
    EXPECT_EQ(on("txt_gm9", 5), c.width);
    EXPECT_EQ(on("fra_gm9", 2), c.material);
    EXPECT_EQ(on("opt_gm9", 10), c.material);
    EXPECT_EQ(on("opt_gm9", 37), c.syw430);
    EXPECT_EQ(on("fra_gm9", 3), c.stress);
    EXPECT_EQ(on("txt_gm9", 0), c.stress);
    EXPECT_FALSE(on("txt_gm9", 1)) << "the seismic situation is not studied";
    EXPECT_EQ(on("txt_gm9", 26), c.stress) << "the traction yield stress follows the traction flag alone";
    EXPECT_EQ(on("fra_gm9", 18), c.joints);
    EXPECT_EQ(on("txt_gm9", 33), c.joints);
    // The click itself writes this field; no store has run yet. Code that reads the record between
    // a click and a store already sees the new mode, while section_mode is still the old one.
    EXPECT_EQ(h.joint_efficiency_mode, c.joints ? 1 : 0);
    EXPECT_EQ(on("txt_gm9", 13), c.bh);
    EXPECT_TRUE(page()->isTabEnabled(0) && page()->isTabEnabled(1));
    // Tabs 2 to 5 exclude one another: form 2 opens tab 2, form 3 tab 3, form 6 tab 4 and form 7
    // tab 5. The other five forms leave the four closed.
    for (int tab = 2; tab <= 5; ++tab) EXPECT_EQ(page()->isTabEnabled(tab), tab == c.tab) << tab;
    const std::vector<bool> once = enabled_states();
    opt_gm9_Click(form(), c.form);
    EXPECT_EQ(enabled_states(), once) << "the chosen form clicked again";
  }
  // A grade stays chosen when its option is greyed out.
  option("opt_gm9", 2)->click();
  // Option 37 is open for form 2 and closed for form 1, so it must be picked under form 2 before
  // the form changes.
  option("opt_gm9", 37)->click();
  option("opt_gm9", 1)->click();
  EXPECT_FALSE(on("opt_gm9", 37));
  EXPECT_TRUE(chosen(37));
}

// Form 7 is chosen first because it has a sub-tab of its own. The comparison covers the tab flags,
// so a handler call that closed tab 5 for an unrelated index would fail as well.
TEST_F(AnchoragePageTest, ChoicesWithoutARuleChangeOnlyTheSubTabs) {
  open_page();
  option("opt_gm9", 7)->click();
  const std::vector<bool> before = enabled_states();
  // The handler is called without a click, so the selected options stay put and only the reaction
  // to the index is tested.
  for (int index : {8, 9, 23, 10, 11, 37, 12, 13, 22, 30, 32, 33}) opt_gm9_Click(form(), index);
  EXPECT_EQ(enabled_states(), before);
  EXPECT_EQ(member<QRadioButton>(&form(), "opt_gm9", 34), nullptr) << "the array has no element 34";
}

// The four rows separate the conditions: box 27 needs both the traction flag and the anchor check,
// so it stays closed for traction 1 with check 0 and for traction 0 with check 1.
TEST_F(AnchoragePageTest, DisplacementAndProtrusionFollowTheStudiedSituations) {
  open_page();
  struct Case {
    int persistent, seismic, traction, anchor_check;
  } cases[] = {{1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.persistent) + std::to_string(c.seismic) + std::to_string(c.traction) +
                 std::to_string(c.anchor_check));
    SekkeiJkRecord& s = design_data().SekkeiJk;
    s.review_persistent = static_cast<std::int16_t>(c.persistent);
    s.review_seismic = static_cast<std::int16_t>(c.seismic);
    s.review_traction = static_cast<std::int16_t>(c.traction);
    s.traction_anchor_check = static_cast<std::int16_t>(c.anchor_check);
    // The displacement check is on and the protrusion choice is not the ground surface; otherwise
    // both groups would be closed whatever situations are studied.
    design_data().HikaeJk.allowable_disp_switch = 1;
    design_data().HikaeJk.plane_intersection = 0;
    set_hikae_jk(form());
    EXPECT_TRUE(on("fra_gm9", 12));
    EXPECT_TRUE(on("txt_gm9", 20)) << "the persistent allowance opens with the check alone";
    EXPECT_EQ(on("txt_gm9", 21), c.seismic == 1);
    EXPECT_EQ(on("txt_gm9", 27), c.traction == 1 && c.anchor_check == 1);
    EXPECT_EQ(on("txt_gm9", 6), c.persistent == 1);
    EXPECT_EQ(on("txt_gm9", 14), c.seismic == 1);
    EXPECT_EQ(on("txt_gm9", 28), c.traction == 1 && c.anchor_check == 1);
    // The fill has ticked this box from allowable_disp_switch, so one click clears it. The three
    // allowances and their frame must then close even for situations that are studied.
    control<QCheckBox>("chk_gm9", 2)->click();
    for (int box : {20, 21, 27}) EXPECT_FALSE(on("txt_gm9", box)) << box;
    EXPECT_FALSE(on("fra_gm9", 12));
  }
}

TEST_F(AnchoragePageTest, GroundSurfaceClickedWritesZeroButAFillShowsTheStoredLengths) {
  open_page();
  HikaeJkRecord& h = design_data().HikaeJk;
  h.plane_intersection = 1;
  // The first three lengths belong to boxes 6, 14 and 28. They are non-zero under the
  // ground-surface choice, so a fill that zeroed them would be noticed.
  h.virtual_protrusion = {1.5, 1.25, 2, 0};
  set_hikae_jk(form());
  for (int b : {6, 14, 28}) EXPECT_FALSE(on("txt_gm9", b)) << b;
  EXPECT_EQ(box("txt_gm9", 6)->text(), "1.500");
  EXPECT_EQ(box("txt_gm9", 14)->text(), "1.250");
  // Storing right after the fill has to give the same length back; merely looking at the page must
  // not change the project.
  put_hikae_jk(form());
  EXPECT_DOUBLE_EQ(h.virtual_protrusion[0], 1.5);

  // The fill left option 21 chosen, so option 20 is clicked first to make the next click on 21 a
  // change made by the user. Only that click zeroes the boxes.
  option("opt_gm9", 20)->click();
  EXPECT_TRUE(on("fra_gm9", 9));
  option("opt_gm9", 21)->click();
  for (int b : {6, 14, 28}) {
    EXPECT_EQ(box("txt_gm9", b)->text(), "0.000") << b;
    EXPECT_FALSE(on("txt_gm9", b)) << b;
  }
  option("opt_gm9", 20)->click();
  EXPECT_EQ(box("txt_gm9", 6)->text(), "0.000") << "ﾀｲ材位置 does not bring the lengths back";
  // The zeros are now ordinary box contents and reach the record, although the choice is back at
  // code 0 and the boxes could take lengths again.
  put_hikae_jk(form());
  EXPECT_EQ(h.plane_intersection, 0);
  EXPECT_DOUBLE_EQ(h.virtual_protrusion[0], 0);
  EXPECT_DOUBLE_EQ(h.virtual_protrusion[2], 0);
}

// Separates what the page shows from what is stored. After the click option 19 is still selected
// but unusable, and the store, not the click, moves the method to code 1, which the next fill
// shows as option 18.
TEST_F(AnchoragePageTest, GroundTypeLeavesAnUnusableKcMethodChosenButGreyedAndStoresTheUsableOne) {
  open_page();
  HikaeJkRecord& h = design_data().HikaeJk;
  h.pile_embedment_method = 2;
  h.kc_method = 2;
  set_hikae_jk(form());
  ASSERT_TRUE(chosen(19));
  option("opt_gm9", 27)->click();
  EXPECT_TRUE(chosen(19));
  EXPECT_FALSE(on("opt_gm9", 19));
  for (int b : {10, 11, 12}) EXPECT_FALSE(on("txt_gm9", b)) << b;
  // A run straight after the click hands on what the page will show next.
  put_hikae_jk(form());
  EXPECT_EQ(h.pile_embedment_method, 0);
  EXPECT_EQ(h.kc_method, 1);
  set_hikae_jk(form());
  EXPECT_TRUE(chosen(18));
  EXPECT_TRUE(on("txt_gm9", 11));
}

// Here the state comes from the fill alone, without a click on a method. The order inside the fill
// matters: the α inputs stay open on ground 0 and 1, whereas the first test, where the method is
// clicked last, finds them closed.
TEST_F(AnchoragePageTest, EachKcInputOpensWithItsMethodOnItsGroundOnlyAndTheKhInputsWithChang) {
  struct Case {
    int ground, kc;
    bool kc10, kc11, kc12;
  } cases[] = {
      {2, 0, false, false, false}, {2, 1, false, false, false}, {2, 2, false, false, false},
      {0, 0, true, false, false},  {0, 1, false, true, false},  {1, 0, true, false, false},
      {1, 2, false, false, true},
  };
  open_page();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ground) + " " + std::to_string(c.kc));
    design_data().HikaeJk.pile_embedment_method = static_cast<std::int16_t>(c.ground);
    design_data().HikaeJk.kc_method = static_cast<std::int16_t>(c.kc);
    design_data().HikaeJk.section_mode = 0;
    // Selects box 23 as the kh input to watch and lets BH open, so both can be compared with the
    // chang flag.
    design_data().HikaeJk.kh_method = 3;  // road-bridge formula
    design_data().SekkeiJk.review_persistent = 1;
    set_hikae_jk(form());
    EXPECT_EQ(on("txt_gm9", 10), c.kc10);
    EXPECT_EQ(on("txt_gm9", 11), c.kc11);
    EXPECT_EQ(on("txt_gm9", 12), c.kc12);
    const bool chang = c.ground == 2;
    EXPECT_EQ(on("txt_gm9", 23), chang);
    EXPECT_EQ(on("txt_gm9", 13), chang) << "BH";
    // The fill clicks the kh method after the ground type: the α inputs open under any ground.
    EXPECT_TRUE(on("fra_gm9", 19));
    EXPECT_TRUE(on("txt_gm9", 29));
  }
}

TEST_F(AnchoragePageTest, GivenEmbedmentDepthFollowsItsCheckBox) {
  open_page();
  HikaeJkRecord& h = design_data().HikaeJk;
  h.embedment_depth_input = 1;
  h.embedment_depth = 12.345;
  set_hikae_jk(form());
  EXPECT_TRUE(on("txt_gm9", 22));
  // The box shows two decimals, so 12.345 appears as 12.35.
  EXPECT_EQ(box("txt_gm9", 22)->text(), "12.35");
  h.embedment_depth_input = 0;
  set_hikae_jk(form());
  EXPECT_FALSE(on("txt_gm9", 22));
}

// ---- fix-ups -----------------------------------------------------------------

TEST_F(AnchoragePageTest, FillFitsTheStartAndKcMethodAndTheStoreKeepsToThem) {
  // option is what the page shows for the fitted start. Stored 2 has two options: the deflection
  // flag picks 22 when it is 0 and 30 when it is 1, so row 1, 1, 1 is stored as 2 and shown as
  // option 30.
  struct Start {
    int method, start, flag, option, stored;
  } starts[] = {
      {0, 2, 0, 13, 1}, {0, 1, 0, 13, 1}, {0, 0, 1, 12, 0}, {1, 1, 0, 22, 2}, {1, 1, 1, 30, 2},
      {1, 2, 1, 30, 2}, {1, 0, 0, 12, 0}, {2, 2, 0, 12, 0}, {2, 1, 1, 12, 0},
  };
  open_page();
  HikaeJkRecord& h = design_data().HikaeJk;
  for (const Start& c : starts) {
    SCOPED_TRACE(std::to_string(c.method) + " " + std::to_string(c.start) + " " + std::to_string(c.flag));
    // The rule function is checked by itself first, so a failure below points to the fill or the
    // store rather than to the rule.
    EXPECT_EQ(fitted_active_plane_start(static_cast<std::int16_t>(c.start), static_cast<std::int16_t>(c.method)),
              c.stored);
    design_data().SekkeiJk.embedment_method = static_cast<std::int16_t>(c.method);
    h.active_plane_start = static_cast<std::int16_t>(c.start);
    h.deflection_flag = static_cast<std::int16_t>(c.flag);
    set_hikae_jk(form());
    // The fill changes the record as well as the page, so opening the page is enough to correct a
    // stored start.
    EXPECT_EQ(h.active_plane_start, c.stored) << "the fill writes the fitted start";
    EXPECT_TRUE(chosen(c.option));
    put_hikae_jk(form());
    EXPECT_EQ(h.active_plane_start, c.stored);
    EXPECT_EQ(on("opt_gm9", 13), c.method == 0);
    EXPECT_EQ(on("opt_gm9", 30), c.method == 1);
    EXPECT_TRUE(on("opt_gm9", 12));
  }
  // Ground 0 has no kc code 2 and turns it into 1; ground 1 has no code 1 and turns it into 2.
  // Ground 2 keeps both, since it does not use the kc inputs.
  struct Kc {
    int ground, kc, option, stored;
  } kcs[] = {{0, 2, 18, 1}, {0, 0, 17, 0}, {0, 1, 18, 1}, {1, 1, 19, 2}, {1, 0, 17, 0}, {2, 1, 18, 1}, {2, 2, 19, 2}};
  for (const Kc& c : kcs) {
    SCOPED_TRACE(std::to_string(c.ground) + " " + std::to_string(c.kc));
    EXPECT_EQ(fitted_kc_method(static_cast<std::int16_t>(c.kc), static_cast<std::int16_t>(c.ground)), c.stored);
    h.pile_embedment_method = static_cast<std::int16_t>(c.ground);
    h.kc_method = static_cast<std::int16_t>(c.kc);
    set_hikae_jk(form());
    EXPECT_EQ(h.kc_method, c.stored);
    EXPECT_TRUE(chosen(c.option));
    put_hikae_jk(form());
    EXPECT_EQ(h.kc_method, c.stored);
  }
}

// The store has to fit the start again with the current method, because the page may still show an
// option chosen under the previous one.
TEST_F(AnchoragePageTest, AMethodChangedOnTheBasicConditionsPageReachesTheStoredStart) {
  open_page();
  design_data().SekkeiJk.embedment_method = 0;
  design_data().HikaeJk.active_plane_start = 1;
  set_hikae_jk(form());
  ASSERT_TRUE(chosen(13));
  // Page 0 is stored first by every command that stores them all.
  design_data().SekkeiJk.embedment_method = 1;
  // No fill runs in between: the page was filled under method 0 with start 1, and the store turns
  // that into 2 for method 1, then into 0 for method 2.
  put_hikae_jk(form());
  EXPECT_EQ(design_data().HikaeJk.active_plane_start, 2);
  design_data().SekkeiJk.embedment_method = 2;
  put_hikae_jk(form());
  EXPECT_EQ(design_data().HikaeJk.active_plane_start, 0);
}

TEST_F(AnchoragePageTest, StoredCodesWithoutAnOptionAndHiddenBoxes) {
  open_page();
  HikaeJkRecord& h = design_data().HikaeJk;
  // This first fill selects option 1, which gives the next fill, with a code that selects nothing,
  // a known option to leave in place.
  h.section_mode = 1;
  set_hikae_jk(form());
  h.section_mode = 3;  // no option: the steel rules, no joint efficiency
  // Each value has a second decimal that the store must round away: 295.46 becomes 295.5 and
  // 390.04 becomes 390.0. The seismic and traction values go the same way although their boxes are
  // hidden.
  h.yield_stress = {295.46, 390.04, 430.06, 0};
  h.digits = 6;
  set_hikae_jk(form());
  EXPECT_TRUE(on("fra_gm9", 2));
  EXPECT_TRUE(on("txt_gm9", 4));
  EXPECT_EQ(h.joint_efficiency_mode, 0);
  for (int hidden : {1, 26, 3}) EXPECT_FALSE(own_visible(box("txt_gm9", hidden))) << hidden;
  EXPECT_FALSE(own_visible(control<QWidget>("fra_gm9", 11)));
  EXPECT_TRUE(own_visible(box("txt_gm9", 0)));
  put_hikae_jk(form());
  // The store reads the form from the options, so an unknown code is replaced by the one that
  // belongs to the selected option.
  EXPECT_EQ(h.section_mode, 1) << "the option still chosen";
  EXPECT_DOUBLE_EQ(h.yield_stress[0], 295.5);
  EXPECT_DOUBLE_EQ(h.yield_stress[1], 390.0);
  EXPECT_DOUBLE_EQ(h.yield_stress[2], 430.1);
  EXPECT_EQ(h.digits, 6);
}

TEST_F(AnchoragePageTest, SteelPipePilesStoreCodeEightAndComeBack) {
  open_page();
  HikaeJkRecord& h = design_data().HikaeJk;
  option("opt_gm9", 3)->click();
  put_hikae_jk(form());
  EXPECT_EQ(h.section_mode, 8);
  ASSERT_TRUE(savefile(projects() / "pipes.vk3"));
  // Overwritten so that the 8 read below can only come from the file.
  h.section_mode = 0;
  ASSERT_TRUE(openfile(projects() / "pipes.vk3"));
  EXPECT_EQ(h.section_mode, 8);
  set_hikae_jk(form());
  EXPECT_TRUE(chosen(3));
  EXPECT_FALSE(on("fra_gm9", 5));
  EXPECT_FALSE(on("txt_gm9", 4));
  EXPECT_TRUE(page()->isTabEnabled(3));
}

TEST_F(AnchoragePageTest, HelpButtonsRunTheirSubTabsHelpCommands) {
  Form1& f = open_page();
  std::vector<int> ran;
  for (int index = 14; index <= 19; ++index)
    f.set_command_handler("cmdHelp_" + std::to_string(index), [&ran, index] { ran.push_back(index); });
  // Each section sub-tab opens with its member form.
  const int forms[6] = {0, 0, 2, 3, 6, 7};
  for (int index = 14; index <= 19; ++index) {
    option("opt_gm9", forms[index - 14])->click();
    control<QPushButton>("cmdHelp", index)->click();
  }
  EXPECT_EQ(ran, (std::vector<int>{14, 15, 16, 17, 18, 19}));
  const char* captions[6] = {"条件１", "条件２", "矢板任意", "鋼管杭指定", "ＰＣ矢板任意", "Ｈ形鋼指定"};
  ASSERT_EQ(page()->count(), 6);
  for (int t = 0; t < 6; ++t) EXPECT_EQ(page()->tabText(t), QString::fromUtf8(captions[t]));
}

// ---- pile grids ----------------------------------------------------------------

using AnchorageGridsTest = PagesTest;

// Filled records are shown without gaps: records 1 and 4 become grid rows 1 and 2. The store
// writes them back to records 0 and 1 and clears the rest, so a record's position is not kept over
// a fill and store.
TEST_F(AnchorageGridsTest, PipePilesCloseUpAndLoseTheirLegacyValue) {
  QvxFlg grid;
  std::array<KokanKuiRow, kPileRowSize> rows{};
  rows[1] = {800, 12, 50000, 1200, 5};
  rows[4] = {1000, 14, 80000, 1600, 5};
  // Filled with nines so that any read into the grid or write from the store would be visible; the
  // grid shows the six records before it.
  rows[6] = {9, 9, 9, 9, 9};
  set_kokankui_grd(grid, rows);
  EXPECT_EQ(grid.RowCount(), 7);
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.CellText(0, 3), "断面二次ﾓｰﾒﾝﾄ(cm4)");
  EXPECT_EQ(grid.CellText(1, 1), "800.0");
  EXPECT_EQ(grid.CellText(2, 0), "2");
  EXPECT_EQ(grid.CellText(2, 3), "80000");
  grid.CellText(3, 1, "600");
  grid.CellText(3, 2, "0.0005");  // too thin: dropped
  put_kokankui_grd(grid, rows);
  EXPECT_DOUBLE_EQ(rows[0].diameter, 800);
  EXPECT_DOUBLE_EQ(rows[1].i, 80000);
  EXPECT_DOUBLE_EQ(rows[0].spare, 0);
  EXPECT_DOUBLE_EQ(rows[1].spare, 0);
  for (int r = 2; r < 6; ++r) EXPECT_DOUBLE_EQ(rows[static_cast<std::size_t>(r)].diameter, 0) << r;
  EXPECT_DOUBLE_EQ(rows[6].spare, 9) << "the spare record is never touched";
}

// A half goes to the even neighbour: 2345.5 gives 2346, but 2344.5 gives 2344. Grid and store must
// round alike, or a typed value could change again when stored.
TEST_F(AnchorageGridsTest, HPileSectionsAreWholeNumbersRoundedHalfToEven) {
  start_with_pages();
  QvxFlg grid;
  std::array<HKuiRow, kPileRowSize> rows{};
  rows[0] = {300, 300, 10, 15, 20000, 1300, 5};
  rows[2] = {400, 400, 13, 0, 1, 1, 0};  // no flange thickness: neither shown nor kept
  set_hkui_grd(grid, rows);
  EXPECT_EQ(grid.ColCount(), 7);
  EXPECT_EQ(grid.CellText(1, 5), "20000");
  EXPECT_TRUE(grid.CellText(2, 1).isEmpty());
  // Typed by the user: the grid rounds; set by code: the store rounds.
  EXPECT_TRUE(grid.enter_text(1, 5, "2345.5").isEmpty());
  EXPECT_EQ(grid.CellText(1, 5), "2346");
  EXPECT_TRUE(grid.enter_text(1, 6, "2344.5").isEmpty());
  EXPECT_EQ(grid.CellText(1, 6), "2344");
  // Text set this way is not rounded by the grid, so 124.5 and 123.5 reach the store as they are
  // and both become 124.
  grid.CellText(2, 1, "500");
  grid.CellText(2, 2, "200");
  grid.CellText(2, 3, "10");
  grid.CellText(2, 4, "16");
  grid.CellText(2, 5, "124.5");
  grid.CellText(2, 6, "123.5");
  put_hkui_grd(grid, rows);
  EXPECT_EQ(rows[0].i, 2346);
  EXPECT_EQ(rows[0].z, 2344);
  EXPECT_DOUBLE_EQ(rows[0].spare, 0) << "the legacy value is gone at the first store";
  EXPECT_EQ(rows[1].i, 124);
  EXPECT_EQ(rows[1].z, 124);
  // The incomplete third record was left out by the fill, so the store has nothing to write back
  // for it and clears it.
  EXPECT_DOUBLE_EQ(rows[2].height, 0);
  set_hkui_grd(grid, rows);
  EXPECT_EQ(grid.CellText(1, 5), "2346");
}

TEST_F(AnchorageGridsTest, PileGridColumnsHaveTheirWidths) {
  start_with_pages();
  QvxFlg pipe;
  set_kokankui_grd(pipe, {});
  QvxFlg h_pile;
  set_hkui_grd(h_pile, {});
  const std::pair<QvxFlg*, std::vector<int>> cases[] = {{&pipe, {500, 900, 900, 1400, 1400}},
                                                        {&h_pile, {500, 900, 900, 900, 900, 1200, 1200}}};
  for (const auto& [grid, twips] : cases) {
    ASSERT_EQ(grid->ColCount(), static_cast<int>(twips.size()));
    for (std::size_t c = 0; c < twips.size(); ++c)
      EXPECT_EQ(grid->columnWidth(static_cast<int>(c)), (twips[c] + 7) / 15)
          << grid->GridId().toStdString() << " " << c;
  }
}

// The limit applies to the rounded value: 2147483647.4 rounds down to the largest integer and is
// taken, while 2147483647.5 rounds up past it and is refused. An empty text is accepted as no
// entry.
TEST_F(AnchorageGridsTest, HPileSectionsBeyondA32BitIntegerAreRefused) {
  start_with_pages();
  QvxFlg grid;
  std::array<HKuiRow, kPileRowSize> rows{};
  rows[0] = {300, 300, 10, 15, 20000, 1300, 0};
  set_hkui_grd(grid, rows);
  const std::pair<const char*, bool> cases[] = {
      {"2147483647", true},
      {"2147483647.4", true},
      {"2147483647.5", false},
      {"-2147483649", false},
      {"3e10", false},
      {"abc", false},
      {"", true},
      {"-2147483648.5", false},  // within the type, yet no section has a negative I
  };
  for (auto [text, taken] : cases) {
    SCOPED_TRACE(text);
    // Restored on each pass, so the check after a refusal compares with a known text and not with
    // the last accepted one.
    grid.CellText(1, 5, "20000");
    const QString why = grid.enter_text(1, 5, QString::fromUtf8(text));
    EXPECT_EQ(why.isEmpty(), taken) << why.toStdString();
    if (!taken) {
      EXPECT_EQ(grid.CellText(1, 5), "20000") << "the refused text is not taken";
    }
  }
  // paste_text is given no position, so the current cell is set first. Pasting has to apply the
  // same limit as typing.
  grid.setCurrentCell(1, 5);
  EXPECT_FALSE(grid.paste_text("99999999999").isEmpty());
  // Text that reaches the cell past the checks counts as no number.
  grid.CellText(1, 5, "99999999999");
  put_hkui_grd(grid, rows);
  EXPECT_EQ(rows[0].i, 0);
}

// ---- the page and its files --------------------------------------------------

class AnchorageFilesTest : public AnchoragePageTest {
 public:
  // Lines hold the value first and the key last, so the key is matched at the line's end and the
  // text before it is returned with its trailing blank, as in "2.75 ". The first match wins, and a
  // key that is not found gives "(missing)" instead of failing here.
  std::string value_of(const std::string& key) {
    for (std::string line : lines_of(programs() / "CAL_HKE.DAT")) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() >= key.size() && line.compare(line.size() - key.size(), key.size(), key) == 0)
        return line.substr(0, line.size() - key.size());
    }
    return "(missing)";
  }
  // Runs the calculation command with the save question answered in advance. The boxes shown are
  // thrown away, so a test that cares about messages has to call boxes_of itself.
  void run_f5() {
    answers({"No"});  // the save question
    boxes_of([&] { form().run_command("mnuCal"); });
  }
};

// The typed factors stay in their boxes when form 1 is chosen, yet the run writes 1.00 for each.
// Going back to form 0 brings the typed values into the file without typing them again.
TEST_F(AnchorageFilesTest, JointEfficienciesReachCalHkeOnlyForTheirForms) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  ASSERT_EQ(design_data().SekkeiJk.anchorage_type, 0);
  choose_item(4);
  const char* keys[3] = {"$矢板の低減率[根入れ長(I)]", "$矢板の低減率[矢板断面(I)]", "$矢板の低減率[矢板断面(Z)]"};
  option("opt_gm9", 0)->click();
  box("txt_gm9", 31)->setText("0.80");
  box("txt_gm9", 32)->setText("0.70");
  box("txt_gm9", 33)->setText("0.60");
  option("opt_gm9", 1)->click();
  run_f5();
  for (const char* key : keys) EXPECT_EQ(value_of(key), "1.00 ") << key;
  option("opt_gm9", 0)->click();
  run_f5();
  EXPECT_EQ(value_of(keys[0]), "0.80 ");
  EXPECT_EQ(value_of(keys[1]), "0.70 ");
  EXPECT_EQ(value_of(keys[2]), "0.60 ");
}

TEST_F(AnchorageFilesTest, TheSampleOpensOnPageFourAndAnEditSurvivesSaveOpenAndF5) {
  Form1& f = start_with_pages();
  const std::string path = sample_project();
  ASSERT_TRUE(load_project(f, path));
  // A copy, not a reference, so the comparison uses what the file held even if the fill adjusts
  // the record.
  const HikaeJkRecord stored = design_data().HikaeJk;
  choose_item(4);
  EXPECT_EQ(f.tab_no, 4);
  EXPECT_TRUE(chosen(29)) << "Chang's method";
  EXPECT_EQ(box("txt_gm9", 2)->text(), format_number(stored.young_modulus, "###0.0"));
  EXPECT_EQ(box("txt_gm9", 18)->text(), format_number(stored.embedment_factor, "###0.00"));
  EXPECT_EQ(box("txt_gm9", 19)->text(), format_number(stored.embedment_rounding, "###0.0"));

  box("txt_gm9", 18)->setText("2.75");
  box("txt_gm9", 20)->setText("7.5");
  // The width beside "地盤" is the ground's.
  ASSERT_EQ(control<QLabel>("lbl_gm9", 6)->text(), "地盤");
  box("txt_gm9", 4)->setText("1.25");
  box("txt_gm9", 5)->setText("2.5");
  // Nothing is stored by hand before this: the save command itself has to collect the edited
  // boxes.
  ASSERT_TRUE(file_save(f));
  // Emptied so that the values found after loading cannot be left over from before the save.
  design_data().HikaeJk = HikaeJkRecord{};
  ASSERT_TRUE(load_project(f, path));
  EXPECT_DOUBLE_EQ(design_data().HikaeJk.embedment_factor, 2.75);
  choose_item(4);
  EXPECT_EQ(box("txt_gm9", 18)->text(), "2.75");
  run_f5();
  EXPECT_EQ(value_of("$根入れ長係数"), "2.75 ");
  EXPECT_EQ(value_of("$許容変位量(常時)"), "7.50 ");
  EXPECT_EQ(value_of("$地盤の有効幅"), "1.250 ");
  EXPECT_EQ(value_of("$控え工の有効幅"), "2.500 ");
}

// Loading has to apply the same fix-ups as the fill, or a file saved without visiting the page
// would keep combinations that the page does not allow.
TEST_F(AnchorageFilesTest, TheForcedFieldsAreInAFileSavedStraightAfterOpen) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  HikaeJkRecord& h = design_data().HikaeJk;
  // A file whose anchorage the page would never show: written without the page.
  h.section_mode = 0;
  // Three contradictions are planted: form 0 with the joint mode off, kc code 2 on ground 0, and
  // start 2 under embedment method 0. Each is expected back as 1.
  h.joint_efficiency_mode = 0;
  h.pile_embedment_method = 0;
  h.kc_method = 2;
  h.active_plane_start = 2;
  design_data().SekkeiJk.embedment_method = 0;
  ASSERT_TRUE(savefile(projects() / "odd.vk3"));
  ASSERT_TRUE(load_project(f, project("odd.vk3")));
  ASSERT_TRUE(savefile(projects() / "straight.vk3"));
  h = HikaeJkRecord{};
  ASSERT_TRUE(openfile(projects() / "straight.vk3"));
  EXPECT_EQ(h.joint_efficiency_mode, 1);
  EXPECT_EQ(h.kc_method, 1);
  EXPECT_EQ(h.active_plane_start, 1);
}

TEST_F(AnchorageFilesTest, FillAndStoreLeaveEverySampleAndTheTemplateByteForByte) {
  Form1& f = open_page();  // on screen before the projects are read: no other page is stored
  const std::vector<std::filesystem::path> paths = template_and_samples();
  // Without a minimum, an empty list of files would let the loop pass without testing anything.
  ASSERT_GE(paths.size(), 6u);
  for (const std::filesystem::path& path : paths)
    expect_fill_and_store_keep_bytes(f, path, set_hikae_jk, put_hikae_jk, /*every_page=*/false);
}

TEST_F(AnchorageFilesTest, PicksComeBackInCatalogueOrder) {
  Form1& f = start_with_pages();
  ASSERT_TRUE(load_project(f, sample_project()));
  // The installed sections numbered 3 and 15, picked in the other order.
  int three = -1, fifteen = -1;
  for (int i = 0; i < YaitaCatalogue.count; ++i) {
    // User-added sections are passed over, since their numbers could repeat those of installed
    // ones; the picks set below are numbers of installed sections.
    if (YaitaCatalogue.user_added[i] != 0) continue;
    if (YaitaCatalogue.number[i] == 3 && three < 0) three = i;
    if (YaitaCatalogue.number[i] == 15 && fifteen < 0) fifteen = i;
  }
  ASSERT_GE(three, 0);
  // The test needs section 3 to stand before section 15 in the catalogue; otherwise the expected
  // order would prove nothing.
  ASSERT_GT(fifteen, three);
  HikaeJkRecord& h = design_data().HikaeJk;
  h.steel_picks.fill(0);
  h.steel_picks[0] = 15;
  h.steel_picks[1] = 3;
  // The count goes with the array and must match it. The user picks are cleared as well, so that
  // exactly two rows are expected to be selected.
  h.steel_pick_count = 2;
  h.steel_user_pick_count = 0;
  h.steel_user_picks.fill(0);
  choose_item(4);
  auto* list = form().findChild<QListWidget*>("lst_gm10");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->item(three)->isSelected());
  EXPECT_TRUE(list->item(fifteen)->isSelected());
  EXPECT_EQ(list->selectedItems().size(), 2);
  // The store rebuilds the picks by going down the list, so 15, 3 comes back as 3, 15 and the
  // unused places stay 0.
  put_hikae_jk(f);
  EXPECT_EQ(h.steel_pick_count, 2);
  EXPECT_EQ(h.steel_picks[0], 3);
  EXPECT_EQ(h.steel_picks[1], 15);
  EXPECT_EQ(h.steel_picks[2], 0);
}

// Looks at the effective state on the sample's page: isEnabled is also false when a parent is
// disabled. The grid must in addition refuse a text given to it directly, and accept it again once
// option 29 is chosen.
TEST_F(AnchorageFilesTest, GroundTypesGreyTheKhInputsAndTheDepthGridRefusesInput) {
  start_on_sample_page(4);
  for (int method : {27, 28}) {
    SCOPED_TRACE(method);
    option("opt_gm9", method)->click();
    QvxFlg* depths = grid("qvxflg_optposM_1");
    EXPECT_FALSE(depths->isEnabled());
    EXPECT_FALSE(depths->enter_text(1, 1, "3.0").isEmpty());
    for (int b : kKhBoxes) EXPECT_FALSE(box("txt_gm9", b)->isEnabled()) << b;
    EXPECT_FALSE(control<QWidget>("fra_gm9", 7)->isEnabled());
  }
  option("opt_gm9", 29)->click();
  EXPECT_TRUE(grid("qvxflg_optposM_1")->enter_text(1, 1, "3.0").isEmpty());
}

}  // namespace
}  // namespace kpz::test

namespace kpz::test {
namespace {

using AnchorageRunTest = AnchorageFilesTest;

// The check has to stop the run before output begins, and it has to see the box's current text,
// since no store or focus change comes before the command.
TEST_F(AnchorageRunTest, AnEmbedmentRoundingUnitOfZeroStopsF5BeforeAnyConditionFile) {
  start_on_sample_page(4);
  box("txt_gm9", 19)->setText("0");  // typed, the focus never left
  // A file left by an earlier run would make the check for its absence meaningless.
  std::filesystem::remove(programs() / "CAL_HKE.DAT");
  answers({"No"});
  const std::vector<std::string> boxes = boxes_of([&] { form().run_command("mnuCal"); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("根入れ長丸め単位は0.1以上を設定してください."), std::string::npos) << boxes[0];
  EXPECT_FALSE(std::filesystem::exists(programs() / "CAL_HKE.DAT"));

  // The same page then runs with a valid unit, which shows that the stopped run left nothing
  // blocked.
  box("txt_gm9", 19)->setText("0.5");
  run_f5();
  // This value is written without a fixed format: a leading blank for the sign and no zero before
  // the point, unlike the "2.75 " style of the other lengths.
  EXPECT_EQ(value_of("$根入れ長丸め単位"), " .5 ") << "the plain number output";
}

}  // namespace
}  // namespace kpz::test
