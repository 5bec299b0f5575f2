// The main window after the start: geometry, caption, page containers, the
// arrangement of page controls by name, recent files, commands, splash and about box.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/frmGamma.h"
#include "main/model/app_state.h"
#include "main/shell/about.h"
#include "main/shell/form1.h"
#include "main/shell/startup.h"
#include "main/shell/twips.h"
#include "main/shell/utility_commands.h"
#include "platform/desktop.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/textio.h"
#include "tests/main/shell/shell_fixture.h"
#include "tests/support/group_box_contents.h"

namespace kpz::test {
namespace {

using MainWindowTest = ShellTest;

// Main() is the complete start, so these checks see the window after New has run, not just after
// Form_Load.
TEST_F(MainWindowTest, LoadedWindowHasItsSizeCaptionAndHiddenPageContainers) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.size(), QSize(800, 610));
  // SYSVER.DAT holds "1.2.3",2024: the first item without its quotes.
  EXPECT_EQ(form.windowTitle(), "Velkor5(部分係数法) Ver.1.2.3 - 無題");
  EXPECT_EQ(AppState.program_version, "1.2.3");
  EXPECT_EQ(AppState.program_folder, programs().string());
  EXPECT_EQ(AppState.project_name, "無題");
  EXPECT_EQ(AppState.ask_save_on_close, kFlagTrue);
  EXPECT_EQ(AppState.called_from_run, 0);
  // tabs is 11 while twelve containers exist, numbered 0 to 11, so the loop below runs one past
  // it.
  EXPECT_EQ(form.tabs, 11);
  for (int i = 0; i < 12; ++i) {
    // The lookup by object name and the lookup by index must give the same widget, because page
    // code uses both ways.
    QTabWidget* page = form.findChild<QTabWidget*>("tab_gm_" + QString::number(i));
    ASSERT_NE(page, nullptr) << i;
    EXPECT_EQ(page, form.tab_gm(i));
    EXPECT_EQ(page->pos(), QPoint(8, 68)) << i << ": 120 and 1020 twips";
    // New, the last step of the start, shows the basic-conditions page.
    EXPECT_EQ(page->isVisibleTo(&form), i == 0) << i;
    EXPECT_EQ(page->isEnabled(), i == 0) << i;
  }
  EXPECT_NE(form.findChild<QToolBar*>("Toolbar1"), nullptr);
  EXPECT_TRUE(form.toolbar_button(6)->isVisible());
  EXPECT_FALSE(form.toolbar_button(6)->isEnabled()) << "no anchor slab chosen";
  EXPECT_TRUE(form.menu_item("mnuCalHkeBan")->isVisible());
  // current_path gives a resolved path, so the expected one is resolved too, in case the scratch
  // folder lies behind a symbolic link.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(programs()));
}

TEST_F(MainWindowTest, TwipsConvertAtFifteenPerPixel) {
  // The pair 22 and 23 pins rounding to the nearest pixel: 22 / 15 = 1.47 gives 1, 23 / 15 = 1.53
  // gives 2. An exact half cannot occur, since 15 is odd and twips are whole numbers.
  const std::pair<int, int> cases[] = {{0, 0}, {15, 1}, {120, 8}, {1020, 68}, {5295, 353}, {22, 1}, {23, 2}, {-240, -16}};
  for (auto [twips, pixels] : cases) EXPECT_EQ(twips_to_pixels(twips), pixels) << twips;
}

// A few page controls under their names, as the input pages will create them.
struct FakePageControls {
  // Build this after the form and before Form_Load, which finds the controls by object name. The
  // pages own the widgets as their parents, so nothing is deleted here.
  explicit FakePageControls(Form1& form) {
    QWidget* page0 = form.tab_gm(0);
    for (int i : {12, 13, 14, 19}) {
      options[i] = new QRadioButton(page0);
      options[i]->setObjectName("opt_gm1_" + QString::number(i));
    }
    trial_text = new QLineEdit(page0);
    trial_text->setObjectName("txt_gm1_21");
    QWidget* page1 = form.tab_gm(1);
    apparent_frame = new QWidget(page1);
    apparent_frame->setObjectName("fra_gm3_1");
    digits = new QLabel(page1);
    digits->setObjectName("lbl_gm3_6");
    general_formula = new QRadioButton(page1);
    general_formula->setObjectName("opt_gm3_3");
  }
  // Indexed by control number: only 12, 13, 14 and 19 are set, the other entries stay null.
  QRadioButton* options[20] = {};
  QLineEdit* trial_text;
  QWidget* apparent_frame;
  QLabel* digits;
  QRadioButton* general_formula;
};

// The form is made directly instead of through Main(), because the controls must exist before
// Form_Load arranges them.
TEST_F(MainWindowTest, LoadArrangesThePageControlsThatExist) {
  struct Case {
    bool trial;
    bool slab_chosen;
    // The trial layout narrows the step between options from 20 to 16 pixels, which makes room for
    // option 19 as a fourth row: 20, 36, 52, then 68.
    int option_tops[3];  // pixels of opt_gm1_12..14
    bool trial_controls_shown;
  } cases[] = {
      {false, false, {20, 40, 60}, false},  // 300, 600, 900 twips
      {true, true, {20, 36, 52}, true},     // 300, 540, 780 twips
  };
  for (const Case& c : cases) {
    // Each case goes through SetUp again, and the trial's marker file must be in place before
    // Form_Load, which picks the layout.
    SetUp();
    if (c.trial) touch("KH_TRIAL.DAT");
    Form1 form;
    FakePageControls controls(form);
    // Checked before the load, because the state of toolbar button 6 is expected to follow this
    // option as soon as Form_Load returns.
    controls.options[13]->setChecked(c.slab_chosen);
    ASSERT_TRUE(form.Form_Load());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(controls.options[12 + i]->pos(), QPoint(16, c.option_tops[i])) << c.trial << " " << i;
    QWidget* page0 = form.tab_gm(0);
    // The test never shows the form, so isVisible would not do here. isVisibleTo asks only whether
    // the control would appear if its page did.
    EXPECT_EQ(controls.options[19]->isVisibleTo(page0), c.trial_controls_shown);
    EXPECT_EQ(controls.trial_text->isVisibleTo(page0), c.trial_controls_shown);
    EXPECT_EQ(controls.general_formula->isVisibleTo(form.tab_gm(1)), c.trial_controls_shown);
    // Asked relative to the page, so that a disabled page does not make the option itself count as
    // disabled.
    EXPECT_EQ(controls.general_formula->isEnabledTo(form.tab_gm(1)), c.trial_controls_shown);
    EXPECT_EQ(controls.digits->isVisibleTo(form.tab_gm(1)), c.trial_controls_shown);
    EXPECT_EQ(form.toolbar_button(6)->isEnabled(), c.slab_chosen);
    if (c.trial) {
      EXPECT_EQ(controls.options[19]->pos(), QPoint(16, 68)) << "240, 1020 twips";
      EXPECT_EQ(controls.trial_text->text(), "ここに指定鋼材が表示されます");
      EXPECT_EQ(controls.apparent_frame->size(), QSize(353, 127)) << "5295 x 1905 twips";
      // 270 twips below "直接入力", which stands below the frame's caption at 300.
      EXPECT_EQ(controls.general_formula->pos(), QPoint(4, 38)) << "60, 570 twips";
    }
  }
}


// The anchorage options and the trial's section box lie below the frame's
// caption and inside its border, in the normal and in the trial layout.
TEST_F(MainWindowTest, TheAnchorageOptionsLieInsideTheirFrame) {
  for (bool trial : {false, true}) {
    SCOPED_TRACE(trial ? "trial layout" : "normal layout");
    // Both layouts are built in one test, so the fixture is set up again before each start.
    SetUp();
    if (trial) touch("KH_TRIAL.DAT");
    StartUp start = Main();
    ASSERT_NE(start.window, nullptr);
    auto* frame = start.window->findChild<QGroupBox*>("fra_gm1_1");
    ASSERT_NE(frame, nullptr);
    const QRect inside = contents_of(*frame);
    int shown = 0;
    // Only direct children are taken, because geometry() is relative to the parent and can be
    // compared with the frame's contents only at that level.
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisibleTo(frame)) continue;
      ++shown;
      EXPECT_TRUE(inside.contains(control->geometry()))
          << control->objectName().toStdString() << " at " << control->y() << ".." << control->geometry().bottom()
          << ", contents " << inside.top() << ".." << inside.bottom();
    }
    // The count keeps the loop from passing on an empty frame. The normal layout shows options 12
    // to 14; the trial adds option 19 and the section box.
    EXPECT_EQ(shown, trial ? 5 : 3);
  }
}

// QRect's right and bottom are the last pixels inside, so a box at x 10 with width 20 prints as
// 10..29.
std::string text_of(const QRect& r) {
  return std::to_string(r.left()) + ".." + std::to_string(r.right()) + " x " + std::to_string(r.top()) + ".." +
         std::to_string(r.bottom());
}

// On the second seismic sub-tab every frame's options, boxes and inner frames lie
// below its caption and inside its border, so no caption is drawn over a text.
TEST_F(MainWindowTest, TheSeismicHandlingOptionsLieInsideTheirFrames) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  auto* sub_tab = start.window->findChild<QWidget*>("fra_sgm5_1");
  ASSERT_NE(sub_tab, nullptr);
  const auto frames = sub_tab->findChildren<QGroupBox*>();
  // The search is recursive, so frames inside other frames are among the seven. A changed number
  // means the page was rebuilt and the checks below should be looked at again.
  EXPECT_EQ(frames.size(), 7);

  for (const QGroupBox* frame : frames) {
    const QRect inside = contents_of(*frame);
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!control->isVisibleTo(frame)) continue;
      EXPECT_TRUE(inside.contains(control->geometry()))
          << frame->objectName().toStdString() << ": " << control->objectName().toStdString() << " at "
          << text_of(control->geometry()) << ", contents " << text_of(inside);
    }
    // An inner frame was already checked as a child of its outer one, and its geometry is relative
    // to that frame, so only the outer frames are compared with the sub-tab.
    if (qobject_cast<QGroupBox*>(frame->parentWidget())) continue;
    EXPECT_TRUE(sub_tab->rect().contains(frame->geometry())) << frame->objectName().toStdString();
  }
  // Nothing of the page lies over another, and every option shows its whole text.
  const auto tops = sub_tab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // Each pair is compared once, and a pair counts only when both widgets are visible. An overlap
  // is accepted when the later of the two is a push button.
  for (int i = 0; i < tops.size(); ++i)
    for (int j = i + 1; j < tops.size(); ++j)
      EXPECT_FALSE(tops[i]->geometry().intersects(tops[j]->geometry()) && tops[i]->isVisibleTo(sub_tab) &&
                   tops[j]->isVisibleTo(sub_tab) && !qobject_cast<QPushButton*>(tops[j]))
          << tops[i]->objectName().toStdString() << " and " << tops[j]->objectName().toStdString();
  // sizeHint is the width that the style asks for indicator and text together, so an option
  // narrower than that would cut its text.
  for (const QAbstractButton* option : sub_tab->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<const QPushButton*>(option)) {
      EXPECT_LE(option->sizeHint().width(), option->width()) << option->objectName().toStdString();
    }
  }
}

// The lists are created under the names that Form_Load looks for, so they have to be there before
// it runs.
TEST_F(MainWindowTest, LoadFillsTheFourTieMemberLists) {
  Form1 form;
  QListWidget* lists[4];
  for (int i = 0; i < 4; ++i) {
    lists[i] = new QListWidget(form.tab_gm(3));
    lists[i]->setObjectName("lst_gm8_" + QString::number(i));
  }
  ASSERT_TRUE(form.Form_Load());
  for (QListWidget* list : lists) {
    // More than one entry means that members were read in besides the "select all" line. It also
    // stops the test before item(0) could be null.
    ASSERT_GT(list->count(), 1) << list->objectName().toStdString();
    EXPECT_EQ(list->item(0)->text().trimmed(), "全選択");
  }
}

// The first start has no recent files and so no project folder. Its scope ends before SetUp runs
// again, so that the first window is gone by then.
TEST_F(MainWindowTest, RecentFilesFillTheMenuAndGiveTheProjectFolder) {
  {
    StartUp start = Main();
    ASSERT_NE(start.window, nullptr);
    EXPECT_EQ(AppState.project_folder, "");
    for (int i = 0; i <= 5; ++i) EXPECT_FALSE(start.window->mnuRecentFile(i)->isVisible()) << i;
  }
  SetUp();
  // Written before Main(), which reads the settings during the start. The project folder then
  // comes from the first file: "/home/u/work/a.vk3" gives "/home/u/work/", with the closing slash.
  write_setting("Recent Files", "RecentFile1", "/home/u/work/a.vk3");
  write_setting("Recent Files", "RecentFile2", "/home/u/R&D/b.vk3");
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  EXPECT_EQ(AppState.project_folder, "/home/u/work/");
  // Item 0 appears along with the first file, but the files themselves count from 1, so
  // RecentFile2 is found at item 2.
  EXPECT_TRUE(start.window->mnuRecentFile(0)->isVisible());
  EXPECT_TRUE(start.window->mnuRecentFile(1)->isVisible());
  // The path to open is kept unchanged in the action's data. Only the text doubles the '&', since
  // Qt would take a single one as the mark of an access key.
  EXPECT_EQ(start.window->mnuRecentFile(2)->data().toString(), "/home/u/R&D/b.vk3");
  EXPECT_EQ(start.window->mnuRecentFile(2)->text(), "/home/u/R&&D/b.vk3") << "'&' shown, not an access key";
  EXPECT_FALSE(start.window->mnuRecentFile(3)->isVisible());
}

TEST_F(MainWindowTest, CommandsNotBuiltYetSayTheyAreNotAvailable) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  // Every menu command has its handler now: take two away.
  form.set_command_handler("trun", {});
  form.set_command_handler("tKekka", {});
  auto boxes = boxes_of([&] { form.menu_item("trun")->trigger(); });
  ASSERT_EQ(boxes.size(), 1u);
  // A record is tab-separated: the kind, the title, the text and the button.
  EXPECT_EQ(boxes[0], "KPZBOX\tVelkor5(部分係数法)\t「震度トライアル計算」この機能はまだ使用できません。\tOK");

  EXPECT_EQ(boxes_of([&] { form.Toolbar1_ButtonClick(5); }).size(), 1u) << "calculation";
  EXPECT_TRUE(boxes_of([&] { form.Toolbar1_ButtonClick(4); }).empty()) << "a separator";
  EXPECT_TRUE(boxes_of([&] { form.Toolbar1_ButtonClick(8); }).empty()) << "a separator";

  QAction* results = form.menu_item("tKekka");
  // Qt flips a checkable action before it sends triggered, so the mark is already set when the
  // command turns out to be missing and the form has to take it back.
  results->setCheckable(true);
  boxes_of([&] { results->trigger(); });
  EXPECT_FALSE(results->isChecked()) << "no check mark for a command that did not run";

  // A handler registered later replaces the box.
  bool ran = false;
  form.set_command_handler("file_print", [&] { ran = true; });
  // Toolbar button 7 goes through the same handler table as the menu, so the handler registered by
  // name is reached from here too.
  EXPECT_TRUE(boxes_of([&] { form.Toolbar1_ButtonClick(7); }).empty());
  EXPECT_TRUE(ran);
}

// ｵﾌﾟｼｮﾝ → 部分係数の追加 and the basic-conditions page's button open the
// partial-factor editor; OK stores its two-decimal boxes, Cancel nothing.
TEST_F(MainWindowTest, PartialFactorMenuAndButtonOpenTheEditor) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  // The value has more decimals than the editor's box shows, which tells the two endings apart:
  // Cancel leaves 1.234, while OK reads the box back as 1.23.
  GammaJk.embedment.tan_phi[0] = 1.234;
  // The answer is queued before the trigger, because the dialog is modal and takes it while
  // trigger() is still running.
  answers({"Cancel"});
  EXPECT_TRUE(boxes_of([&] { form.menu_item("edit_Ganma")->trigger(); }).empty());
  EXPECT_DOUBLE_EQ(GammaJk.embedment.tan_phi[0], 1.234);
  answers({"OK"});
  form.menu_item("edit_Ganma")->trigger();
  EXPECT_DOUBLE_EQ(GammaJk.embedment.tan_phi[0], 1.23);

  auto* button = form.findChild<QPushButton*>("Command1");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "部分係数");
  EXPECT_EQ(qobject_cast<QGroupBox*>(button->parentWidget())->title(), "地盤の種別(部分係数)");
  // 0.126 becomes 0.13 and not 0.12, so the two-decimal box rounds and does not cut.
  GammaJk.stress.kh = 0.126;
  answers({"OK"});
  EXPECT_TRUE(boxes_of([&] { button->click(); }).empty());
  EXPECT_DOUBLE_EQ(GammaJk.stress.kh, 0.13);
}

// ｵﾌﾟｼｮﾝ → 鋼矢板, PC矢板 and 腹起しデータの追加 open their dialogs: Cancel
// (the default) leaves the catalogues, OK rebuilds them as they were shown.
TEST_F(MainWindowTest, SectionMenuItemsOpenTheirDialogs) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  // The counts are taken after the start, once the catalogues are loaded, and are what OK must
  // reproduce.
  const std::int16_t steel = YaitaCatalogue.count;
  const std::int16_t wales = HroksCatalogue.count;
  const std::int16_t pc = PcYaitaCatalogue.count;
  for (const char* item : {"edit_kyit", "edit_pyit", "edit_hroks"}) {
    // No answers are queued in this round. The record must show a dialog and no message box, so
    // each editor opens without complaint.
    auto records = stderr_of([&] { form.menu_item(item)->trigger(); });
    EXPECT_EQ(records.find("KPZBOX"), std::string::npos) << item << ": " << records;
    EXPECT_NE(records.find("KPZDLG"), std::string::npos) << item;
  }
  // One answer for each dialog, used up in the order in which they open.
  answers({"OK", "OK", "OK"});
  form.menu_item("edit_kyit")->trigger();
  form.menu_item("edit_pyit")->trigger();
  form.menu_item("edit_hroks")->trigger();
  EXPECT_EQ(YaitaCatalogue.count, steel);
  EXPECT_EQ(HroksCatalogue.count, wales);
  EXPECT_EQ(PcYaitaCatalogue.count, pc);
}

TEST_F(MainWindowTest, InputMenuSelectsThePageMenuOption) {
  Form1 form;
  ASSERT_TRUE(form.Form_Load());
  // 0 comes last so that choosing it is a real change from 4 and not just the state after loading.
  for (int item : {3, 4, 0}) {
    EXPECT_TRUE(boxes_of([&] { form.menu_item("inp_menu_" + QString::number(item))->trigger(); }).empty()) << item;
    EXPECT_TRUE(form.findChild<QRadioButton*>("opt_menu_" + QString::number(item))->isChecked()) << item;
  }
}

TEST_F(MainWindowTest, ClosingWithoutTheQuestionStillWritesTheSettings) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  AppState.ask_save_on_close = kFlagFalse;
  // close() returns true only if the window accepted the event, so this shows both that nothing
  // was asked and that the close went through.
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(start.window->close()); }).empty());
  // The empty default makes a key that was not written fail the comparison.
  EXPECT_EQ(read_setting("Settings", "CalMode", ""), "0");
  EXPECT_EQ(read_setting("Settings", "VerCheckFlag", ""), "False");
  EXPECT_EQ(read_setting("Settings", "ForCalSaibuPrintFlag", ""), "False");
}

// Keyboard shortcuts (F5) reach only the active window: when a modal dialog (the
// result summary after F5, an editor) closes, the main window is active again, as
// a window manager would make it, and a dialog over a dialog gives it back to that one.
TEST_F(MainWindowTest, TheWindowUnderAModalDialogIsActiveAgainWhenItCloses) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  Form1& form = *start.window;
  // Activation arrives through the event loop, so the events are processed before the active
  // window is read, here and after each dialog closes.
  form.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &form);

  QDialog outer(&form);
  QWidget* active_after_inner = nullptr;
  // exec() blocks, so the timers act from inside the loops: the outer loop opens the inner dialog,
  // the inner loop accepts it, the active window is noted, and then the outer dialog is accepted.
  QTimer::singleShot(0, &outer, [&] {
    QDialog inner(&outer);
    QTimer::singleShot(0, &inner, [&] { inner.accept(); });
    inner.exec();
    QApplication::processEvents();
    active_after_inner = QApplication::activeWindow();
    outer.accept();
  });
  outer.exec();
  QApplication::processEvents();
  EXPECT_EQ(active_after_inner, &outer);
  EXPECT_EQ(QApplication::activeWindow(), &form);
}

TEST_F(MainWindowTest, EndingAtOnceSkipsTheClosingEvents) {
  StartUp start = Main();
  ASSERT_NE(start.window, nullptr);
  bool ended = false;
  // Connected beforehand, because unloaded is sent while end_program_at_once is still running.
  QObject::connect(start.window.get(), &Form1::unloaded, [&] { ended = true; });
  EXPECT_TRUE(boxes_of([&] { start.window->end_program_at_once(); }).empty());
  EXPECT_TRUE(ended);
  EXPECT_FALSE(start.window->isVisible());
  // An ordinary close writes the settings, as the closing test above shows; this way out must
  // leave no settings file at all.
  EXPECT_FALSE(std::filesystem::exists(settings_file())) << "no setting written";
}

TEST_F(MainWindowTest, SplashAndAboutBoxShowTitleAndVersion) {
  // Main() is not called here, so the version that both windows read is set by hand.
  AppState.program_version = "1.2.3";
  frmSplash splash;
  EXPECT_EQ(splash.size(), QSize(320, 200)) << "4800 x 3000 twips";
  EXPECT_EQ(splash.findChild<QLabel*>("lblProductName")->text(), "Velkor5(部分係数法)");
  EXPECT_EQ(splash.findChild<QLabel*>("lblVersion")->text(), "ﾊﾞｰｼﾞｮﾝ 1.2.3");

  frmAbout about(nullptr);
  EXPECT_EQ(about.windowTitle(), "Velkor5(部分係数法)のﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "ﾊﾞｰｼﾞｮﾝ 1.2.3");
  ::testing::internal::CaptureStderr();
  // Headless, opening the page leaves a KPZOPEN record with its path on the error stream. The
  // click also changes the label's colour, which the last check looks for.
  about.Text5_Click();
  const std::string opened = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(opened.find("KPZOPEN\t" + about_help_page_path().string()), std::string::npos) << opened;
  EXPECT_NE(about.findChild<QLabel*>("Text5")->styleSheet().indexOf("rgb(128, 0, 128)"), -1);
}

TEST_F(MainWindowTest, InstalledPicturesAndAboutPageArePresent) {
  // Points to the built program folder instead of the scratch one, because this test is about the
  // files that are installed with the program.
  set_program_folder(KPZ_BIN_DIR);
  for (const auto& path : {program_picture_path(), program_icon_path(), about_help_page_path()})
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  // A pixmap stays null when its file cannot be decoded, so this checks more than that the file
  // exists.
  EXPECT_FALSE(QPixmap(QString::fromStdString(program_picture_path().string())).isNull());
}

TEST_F(MainWindowTest, RevisionHistoryOpensOnlyADocumentOfTheProgramFolder) {
  // Six lines of filler, so that the entry added for each case lands on line seven, the one that
  // names the document.
  const std::string head[] = {"[Renewer]", "a", "b", "c", "d", "e"};
  struct Case {
    // The accepted entries show that surrounding blanks are dropped and that a backslash works as
    // a separator. A path that climbs out of the folder, an absolute path and an empty entry give
    // no document.
    const char* line7;
    bool opened;
  } cases[] = {
      {"改訂履歴.txt", true},
      {" help\\改訂履歴.txt ", true},
      {"../outside.txt", false},
      {"/etc/passwd", false},
      {"", false},
  };
  std::filesystem::create_directories(programs() / "help");
  for (const Case& c : cases) {
    std::vector<std::string> lines(std::begin(head), std::end(head));
    lines.push_back(c.line7);
    ASSERT_EQ(write_text_lines(programs() / "Renewer.inf", lines), "");
    auto document = revision_history_document();
    EXPECT_EQ(document.has_value(), c.opened) << c.line7;
  }
  ASSERT_EQ(write_text_lines(programs() / "Renewer.inf", {"[Renewer]", "a", "b"}), "");
  EXPECT_FALSE(revision_history_document().has_value()) << "fewer than seven lines";
}

// The file dialogs list each kind of file once, under its label (which names
// its pattern), and still match its extension in any letter case.
TEST_F(MainWindowTest, FileDialogsListEachPatternOnce) {
  QFileDialog dialog;
  // Qt's own dialog is needed, because a native one has no child widgets in which to find the
  // combo box.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  prepare_file_dialog(dialog, {{"Velkor5【部分係数法】(*.vk3)", {"vk3"}}, {"Velkor2 (*.vk2)", {"vk2"}}});
  auto* kinds = dialog.findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(kinds, nullptr);
  QStringList shown;
  for (int i = 0; i < kinds->count(); ++i) shown << kinds->itemText(i);
  EXPECT_EQ(shown, QStringList({QString::fromUtf8("Velkor5【部分係数法】(*.vk3)"), "Velkor2 (*.vk2)"}));
  // The combo shows the label alone, while the filter behind it carries the pattern with both
  // cases of each letter, so "A.VK3" matches as well as "a.vk3".
  EXPECT_TRUE(dialog.nameFilters().constFirst().endsWith("(*.[vV][kK]3)")) << dialog.nameFilters().constFirst().toStdString();
}

// The revision history in the program's own help window, as the help pages are,
// so it shows on a machine without a text viewer: the CP932 text decoded, every
// line in place.
TEST_F(MainWindowTest, RevisionHistoryShowsInTheHelpWindow) {
  std::vector<std::string> inf = {"[Renewer]", "a", "b", "c", "d", "e", "改訂履歴.txt"};
  ASSERT_EQ(write_text_lines(programs() / "Renewer.inf", inf), "");
  ASSERT_EQ(write_text_lines(programs() / "改訂履歴.txt", {"Velkor5 更新履歴", "", "1.0.1  腹起しの修正"}), "");
  // With the variable set, a document would only be recorded. It is put back right after the
  // click, since the tests that follow in this process rely on it.
  unsetenv("KPZ_HEADLESS");  // a person at the screen
  revrec_Click();
  setenv("KPZ_HEADLESS", "1", 1);
  QWidget* window = nullptr;
  // The click returns while the help window stays open, so it is looked up among the top-level
  // widgets. Checking visibility passes over a help window that is closed but still exists.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "frmHelp" && widget->isVisible()) window = widget;
  ASSERT_NE(window, nullptr) << "nothing shown";
  auto* browser = window->findChild<QTextBrowser*>("txtHelp");
  ASSERT_NE(browser, nullptr);
  // The empty second line must survive, which is why the expected text has two line breaks in a
  // row.
  EXPECT_EQ(browser->toPlainText(), QString::fromUtf8("Velkor5 更新履歴\n\n1.0.1  腹起しの修正"));
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("改訂履歴"));
  window->close();
}

}  // namespace
}  // namespace kpz::test
