// The forms kit: rules run for changes from code and from the user alike (never
// for list selections made by code), tri-state boxes, sub-tabs, own states and
// the tab order.
#include "main/widgets/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "tests/support/headless.h"

namespace kpz::test {
namespace {

// Builds small forms in memory under a bare root widget, drives them from code or by clicks, and
// reads back what the helpers report. Controls are made under a name and index such as opt_x_7,
// and the wiring helpers pick up a whole family by its prefix. Rules report to one shared list of
// indexes, so the order in which they ran can be compared as a whole. gtest makes a new fixture
// for each test, so the root and the list start empty, while the application that widgets need is
// ensured once per suite.
class FormsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_test_application(); }
  std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
  std::vector<int> ran;
  // The handler keeps only the index, not which rule ran, so a test that wires several families
  // must give their controls different indexes. It captures this and must not outlive the fixture.
  RuleHandler record() {
    return [this](int index) { ran.push_back(index); };
  }
};

TEST_F(FormsTest, RulesRunForChangesFromCodeAsFromTheUser) {
  QWidget* frame = add_frame(root.get(), "fra_x_0", "枠", {});
  add_option(frame, "opt_x_3", "a", {});
  add_option(frame, "opt_x_7", "b", {});
  add_check(root.get(), "chk_x_1", "c", {});
  add_combo(root.get(), "cbo_x_2", {"i", "j"}, {});
  auto* list = new QListWidget(root.get());
  list->setObjectName("lst_x_4");
  list->addItems({"p", "q"});
  wire_option_rule(root.get(), "opt_x", record());
  wire_check_rule(root.get(), "chk_x", record());
  wire_combo_rule(root.get(), "cbo_x", record());
  wire_list_rule(root.get(), "lst_x", record());

  EXPECT_EQ(selected_option(root.get(), "opt_x", {3, 7}), -1) << "a group may have no choice";
  select_option(member<QRadioButton>(root.get(), "opt_x", 7));
  member<QRadioButton>(root.get(), "opt_x", 3)->click();
  select_option(member<QRadioButton>(root.get(), "opt_x", 3));  // already selected: no change, no rule
  set_check_value(member<QCheckBox>(root.get(), "chk_x", 1), 1);
  member<QComboBox>(root.get(), "cbo_x", 2)->setCurrentIndex(1);
  list->setCurrentRow(1);
  // Index 4 belongs to the list and must stay out of ran, for a current row set by code as well as
  // for an item selected by code.
  list->item(0)->setSelected(true);
  EXPECT_EQ(ran, (std::vector<int>{7, 3, 1, 2})) << "no rule for the list's selections by code";
  EXPECT_EQ(selected_option(root.get(), "opt_x", {3, 7}), 3);
}

TEST_F(FormsTest, TriStateBoxesHoldThreeValues) {
  QCheckBox* box = add_check(root.get(), "chk_x_0", "c", {});
  box->setTristate(true);
  for (int value : {2, 1, 0, 2}) {
    set_check_value(box, value);
    EXPECT_EQ(check_value(box), value);
  }
  QCheckBox* plain = add_check(root.get(), "chk_x_1", "c", {});
  set_check_value(plain, 2);
  EXPECT_EQ(check_value(plain), 1) << "a two-state box ticks for any value but 0";
}

TEST_F(FormsTest, ASubTabThatBecomesUnavailableGivesWayToTheFirst) {
  auto* tabs = new QTabWidget(root.get());
  for (const char* caption : {"0", "1", "2"}) tabs->addTab(new QWidget, caption);
  tabs->setCurrentIndex(2);
  set_sub_tab_enabled(tabs, 1, false);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(tabs->isTabVisible(1)) << "stays visible";
  // This time the tab switched off is the current one. The page moves to 0, not to the neighbour
  // 1, which is itself disabled by now.
  set_sub_tab_enabled(tabs, 2, false);
  EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(FormsTest, OwnStatesAreReadWhateverTheParentShows) {
  QWidget* frame = add_panel(root.get(), "fra_x_0", {});
  QLineEdit* box = add_text(frame, "txt_x_0", {});
  frame->setEnabled(false);
  // Qt's isEnabled() and isVisible() now answer false for the box as well, because they include
  // the ancestors. The own states must still be true.
  frame->hide();
  EXPECT_TRUE(own_enabled(box));
  EXPECT_TRUE(own_visible(box));
  box->setEnabled(false);
  box->hide();
  EXPECT_FALSE(own_enabled(box));
  EXPECT_FALSE(own_visible(box));
}

// Where Tab goes from a control: the next widget of the focus chain that takes Tab.
QWidget* next_stop(QWidget* widget) {
  // The focus chain is a ring, so coming back to the start means that no other widget takes Tab.
  // Children of the widget are passed over, as they count as part of the same stop.
  for (QWidget* w = widget->nextInFocusChain(); w && w != widget; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) && !widget->isAncestorOf(w)) return w;
  return nullptr;
}

TEST_F(FormsTest, TabGoesTopDownThroughFramesAndTheirControls) {
  QWidget* top = add_frame(root.get(), "fra_x_1", "上", {1500, 0, 3000, 1500});
  QWidget* bottom = add_frame(root.get(), "fra_x_2", "下", {0, 1800, 3000, 1500});
  // Controls are created in the reverse of the expected order, so creation order alone would fail.
  // t1 and t2 share the height 300, where the left one goes first.
  QLineEdit* b2 = add_text(bottom, "txt_x_2", {0, 600, 900, 300});
  QLineEdit* b1 = add_text(bottom, "txt_x_1", {0, 300, 900, 300});
  QLineEdit* t2 = add_text(top, "txt_x_4", {1200, 300, 900, 300});
  QLineEdit* t1 = add_text(top, "txt_x_3", {0, 300, 900, 300});
  order_tabs_top_down(root.get());
  EXPECT_EQ(next_stop(t1), t2);
  EXPECT_EQ(next_stop(t2), b1);
  EXPECT_EQ(next_stop(b1), b2);
}

}  // namespace
}  // namespace kpz::test
