// The proposed-model conditions dialog and the analysis-condition dialog,
// in-process: layouts by caller, the filling, the enable rules and what OK stores.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/run_dialogs/decimal_box.h"
#include "main/run_dialogs/frmKh_Tc_n.h"
#include "main/runs/proposed_model.h"
#include "main/widgets/forms.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "tests/main/cp932_lines.h"
#include "tests/support/headless.h"
#include "tests/support/scratch.h"

namespace kpz {
namespace {

// These tests open the proposed-model conditions dialog, and through it the analysis-condition
// dialog, in process and compare controls and stored values. Constructing frmKh_Tc_n fills its
// controls from design_data() and proposed_model_params(), so a test sets those global records
// before it constructs the dialog. OKButton_Click writes the controls back into the same record,
// which tests watch through the reference p. The fixture saves the records, resets them for each
// test and restores them afterwards. Dialogs run unattended take their replies from the file named
// by KPZ_ANSWERS.
class ConditionsDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    // An answer file inherited from the environment must not reply for a dialog; a test that wants
    // replies calls answers() itself.
    unsetenv("KPZ_ANSWERS");
    saved_design_ = std::make_unique<DesignData>(design_data());
    saved_params_ = proposed_model_params();
    saved_pari_ = pari_cal_params();
    design_data() = DesignData{};
    proposed_model_params() = {};
    // The defaults take the design as an argument, so the design has to be reset first.
    set_proposed_model_defaults(proposed_model_params(), design_data());
    // PARICAL.DAT is read and written in the work folder, so pointing it at the scratch folder
    // keeps the tests off real data.
    set_work_folder(scratch_.path());
  }
  void TearDown() override {
    unsetenv("KPZ_ANSWERS");
    design_data() = *saved_design_;
    proposed_model_params() = saved_params_;
    pari_cal_params() = saved_pari_;
  }
  // Puts one reply per line into a scratch file and names it in KPZ_ANSWERS. A second call
  // replaces the whole file, which lets one test script several dialogs.
  void answers(const std::string& lines) {
    ASSERT_EQ(write_file_bytes_atomic(scratch_ / "answers", lines), "");
    setenv("KPZ_ANSWERS", (scratch_ / "answers").c_str(), 1);
  }
  // Finds element index of a control array. A missing control is reported by name here, but the
  // null pointer is still returned and callers dereference it.
  static QWidget* w(const QWidget& d, const char* array, int index) {
    QWidget* widget = member<QWidget>(&d, array, index);
    EXPECT_NE(widget, nullptr) << array << "_" << index;
    return widget;
  }
  static QRadioButton* option(const QWidget& d, const char* array, int index) {
    return member<QRadioButton>(&d, array, index);
  }
  static QLineEdit* box(const QWidget& d, int index) { return member<QLineEdit>(&d, "txt_tn", index); }
  // The boxes among txt_tn_first .. txt_tn_last a person can type into.
  static std::vector<int> usable_boxes(const QWidget& d, int first, int last) {
    // isEnabled() is also false for a widget inside a disabled frame, so a box counts as usable
    // only if its own state and that of its parents allow it.
    std::vector<int> on;
    for (int i = first; i <= last; ++i)
      if (box(d, i)->isEnabled()) on.push_back(i);
    return on;
  }

  ScratchFolder scratch_;
  std::unique_ptr<DesignData> saved_design_;
  ProposedModelParams saved_params_;
  PariCalParams saved_pari_;
};

TEST_F(ConditionsDialogTest, TheLayoutFollowsTheCaller) {
  struct Case {
    const char* what;
    std::int16_t flag, anchorage_type;
    const char* caption;
    QSize size;
    bool trial_controls, anchorage;
    int front_top, buttons_top, ok_left, cancel_left;
  } cases[] = {
      // Twips by 15: 10950 x 12400 is 730 x 827 pixels, 5580 x 10620 is 372 x 708.
      {"trial", 1, 0, "震度トライアル計算(提案モデル)", {730, 827}, true, true, 136, 768, 264, 392},
      {"single run, coupled piles", 0, 2, "提案モデル計算", {730, 827}, false, true, 136, 768, 264, 392},
      {"single run, anchor sheet pile", 0, 0, "提案モデル計算", {372, 708}, false, false, 12, 648, 172, 272},
  };
  for (const Case& c : cases) {
    // The constructor chooses the layout from the anchorage type and the flag, so the type must be
    // in the record before the dialog exists.
    design_data().SekkeiJk.anchorage_type = c.anchorage_type;
    frmKh_Tc_n d(nullptr, c.flag);
    EXPECT_EQ(d.windowTitle().toStdString(), c.caption) << c.what;
    EXPECT_EQ(d.size(), c.size) << c.what;
    // The dialog is never shown here, and QWidget::isVisible() is false for children of a hidden
    // window; own_visible gives an answer that does not depend on that.
    EXPECT_EQ(own_visible(d.findChild<QWidget*>("Check1")), c.trial_controls) << c.what;
    for (int i = 0; i <= 3; ++i) {
      EXPECT_EQ(own_visible(w(d, "Text1", i)), c.trial_controls) << c.what;
      EXPECT_EQ(own_visible(w(d, "Label1", i)), c.trial_controls) << c.what;
    }
    EXPECT_EQ(own_visible(d.findChild<QWidget*>("fraTie")), c.trial_controls) << c.what;
    EXPECT_EQ(own_visible(d.findChild<QWidget*>("fraSlab")), c.trial_controls) << c.what;
    EXPECT_EQ(own_visible(d.findChild<QWidget*>("fraAnchorage")), c.anchorage) << c.what;
    EXPECT_FALSE(own_visible(d.findChild<QWidget*>("fraSection"))) << c.what;
    // Without the trial and anchorage frames the remaining parts move up: the front frame from 136
    // to 12 and the buttons from 768 to 648.
    EXPECT_EQ(d.findChild<QWidget*>("fraFront")->pos(), QPoint(12, c.front_top)) << c.what;
    EXPECT_EQ(d.findChild<QWidget*>("OKButton")->pos(), QPoint(c.ok_left, c.buttons_top)) << c.what;
    EXPECT_EQ(d.findChild<QWidget*>("CancelButton")->pos(), QPoint(c.cancel_left, c.buttons_top)) << c.what;
    // The message reads "Cancel" from construction, so a dialog left by any way other than OK
    // counts as cancelled.
    EXPECT_EQ(d.ButtonMessage, "Cancel");
  }
}

TEST_F(ConditionsDialogTest, FillingShowsTheValuesWithTheirDecimalsAndTheTrialRange) {
  design_data().SindoJk.design_kh = 0.15;
  ProposedModelParams& p = proposed_model_params();
  p.rowe_subgrade_modulus = 12.34;
  p.wall_n_increase = 0.5;
  p.anchor_cohesion = 16.5;
  p.anchor_kh_alpha = {80, 90.4, 0};
  p.slab_moment_of_inertia = 1234.5;
  frmKh_Tc_n d(nullptr, 1);
  // Each box has its own number of decimals: 12.34 shows as 12.3 in box 0, while 16.5 shows as
  // 16.500 in box 9.
  EXPECT_EQ(box(d, 0)->text(), "12.3");
  EXPECT_EQ(box(d, 3)->text(), "0.50");
  EXPECT_EQ(box(d, 9)->text(), "16.500");
  EXPECT_EQ(box(d, 13)->text(), "80");
  EXPECT_EQ(box(d, 14)->text(), "90");
  // The half is rounded up to 1235; rounding to the even neighbour would give 1234.
  EXPECT_EQ(box(d, 18)->text(), "1235");
  EXPECT_EQ(box(d, 21)->text(), "0.5");
  auto text1 = [&](int i) { return member<QLineEdit>(&d, "Text1", i)->text(); };
  // The index order is not the reading order: Text1_1 is the start of the trial range, Text1_0 its
  // end, Text1_2 the pitch and Text1_3 the design kh of 0.15, which cannot be edited.
  EXPECT_EQ(text1(1), "0.010");
  EXPECT_EQ(text1(0), "0.250");
  EXPECT_EQ(text1(2), "0.010");
  EXPECT_EQ(text1(3), "0.150");
  EXPECT_FALSE(w(d, "Text1", 3)->isEnabled());
  EXPECT_TRUE(d.findChild<QCheckBox*>("Check1")->isChecked());
  // Rowe's method by default: its frame on, the lateral-resistance frame off.
  EXPECT_TRUE(option(d, "Option1", 0)->isChecked());
  EXPECT_TRUE(box(d, 0)->isEnabled());
  EXPECT_FALSE(w(d, "fra_tn", 0)->isEnabled());
  // Pattern 3: no K0.
  EXPECT_TRUE(option(d, "Option1", 5)->isChecked());
  EXPECT_FALSE(box(d, 21)->isEnabled());
  // Leaving a box rewrites a number with its decimals and leaves other text.
  box(d, 9)->setText("2.5");
  // The reformatting is called directly, so the test needs no focus change.
  reformat_decimal_box(box(d, 9), 3);
  EXPECT_EQ(box(d, 9)->text(), "2.500");
  box(d, 9)->setText("2.5m");
  reformat_decimal_box(box(d, 9), 3);
  EXPECT_EQ(box(d, 9)->text(), "2.5m");
}

TEST_F(ConditionsDialogTest, AStoredRateOfIncreaseWithCTypeGroundOpensOnTheMeanN) {
  ProposedModelParams& p = proposed_model_params();
  // Method 0 is C-type ground and Kc code 2 the rate of increase, a pair the filling does not
  // keep.
  p.wall_method = 0;
  p.wall_kc_method = 2;
  {
    frmKh_Tc_n d(nullptr, 0);
    EXPECT_TRUE(option(d, "opt_tn", 1)->isChecked());
    EXPECT_EQ(option(d, "opt_tn", 1)->text(), "平均Ｎ値より計算");
    // The record changes during construction, before OK, so even a cancelled dialog leaves code 1
    // behind.
    EXPECT_EQ(p.wall_kc_method, 1) << "the filling normalises the record itself";
    // Box k + 1 belongs to wall option opt_tn_k, so the mean N of opt_tn_1 is typed into box 2.
    EXPECT_EQ(usable_boxes(d, 1, 3), std::vector<int>{2});
  }
  p.wall_method = 2;
  p.wall_kc_method = 2;
  frmKh_Tc_n d(nullptr, 0);
  EXPECT_TRUE(option(d, "opt_tn", 2)->isChecked()) << "a Rowe value is shown unchanged";
  EXPECT_EQ(p.wall_kc_method, 2);
}

TEST_F(ConditionsDialogTest, CTypeChosenOverTheRateOfIncreaseKeepsItSelectedButDisabled) {
  ProposedModelParams& p = proposed_model_params();
  p.wall_method = 1;
  p.wall_kc_method = 2;
  frmKh_Tc_n d(nullptr, 0);
  ASSERT_TRUE(option(d, "opt_tn", 2)->isChecked());
  EXPECT_EQ(usable_boxes(d, 1, 3), std::vector<int>{3});
  // Choosing C-type ground by hand only applies the enable rules; the normalising done by the
  // filling does not run, so opt_tn_2 stays checked.
  option(d, "Option1", 1)->setChecked(true);
  EXPECT_TRUE(option(d, "opt_tn", 2)->isChecked());
  EXPECT_FALSE(option(d, "opt_tn", 2)->isEnabled());
  EXPECT_TRUE(option(d, "opt_tn", 1)->isEnabled());
  // The usable box follows the ground type here and not the checked option: box 2 opens although
  // opt_tn_1 is not selected.
  EXPECT_EQ(usable_boxes(d, 1, 3), std::vector<int>{2});
  EXPECT_FALSE(box(d, 0)->isEnabled()) << "the Rowe frame goes off";
  d.OKButton_Click();
  EXPECT_EQ(d.ButtonMessage, "OK");
  EXPECT_EQ(p.wall_method, 0);
  // OK stores the checked option even when it is disabled. The resulting pair, method 0 with Kc
  // code 2, is the one the filling turns into code 1 at the next opening.
  EXPECT_EQ(p.wall_kc_method, 2);
}

TEST_F(ConditionsDialogTest, ChangsMethodWithDirectKhEnablesOnlyItsBox) {
  design_data().SekkeiJk.anchorage_type = SekkeiJkRecord::kCoupledPiles;
  ProposedModelParams& p = proposed_model_params();
  p.anchor_method = 0;
  // The kh code has no visible effect until the anchorage method that uses kh is chosen below.
  p.anchor_kh_method = 0;
  frmKh_Tc_n d(nullptr, 0);
  EXPECT_FALSE(w(d, "fra_tn", 3)->isEnabled());
  EXPECT_EQ(usable_boxes(d, 15, 17), std::vector<int>{15}) << "the direct Kc of C-type ground";
  // Changing the anchorage method swaps the usable boxes: box 15 goes off and box 4, the one for
  // kh code 0, comes on.
  option(d, "opt_tn", 5)->setChecked(true);
  EXPECT_EQ(usable_boxes(d, 4, 17), std::vector<int>{4});
  EXPECT_FALSE(w(d, "Label1", 7)->isEnabled());
  EXPECT_FALSE(w(d, "fra_tn", 4)->isEnabled());
  EXPECT_FALSE(w(d, "fra_tn", 5)->isEnabled());
}

TEST_F(ConditionsDialogTest, LoadingWidthOnlyForAWallAnchorageAndCoupledPilesNeverReduce) {
  struct Case {
    const char* what;
    std::int16_t type, section_mode;
    bool bh, reduction;
  } cases[] = {
      {"anchor sheet pile", 0, 0, true, true}, {"hat-type anchor sheet pile", 0, 9, true, true},
      {"H pile", 0, 7, false, true},           {"steel pipe pile", 0, 8, false, true},
      {"anchor slab", 1, 0, true, true},       {"coupled piles", 2, 0, false, false},
  };
  for (const Case& c : cases) {
    design_data().SekkeiJk.anchorage_type = c.type;
    // The section mode matters only for type 0, where modes 7 and 8 turn the loading width off and
    // modes 0 and 9 leave it on.
    design_data().HikaeJk.section_mode = c.section_mode;
    proposed_model_params().anchor_method = 2;
    proposed_model_params().anchor_kh_method = 3;  // road-bridge formula: opt_tn_10
    frmKh_Tc_n d(nullptr, 1);
    EXPECT_TRUE(option(d, "opt_tn", 10)->isChecked()) << c.what;
    EXPECT_EQ(box(d, 12)->isEnabled(), c.bh) << c.what;
    // The two alpha boxes stay on in every case; only the loading width in box 12 and the
    // reduction tick depend on the anchorage.
    EXPECT_EQ(usable_boxes(d, 13, 14), (std::vector<int>{13, 14})) << c.what;
    EXPECT_EQ(w(d, "chk_tn", 1)->isEnabled(), c.reduction) << c.what;
    // Kh code 1 needs a single N value, box 5, so the loading width goes off even for the
    // anchorages that had it.
    option(d, "opt_tn", 7)->setChecked(true);
    EXPECT_FALSE(box(d, 12)->isEnabled()) << c.what;
    EXPECT_EQ(usable_boxes(d, 4, 14), std::vector<int>{5}) << c.what;
  }
}

TEST_F(ConditionsDialogTest, UntickingTheTrialDisablesTheRangeAndOkStillStoresIt) {
  frmKh_Tc_n d(nullptr, 1);
  auto* check = d.findChild<QCheckBox*>("Check1");
  check->setChecked(false);
  // Text1_3 is left out because it is disabled whether or not the trial is ticked.
  for (int i = 0; i <= 2; ++i) {
    EXPECT_FALSE(w(d, "Text1", i)->isEnabled()) << i;
    EXPECT_FALSE(w(d, "Label1", i)->isEnabled()) << i;
  }
  // Disabling a box blocks typing but not setText, so a new start value can still reach OK.
  member<QLineEdit>(&d, "Text1", 1)->setText("0.05");
  d.OKButton_Click();
  const ProposedModelParams& p = proposed_model_params();
  EXPECT_EQ(p.kh_trial_on, 0);
  EXPECT_EQ(p.kh_trial_start, 0.05);
  // The end and the pitch were not touched and come back as the defaults, 0.250 and 0.010.
  EXPECT_EQ(p.kh_trial_end, 0.25);
  EXPECT_EQ(p.kh_trial_pitch, 0.01);
  check->setChecked(true);
  EXPECT_TRUE(w(d, "Text1", 0)->isEnabled());
}

TEST_F(ConditionsDialogTest, OkStoresEveryFieldFromItsControl) {
  ProposedModelParams& p = proposed_model_params();
  // Codes no option stands for: nothing is selected, and OK stores the last
  // alternative of each group, but kh keeps its value.
  p.wall_method = 5;
  p.anchor_method = 5;
  p.anchor_kh_method = 9;
  p.wall_kc_method = 0;
  p.anchor_kc_method = 0;
  frmKh_Tc_n d(nullptr, 1);
  // Every box gets its own number and a trailing letter: box 7 holds "7.5x" and must be stored as
  // 7.5. Distinct values reveal two swapped fields, and the letter shows that only the leading
  // number is read.
  for (int i = 0; i <= 21; ++i) box(d, i)->setText(QString::number(i + 0.5) + "x");
  member<QCheckBox>(&d, "chk_tn", 0)->setChecked(true);
  d.OKButton_Click();
  EXPECT_EQ(p.wall_method, 1);
  EXPECT_EQ(p.anchor_method, 2);
  // The eight options cover codes 0 to 7, so 9 selects none of them and OK has nothing to store.
  EXPECT_EQ(p.anchor_kh_method, 9);
  EXPECT_EQ(p.wall_kc_method, 0);
  // Only chk_tn_0 is ticked, so the two reduction flags must differ; crossed check boxes would
  // show here.
  EXPECT_EQ(p.wall_k_reduction, 1);
  EXPECT_EQ(p.anchor_k_reduction, 0);
  const double boxes[22] = {p.rowe_subgrade_modulus,
                            p.wall_kc_direct,
                            p.wall_n_mean,
                            p.wall_n_increase,
                            p.anchor_kh_direct,
                            p.anchor_n_yokoyama,
                            p.anchor_n_1500n,
                            p.anchor_n_correlation,
                            p.anchor_n_road_bridge,
                            p.anchor_cohesion,
                            p.anchor_e0,
                            p.anchor_n_fukuoka_uto,
                            p.anchor_loading_width,
                            p.anchor_kh_alpha[0],
                            p.anchor_kh_alpha[1],
                            p.anchor_kc_direct,
                            p.anchor_n_mean,
                            p.anchor_n_increase,
                            p.slab_moment_of_inertia,
                            p.tie_young_modulus,
                            p.tie_area,
                            p.k0};
  // The array above lists the fields in box order, so its position i must hold what was typed into
  // txt_tn_i.
  for (int i = 0; i <= 21; ++i) EXPECT_EQ(boxes[i], i + 0.5) << "txt_tn_" << i;

  // Each kh option stores its code.
  const int code_of_option[8] = {0, 1, 2, 7, 3, 4, 5, 6};
  // Code 7 sits out of sequence at opt_tn_9, which shifts the later options by one: opt_tn_10
  // stores 3 and opt_tn_13 stores 6.
  for (int k = 0; k < 8; ++k) {
    frmKh_Tc_n again(nullptr, 1);
    option(again, "opt_tn", 6 + k)->setChecked(true);
    option(again, "Option1", 3)->setChecked(true);
    option(again, "Option1", 7)->setChecked(true);
    option(again, "Option1", 10)->setChecked(true);
    option(again, "Option1", 8)->setChecked(true);
    again.OKButton_Click();
    EXPECT_EQ(p.anchor_kh_method, code_of_option[k]) << "opt_tn_" << 6 + k;
    EXPECT_EQ(p.embedded_pressure_pattern, 1);
    EXPECT_EQ(p.seabed_pressure_choice, 2);
    EXPECT_EQ(p.embedment_decision, 1);
    EXPECT_EQ(p.rowe_dr_method, 1);
    EXPECT_EQ(p.section_state, 1);
  }
}

TEST_F(ConditionsDialogTest, HeadlessTheAnswerLineConfirmsOrCancels) {
  // One file serves two dialogs in turn: the first reads OK and returns true, the second reads the
  // empty line and returns false.
  answers("OK\n\n");
  EXPECT_TRUE(show_frmKh_Tc_n(nullptr, 0));
  EXPECT_FALSE(show_frmKh_Tc_n(nullptr, 0));
}

TEST_F(ConditionsDialogTest, AnalysisConditionsAreRewrittenAtOnceAndStayWhenTheDialogIsCancelled) {
  const auto installed = read_file_bytes(std::filesystem::path(KPZ_SOURCE_DIR) / "data/PARICAL.DAT");
  ASSERT_TRUE(installed);
  ASSERT_EQ(write_file_bytes_atomic(scratch_ / "PARICAL.DAT", *installed), "");
  pari_cal_params() = {0.1, 0.01, 0.01, 0.5};
  // This flag is written as the first value of PARICAL.DAT, the " 1 " expected below.
  RunFlags.proposed_model = 1;
  {
    frmKh_Tc_n d(nullptr, 0);
    answers("Cancel\n");
    d.cmd_env_Click();
    // Cancelling the analysis dialog must leave the file byte for byte as it was.
    EXPECT_EQ(*read_file_bytes(scratch_ / "PARICAL.DAT"), *installed);
  }
  {
    frmKh_Tc_n d(nullptr, 0);
    // The first line answers the analysis dialog with its four values in file order; the second
    // cancels the conditions dialog when exec() runs.
    answers("0.2 0.005 0.0001 0.25\nCancel\n");
    d.cmd_env_Click();
    d.exec();
    EXPECT_EQ(d.ButtonMessage, "Cancel");
  }
  // The fixture does not save RunFlags, so the test puts the flag back itself.
  RunFlags.proposed_model = 0;
  // The whole file is compared, labels included. Numbers stand between blanks without a leading
  // zero, so 0.005 becomes " .005 ".
  EXPECT_EQ(*read_file_bytes(scratch_ / "PARICAL.DAT"),
            test::cp932_crlf({"$提案モデル通常計算フラグ  0:OFF  1:ON", " 1 ", "$(DelDD)根入れ長の増分", " .2 ",
                              "$(TLEM)最大曲げモーメントの収束許容値", " .005 ",
                              "$(TLERF)rfおよびS型地盤バネの収束許容値", " .0001 ",
                              "$収束根入れ長の初期値（突出長に対する比で 0.0≦x＜1.0）", " .25 ",
                              "※各項目の数字のみ変更し､フォーマットは変更しないこと｡"}));
  // The values in memory changed along with the file and also survive the outer Cancel.
  EXPECT_EQ(pari_cal_params().TLEM, 0.005);
}

TEST_F(ConditionsDialogTest, AnAnalysisFileThatCannotBeWrittenEndsTheDialogAsCancelled) {
  // A folder in the file's place: no write can replace it.
  std::filesystem::create_directory(scratch_ / "PARICAL.DAT");
  pari_cal_params() = {0.1, 0.01, 0.01, 0.5};
  frmKh_Tc_n d(nullptr, 0);
  // The dialog has to be visible first, or the check that the failure hides it would pass without
  // proving anything.
  d.show();
  answers("0.2 0.005 0.0001 0.25\n");
  // The message box is reported as a KPZBOX record on stderr, which has to be captured around the
  // click.
  testing::internal::CaptureStderr();
  d.cmd_env_Click();
  const auto boxes = test::record_lines(testing::internal::GetCapturedStderr(), {"KPZBOX"});
  ASSERT_EQ(boxes.size(), 1u);
  // rfind with position 0 is a prefix test: the record must begin with the box title and the
  // message, while the text after them may vary.
  EXPECT_EQ(boxes[0].rfind("KPZBOX\t提案モデル計算\tPARICAL.DATを書き込めません。", 0), 0u) << boxes[0];
  EXPECT_NE(boxes[0].find("計算を中止しました。"), std::string::npos);
  EXPECT_EQ(d.ButtonMessage, "Cancel");
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_FALSE(d.isVisible());
  // The reply asked for 0.2, yet 0.1 remains: the new values are not kept when the write fails, so
  // memory and file cannot drift apart.
  EXPECT_EQ(pari_cal_params().DelDD, 0.1) << "the values held are those of the file";
  EXPECT_EQ(pari_cal_params().TLEM, 0.01);
}

}  // namespace
}  // namespace kpz
