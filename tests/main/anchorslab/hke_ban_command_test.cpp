// The anchor-slab command in-process and headless: HIKAEBAN.DAT written by hand
// in a scratch work folder, the result dialog replaced by a recorder. Expected
// values from the worked examples and an independent hand calculation.

#include "main/anchorslab/hke_ban_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include "main/anchorslab/anchor_slab_design.h"
#include "main/anchorslab/frmHkBanKekka.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/main/anchorslab/slab_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

std::string dat_text(int situations, int traction, int anchorage, double persistent = 200, double variable = 200,
                     double base = 200, double force = 100, int ties = 3) {
  auto real = [](double v) { return std::to_string(v); };
  return std::to_string(situations) + "\r\n" + std::to_string(traction) + "\r\n" + std::to_string(anchorage) +
         "\r\n2.000000\r\n" + real(persistent) + "\r\n" + real(variable) + "\r\n" + real(base) + "\r\n" +
         real(force) + "\r\n" + std::to_string(ties) + "\r\n100.000000\r\n100.000000\r\n100.000000\r\n";
}

// Each test starts from the worked limit state slab, a scratch work folder and a valid
// CAL_FILE.INF, then changes only what it is about. The usual order is to edit the slab, call
// write_dat, call run and read the recorded members. The slab and the switches are global state,
// so SetUp sets them again for each test.
class HkeBanCommandTest : public ::testing::Test {
 protected:
  // A QWidget cannot be created before the application object exists, and SetUp creates one, so
  // this has to come first.
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    set_work_folder(scratch_.path());
    AppState.rounding_switch = 0;
    AppState.called_from_run = 0;
    design_data().HikaebanJk = worked_slab(true);
    write_cal_file_info();
  }
  // As the calculation command writes it: name, title, six zeros.
  void write_cal_file_info() {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "CAL_FILE.INF",
                                      "岸壁A\r\n" + std::string(36, ' ') + "\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"),
              "");
  }
  // The switch is global and outlives the fixture; left at 1 it would silence the warning and the
  // storing in whatever test runs next.
  void TearDown() override { AppState.called_from_run = 0; }

  void write_dat(const std::string& text) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "HIKAEBAN.DAT", text), "");
  }

  // Runs the command; returns the box lines. shown: whether the dialog came up.
  std::vector<std::string> run() {
    // Only these two members are reset. The recorded values keep what an earlier run left when the
    // dialog does not come up, so a test must assert shown_ before it reads bars_, ten_ or the
    // others.
    stored_ = 0;
    shown_ = false;
    // The message boxes are read back from stderr, so the capture has to span the whole command
    // and be ended exactly once, by the call in the return statement.
    testing::internal::CaptureStderr();
    // The two callbacks stand in for storing the design data and for showing the dialog. The
    // second also notes whether the owner is enabled at that moment, which could not be seen after
    // the command has returned.
    mnuCalHkeBan_Click(
        *window_, [this] { ++stored_; },
        [this](QWidget& owner, const AnchorSlabDesign& design) {
          shown_ = true;
          enabled_while_shown_ = owner.isEnabled();
          record(design);
        });
    return test::record_lines(testing::internal::GetCapturedStderr(), {"KPZBOX"});
  }

  // Copies plain values out of the design while the dialog callback runs, so no test needs the
  // design or its section checks after the command has ended. Only direction 0, the horizontal
  // one, is looked into; bar holds both directions.
  void record(const AnchorSlabDesign& d) {
    bars_ = d.bar;
    case_count_ = d.case_count;
    present_.clear();
    // A state that is not designed has a null pointer in its slot, and which of the two arrays is
    // filled depends on the method.
    for (int s = 0; s < 3; ++s) present_.push_back(d.limit_state ? d.cg[0][s] != nullptr : d.cs[0][s] != nullptr);
    if (!d.limit_state) {
      ten_.clear();
      // The -1 keeps the vector at three entries, so an index stays equal to the state number even
      // when a state in the middle is absent.
      for (int s = 0; s < 3; ++s) ten_.push_back(d.cs[0][s] ? d.cs[0][s]->Ten() : -1);
      // Holds the steel stress and the bond stress of state 1; without that state the pair keeps
      // its former value.
      if (d.cs[0][1]) sigma1_ = {d.cs[0][1]->Sigmas(), d.cs[0][1]->Tauzero()};
    } else {
      // Index 1 of the first argument is the traction part of the tie force, index 0 the tie force
      // itself. State 0 is read without a null test, so a limit state design must contain it.
      traction_ = d.cg[0][0]->Ten(1, 0);
      passes_ = d.cg[0][0]->Passes();
    }
    share_ = d.traction_share;
  }

  ScratchFolder scratch_;
  std::unique_ptr<QWidget> window_;
  int stored_ = 0;
  bool shown_ = false;
  bool enabled_while_shown_ = true;
  std::array<int, 2> bars_{};
  int case_count_ = 0;
  std::vector<bool> present_;
  std::vector<double> ten_;
  std::pair<double, double> sigma1_{};
  double traction_ = -1, share_ = -1;
  bool passes_ = false;
};

// No HIKAEBAN.DAT is written here. The command must end at its message, with nothing stored, no
// dialog and the window usable again.
TEST_F(HkeBanCommandTest, WithoutHikaebanDatOnlyTheMessage) {
  window_->setEnabled(true);
  auto boxes = run();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("矢板の計算が実行されていません。"), std::string::npos);
  EXPECT_FALSE(shown_);
  EXPECT_EQ(stored_, 0);
  EXPECT_TRUE(window_->isEnabled());
}

// The only box is the confirmation warning, which does not stop the command. The window is
// disabled while the dialog is up and enabled afterwards.
TEST_F(HkeBanCommandTest, LimitStateOneStateWarnsStoresAndShows) {
  write_dat(dat_text(1, 0, 0));
  // An old page is planted so that the last check shows the file was written anew, neither
  // appended to nor left as it was.
  ASSERT_EQ(write_file_bytes_atomic(scratch_ / "RPTQ7000.PDT", "old page"), "");
  auto boxes = run();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("確認"), std::string::npos);
  EXPECT_EQ(stored_, 1);
  ASSERT_TRUE(shown_);
  EXPECT_FALSE(enabled_while_shown_);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(bars_[0], 6);  // D25
  EXPECT_EQ(bars_[1], 3);  // D16
  EXPECT_EQ(case_count_, 1);
  // One situation fills slot 0 only; case_count_ is 1 to match.
  EXPECT_EQ(present_, (std::vector<bool>{true, false, false}));
  const auto page = read_file_bytes(scratch_ / "RPTQ7000.PDT");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->find("old page"), std::string::npos);
}

TEST_F(HkeBanCommandTest, CalledFromTheRunNeitherWarnsNorStores) {
  write_dat(dat_text(2, 0, 0));
  AppState.called_from_run = 1;
  // Disabled beforehand, so the check after the run proves that the command itself enables the
  // window rather than merely leaving it as it was.
  window_->setEnabled(false);
  auto boxes = run();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(stored_, 0);
  EXPECT_TRUE(shown_);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(case_count_, 2);
  EXPECT_EQ(present_, (std::vector<bool>{true, true, false}));
}

TEST_F(HkeBanCommandTest, TractionLoadNeedsBothFlagsInTheLimitStateMethod) {
  struct Row {
    int traction, anchorage;
    double share;
  };
  for (const Row& r : {Row{1, 0, 0}, Row{1, 1, 33.333}, Row{0, 1, 0}}) {
    write_dat(dat_text(1, r.traction, r.anchorage));
    run();
    ASSERT_TRUE(shown_);
    EXPECT_DOUBLE_EQ(traction_, r.share) << r.traction << r.anchorage;
  }
}

TEST_F(HkeBanCommandTest, AllowableStressStatesAndTractionShare) {
  design_data().HikaebanJk = worked_slab(false);
  // One situation plus the traction flag gives states 0 and 2 and leaves slot 1 empty. The
  // persistent, variable and base forces are 300, 250 and 300.
  write_dat(dat_text(1, 1, 0, 300, 250, 300, 100, 3));
  run();
  ASSERT_TRUE(shown_);
  // The count is 3 although two states are present: it reaches to the last filled slot, so a loop
  // up to it has to skip null entries.
  EXPECT_EQ(case_count_, 3);
  EXPECT_EQ(present_, (std::vector<bool>{true, false, true}));
  EXPECT_DOUBLE_EQ(share_, 33.333);
  ASSERT_EQ(ten_.size(), 3u);
  EXPECT_DOUBLE_EQ(ten_[0], 300);
  EXPECT_DOUBLE_EQ(ten_[2], 333.333);  // line 7 + the share, even with line 3 at 0
}

TEST_F(HkeBanCommandTest, SmallestBarOfADirectionServesEveryState) {
  // Same allowables in both states: 300 kN needs D19, 250 kN D16 alone.
  HikaebanJkRecord slab = worked_slab(false);
  // Allowables are given outright for states 0 and 1, so the larger defaults of state 1 do not
  // come into play and the tie force alone decides the bar.
  for (int s = 0; s < 2; ++s) {
    slab.rebar_allowable_tension[s] = 196;
    slab.concrete_allowable_compression[s] = 9;
    slab.concrete_allowable_shear[s] = 0.45;
    slab.concrete_allowable_bond[s] = 1.6;
  }
  design_data().HikaebanJk = slab;
  // The bond stress of D16 is 1.88 at 300 kN, above 1.6, and about 1.57 at 250 kN, below it. State
  // 0 therefore needs D19, and one size per direction has to serve both states.
  write_dat(dat_text(2, 0, 0, 300, 250));
  run();
  ASSERT_TRUE(shown_);
  EXPECT_EQ(bars_[0], 4);
  // The stresses scale with the tie force: D19 has 110.53 and 1.58 at 300 kN, so 250 kN gives
  // 110.53 x 250 / 300 = 92.11 and likewise 1.32. Had state 1 kept its own D16, both numbers would
  // be larger.
  EXPECT_DOUBLE_EQ(sigma1_.first, 92.11);  // state 1 recomputed with D19
  EXPECT_DOUBLE_EQ(sigma1_.second, 1.32);
}

TEST_F(HkeBanCommandTest, AFixedSizeThatFailsStaysInUse) {
  // The codes in the record run one above the bar index, so 4 selects index 3. The check on bars_
  // below relies on that shift.
  design_data().HikaebanJk.bar_diameter = {4, 4, 0};  // D16
  write_dat(dat_text(1, 0, 0));
  run();
  ASSERT_TRUE(shown_);
  EXPECT_EQ(bars_[0], 3);
  // A size chosen by the user is not replaced by a larger one; the failure is reported through
  // Passes and the dialog still comes up.
  EXPECT_FALSE(passes_);
}

TEST_F(HkeBanCommandTest, ConcreteStrengthOutsideTheTableStopsWithTheWindowEnabled) {
  design_data().HikaebanJk.concrete_strength = 27;
  write_dat(dat_text(1, 0, 0));
  // A page from an earlier calculation must not survive a refused one, where it could be taken for
  // the current result. The last check expects the file to be gone.
  ASSERT_EQ(write_file_bytes_atomic(scratch_ / "RPTQ7000.PDT", "earlier page"), "");
  auto boxes = run();
  EXPECT_FALSE(shown_);
  EXPECT_TRUE(window_->isEnabled());
  // The first box is the usual warning, so the refusal is the second one.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("該当する設計基準強度が検索できません。"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "RPTQ7000.PDT"));
}

TEST_F(HkeBanCommandTest, DataItCannotComputeWithEndsWithABox) {
  // One unusable input per row: either the text of the file is spoilt or the slab record is
  // changed through the function pointer. Lambdas without captures convert to that pointer type,
  // so no row can capture local state.
  struct Case {
    const char* name;
    std::string dat;
    void (*slab)(HikaebanJkRecord&);
  };
  auto none = [](HikaebanJkRecord&) {};
  const std::string good = dat_text(1, 0, 0);
  const Case cases[] = {
      {"eleven lines", good.substr(0, good.rfind("100.000000\r\n")), none},
      {"line 1 is 3", dat_text(3, 0, 0), none},
      {"garbled tie force", "1\r\n0\r\n0\r\n2.0\r\nabc\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", none},
      {"infinite tie force", "1\r\n0\r\n0\r\n2.0\r\ninf\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", none},
      {"share over no ties", dat_text(1, 1, 1, 200, 200, 200, 100, 0), none},
      {"pitch 0", good, [](HikaebanJkRecord& s) { s.pitch[1] = 0; }},
      {"factor 0", good, [](HikaebanJkRecord& s) { s.material_factor_rebar[0] = 0; }},
      {"thickness at the cover", good, [](HikaebanJkRecord& s) { s.thickness = 0.07; }},
  };
  // The missing CAL_FILE.INF is tried first with otherwise good data, and its box must name the
  // file. It is written again before the loop so that each row fails for its own reason.
  std::filesystem::remove(scratch_ / "CAL_FILE.INF");
  write_dat(good);
  auto no_info = run();
  EXPECT_FALSE(shown_);
  ASSERT_EQ(no_info.size(), 2u);
  EXPECT_NE(no_info[1].find("CAL_FILE.INF"), std::string::npos);
  write_cal_file_info();
  for (const Case& c : cases) {
    // The record is global and a row may have changed it, so it is restored before each edit;
    // otherwise the pitch of 0 would carry over into the rows after it.
    design_data().HikaebanJk = worked_slab(true);
    c.slab(design_data().HikaebanJk);
    write_dat(c.dat);
    auto boxes = run();
    EXPECT_FALSE(shown_) << c.name;
    EXPECT_TRUE(window_->isEnabled()) << c.name;
    ASSERT_EQ(boxes.size(), 2u) << c.name;
    EXPECT_NE(boxes[1].find("中止しました"), std::string::npos) << c.name << ": " << boxes[1];
  }
}

// --- the result dialog ---

std::string text_of(const frmHkBanKekka& form, int index) { return form.lblKekka(index)->text().toStdString(); }

// Designs the slab directly, without files or the command, for one situation at a tie spacing of 2
// m. Fields not set here keep the defaults of HikaebanDat. Callers hold the result in a local
// declared before the form, so it outlives the form.
AnchorSlabDesign one_state_design(bool limit_state, double tie) {
  test::ensure_test_application();
  AppState.rounding_switch = 0;
  HikaebanDat dat;
  dat.situations = 1;
  dat.tie_width = 2;
  dat.tie_persistent = tie;
  auto design = design_anchor_slab(worked_slab(limit_state), dat);
  EXPECT_TRUE(design);
  return std::move(*design);
}

TEST(FrmHkBanKekka, LimitStateOneStateShowsDashesAndTheRightPages) {
  const AnchorSlabDesign design = one_state_design(true, 200);
  frmHkBanKekka form(design, nullptr);
  EXPECT_EQ(form.windowTitle(), "控え版断面計算結果");
  EXPECT_EQ(form.tabs()->objectName(), "tabHkeBanKekka");
  // Pages 0 and 1 belong to the allowable stress method, 2 and 3 to the limit state method; in
  // each pair the horizontal direction comes first. Only the pair of the chosen method may be
  // visible.
  EXPECT_FALSE(form.tabs()->isTabVisible(0));
  EXPECT_FALSE(form.tabs()->isTabVisible(1));
  EXPECT_TRUE(form.tabs()->isTabVisible(2));
  EXPECT_TRUE(form.tabs()->isTabVisible(3));
  struct Cell {
    int label;
    const char* text;
  };
  // Horizontal bars (page 2): D25 at pitch 250, the worked example's values.
  const Cell cells[] = {
      {64, "D25"},   {65, "250"},      {66, "50.000"},   {67, "150.000"}, {68, "0.21"},   {69, "○"},
      {70, "0.98"},  {71, "○"},        {78, "33.333"},   {79, "100.000"}, {80, "0.017916"}, {81, "○"},
      {104, "1.64"}, {105, "○"},       {82, "0.78"},     {83, "○"},
      // Vertical bars (page 3): D16.
      {84, "D16"},   {85, "250"},      {100, "0.027254"}, {102, "0.54"}, {106, "1.83"},
  };
  for (const Cell& c : cells) EXPECT_EQ(text_of(form, c.label), c.text) << c.label;
  // These are the variable state columns, six labels from 72 for page 2 and, 20 higher, six from
  // 92 for page 3. With one situation they hold dashes instead of numbers.
  for (int n : {72, 73, 74, 75, 76, 77, 92, 93, 94, 95, 96, 97}) EXPECT_EQ(text_of(form, n), "─") << n;
  EXPECT_EQ(form.lblKekka(64)->objectName(), "lblKekka_64");
  // 585 x 225 twips inside the box at (480, 780), y counted from the top of the
  // tab strip; twips become pixels at the form's scale.
  auto px = [&](int twips) { return static_cast<int>(twips * form.scale() / 15.0 + 0.5); };
  const QRect box = form.lblKekka(64)->geometry();
  EXPECT_EQ(box.x(), px(600));
  EXPECT_EQ(box.size(), QSize(px(585), px(225)));
  // The geometry of a label is relative to its tab page, which begins below the strip, so the
  // height of the strip is added before comparing.
  EXPECT_EQ(box.y() + form.tabs()->tabBar()->sizeHint().height(), px(840));
  EXPECT_EQ(form.findChild<QPushButton*>("cmdOK")->text(), "OK");
}

TEST(FrmHkBanKekka, AllowableStressWithoutSeismicOrTractionAndANegativeMoment) {
  // A tie force of -9 gives -9 x 2 / 12 = -1.5 for the moment and half the force, -4.5, for the
  // shear. Both must keep their sign on the form.
  const AnchorSlabDesign design = one_state_design(false, -9);  // M = -1.5
  frmHkBanKekka form(design, nullptr);
  EXPECT_TRUE(form.tabs()->isTabVisible(0));
  EXPECT_TRUE(form.tabs()->isTabVisible(1));
  EXPECT_FALSE(form.tabs()->isTabVisible(2));
  EXPECT_FALSE(form.tabs()->isTabVisible(3));
  EXPECT_EQ(text_of(form, 2), "-1.500");
  EXPECT_EQ(text_of(form, 3), "-4.500");
  // Each page has 32 labels, and the columns for states 1 and 2 start at offsets 12 and 22. The
  // dashes therefore run from 12 to 31 and from 44 to 63.
  for (int i = 0; i < 2; ++i)
    for (int n = 32 * i + 12; n <= 32 * i + 31; ++n) EXPECT_EQ(text_of(form, n), "─") << n;
}

TEST(FrmHkBanKekka, AllowableStressValuesAndMarks) {
  const AnchorSlabDesign design = one_state_design(false, 300);
  frmHkBanKekka form(design, nullptr);
  struct Cell {
    int label;
    const char* text;
  };
  // Labels from 32 on belong to the vertical direction, so 36 and 42 are the steel and bond
  // stresses that sit at 4 and 10 on the horizontal page. An odd label from 5 to 11 is the mark
  // for the value before it.
  const Cell cells[] = {{0, "D19"},   {1, "250"},  {2, "50.000"}, {3, "150.000"}, {4, "110.53"}, {5, "○"},
                        {6, "2.39"},  {7, "○"},    {8, "0.38"},   {9, "○"},       {10, "1.58"},  {11, "○"},
                        {32, "D13"},  {36, "182.41"}, {42, "1.16"}};
  for (const Cell& c : cells) EXPECT_EQ(text_of(form, c.label), c.text) << c.label;
}

// The text of the largest value a pattern allows: every digit place filled.
QString widest(const char* pattern) {
  // "#####0.000" becomes 999999.999. Both placeholder characters have to be replaced, or the text
  // would be measured with digits missing.
  QString text = QString::fromLatin1(pattern);
  return text.replace('#', '9').replace('0', '9');
}

// The margin is taken off on both sides, since the text is drawn inside it. A text exactly as wide
// as the room left still fits.
bool fits(const QLabel& label, const QString& text) {
  return QFontMetrics(label.font()).horizontalAdvance(text) + 2 * label.margin() <= label.contentsRect().width();
}

TEST(FrmHkBanKekka, EveryValueLabelHoldsTheWidestTextOfItsPattern) {
  struct Value {
    int label;
    const char* pattern;
  };
  // The two methods number their labels differently, hence two lists. Page i and state k start at
  // 32i + 10k for allowable stress, so i = 1 and k = 2 give 52 and the values 54 to 62. The
  // ultimate columns of the limit state method start at 20i + 6k + 66.
  std::vector<Value> sigma, ganma;
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 3; ++k) {
      const int n = 32 * i + 10 * k;
      for (int d : {2, 3}) sigma.push_back({n + d, "#####0.000"});
      for (int d : {4, 6, 8, 10}) sigma.push_back({n + d, "######0.00"});
    }
    for (int k = 0; k < 2; ++k) {
      const int n = 20 * i + 6 * k + 66;
      ganma.insert(ganma.end(),
                   {{n, "#####0.000"}, {n + 1, "#####0.000"}, {n + 2, "######0.00"}, {n + 4, "######0.00"}});
    }
    // The serviceability column has its own offsets, and its concrete stress lies apart at 104 and
    // 106, two labels per page instead of twenty.
    const int m = 20 * i;
    ganma.insert(ganma.end(), {{m + 78, "#####0.000"},
                               {m + 79, "#####0.000"},
                               {m + 80, "##0.000000"},
                               {2 * i + 104, "######0.00"},
                               {m + 82, "######0.00"}});
  }
  for (bool limit_state : {false, true}) {
    const AnchorSlabDesign design = one_state_design(limit_state, 200);
    frmHkBanKekka form(design, nullptr);
    // The widest text is only measured and never set on the label, so the small values of this
    // design do not matter; it is needed just to construct the form.
    for (const Value& v : limit_state ? ganma : sigma)
      EXPECT_TRUE(fits(*form.lblKekka(v.label), widest(v.pattern))) << v.label << " " << v.pattern;
    for (const QLabel* title : form.findChildren<QLabel*>(QRegularExpression("^lblTitle_"))) {
      // A title that wraps may take several lines, so the width of its whole text says nothing
      // about whether it fits.
      if (!title->wordWrap()) {
        EXPECT_TRUE(fits(*title, title->text())) << title->text().toStdString();
      }
    }
  }
}

// The pixel rectangle of a rule or box, in the coordinates of the page it lies on.
std::vector<QRect> frames_of(const QWidget* page, const QString& prefix) {
  std::vector<QRect> found;
  // findChildren searches all descendants, and a geometry is relative to the direct parent. Frames
  // nested deeper are left out because their numbers would be in other coordinates.
  for (const QFrame* f : page->findChildren<QFrame*>(QRegularExpression("^" + prefix + "_")))
    if (f->parentWidget() == page) found.push_back(f->geometry());
  return found;
}

TEST(FrmHkBanKekka, TablesHaveTheirRulesBoxesAndTheStruckOutCells) {
  for (bool limit_state : {false, true}) {
    const AnchorSlabDesign design = one_state_design(limit_state, 200);
    frmHkBanKekka form(design, nullptr);
    for (int i = 0; i < 2; ++i) {
      // Pages 0 and 1 for allowable stress, 2 and 3 for limit state, matching the visible tabs.
      const int page = limit_state ? 2 + i : i;
      const QWidget* sheet = form.tabs()->widget(page);
      const std::vector<QRect> rules = frames_of(sheet, "Line1");
      const std::vector<QRect> boxes = frames_of(sheet, "Shape1");
      EXPECT_GE(rules.size(), limit_state ? 9u : 12u) << page;
      // The bar name and the pitch each in a box; the table in its frame.
      const int name = limit_state ? 20 * i + 64 : 32 * i;
      for (int label : {name, name + 1})
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const QRect& b) { return b.contains(form.lblKekka(label)->geometry()); }))
            << page << " " << label;
      // Exactly three: one box for the bar name, one for the pitch and the frame round the table.
      EXPECT_EQ(boxes.size(), 3u) << page;
      // Every value lies between two rules of its column: none crosses a label.
      for (const QLabel* label : sheet->findChildren<QLabel*>(QRegularExpression("^lblKekka_")))
        for (const QRect& r : rules)
          EXPECT_FALSE(r.intersects(label->geometry())) << page << " " << label->objectName().toStdString();
      if (!limit_state) continue;
      // The compressive-stress row: a line through both ultimate cells, left of the serviceability value.
      const QRect service = form.lblKekka(2 * i + 104)->geometry();
      const QRect persistent_check = form.lblKekka(20 * i + 66 + 2)->geometry();
      const QRect variable_mark = form.lblKekka(20 * i + 66 + 6 + 3)->geometry();
      // A height of at most 2 pixels singles out a horizontal rule. The page separators also run
      // across, but they do not lie inside this row.
      EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [&](const QRect& r) {
        return r.height() <= 2 && r.top() >= service.top() && r.bottom() <= service.bottom() &&
               r.left() <= persistent_check.left() && r.right() >= variable_mark.right() && r.right() < service.left();
      })) << page;
    }
  }
}

TEST(FrmHkBanKekka, OpensOnTheCentreOfTheScreen) {
  const AnchorSlabDesign design = one_state_design(true, 200);
  QWidget owner;
  // The owner is small and sits in a corner, so a form centred on its owner instead of the screen
  // would miss the point by far.
  owner.setGeometry(10, 10, 200, 150);
  owner.show();
  frmHkBanKekka form(design, &owner);
  form.show();
  const QPoint centre = form.screen()->geometry().center();
  // Halving an odd size loses a pixel, so a distance of 1 is accepted.
  EXPECT_LE((form.frameGeometry().center() - centre).manhattanLength(), 1);
  form.close();
}

TEST(FrmHkBanKekka, AValueEqualToItsLimitPasses) {
  EXPECT_EQ(ban_mark(0.035 <= 0.035), "○");
  EXPECT_EQ(ban_mark(false), "×");
}

}  // namespace
}  // namespace kpz
