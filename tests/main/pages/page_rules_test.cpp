// The rules of pages 0, 1 and 6 in the running main window: which inputs,
// frames, figures, help buttons, page entries and commands follow each choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/input_pages.h"
#include "main/pages_rules/general_rules.h"
#include "main/pages_rules/rule_pictures.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

// Controls are addressed as array name and index, so the tests can run through tables of them.
// form() must already have been started by the test that calls these helpers.
class PageRulesTest : public PagesTest {
 protected:
  QWidget* widget(std::string_view array, int index) { return control<QWidget>(array, index); }
  bool on(std::string_view array, int index) { return own_enabled(widget(array, index)); }
  bool shown(std::string_view array, int index) { return own_visible(widget(array, index)); }
  QAction* action(const char* name) {
    QAction* found = form().findChild<QAction*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  bool command_on(const char* name) { return action(name)->isEnabled(); }
  QCheckBox* check(int index) { return control<QCheckBox>("chk_gm1", index); }
  // A click toggles, so it is made only when the box differs from the wanted state. Going through
  // click() rather than setting the mark directly runs the rules as a user's action does.
  void set_check(int index, bool ticked) {
    if (check(index)->isChecked() != ticked) check(index)->click();
  }
  // Place in twips within the containing frame.
  std::pair<int, int> twips_at(std::string_view array, int index) {
    // 15 twips make a pixel at 96 dpi (1440 to the inch), so a frame at pixel (20, 140) is
    // reported as (300, 2100).
    return {widget(array, index)->x() * 15, widget(array, index)->y() * 15};
  }

  // The five statements the basic-conditions rules keep true together.
  void expect_basic_conditions_consistent(const std::string& where) {
    // What is expected is worked out from the options and ticks as they stand now, not from the
    // steps that led there, so this can be called after any sequence of clicks. The trace adds the
    // caller's text to each failure.
    SCOPED_TRACE(where);
    const bool calculated = option("opt_gm1", 4)->isChecked();
    const bool given = option("opt_gm1", 5)->isChecked();
    const bool seismic = check(0)->isChecked();
    const bool traction = check(1)->isChecked();
    // Only the first entry spells out std::pair; the others take their type from it, so whichever
    // entry stands first must keep the full form.
    for (auto [array, index] : {std::pair{"txt_gm1", 2}, {"txt_gm1", 17}, {"txt_gm1", 11}, {"txt_gm1", 10},
                                {"txt_gm1", 16}, {"txt_gm1", 15}, {"txt_gm1", 4}, {"txt_gm1", 5}, {"txt_gm1", 12},
                                {"opt_gm1", 10}, {"lbl_gm1", 2}, {"lbl_gm1", 12}, {"fra_gm1", 12}})
      EXPECT_EQ(on(array, index), calculated) << array << "_" << index;
    // These need both conditions. With the pressures given and the level-1 check ticked,
    // calculated is false and all of them stay off, although the page entry tested next is on.
    for (auto [array, index] : {std::pair{"txt_gm1", 3}, {"txt_gm1", 18}, {"txt_gm1", 9}, {"txt_gm1", 8},
                                {"txt_gm1", 14}, {"txt_gm1", 13}, {"txt_gm1", 6}, {"txt_gm1", 7}, {"fra_gm1", 8},
                                {"lbl_gm1", 3}, {"lbl_gm1", 11}, {"lbl_gm1", 15}})
      EXPECT_EQ(on(array, index), calculated && seismic) << array << "_" << index;
    // A page can be opened from its option on the form and from a menu command, and the two have
    // to agree. This entry follows the level-1 tick alone, whichever way the earth pressures are
    // obtained.
    EXPECT_EQ(on("opt_menu", 1), seismic);
    EXPECT_EQ(command_on("inp_menu_1"), seismic);
    EXPECT_EQ(on("lbl_gm2", 20), seismic);
    EXPECT_EQ(on("txt_gm2", 21), seismic);
    EXPECT_EQ(on("opt_menu", 7), given);
    EXPECT_EQ(command_on("inp_menu_7"), given);
    for (auto [array, index] : {std::pair{"lbl_gm1", 19}, {"lbl_gm1", 20}, {"txt_gm1", 19}, {"txt_gm1", 20},
                                {"lbl_gm1", 23}, {"chk_gm1", 2}})
      EXPECT_EQ(on(array, index), traction) << array << "_" << index;
    // Option 13 is the only anchorage type with the slab calculation, which has a toolbar button
    // and a menu command that switch together.
    const bool slab = option("opt_gm1", 13)->isChecked();
    EXPECT_EQ(command_on("Toolbar1_6"), slab);
    EXPECT_EQ(command_on("mnuCalHkeBan"), slab);
  }
};

// Frames fra_gm2_4 to 6, figures img_gm1_0 to 2 and buttons cmdHelp_3 to 5 run in step, so one
// layout number from 0 to 2 picks the matching three.
TEST_F(PageRulesTest, EachAnchorageTypeShowsItsHeightsFrameFigureAndHelpButtonInPlace) {
  start_with_pages();
  choose_item(0);
  struct Case {
    int option, layout;
    bool slab_check;
  };
  // Options 13 and 19 share layout 1 and differ only in the slab command. Going from 19 back to 13
  // therefore has to switch the command on although nothing visible changes.
  const Case cases[] = {{13, 1, true}, {12, 0, false}, {14, 2, false}, {19, 1, false}, {13, 1, true}, {14, 2, false}};
  for (const Case& c : cases) {
    // setChecked emits toggled but not clicked, so the rules have to follow a change of choice
    // however it is made.
    option("opt_gm1", c.option)->setChecked(true);
    SCOPED_TRACE(c.option);
    // All three layouts are looked at each time, because the one shown before must disappear as
    // well as the new one appear.
    for (int layout = 0; layout < 3; ++layout) {
      EXPECT_EQ(shown("fra_gm2", 4 + layout), layout == c.layout);
      EXPECT_EQ(shown("img_gm1", layout), layout == c.layout);
      EXPECT_EQ(shown("cmdHelp", 3 + layout), layout == c.layout);
    }
    // The expected place is the same for all layouts: whichever frame, figure and button is chosen
    // has to stand where the previous one stood.
    EXPECT_EQ(twips_at("fra_gm2", 4 + c.layout), std::make_pair(300, 2100));
    EXPECT_EQ(twips_at("img_gm1", c.layout), std::make_pair(5580, 300));
    EXPECT_EQ(twips_at("cmdHelp", 3 + c.layout), std::make_pair(120, 6120));
    EXPECT_EQ(command_on("Toolbar1_6"), c.slab_check);
    EXPECT_EQ(command_on("mnuCalHkeBan"), c.slab_check);
  }
}

TEST_F(PageRulesTest, ChoicesSwitchTheirDependentInputsAndPageEntries) {
  start_with_pages();
  choose_item(0);
  // Earth pressures given: every earth-pressure input off, the arbitrary page on;
  // ticking the level-1 check then opens the variable page but no earth-pressure input.
  set_check(0, false);
  // Chosen while the level-1 check is off, so that ticking it afterwards is tried with the
  // pressures already given; the order matters because each handler must respect the other's
  // choice.
  option("opt_gm1", 5)->click();
  set_check(0, true);
  EXPECT_FALSE(on("txt_gm1", 3));
  EXPECT_FALSE(on("txt_gm1", 2));
  EXPECT_TRUE(on("opt_menu", 1));
  EXPECT_TRUE(on("opt_menu", 7));
  EXPECT_TRUE(on("txt_gm2", 21));
  expect_basic_conditions_consistent("given, seismic");
  // Calculated without the level-1 check: only the persistent rows.
  set_check(0, false);
  option("opt_gm1", 4)->click();
  EXPECT_TRUE(on("txt_gm1", 2));
  EXPECT_FALSE(on("txt_gm1", 3));
  EXPECT_FALSE(on("opt_menu", 1));
  EXPECT_FALSE(command_on("inp_menu_1"));
  expect_basic_conditions_consistent("calculated, no seismic");

  // The traction check switches its inputs and the anchorage check, whose mark stays.
  set_check(1, true);
  set_check(2, true);
  // Unticking the traction check switches chk_gm1_2 off but must not clear it, so the user's tick
  // is there again when traction is reviewed once more.
  set_check(1, false);
  EXPECT_FALSE(on("chk_gm1", 2));
  EXPECT_TRUE(check(2)->isChecked());

  // The deflection-curve factor group: on only with the deflection-curve method.
  option("opt_gm1", 8)->setChecked(true);
  // Option 3 is visited twice, so the group is seen going off and coming back. opt_gm1_8 was
  // chosen beforehand to show, after the loop, that switching the group off does not change the
  // choice inside it.
  for (auto [method, group_on] : {std::pair{3, true}, {9, false}, {3, true}, {2, false}}) {
    option("opt_gm1", method)->setChecked(true);
    for (auto [array, index] : {std::pair{"fra_gm1", 15}, {"opt_gm1", 7}, {"opt_gm1", 8}, {"lbl_gm1", 22}})
      EXPECT_EQ(on(array, index), group_on) << method << " " << array << "_" << index;
  }
  EXPECT_TRUE(option("opt_gm1", 8)->isChecked());

  // Residual water and tie geometry.
  option("opt_gm2", 3)->setChecked(true);
  // Option 3 is set just before because setChecked on a button that is already checked emits
  // nothing; this way choosing option 2 is certain to be a change and to run its rule.
  option("opt_gm2", 2)->setChecked(true);
  EXPECT_TRUE(on("txt_gm2", 2));
  EXPECT_TRUE(on("txt_gm2", 19));
  EXPECT_FALSE(on("txt_gm2", 20));
  option("opt_gm2", 4)->setChecked(true);
  EXPECT_FALSE(on("lbl_gm2", 18));
  EXPECT_TRUE(on("lbl_gm2", 19));
  // Option 0 turns the pair round: txt_gm2_2 goes off and txt_gm2_20 on, the opposite of what
  // option 2 gave above.
  option("opt_gm2", 0)->setChecked(true);
  EXPECT_FALSE(on("txt_gm2", 2));
  EXPECT_TRUE(on("txt_gm2", 20));
}

// Looks for orders of clicks that leave the page inconsistent, which the fixed sequences above
// could miss. All five statements are checked after each step, not just at the end.
TEST_F(PageRulesTest, RandomClicksKeepTheBasicConditionsConsistent) {
  start_with_pages();
  choose_item(0);
  // A fixed seed, and plain remainders instead of a standard distribution: mt19937 yields the same
  // numbers with every standard library, while the results of distributions may differ. A failing
  // step can thus be reached again.
  std::mt19937 random(40);
  const int options[] = {2, 3, 9, 4, 5, 12, 13, 14, 19, 6, 15, 7, 8, 10, 11, 16, 17, 18};
  for (int step = 0; step < 400; ++step) {
    const int kind = static_cast<int>(random() % 3);
    std::string what;
    if (kind == 0) {
      const int index = options[random() % std::size(options)];
      // Qt ignores click() on a disabled button, so the walk may pick controls that are switched
      // off at the moment; such a step must simply leave everything consistent.
      option("opt_gm1", index)->click();
      what = "opt_gm1_" + std::to_string(index);
    } else if (kind == 1) {
      const int index = static_cast<int>(random() % 3);
      check(index)->click();
      what = "chk_gm1_" + std::to_string(index);
    } else {
      const int index = static_cast<int>(random() % 5);
      option("opt_gm2", index)->click();
      what = "opt_gm2_" + std::to_string(index);
    }
    expect_basic_conditions_consistent("step " + std::to_string(step) + " " + what);
    // Stops at the first broken step, since later ones would only repeat the same failure and bury
    // the click that caused it.
    if (HasFailure()) break;
  }
}

TEST_F(PageRulesTest, AnchorageTypeThreeShowsItsOneSteelSheetPile) {
  start_with_pages();
  // A full copy, put back at the end of the test: the catalogue is global and the entries written
  // here would otherwise reach the tests that follow.
  const SheetPileCatalogue saved = YaitaCatalogue;
  SheetPileCatalogue& c = YaitaCatalogue;
  c.count = 3;
  // The first two entries share number 5 and differ only in user_added, so a lookup by number
  // alone would confuse them. Pick 5 among the installed piles must give SP-III, and pick 5 among
  // the user's piles USER-5.
  c.number[0] = 5, c.user_added[0] = 0, c.entries[0] = "SP-III                          ";
  c.number[1] = 5, c.user_added[1] = 1, c.entries[1] = "USER-5                          ";
  c.number[2] = 7, c.user_added[2] = 1, c.entries[2] = "USER-7                          ";
  struct Case {
    const char* what;
    std::int16_t mode, installed, user;
    std::int16_t installed_pick, user_pick;
    QString expected;
  };
  // A text that no rule writes, so a display left alone can be told from one written again. The
  // last case needs it: number 7 exists only as a user-added pile, so an installed pick of 7 finds
  // nothing.
  const QString before = "前の表示";
  const Case cases[] = {
      {"member not picked one by one", 1, 1, 0, 5, 0, "鋼矢板任意指定で矢板を１つ選択してください"},
      {"no pick", 2, 0, 0, 0, 0, "鋼矢板は１つだけ選択してください"},
      {"two picks of both kinds", 2, 1, 1, 5, 7, "鋼矢板は１つだけ選択してください"},
      {"an installed pick a user entry shares", 2, 1, 0, 5, 0, "SP-III                          "},
      {"one user-added pick", 2, 0, 1, 0, 5, "USER-5                          "},
      {"no matching entry", 2, 1, 0, 7, 0, before},
  };
  choose_item(0);
  // In the first case exactly one pile is picked, yet the mode is not the one for picking singly,
  // so the mode has to be refused even though the count is right.
  for (const Case& k : cases) {
    HikaeJkRecord& h = design_data().HikaeJk;
    h.section_mode = k.mode;
    h.steel_pick_count = k.installed;
    h.steel_user_pick_count = k.user;
    h.steel_picks[0] = k.installed_pick;
    h.steel_user_picks[0] = k.user_pick;
    // Put back before each case, otherwise the result of the previous one could pass for the
    // result of this one.
    box("txt_gm1", 21)->setText(before);
    // Called directly because changing the record does not run any rule, and the handler has to
    // read the new picks.
    opt_gm1_Click(form(), 19);
    EXPECT_EQ(box("txt_gm1", 21)->text(), k.expected) << k.what;
    EXPECT_FALSE(command_on("mnuCalHkeBan")) << k.what;
    // Another anchorage type leaves the display as it is.
    option("opt_gm1", 12)->click();
    EXPECT_EQ(box("txt_gm1", 21)->text(), k.expected) << k.what;
  }
  YaitaCatalogue = saved;
}

TEST_F(PageRulesTest, VariableSituationOptionsDigitsAndPictures) {
  start_with_pages();
  choose_item(1);
  // Apparent-coefficient method → its value box, the level-handling frames, the rounding.
  struct Case {
    // Read across the four cases: the value box is on with option 2 alone, the level frames with
    // each option but 4, and the rounding with each option but 2.
    int option;
    bool value, levels, rounding;
  };
  for (const Case& c : {Case{4, false, false, true}, Case{2, true, true, false}, Case{13, false, true, true},
                        Case{3, false, true, true}}) {
    option("opt_gm3", c.option)->setChecked(true);
    SCOPED_TRACE(c.option);
    EXPECT_EQ(on("txt_gm3", 4), c.value);
    for (auto [array, index] : {std::pair{"fra_gm3", 2}, {"fra_gm3", 3}, {"fra_gm3", 4}, {"opt_gm3", 5},
                                {"opt_gm3", 6}, {"opt_gm3", 7}, {"opt_gm3", 8}})
      EXPECT_EQ(on(array, index), c.levels) << array << "_" << index;
    EXPECT_EQ(on("cbo_gm3", 0), c.rounding);
    EXPECT_EQ(on("lbl_gm3", 3), c.rounding);
  }
  // Options 0 and 1 exchange their inputs: 1 switches txt_gm3_0 off and txt_gm3_1 with cbo_gm3_1
  // on, and 0 brings the first back.
  option("opt_gm3", 1)->setChecked(true);
  EXPECT_FALSE(on("txt_gm3", 0));
  EXPECT_TRUE(on("txt_gm3", 1));
  EXPECT_TRUE(on("cbo_gm3", 1));
  option("opt_gm3", 0)->setChecked(true);
  EXPECT_TRUE(on("txt_gm3", 0));
  EXPECT_FALSE(on("lbl_gm3", 2));
  EXPECT_FALSE(on("cbo_gm3", 1));

  // Decimals: 0.2 with three, then two; letters count as zero.
  auto* digits = control<QComboBox>("cbo_gm3", 3);
  // Index 0 means two decimals and index 1 three. The box reformats its numbers when the index
  // changes, so the index is set to 0 first to make the later step to 1 a real change.
  digits->setCurrentIndex(0);
  box("txt_gm3", 0)->setText("0.2");
  box("txt_gm3", 4)->setText("abc");
  digits->setCurrentIndex(1);
  EXPECT_EQ(box("txt_gm3", 0)->text(), "0.200");
  EXPECT_EQ(box("txt_gm3", 4)->text(), "0.000");
  // The double nearest to 0.215 lies slightly below it, so rounding its exact binary value to two
  // decimals would give 0.21. The expected 0.22 needs rounding that works on the decimal digits.
  box("txt_gm3", 0)->setText("0.215");
  digits->setCurrentIndex(0);
  EXPECT_EQ(box("txt_gm3", 0)->text(), "0.22");
  box("txt_gm3", 0)->setText("0.2");
  // To three decimals and back: 0.2 becomes 0.200 and then 0.20, so changing the format twice must
  // not alter the number.
  digits->setCurrentIndex(1);
  digits->setCurrentIndex(0);
  EXPECT_EQ(box("txt_gm3", 0)->text(), "0.20");
  put_sindo_jk(form());
  EXPECT_DOUBLE_EQ(design_data().SindoJk.design_kh, 0.2);

  // The pointer over a frame's own area shows its picture; other frames keep it.
  auto* picture = form().findChild<QLabel*>("img_gm3");
  ASSERT_NE(picture, nullptr);
  // No picture is shown until the pointer has been over a frame that has one, and frame 2, tried
  // first, has none.
  EXPECT_TRUE(picture->pixmap().isNull());
  auto move_over = [](QWidget* frame) {
    // A move without any button, sent straight to the frame, so neither the real pointer nor the
    // controls lying on the frame play a part.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), frame->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &move);
  };
  move_over(widget("fra_gm3", 2));
  EXPECT_TRUE(picture->pixmap().isNull());
  // Frames 3, 4, 6 and 7 bring pictures 1 to 4. Frames 2 and 5 come right after 7 and expect 4
  // again, because they must leave the last picture standing; the return to frame 3 shows that the
  // picture can still change afterwards.
  for (auto [frame, number] : {std::pair{3, 1}, {4, 2}, {6, 3}, {7, 4}, {2, 4}, {5, 4}, {3, 1}}) {
    move_over(widget("fra_gm3", frame));
    // QPixmap has no comparison of its own, so both sides are turned into images and compared
    // pixel by pixel.
    EXPECT_EQ(picture->pixmap().toImage(), img_lst1_picture(number).toImage()) << frame;
  }
  EXPECT_EQ(img_lst1_picture(1).size(), QSize(390, 190));
  // The pictures are numbered from 1 to 4; a number past the end gives an empty pixmap.
  EXPECT_TRUE(img_lst1_picture(5).isNull());
}

// The pictures' texts stand whole inside the picture and clear of each other in
// the font in use: the clay picture's "海底面-10m" at the right of both sketches.
TEST_F(PageRulesTest, ThePicturesTextsStandInsideAndApart) {
  auto check = [](const std::vector<PictureText>& texts, const QSizeF& size, const std::string& picture) {
    // Guards the loops below, which would pass without checking anything if a picture had no
    // texts. An ASSERT inside the lambda leaves only the lambda, so the remaining pictures are
    // still checked.
    ASSERT_FALSE(texts.empty()) << picture;
    const QRectF room(QPointF(0, 0), size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const PictureText& a = texts[i];
      // A box that touches the picture's edge still counts as inside, and two boxes that share
      // just an edge do not intersect, so texts may touch but not overlap.
      EXPECT_TRUE(room.contains(a.box)) << picture << ": \"" << a.text.toStdString() << "\" reaches "
                                        << a.box.right() << " of " << size.width();
      // Starting at i + 1 compares each pair once and keeps a text from being compared with
      // itself.
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(a.box.intersects(texts[j].box))
            << picture << ": \"" << a.text.toStdString() << "\" runs into \"" << texts[j].text.toStdString() << "\"";
    }
  };
  for (int number = 1; number <= 4; ++number)
    check(img_lst1_texts(number), img_lst1_picture(number).size(), "img_lst1 picture " + std::to_string(number));
  for (int layout = 0; layout < 3; ++layout)
    check(anchorage_figure_texts(layout), anchorage_figure(layout).size(), "anchorage figure " + std::to_string(layout));
  const auto clay = img_lst1_texts(4);
  EXPECT_EQ(std::count_if(clay.begin(), clay.end(), [](const PictureText& t) { return t.text == "海底面-10m"; }), 2);
}

TEST_F(PageRulesTest, ReplacementSoilOpensItsSurchargesAndSubTabs) {
  start_with_pages();
  choose_item(6);
  QTabWidget* page = form().tab_gm(6);
  struct Case {
    // A surcharge pair is expected on when option 21 is chosen and the review it belongs to is
    // active. The sub-tabs need option 21 alone, and with option 20 everything is off even when
    // both reviews are active.
    int option;
    std::int16_t persistent, seismic;
    bool persistent_pair, seismic_pair, tabs;
  };
  const Case cases[] = {{21, 1, 0, true, false, true},
                        {21, 1, 1, true, true, true},
                        {20, 1, 1, false, false, false},
                        {21, 0, 1, false, true, true}};
  for (const Case& c : cases) {
    design_data().SekkeiJk.review_persistent = c.persistent;
    design_data().SekkeiJk.review_seismic = c.seismic;
    option("opt_gm15", c.option)->setChecked(true);
    // The first two cases both use option 21, so setChecked changes nothing the second time and
    // runs no rule. The direct call makes the handler read the review flags just written to the
    // record.
    opt_gm15_Click(form(), c.option);
    // Packs the case into one number for the failure text: option 21 with persistent 1 and seismic
    // 0 gives 2110.
    SCOPED_TRACE(c.option * 100 + c.persistent * 10 + c.seismic);
    EXPECT_EQ(on("fra_gm19", 10), c.tabs);
    EXPECT_EQ(on("lbl_gm19", 9), c.persistent_pair);
    EXPECT_EQ(on("txt_gm19", 13), c.persistent_pair);
    EXPECT_EQ(on("lbl_gm19", 10), c.seismic_pair);
    EXPECT_EQ(on("txt_gm19", 14), c.seismic_pair);
    EXPECT_EQ(page->isTabEnabled(2), c.tabs);
    EXPECT_EQ(page->isTabEnabled(3), c.tabs);
  }
  design_data().DosouJk.replacement_soil = 2;
  // A record holding 2 must also open as option 21, although choosing that option on the page
  // stores 1. The fill has to apply the rule as well, which the enabled tab shows.
  set_dosou_jk(form());
  EXPECT_TRUE(option("opt_gm15", 21)->isChecked());
  EXPECT_TRUE(page->isTabEnabled(3));
}

TEST_F(PageRulesTest, TheSampleFillLeavesThePagesAsTheRulesGiveThem) {
  start_on_sample_page(0);
  expect_basic_conditions_consistent("sample");
  const int type = design_data().SekkeiJk.anchorage_type;
  // Type 3 has no layout of its own and uses the one of type 1; for types 0 to 2 the layout equals
  // the type.
  const int layout = type == 3 ? 1 : type;
  EXPECT_TRUE(shown("fra_gm2", 4 + layout));
  // Gives the option for each stored mode: 0 is option 2, 1 is 3, 2 is 4 and 3 is 13. The frames
  // are therefore off only with mode 2, and the value box is on only with mode 0.
  const int apparent[] = {2, 3, 4, 13};
  const int mode = design_data().SindoJk.apparent_kh_mode;
  EXPECT_EQ(on("fra_gm3", 2), apparent[mode] != 4);
  EXPECT_EQ(on("txt_gm3", 4), mode == 0);
}

// What this page offers depends on records that other pages own: the form of the front wall, the
// type of anchorage and its form. The test changes those records and fills the page again to see
// the rules follow.
TEST_F(PageRulesTest, CorrosionPageFollowsFrontWallAndAnchorage) {
  start_with_pages();
  choose_item(5);
  DesignData& d = design_data();
  // With protection chosen, txt_gm14_0 depends on the front wall alone; without it the box would
  // be off in all cases and the table could not hold.
  d.FusyokuJk.cathodic_protection = 1;
  struct Case {
    std::int16_t front_form, anchorage_type, anchorage_form;
    bool front, front_reduction, anchorage, anchorage_reduction;
  };
  // In these rows the front wall's inputs are on for forms 0 to 2 and its reduction for form 2
  // only. The anchorage inputs are on for types 0 and 2, while their reduction also needs type 0
  // with form 2: the row 5, 2, 2 has the form but not the type.
  const Case cases[] = {
      {0, 0, 0, true, false, true, false}, {2, 0, 2, true, true, true, true},  {4, 1, 2, false, false, false, false},
      {5, 2, 2, false, false, true, false}, {6, 3, 2, false, false, false, false}, {1, 2, 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    d.YaitaJk.section_mode = c.front_form;
    d.SekkeiJk.anchorage_type = c.anchorage_type;
    d.HikaeJk.section_mode = c.anchorage_form;
    // The records are written directly, which does not touch the controls, so the page has to be
    // filled again before anything is checked.
    set_fusyoku_jk(form());
    SCOPED_TRACE(c.front_form * 100 + c.anchorage_type * 10 + c.anchorage_form);
    for (auto [array, index] : {std::pair{"opt_gm14", 0}, {"opt_gm14", 1}, {"txt_gm14", 0}, {"txt_gm14", 2},
                                {"txt_gm14", 4}, {"lbl_gm14", 4}, {"fra_gm14", 2}, {"fra_gm14", 10}})
      EXPECT_EQ(on(array, index), c.front) << array << "_" << index;
    EXPECT_EQ(on("txt_gm14", 5), c.front_reduction);
    EXPECT_EQ(on("lbl_gm14", 16), c.front_reduction);
    for (auto [array, index] :
         {std::pair{"fra_gm14", 3}, {"txt_gm14", 7}, {"txt_gm14", 8}, {"lbl_gm14", 8}, {"txt_gm14", 18}})
      EXPECT_EQ(on(array, index), c.anchorage) << array << "_" << index;
    EXPECT_EQ(on("txt_gm14", 9), c.anchorage_reduction);
    EXPECT_EQ(on("lbl_gm14", 17), c.anchorage_reduction);
    // These stay on in every row, whatever the wall and the anchorage are.
    for (int index : {6, 11, 12, 13, 14, 15}) EXPECT_TRUE(on("txt_gm14", index)) << index;
    // Port mode: the allowances stay out of sight (16 and 17 with their frame).
    for (int index : {16, 17, 18, 19, 20, 21}) EXPECT_FALSE(widget("txt_gm14", index)->isVisibleTo(&form())) << index;
  }

  // The protection inputs follow the choice; the corroded-section options leave them.
  d.YaitaJk.section_mode = 0;
  set_fusyoku_jk(form());
  option("opt_gm14", 0)->click();
  EXPECT_FALSE(on("txt_gm14", 1));
  // Option 3 belongs to the corroded-section choice, so clicking it must not bring back the
  // protection inputs that option 0 has just switched off.
  option("opt_gm14", 3)->click();
  EXPECT_FALSE(on("lbl_gm14", 1));
  option("opt_gm14", 1)->click();
  EXPECT_TRUE(on("txt_gm14", 0));
  EXPECT_TRUE(on("lbl_gm14", 1));

  // Whole-number fields round halves to even; a text without a number is 0.
  for (auto [typed, stored] : {std::pair{"12.5", 12}, {"13.5", 14}, {"abc", 0}}) {
    box("txt_gm14", 5)->setText(typed);
    put_fusyoku_jk(form());
    EXPECT_EQ(d.FusyokuJk.front_reduction, stored) << typed;
  }

  // A fill writes rates with three decimals, years with one, the protection rate with two.
  d.FusyokuJk.cathodic_protection = 2;
  // Both choices are given the value 2, which is not the number the page stores itself. The fill
  // has to take it as the second option, and storing the page afterwards writes 1, as the last two
  // checks show.
  d.FusyokuJk.corroded_section_mode = 2;
  d.FusyokuJk.protection_rate = 0.9;
  d.FusyokuJk.front_rate[0] = 0.3;
  d.FusyokuJk.member_years[0] = 50;
  set_fusyoku_jk(form());
  EXPECT_EQ(box("txt_gm14", 0)->text(), "0.90");
  EXPECT_EQ(box("txt_gm14", 2)->text(), "0.300");
  EXPECT_EQ(box("txt_gm14", 13)->text(), "50.0");
  EXPECT_TRUE(option("opt_gm14", 1)->isChecked());
  put_fusyoku_jk(form());
  EXPECT_EQ(d.FusyokuJk.cathodic_protection, 1);
  EXPECT_EQ(d.FusyokuJk.corroded_section_mode, 1);
}

TEST_F(PageRulesTest, ProtectionChoicesShowTheirAllowanceFormula) {
  // Starts with a text of its own, so a hint that was never written would show up as "untouched".
  QString status = "untouched";
  const auto set_status = [&status](const QString& text) { status = text; };
  // The handlers get the way to write the status as a callback, so they are tried here before any
  // window exists; the second half repeats the check with the real panel.
  opt_gm14_GotFocus(set_status, 1);
  EXPECT_EQ(status, "腐食しろ＝{(1-電気防食率)×電気防食有効年数＋耐用年数－電気防食有効年数}×腐食速度");
  opt_gm14_LostFocus(set_status, 1);
  EXPECT_EQ(status, "");
  opt_gm14_GotFocus(set_status, 3);
  EXPECT_EQ(status, "") << "the corroded-section options have no hint of their own";
  opt_gm14_GotFocus(set_status, 0);
  EXPECT_EQ(status, "腐食しろ＝耐用年数×腐食速度");

  // In the window: focus on an option writes panel 1, leaving it clears it.
  start_with_pages();
  choose_item(5);
  auto* panel = form().findChild<QLabel*>("stv_gm_1");
  ASSERT_NE(panel, nullptr);
  // The events go straight to the option, so the hint is checked without the window having to hold
  // the real focus.
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(option("opt_gm14", 0), &in);
  EXPECT_EQ(panel->text(), "腐食しろ＝耐用年数×腐食速度");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(option("opt_gm14", 0), &out);
  EXPECT_EQ(panel->text(), "");
}

TEST_F(PageRulesTest, CorrosionEditsReachTheConditionFilesOnF5) {
  Form1& f = start_on_sample_page(5);
  // The two rates have different digits, so finding one of them in a file shows which box it came
  // from. The front wall's rate is looked for in one condition file and the tie member's in
  // another, which would reveal a mix-up between the two.
  box("txt_gm14", 2)->setText("0.123");  // front wall, sea side
  box("txt_gm14", 6)->setText("0.456");  // tie member
  answers({"No"});                       // the save question
  boxes_of([&] { f.run_command("mnuCal"); });
  // A match anywhere in a line counts, so the test does not depend on the column in which the rate
  // is written.
  auto has = [&](const char* file, const std::string& text) {
    const auto lines = lines_of(programs() / file);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("CAL_NIR.DAT", "0.123")) << "the front wall's rate";
  EXPECT_TRUE(has("CAL_HKE.DAT", "0.456")) << "the tie member's rate";
  // The same value is checked in the record, since the calculation has to store the page before it
  // writes its files.
  EXPECT_DOUBLE_EQ(design_data().FusyokuJk.front_rate[0], 0.123);
}

}  // namespace
}  // namespace kpz::test
