// The summary window over trial-result files in a folder: its labels carry the
// texts of the display rules, tabs and labels hide as they say and no key
// reaches a hidden one, Enter and the close box close, Esc does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "main/results/frmKekka.h"
#include "platform/textio.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// Builds the window over a scratch folder and inspects its child widgets by object name, an array
// name and an index such as "lblZen_1". The texts are in place once the constructor returns, so a
// test that needs trial files writes them before it creates the form. The layout tests need no
// files, because they measure fonts, frames and geometry against the longest texts. The key tests
// show the form and send events straight to its widgets.
class FrmKekkaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before the first widget is constructed.
    test::ensure_test_application();
    folder_ = scratch_.path();
  }

  void write(const char* name, const std::string& utf8) {
    // Binary mode keeps the "\r\n" of the texts as written, and opening the stream truncates, so a
    // second write under the same name replaces the first.
    std::ofstream(folder_ / name, std::ios::binary) << to_cp932_lossy(utf8);
  }
  static QString text(const frmKekka& form, const char* name) {
    const auto* label = form.findChild<QLabel*>(name);
    // A missing label gives a text with its name in it, so the comparison fails readably instead
    // of dereferencing null.
    return label ? label->text() : QString("(no label %1)").arg(name);
  }

  ScratchFolder scratch_;
  std::filesystem::path folder_;
};

TEST_F(FrmKekkaTest, ShowsTheSlabRunOfAFolder) {
  write("NEIRE.TRL", "TRLSW,2\r\nZDNMN,0,2990,\"SP-ⅥL\"\r\nZSGM1,335.261,187.3,295.0\r\nZSGM2,634.776,237.8,295.0\r\n"
                     "ZNEIR,-13.474,-14.153,-14.500\r\n");
  // For the slab, HBNF1 has 12.5 against 12.4 and gets "○" in lblHke_4; HBNF2 has 10 against 10.5
  // and gets "×" in lblHke_9.
  write("HIKAE.TRL", "HKESW,1,0\r\nHKSWT,1\r\nT_LEN,20.5,21.25,0,22\r\nHBNF1,12.5,12.4\r\nHBNF2,10,10.5\r\n");
  write("TAIHARA.TRL", "TIZAI,1,3,0,\"高張力鋼490\"\r\nT_ELM,55,2206.18\r\nT_TA1,1,281.4,325.0,0,0\r\n"
                       "T_TA2,1,292.8,325.0,0,0\r\n");
  frmKekka form(folder_);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("計算結果"));
  EXPECT_EQ(form.size(), QSize(544, 355));
  EXPECT_EQ(text(form, "lblZen_0"), QString::fromUtf8("SP-ⅥL"));
  EXPECT_EQ(text(form, "lblZen_1"), "187.3");
  EXPECT_EQ(text(form, "lblZen_2"), QString::fromUtf8("○"));
  EXPECT_EQ(text(form, "lblZen_7"), "-14.500");
  EXPECT_EQ(text(form, "lblTai_0"), QString::fromUtf8("タイロッド：高張力鋼490 径：55 mm"));
  EXPECT_EQ(text(form, "lblTai_7"), QString::fromUtf8("─"));
  EXPECT_EQ(text(form, "lblHke_0"), QString::fromUtf8("控え版"));
  EXPECT_EQ(text(form, "lblHke_1"), "12.500");
  EXPECT_EQ(text(form, "lblHke_4"), QString::fromUtf8("○"));
  EXPECT_EQ(text(form, "lblHke_9"), QString::fromUtf8("×"));
  EXPECT_EQ(text(form, "lblTitle_18"), "EPd");
  // TAIHARA.TRL holds no HROKS record here, so the wale cells keep their dash.
  EXPECT_EQ(text(form, "lblHra_0"), QString::fromUtf8("─"));
  // isHidden is used and not isVisible: the form has not been shown yet, so isVisible would be
  // false for its labels whatever the display rules did.
  EXPECT_TRUE(form.findChild<QLabel*>("lblHke_5")->isHidden());
  EXPECT_TRUE(form.findChild<QLabel*>("lblTitle_16")->isHidden());
  EXPECT_FALSE(form.findChild<QLabel*>("lblHke_4")->isHidden());

  auto* tabs = form.findChild<QTabWidget*>("tabKekka");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->count(), 6);
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tabs->isTabVisible(i), i <= 3) << i;
  EXPECT_TRUE(form.findChild<QPushButton*>("cmdOK")->isDefault());
}

// The text of the largest value a pattern allows: every digit place filled.
QString widest(const char* pattern) {
  QString text = QString::fromLatin1(pattern);
  // "###0.000" becomes "9999.999"; the decimal point stays, so its width is counted too.
  return text.replace('#', '9').replace('0', '9');
}

// What a label needs for a text: the text and the indent a framed label keeps on its aligned side.
int needed_width(const QLabel& label, const QString& text) {
  const QFontMetrics metrics(label.font());
  const bool to_a_side = (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0;
  // This follows QLabel's own rule: a negative indent on a framed label means half the width of an
  // "x" on the aligned side, and a centred text gets no indent.
  const int indent = !to_a_side               ? 0
                     : label.indent() >= 0    ? label.indent()
                     : label.frameWidth() > 0 ? metrics.horizontalAdvance('x') / 2
                                              : 0;
  // contentsRect leaves out the frame but not the margin, so the margin is added here for both
  // sides.
  return metrics.horizontalAdvance(text) + indent + 2 * label.margin();
}

TEST_F(FrmKekkaTest, EveryValueLabelHoldsTheWidestTextOfItsPattern) {
  frmKekka form(folder_);
  struct Group {
    const char* array;
    std::vector<int> labels;
    std::vector<const char*> patterns;  // all a label of the group can show
  };
  // An array is split into groups by what its cells can show. lblZen_1, for example, prints
  // "187.3" for one kind of wall record and "1.000" for another, so it has to hold both 999999.9
  // and 9999.999.
  const std::vector<Group> groups = {
      {"lblZen", {1, 4}, {"###0.000", "#####0.0"}},
      {"lblZen", {3, 6, 7}, {"###0.000"}},
      {"lblTai", {1, 4, 7}, {"###0.000", "#####0.0"}},
      {"lblTai", {3, 6, 9, 10}, {"###0.000"}},
      {"lblHra", {1, 3, 5, 8, 10, 12}, {"#####0.0"}},
      {"lblHke", {1, 6, 11}, {"###0.000", "#####0.0", "####0.000"}},
      {"lblHke", {3, 8, 13}, {"###0.000", "####0.000"}},
      {"lblHke", {5, 10, 15, 16}, {"###0.000"}},
      {"lblHkm", {1, 5, 9, 15, 19, 23}, {"#####0.0"}},
      {"lblHkm", {3, 4, 7, 8, 11, 12, 13, 17, 18, 21, 22, 25, 26, 27}, {"###0.000"}},
      {"lblSiji", {0, 3, 6, 9, 12, 15}, {"#####0.0"}},
      {"lblSiji", {1, 4, 7, 10, 13, 16}, {"###0.000"}},
      {"lblSiji", {18, 20}, {"######0.0"}},
  };
  for (const Group& g : groups)
    for (int index : g.labels) {
      const QString name = QString("%1_%2").arg(g.array).arg(index);
      const auto* label = form.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name.toStdString();
      for (const char* pattern : g.patterns)
        EXPECT_LE(needed_width(*label, widest(pattern)), label->contentsRect().width())
            << name.toStdString() << " " << pattern;
    }
  // Marks and titles too: "×" and the longest state caption.
  for (const char* name : {"lblSiji_2", "lblHra_13", "lblHke_2", "lblZen_2"}) {
    const auto* label = form.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_LE(needed_width(*label, QString::fromUtf8("×")), label->contentsRect().width()) << name;
  }
  for (int title : {36, 41, 44, 48}) {
    const auto* label = form.findChild<QLabel*>("lblTitle_" + QString::number(title));
    EXPECT_LE(needed_width(*label, label->text()), label->contentsRect().width()) << title;
  }
}

TEST_F(FrmKekkaTest, FramedCellsLieInsideTheirFrames) {
  frmKekka form(folder_);
  for (const char* name : {"Frame1", "Frame2", "Frame3", "Frame4"}) {
    const auto* frame = form.findChild<QGroupBox*>(name);
    ASSERT_NE(frame, nullptr) << name;
    // A label's geometry is in its parent's coordinates, so it can be compared directly with the
    // contentsRect of the frame it sits in. Hidden labels are checked as well.
    for (const QLabel* label : frame->findChildren<QLabel*>())
      EXPECT_TRUE(frame->contentsRect().contains(label->geometry()))
          << name << " " << label->objectName().toStdString() << " ends at x " << label->geometry().right();
  }
}

TEST_F(FrmKekkaTest, TheBearingTabShowsEveryDigit) {
  write("NEIRE.TRL", "TRLSW,1\r\nZDNMN,0,2990,\"SP-III\"\r\nZSGM1,335.261,187.3,295.0\r\nZNEIR,-13.4,-14.1,-14.5\r\n");
  // HSIJ1 carries two pairs of load and capacity. The capacity goes to the first cell of its row,
  // so 1785.9 is in lblSiji_0 and 2991.4 in lblSiji_3, with the loads in lblSiji_1 and lblSiji_4.
  write("HIKAE.TRL", "HKESW,2,0\r\nHSJSW,1,1,0\r\nHSIJ1,812.25,1785.9,995.125,2991.4\r\n");
  frmKekka form(folder_);
  const auto* capacity = form.findChild<QLabel*>("lblSiji_0");
  ASSERT_NE(capacity, nullptr);
  EXPECT_EQ(capacity->text(), "1785.9");
  EXPECT_EQ(form.findChild<QLabel*>("lblSiji_3")->text(), "2991.4");
  for (const char* name : {"lblSiji_0", "lblSiji_1", "lblSiji_3", "lblSiji_4"}) {
    const auto* label = form.findChild<QLabel*>(name);
    EXPECT_LE(needed_width(*label, label->text()), label->contentsRect().width()) << name;
  }
}

TEST_F(FrmKekkaTest, OpensOnTheCentreOfTheScreen) {
  QWidget owner;
  // The owner lies near the top left corner, so a form centred on its owner would miss the centre
  // of the screen. It is declared before the form and therefore outlives it.
  owner.setGeometry(10, 10, 200, 150);
  owner.show();
  frmKekka form(folder_, &owner);
  form.show();
  // One pixel is allowed because the centre of a rectangle with an even side is rounded to a whole
  // pixel.
  EXPECT_LE((form.frameGeometry().center() - form.screen()->geometry().center()).manhattanLength(), 1);
  form.close();
}

// Enter closes through the default button and the close box closes; Esc, sent
// where a person's key lands (the focused button, then up to the form), does nothing.
TEST_F(FrmKekkaTest, EnterAndTheCloseBoxCloseAndEscapeDoesNot) {
  frmKekka form(folder_);  // no files: every value cell shows "─"
  EXPECT_EQ(text(form, "lblZen_1"), QString::fromUtf8("─"));
  form.show();
  auto* ok = form.findChild<QPushButton*>("cmdOK");
  ok->setFocus();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(ok, &escape);
  // Sent to the form directly as well, so the check does not depend on the button passing the key
  // on.
  QApplication::sendEvent(&form, &escape);
  EXPECT_TRUE(form.isVisible());
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(ok, &enter);
  EXPECT_FALSE(form.isVisible());
  // The result shows that Enter went through acceptance; a window that had merely been closed
  // would not report Accepted.
  EXPECT_EQ(form.result(), QDialog::Accepted);

  // The first window is already closed, so the close box is tried on a new one.
  frmKekka boxed(folder_);
  boxed.show();
  EXPECT_TRUE(boxed.close());
  EXPECT_FALSE(boxed.isVisible());
}

// No key reaches a hidden page: neither Ctrl+Tab, Ctrl+Shift+Tab nor the tab
// bar's arrows, Home and End, on a single-member run (the coupled-pile and
// bearing pages hidden) and on a coupled-pile run (the single member's hidden).
TEST_F(FrmKekkaTest, NoKeyReachesAHiddenPage) {
  struct Case {
    const char* what;
    const char* hikae;
    std::vector<int> visible;
  };
  const Case cases[] = {
      {"single member", "HKESW,1,0\r\nHKSWT,1\r\n", {0, 1, 2, 3}},
      {"coupled piles", "HKESW,2,0\r\nHSJSW,1,1,0\r\nHSIJ1,812.25,1785.9,995.125,2991.4\r\n", {0, 1, 2, 4, 5}},
  };
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool on_tab_bar;
  };
  // Qt reports Shift+Tab as Key_Backtab, so the backward step is sent with that key and not as
  // Key_Tab with Shift.
  const Press presses[] = {{Qt::Key_Tab, Qt::ControlModifier, false},
                           {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
                           {Qt::Key_Right, Qt::NoModifier, true},
                           {Qt::Key_Left, Qt::NoModifier, true},
                           {Qt::Key_End, Qt::NoModifier, true},
                           {Qt::Key_Home, Qt::NoModifier, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("HIKAE.TRL", c.hikae);
    frmKekka form(folder_);
    form.show();
    auto* tabs = form.findChild<QTabWidget*>("tabKekka");
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
      EXPECT_EQ(tabs->isTabVisible(i), std::count(c.visible.begin(), c.visible.end(), i) == 1) << i;
    // The form is not reset between keys: each key starts from the page the one before it left.
    for (const Press& p : presses) {
      std::set<int> reached;
      // Twice the tab count is 12 presses, enough to go round the four or five visible pages more
      // than once and to push the arrows past both ends.
      for (int n = 0; n < 2 * tabs->count(); ++n) {
        QKeyEvent press(QEvent::KeyPress, p.key, p.modifiers);
        QApplication::sendEvent(p.on_tab_bar ? static_cast<QWidget*>(tabs->tabBar()) : tabs, &press);
        // The page is noted after the press, so the starting page counts only if a key comes back
        // to it.
        reached.insert(tabs->currentIndex());
      }
      for (int page : reached) EXPECT_TRUE(tabs->isTabVisible(page)) << "key " << p.key << " reached page " << page;
      if (p.key == Qt::Key_Tab) {
        // Ctrl+Tab must also visit each visible page, which includes page 0 and so requires
        // wrapping from the last page to the first. The other keys are only held to staying off
        // hidden pages.
        EXPECT_EQ(reached, std::set<int>(c.visible.begin(), c.visible.end()));
      }
    }
  }
}

}  // namespace
}  // namespace kpz
