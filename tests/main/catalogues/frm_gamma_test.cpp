// The partial-factor editor: every box shows and stores its own factor, OK rounds
// to two decimals, Cancel, Import and Export leave GammaJk alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>

#include "main/catalogues/frmGamma.h"
#include "main/model/design_data.h"
#include "platform/textio.h"
#include "tests/main/catalogues/old_gamma_file.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"
#include "tests/support/group_box_contents.h"

namespace kpz {
namespace {

using Field = std::function<double&(GammaJkRecord&)>;

// The box map as the dialog's tables give it, written out independently of the
// dialog's own map: each row lists its boxes and, for each, the factor it shows.
struct MapRow {
  // The boxes are the numbers N in the object names txt_gmm_N, in the same order as the pointers
  // that fields returns.
  std::vector<int> boxes;
  // The pointers lead into the record passed in, so they can be used to read or to set a factor,
  // and they are valid only as long as that record lives.
  std::function<std::vector<double*>(GammaJkRecord&)> fields;
};

template <class A>
std::vector<double*> first(A& a, std::size_t n) {
  // Collects the addresses of the first n elements; a is taken by reference because pointers into
  // a copy would dangle on return. The caller must keep n within the array.
  std::vector<double*> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(&a[i]);
  return out;
}

const std::vector<MapRow>& box_table() {
  // Box numbers do not follow the order of the columns. In many rows the last column has a number
  // far from the others: boxes 59, 60 and 125 show elements 0, 1 and 2 of wale.yield_stress. A box
  // that is moved or added in the dialog needs its change here too, or the tests compare it with
  // the wrong factor.
  static const std::vector<MapRow> table = {
      {{0, 1, 2}, [](auto& s) { return first(s.embedment.tan_phi, 3); }},
      {{3, 4, 5}, [](auto& s) { return first(s.embedment.cohesion, 3); }},
      {{6, 7, 8}, [](auto& s) { return first(s.embedment.effective_unit_weight, 3); }},
      {{9, 10, 11}, [](auto& s) { return first(s.embedment.wall_friction, 3); }},
      {{12, 13, 14}, [](auto& s) { return first(s.embedment.surcharge, 3); }},
      {{15, 16, 17}, [](auto& s) { return first(s.embedment.residual_water, 3); }},
      {{18, 19, 20}, [](auto& s) { return first(s.embedment.other_forces, 3); }},
      {{21}, [](auto& s) { return std::vector<double*>{&s.embedment.kh}; }},
      {{22, 23, 24}, [](auto& s) { return first(s.embedment.structural_analysis, 3); }},
      {{25, 26, 27}, [](auto& s) { return first(s.stress.tan_phi, 3); }},
      {{28, 29, 30}, [](auto& s) { return first(s.stress.cohesion, 3); }},
      {{31, 32, 33}, [](auto& s) { return first(s.stress.effective_unit_weight, 3); }},
      {{34, 35, 36}, [](auto& s) { return first(s.stress.wall_friction, 3); }},
      {{37, 38, 39}, [](auto& s) { return first(s.stress.surcharge, 3); }},
      {{40, 41, 42}, [](auto& s) { return first(s.stress.residual_water, 3); }},
      {{43, 44, 45}, [](auto& s) { return first(s.stress.other_forces, 3); }},
      {{46}, [](auto& s) { return std::vector<double*>{&s.stress.kh}; }},
      {{47, 48, 49}, [](auto& s) { return first(s.stress.yield_stress, 3); }},
      {{50, 51, 52}, [](auto& s) { return first(s.stress.structural_analysis, 3); }},
      {{105, 106, 107, 108, 109, 110, 111},
       [](auto& s) {
         // Traction has one value per factor, held in separate members instead of arrays, so the
         // pointers are listed in box order.
         auto& t = s.traction;
         return std::vector<double*>{&t.tan_phi,   &t.cohesion,       &t.effective_unit_weight, &t.wall_friction,
                                     &t.surcharge, &t.residual_water, &t.other_forces};
       }},
      {{53, 54, 55, 123}, [](auto& s) { return first(s.tie_member.yield_stress, 4); }},
      {{56, 57, 58, 124}, [](auto& s) { return first(s.tie_member.structural_analysis, 4); }},
      {{59, 60, 125}, [](auto& s) { return first(s.wale.yield_stress, 3); }},
      {{61, 62, 126}, [](auto& s) { return first(s.wale.structural_analysis, 3); }},
      {{63, 64, 127}, [](auto& s) { return first(s.anchor_pile.lateral_resistance, 3); }},
      {{65, 66, 128}, [](auto& s) { return first(s.anchor_pile.yield_stress, 3); }},
      {{67, 68, 129}, [](auto& s) { return first(s.anchor_pile.structural_analysis, 3); }},
      {{69, 70, 130}, [](auto& s) { return first(s.anchor_slab.active_pressure, 3); }},
      {{71, 72, 131}, [](auto& s) { return first(s.anchor_slab.passive_pressure, 3); }},
      {{73, 74, 132}, [](auto& s) { return first(s.anchor_slab.tie_reaction, 3); }},
      {{75, 76, 133}, [](auto& s) { return first(s.anchor_slab.structural_analysis, 3); }},
      {{77, 78, 134}, [](auto& s) { return first(s.coupled_piles.superstructure_weight, 3); }},
      {{79, 80, 135}, [](auto& s) { return first(s.coupled_piles.soil_on_superstructure, 3); }},
      {{81, 82, 136}, [](auto& s) { return first(s.coupled_piles.surcharge, 3); }},
      {{83}, [](auto& s) { return std::vector<double*>{&s.coupled_piles.kh}; }},
      {{84, 85, 137}, [](auto& s) { return first(s.coupled_piles.lateral_subgrade, 3); }},
      {{86, 87, 138}, [](auto& s) { return first(s.coupled_piles.yield_stress, 3); }},
      {{88, 89, 139}, [](auto& s) { return first(s.coupled_piles.structural_analysis, 3); }},
      {{90, 91, 140}, [](auto& s) { return first(s.coupled_bearing.cohesion, 3); }},
      {{92, 93, 141}, [](auto& s) { return first(s.coupled_bearing.n_value, 3); }},
      {{94, 95, 142}, [](auto& s) { return first(s.coupled_bearing.pullout_resistance, 3); }},
      {{96, 97, 143}, [](auto& s) { return first(s.coupled_bearing.pushin_resistance[0], 3); }},
      {{98, 99, 144}, [](auto& s) { return first(s.coupled_bearing.pushin_resistance[1], 3); }},
      {{100, 101, 145}, [](auto& s) { return first(s.coupled_bearing.structural_analysis, 3); }},
      {{102, 103, 104},
       [](auto& s) {
         auto& b = s.coupled_bearing;
         return std::vector<double*>{&b.nsf_skin, &b.nsf_tip, &b.nsf_compression};
       }},
  };
  return table;
}

// Every box with the factor it shows in set.
std::vector<std::pair<int, double*>> expected_map(GammaJkRecord& set) {
  std::vector<std::pair<int, double*>> out;
  for (const MapRow& row : box_table()) {
    // The pointers refer to the caller's set. That is why the function takes a non-const
    // reference, and why tests make a local copy before they inspect a const record.
    auto fields = row.fields(set);
    EXPECT_EQ(fields.size(), row.boxes.size());
    for (std::size_t i = 0; i < row.boxes.size(); ++i) out.emplace_back(row.boxes[i], fields[i]);
  }
  return out;
}


using test::old_file_lines;
using test::row;

// Every factor a distinct value with two decimals: 1.01, 1.02, ...
GammaJkRecord distinct_set(double start = 1.0) {
  GammaJkRecord set;
  int n = 0;
  // The numbers follow the order of box_table, not the box numbers. With start 1.0, box 0 gets
  // 1.01 and the last of the 135 boxes 2.35. Sets with different starts overlap in range but
  // differ in every single box, so a factor stored in a wrong place or left unchanged is noticed.
  for (auto& [index, field] : expected_map(set)) *field = start + 0.01 * ++n;
  return set;
}

// Runs each test with a dialog that works on the global GammaJk. The global set is saved and
// restored around every test, and the answer script is removed, so no test sees the factors or
// answers of another.
class FrmGammaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    unsetenv("KPZ_ANSWERS");
    saved_ = GammaJk;
  }
  void TearDown() override {
    unsetenv("KPZ_ANSWERS");
    GammaJk = saved_;
  }
  // Writes the script that answers dialogs in place of a user, one line per answer, and points
  // KPZ_ANSWERS to it. A second call overwrites the file, so the new answers replace the old ones.
  void answers(const std::string& lines) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "answers", lines), "");
    setenv("KPZ_ANSWERS", (scratch_ / "answers").c_str(), 1);
  }
  // Gives null when the form has no such box, which the first test uses to check the gaps in the
  // numbering.
  static QLineEdit* box(const frmGamma& form, int index) {
    return form.findChild<QLineEdit*>("txt_gmm_" + QString::number(index));
  }
  // Delivers the focus-out event straight to the box, so its reaction runs at once and the form
  // need not be shown or hold the focus.
  static void leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
  }

  ScratchFolder scratch_;
  GammaJkRecord saved_;
};

TEST_F(FrmGammaTest, EveryBoxShowsItsFactorAndOkStoresItBack) {
  GammaJk = distinct_set();
  frmGamma form;
  // The expected texts come from a copy, so this test holds no pointers into the global set that
  // the form works on.
  GammaJkRecord shown = GammaJk;
  std::set<int> boxes;
  for (auto& [index, field] : expected_map(shown)) {
    boxes.insert(index);
    ASSERT_NE(box(form, index), nullptr) << index;
    EXPECT_EQ(box(form, index)->text().toStdString(), QString::number(*field, 'f', 2).toStdString()) << "box " << index;
    EXPECT_EQ(box(form, index)->maxLength(), 10);
  }
  // The set drops repeated numbers, so 135 proves that the table lists no box twice. The next
  // check finds just as many boxes in the form, so none is left out of the table.
  EXPECT_EQ(boxes.size(), 135u);
  EXPECT_EQ(form.findChildren<QLineEdit*>(QRegularExpression("^txt_gmm_")).size(), 135);
  // Numbers 0 to 145 less these 11 make the 135 boxes.
  for (int missing = 112; missing <= 122; ++missing) EXPECT_EQ(box(form, missing), nullptr);

  // New values typed into every box come back, each into its own factor.
  GammaJkRecord typed = distinct_set(3.0);
  for (auto& [index, field] : expected_map(typed)) box(form, index)->setText(QString::number(*field, 'f', 2));
  form.cmdOk_Click();
  GammaJkRecord stored = GammaJk;
  auto got = expected_map(stored);
  auto want = expected_map(typed);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(*got[i].second, *want[i].second) << got[i].first;
}

TEST_F(FrmGammaTest, OkWithoutChangeKeepsTwoDecimals) {
  GammaJk = distinct_set();
  // OK stores what the boxes show, so a third decimal is lost even if nobody typed anything: 1.234
  // becomes 1.23. The next two factors show that this holds for a hidden and a disabled box as
  // well.
  GammaJk.embedment.tan_phi[0] = 1.234;
  GammaJk.coupled_piles.kh = 0.456;           // hidden box
  GammaJk.coupled_bearing.n_value[1] = 1.115;  // disabled box
  frmGamma form;
  form.cmdOk_Click();
  EXPECT_DOUBLE_EQ(GammaJk.embedment.tan_phi[0], 1.23);
  EXPECT_DOUBLE_EQ(GammaJk.coupled_piles.kh, 0.46);
  EXPECT_DOUBLE_EQ(GammaJk.coupled_bearing.n_value[1], 1.12);
  EXPECT_DOUBLE_EQ(GammaJk.embedment.tan_phi[1], 1.02);
}

TEST_F(FrmGammaTest, EmptiedOrGarbledBoxShowsZeroAndStoresZero) {
  GammaJk = distinct_set();
  frmGamma form;
  // Leaving a box rewrites its text as a number with two decimals. Text without a leading number
  // becomes 0.00, while 2.5x keeps its number and becomes 2.50.
  box(form, 5)->setText("");
  leave(box(form, 5));
  EXPECT_EQ(box(form, 5)->text(), "0.00");
  box(form, 6)->setText("abc");
  leave(box(form, 6));
  EXPECT_EQ(box(form, 6)->text(), "0.00");
  box(form, 7)->setText("2.5x");
  leave(box(form, 7));
  EXPECT_EQ(box(form, 7)->text(), "2.50");
  box(form, 8)->setText("");  // stored as 0 even without leaving the box
  form.cmdOk_Click();
  // Box 5 is cohesion[2], and boxes 6 to 8 are the three unit weights.
  EXPECT_EQ(GammaJk.embedment.cohesion[2], 0);
  EXPECT_EQ(GammaJk.embedment.effective_unit_weight[0], 0);
  EXPECT_EQ(GammaJk.embedment.effective_unit_weight[1], 2.5);
  EXPECT_EQ(GammaJk.embedment.effective_unit_weight[2], 0);
}

TEST_F(FrmGammaTest, CancelLeavesTheSetAndFixedBoxesKeepTheirState) {
  GammaJk = distinct_set();
  // Saved before the form exists, so a change made while opening it would be noticed too.
  const GammaJkRecord before = GammaJk;
  frmGamma form;
  box(form, 0)->setText("9.99");
  form.cmdCancel_Click();
  EXPECT_EQ(GammaJk, before);
  EXPECT_FALSE(form.confirmed());

  // isEnabledTo the parent asks for the box's own state. Plain isEnabled would be false for every
  // box on a tab that is not current, because the frame around it is disabled, and would hide a
  // box enabled by mistake.
  for (int index : {18, 19, 20, 43, 44, 45, 111, 90, 91, 140, 92, 93, 141})
    EXPECT_FALSE(box(form, index)->isEnabledTo(box(form, index)->parentWidget())) << index;
  EXPECT_TRUE(box(form, 0)->isEnabledTo(box(form, 0)->parentWidget()));
  // isHidden is true only for a widget hidden on purpose. In a form that was never shown,
  // isVisible would be false for every box.
  EXPECT_TRUE(box(form, 83)->isHidden());
}

// Enter confirms the dialog; Esc is the help key: it opens the dialog's help
// page and neither cancels nor closes, so the edits stay in the boxes.
TEST_F(FrmGammaTest, EnterConfirmsAndEscOpensTheHelp) {
  GammaJk = distinct_set();
  // The third decimal is a probe: as OK rounds to two, finding 0.126 unchanged after Esc proves
  // that nothing was stored.
  GammaJk.stress.kh = 0.126;
  frmGamma form;
  // The form must be shown here, because the test tells an open dialog from a closed one by
  // isVisible.
  form.show();
  auto* kh = form.findChild<QLineEdit*>("txt_gmm_46");
  kh->setText("0.5");
  kh->setFocus();
  ::testing::internal::CaptureStderr();
  // The key goes to the box and not to the form, as it does for a user who is typing, so it must
  // have its effect from inside a box.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(kh, &escape);
  // Opening a page is reported on stderr as a KPZOPEN record. Exactly one is expected, so a key
  // handled by both box and form would fail.
  const auto opened = test::record_lines(::testing::internal::GetCapturedStderr(), {"KPZOPEN"});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with("help/部分係数の追加.htm")) << opened[0];
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.confirmed());
  EXPECT_EQ(kh->text(), "0.5");
  EXPECT_DOUBLE_EQ(GammaJk.stress.kh, 0.126);

  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(kh, &enter);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.confirmed());
  EXPECT_DOUBLE_EQ(GammaJk.stress.kh, 0.5);
}

using test::contents_of;

// Each frame's column headings stand below its caption and border, every line of
// them in full, above the first row of boxes; the frames of a tab lie inside
// their page and apart from each other.
TEST_F(FrmGammaTest, ColumnHeadingsStandInsideTheirFrames) {
  frmGamma form;
  form.show();
  int headings = 0;
  for (int f = 1; f <= 11; ++f) {
    if (f == 8) continue;  // the coupled piles' frame holds two frames, no headings
    const QString name = "fra_gmm_" + QString::number(f);
    auto* frame = form.findChild<QGroupBox*>(name);
    ASSERT_NE(frame, nullptr) << name.toStdString();
    // The frame's own rectangle includes its caption and border; a heading must stay within the
    // smaller area inside them.
    const QRect inside = contents_of(*frame);
    // Starts at the lower edge of the frame and moves up to the topmost box.
    int first_row = frame->height();
    for (auto* box : frame->findChildren<QLineEdit*>()) first_row = std::min(first_row, box->y());
    for (auto* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      // The headings are the labels without an object name. A heading that is given a name would
      // escape these checks and be missed in the final count.
      if (!label->objectName().isEmpty()) continue;  // the row captions
      ++headings;
      const int lines = static_cast<int>(label->text().count('\n')) + 1;
      const QRect at = label->geometry();
      SCOPED_TRACE(name.toStdString() + " " + label->text().toStdString());
      EXPECT_TRUE(inside.contains(at)) << "heading " << at.top() << ".." << at.bottom() << ", contents from "
                                       << inside.top();
      // A label clips text that is taller than itself, so a heading of two lines needs at least
      // twice the line spacing.
      EXPECT_GE(at.height(), lines * label->fontMetrics().lineSpacing());
      EXPECT_LE(at.bottom(), first_row);
    }
    QWidget* parent = frame->parentWidget();
    // The geometry is given in the parent's coordinates, where the parent's own rect starts at 0,
    // 0, so the two can be compared directly.
    EXPECT_TRUE(parent->rect().contains(frame->geometry())) << name.toStdString();
    // Only frames with the same parent are compared, since only they share coordinates.
    // isVisibleTo keeps the check working on tabs that are not current and leaves out frames
    // hidden on purpose.
    for (auto* other : parent->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
      if (other != frame && other->isVisibleTo(parent)) {
        EXPECT_FALSE(other->geometry().intersects(frame->geometry()))
            << name.toStdString() << " meets " << other->objectName().toStdString();
      }
  }
  // Without this count the test would pass if the search found no headings at all.
  EXPECT_EQ(headings, 27);
}

TEST_F(FrmGammaTest, OnlyTheCurrentTabsFrameIsEnabled) {
  frmGamma form;
  auto* tabs = form.findChild<QTabWidget*>("SSTab1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "部分係数１");
  // Frame fra_tgmm_ i belongs to tab i, both counted from 0. The first tab is current on opening,
  // and changing the tab must disable the old frame as well as enable the new one.
  auto frame = [&](int i) { return form.findChild<QGroupBox*>("fra_tgmm_" + QString::number(i)); };
  EXPECT_TRUE(frame(0)->isEnabled());
  EXPECT_FALSE(frame(1)->isEnabled());
  EXPECT_FALSE(frame(2)->isEnabled());
  tabs->setCurrentIndex(2);
  EXPECT_FALSE(frame(0)->isEnabled());
  EXPECT_FALSE(frame(1)->isEnabled());
  EXPECT_TRUE(frame(2)->isEnabled());
}

TEST_F(FrmGammaTest, ImportThenCancelLeavesTheSet) {
  GammaJk = distinct_set();
  const GammaJkRecord before = GammaJk;
  const GammaJkRecord other = distinct_set(2.0);
  ASSERT_EQ(write_gamma_file(scratch_ / "other.vkg", other), "");
  // The script's only line is the path that the import's file dialog returns.
  answers((scratch_ / "other.vkg").string() + "\n");
  frmGamma form;
  // The import must overwrite this edit: box 0 then shows 2.01 from the file, neither 7.77 nor the
  // old 1.01.
  box(form, 0)->setText("7.77");
  form.cmdImport_Click();
  EXPECT_EQ(box(form, 0)->text().toStdString(), QString::number(other.embedment.tan_phi[0], 'f', 2).toStdString());
  // Box 145 is the third column of the last bearing row, far from box 0, so an import that
  // refreshes only part of the boxes is noticed.
  EXPECT_EQ(box(form, 145)->text().toStdString(), QString::number(other.coupled_bearing.structural_analysis[2], 'f', 2).toStdString());
  form.cmdCancel_Click();
  EXPECT_EQ(GammaJk, before);
}

TEST_F(FrmGammaTest, ImportThenOkTakesTheFile) {
  GammaJk = distinct_set();
  const GammaJkRecord other = distinct_set(2.0);
  ASSERT_EQ(write_gamma_file(scratch_ / "other.vkg", other), "");
  answers((scratch_ / "other.vkg").string() + "\n");
  frmGamma form;
  form.cmdImport_Click();
  form.cmdOk_Click();
  // Both sets are copied because expected_map needs records it may point into, and other is const.
  GammaJkRecord stored = GammaJk, wanted = other;
  auto got = expected_map(stored);
  auto want = expected_map(wanted);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(*got[i].second, *want[i].second) << got[i].first;
}

TEST_F(FrmGammaTest, CancelledFileDialogsChangeNothing) {
  GammaJk = distinct_set();
  // An empty line stands for a cancelled file dialog; the first answers Import and the second
  // Export.
  answers("\n\n");
  frmGamma form;
  box(form, 0)->setText("7.77");
  form.cmdImport_Click();
  EXPECT_EQ(box(form, 0)->text(), "7.77");
  form.cmdExport_Click();
  // The working copy still holds 1.01, so a cancelled export has not carried the typed 7.77 over
  // into it.
  EXPECT_EQ(form.working_copy().embedment.tan_phi[0], GammaJk.embedment.tan_phi[0]);
}

TEST_F(FrmGammaTest, ExportWritesTheEditedValuesWhileTheSetKeepsTheOld) {
  GammaJk = distinct_set();
  const GammaJkRecord before = GammaJk;
  answers((scratch_ / "out.vkg").string() + "\n");
  frmGamma form;
  box(form, 0)->setText("4.56");
  // Box 126 is the third column of the wale's structural analysis factor, so the edits cover a
  // first and a last column.
  box(form, 126)->setText("1.5");
  form.cmdExport_Click();
  auto written = read_current_gamma_file(scratch_ / "out.vkg");
  ASSERT_TRUE(written);
  EXPECT_DOUBLE_EQ(written->embedment.tan_phi[0], 4.56);
  EXPECT_DOUBLE_EQ(written->wale.structural_analysis[2], 1.5);
  // A factor that was not edited goes into the file with the value from the set, here 1.27.
  EXPECT_DOUBLE_EQ(written->stress.tan_phi[1], before.stress.tan_phi[1]);
  form.cmdCancel_Click();
  EXPECT_EQ(GammaJk, before);
}

// An old file has no traction factors; under the deflection-curve method with
// the embedment items that the main window shows, they come from the file's
// embedment factors (variable column, as the completion dialog answers by default).
TEST_F(FrmGammaTest, OldFileUnderDeflectionCurveTakesTractionFromEmbedment) {
  QWidget window;
  // Each group of options needs a frame of its own: radio buttons under one parent exclude each
  // other, so in a common frame checking one would uncheck the others.
  QGroupBox ground(&window), items(&window), method(&window);
  auto option = [](QGroupBox* frame, int index, bool checked) {
    auto* button = new QRadioButton(frame);
    // The options are recognised by this object name, so it must match the one used in the main
    // window.
    button->setObjectName("opt_gm1_" + QString::number(index));
    button->setChecked(checked);
  };
  option(&ground, 17, true);
  option(&ground, 18, false);
  option(&items, 7, true);
  option(&items, 8, false);
  option(&method, 2, false);
  option(&method, 3, true);
  option(&method, 9, false);
  // The design data says otherwise: the window's options decide.
  design_data().SekkeiJk.embedment_method = 0;

  const GammaJkRecord source = distinct_set(2.0);
  ASSERT_EQ(write_text_lines(scratch_ / "old.vkg", old_file_lines(source)), "");
  // The first line is the file to import, and the second answers the question that completing an
  // old file raises.
  answers((scratch_ / "old.vkg").string() + "\n111\n");
  // The form gets the window as parent, since the options it has to follow are found there.
  frmGamma form(&window);
  form.cmdImport_Click();
  form.cmdOk_Click();
  // Index 2 is the variable column. With the source starting at 2.0, embedment.tan_phi[2] is 2.03
  // and stress.tan_phi[2] is 2.28, so the last check can tell which of the two sets was used.
  EXPECT_DOUBLE_EQ(GammaJk.traction.tan_phi, source.embedment.tan_phi[2]);
  EXPECT_DOUBLE_EQ(GammaJk.traction.residual_water, source.embedment.residual_water[2]);
  EXPECT_NE(GammaJk.traction.tan_phi, source.stress.tan_phi[2]);
}

TEST_F(FrmGammaTest, HeadlessOpeningTakesOkOrCancelFromTheScript) {
  GammaJk = distinct_set();
  // The third decimal tells the two answers apart without any edit: Cancel leaves 1.234, OK rounds
  // it to 1.23.
  GammaJk.embedment.tan_phi[0] = 1.234;
  answers("Cancel\n");
  edit_Ganma(nullptr);
  EXPECT_DOUBLE_EQ(GammaJk.embedment.tan_phi[0], 1.234);
  answers("OK\n");
  edit_Ganma(nullptr);
  EXPECT_DOUBLE_EQ(GammaJk.embedment.tan_phi[0], 1.23);
}

}  // namespace
}  // namespace kpz
