// The start routine: its refusals, the update checker, the settings it reads and
// the main window writes back, the trial-mode menus and the stale work files.
#include <QAction>

#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "main/model/app_state.h"
#include "main/shell/startup.h"
#include "platform/desktop.h"
#include "platform/settings.h"
#include "platform/textio.h"
#include "tests/main/shell/shell_fixture.h"

namespace kpz::test {
namespace {

using StartUpTest = ShellTest;

TEST_F(StartUpTest, EachRefusalShowsItsExactBoxAndEndsTheStart) {
  struct Case {
    const char* what;
    std::function<void(StartUpTest&)> arrange;
    std::string box;
  };
  // Declared outside the table because the first case's lambda fills it by reference: the lock has
  // to stay held until Main() has been refused.
  std::unique_ptr<InstanceLock> first_copy;
  const std::string lock_folder = (scratch() / "run").string();
  const Case cases[] = {
      {"second copy", [&](StartUpTest&) { first_copy = acquire_single_instance("KPZMAIN"); },
       "KPZBOX\tロードエラー\tこのアプリケーションは既に起動しています。\\nロックフォルダ: " + lock_folder + "\tOK"},
      {"no PARICAL.DAT", [](StartUpTest& t) { std::filesystem::remove(t.programs() / "PARICAL.DAT"); },
       "KPZBOX\tエラー\tPARICAL.DATファイルが不足しています。\tOK"},
      {"trial marker with flag 1",
       [](StartUpTest& t) {
         t.touch("KH_TRIAL.DAT");
         t.write_parical(" 1 ");
       },
       "KPZBOX\tエラー\t震度トライアル計算と、提案モデル通常計算は同時考慮できません。\tOK"},
  };
  for (const Case& c : cases) {
    // GoogleTest has already run SetUp once; calling it again for each case puts back PARICAL.DAT
    // with flag 0 after a case has removed or changed it.
    SetUp();
    c.arrange(*this);
    StartUp start;
    // The result is assigned to a variable outside the lambda, so that a window, had one been
    // made, would outlive the capture and be seen by the checks below.
    auto boxes = boxes_of([&] { start = Main(); });
    EXPECT_EQ(start.window, nullptr) << c.what;
    EXPECT_NE(start.exit_code, 0) << c.what;
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0], c.box) << c.what;
    // Frees the lock taken by the first case; still held, it would stand in the way of the later
    // cases and of the final start.
    first_copy.reset();
  }
  // The running copy keeps its lock: a start after it has gone succeeds.
  SetUp();
  EXPECT_NE(Main().window, nullptr);
}

// Two people starting the program from one writable program folder would mix
// their exchange files: the second start is refused whatever its user's own
// lock says, and the folder is free again when the first window has gone.
TEST_F(StartUpTest, ASecondInstanceOnTheSameWorkFolderIsRefused) {
  StartUp first = Main();
  ASSERT_NE(first.window, nullptr);
  std::filesystem::create_directories(scratch() / "run-other-user");
  // With a runtime folder of its own the second start finds the per-user lock free, so only the
  // lock on the shared program folder can refuse it. The box accordingly names the work folder,
  // not the lock folder.
  setenv("XDG_RUNTIME_DIR", (scratch() / "run-other-user").c_str(), 1);
  StartUp second;
  auto boxes = boxes_of([&] { second = Main(); });
  EXPECT_EQ(second.window, nullptr);
  EXPECT_NE(second.exit_code, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\tロードエラー\tこのアプリケーションは既に起動しています。\\n作業フォルダ: " +
                          programs().string() + "\tOK");
  // Assigning an empty StartUp drops the first window and its locks, which is what lets the next
  // start succeed.
  first = StartUp{};
  EXPECT_NE(Main().window, nullptr);
}

// A session's runtime folder that is gone (or another user's) is no running
// copy: the program starts, its lock in the user's own folder.
TEST_F(StartUpTest, ARuntimeFolderThatIsGoneDoesNotPassForARunningCopy) {
  const auto temp = scratch() / "tmp";
  std::filesystem::create_directories(temp);
  // The value is copied into a string before setenv, since changing the environment may invalidate
  // the pointer getenv returned.
  const char* old_temp = std::getenv("TMPDIR");
  const std::string saved_temp = old_temp ? old_temp : "";
  setenv("TMPDIR", temp.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (scratch() / "gone").c_str(), 1);
  StartUp start;
  auto boxes = boxes_of([&] { start = Main(); });
  EXPECT_NE(start.window, nullptr);
  // The streamed boxes.front() is evaluated only when the expectation fails, which is when there
  // is a box to show.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  // The fallback folder carries the user's id, so users sharing one temporary folder get separate
  // locks: id 1000 gives Rqd_win3-1000.
  EXPECT_TRUE(std::filesystem::exists(temp / ("Rqd_win3-" + std::to_string(::getuid())) / "Rqd_win3-KPZMAIN.lock"));
  start = StartUp{};
  // The environment belongs to the whole test process. A variable that was absent is unset again
  // rather than left empty, as the two are different states.
  if (old_temp) setenv("TMPDIR", saved_temp.c_str(), 1);
  else unsetenv("TMPDIR");
}

TEST_F(StartUpTest, MissingParicalIsReportedAfterTheUpdaterRan) {
  write_setting("Settings", "VerCheckFlag", "True");
  // Exit code 0 lets the start go on to the missing file; a 3 would end it earlier, without the
  // box expected here.
  install_renewer(0);
  std::filesystem::remove(programs() / "PARICAL.DAT");
  StartUp start;
  auto boxes = boxes_of([&] { start = Main(); });
  EXPECT_TRUE(renewer_ran());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\tエラー\tPARICAL.DATファイルが不足しています。\tOK");
}

TEST_F(StartUpTest, UpdaterRunsOnlyWhenAskedAndExitCodeThreeEndsTheStart) {
  struct Case {
    const char* setting;  // nullptr: absent
    int exit_code;
    bool runs;
    bool window;
  } cases[] = {
      {nullptr, 3, false, true},
      {"False", 3, false, true},
      {"True", 0, true, true},
      {"True", 1, true, true},
      {"True", 3, true, false},
  };
  // The two cases that must not run the updater still install one ending with 3: if it were
  // started by mistake, the window would be missing too. Exit code 1 shows that a failing updater
  // does not stop the start; only 3 does.
  for (const Case& c : cases) {
    SetUp();
    if (c.setting) write_setting("Settings", "VerCheckFlag", c.setting);
    install_renewer(c.exit_code);
    StartUp start;
    auto boxes = boxes_of([&] { start = Main(); });
    const std::string what = std::string(c.setting ? c.setting : "absent") + " / " + std::to_string(c.exit_code);
    EXPECT_EQ(renewer_ran(), c.runs) << what;
    EXPECT_EQ(start.window != nullptr, c.window) << what;
    EXPECT_TRUE(boxes.empty()) << what;
    if (!c.window) {
      // An end the updater asked for counts as normal: code 0 and no box, where the refusals
      // return a non-zero code.
      EXPECT_EQ(start.exit_code, 0) << what;
      EXPECT_EQ(start.instance, nullptr) << what << ": the lock goes with the program";
    }
  }
}

TEST_F(StartUpTest, AnUpdaterThatCannotStartDoesNotStopTheStart) {
  // No Renewer is installed here, so the launch itself fails although the setting asks for it.
  write_setting("Settings", "VerCheckFlag", "True");
  EXPECT_NE(Main().window, nullptr);
}

TEST_F(StartUpTest, SettingsAreWrittenOnCloseAndReadAtTheNextStart) {
  {
    // The inner block destroys this first start, and with it the lock, before the second Main()
    // below.
    StartUp start = Main();
    ASSERT_NE(start.window, nullptr);
    EXPECT_EQ(RunFlags.check_new_version, kFlagFalse);
    EXPECT_EQ(RunFlags.detail_print, kFlagFalse);
    EXPECT_EQ(ProjectInfo.calc_mode, 0);
    EXPECT_FALSE(start.window->menu_item("newver")->isChecked());
    start.window->menu_item("newver")->trigger();
    start.window->menu_item("forcalsaibu")->trigger();
    EXPECT_EQ(RunFlags.check_new_version, kFlagTrue);
    EXPECT_EQ(RunFlags.detail_print, kFlagTrue);
    EXPECT_FALSE(std::filesystem::exists(settings_file())) << "toggles reach the store only on close";
    ProjectInfo.calc_mode = 1;  // the mode of the project open at closing
    EXPECT_TRUE(start.window->close());
  }
  EXPECT_EQ(read_setting("Settings", "VerCheckFlag", ""), "True");
  EXPECT_EQ(read_setting("Settings", "ForCalSaibuPrintFlag", ""), "True");
  EXPECT_EQ(read_setting("Settings", "CalMode", ""), "1");

  // Installed only now: the first start ran with the check switched off, while this one reads the
  // stored True and must launch it.
  install_renewer(0);
  StartUp next = Main();
  ASSERT_NE(next.window, nullptr);
  EXPECT_TRUE(renewer_ran());
  EXPECT_EQ(RunFlags.check_new_version, kFlagTrue);
  EXPECT_EQ(RunFlags.detail_print, kFlagTrue);
  EXPECT_TRUE(next.window->menu_item("newver")->isChecked());
  EXPECT_TRUE(next.window->menu_item("forcalsaibu")->isChecked());
  EXPECT_EQ(ProjectInfo.calc_mode, 1);
  EXPECT_EQ(AppState.default_calc_mode, 1);

  // The item was restored as checked, so one trigger switches it off. The other toggle is left
  // alone and must be stored as True again.
  next.window->menu_item("newver")->trigger();
  ProjectInfo.calc_mode = 0;
  // Leaves through the menu command instead of close(), to show that this way out stores the
  // settings too.
  next.window->run_command("file_end");
  EXPECT_FALSE(next.window->isVisible());
  EXPECT_EQ(read_setting("Settings", "VerCheckFlag", ""), "False");
  EXPECT_EQ(read_setting("Settings", "ForCalSaibuPrintFlag", ""), "True");
  EXPECT_EQ(read_setting("Settings", "CalMode", ""), "0");
}

TEST_F(StartUpTest, StoredSettingTextsAreReadTolerantly) {
  struct Case {
    const char* cal_mode;
    int expected_mode;
    const char* print_flag;
    std::int16_t expected_flag;
  } cases[] = {
      {"0", 0, "False", kFlagFalse},
      {"1", 1, "True", kFlagTrue},
      {" 1 ", 1, "true", kFlagTrue},
      {"abc", 0, "yes", kFlagFalse},  // our choice: unreadable texts give the defaults
      {"7", 0, "-1", kFlagTrue},
  };
  // The two settings in a row are independent and paired only to save starts. A readable number
  // can still be rejected: 7 gives mode 0, while -1 counts as true for the print flag.
  for (const Case& c : cases) {
    SetUp();
    write_setting("Settings", "CalMode", c.cal_mode);
    write_setting("Settings", "ForCalSaibuPrintFlag", c.print_flag);
    StartUp start = Main();
    ASSERT_NE(start.window, nullptr);
    EXPECT_EQ(ProjectInfo.calc_mode, c.expected_mode) << c.cal_mode;
    EXPECT_EQ(AppState.default_calc_mode, c.expected_mode) << c.cal_mode;
    EXPECT_EQ(RunFlags.detail_print, c.expected_flag) << c.print_flag;
  }
}

TEST_F(StartUpTest, TrialMenusFollowTheMarkerAndProposedModelFollowsTheFlag) {
  const char* trial_items[] = {"dmy12", "trun", "tKekka", "dmy13", "trun_n", "tKekka_n"};
  struct Case {
    bool marker;
    const char* flag_line;
    bool trial_shown;
    bool proposed_shown;
  } cases[] = {
      {false, " 0 ", false, false},
      {true, " 0 ", true, false},
      {false, " 1 ", false, true},
      {false, "2", false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // A marker left from the case before would meet flag 1 in the third case, and that pair is
    // refused with no window to inspect.
    std::filesystem::remove(programs() / "KH_TRIAL.DAT");
    if (c.marker) touch("KH_TRIAL.DAT");
    write_parical(c.flag_line);
    StartUp start = Main();
    ASSERT_NE(start.window, nullptr);
    const std::string what = std::string(c.marker ? "marker" : "no marker") + ", flag" + c.flag_line;
    for (const char* name : trial_items)
      EXPECT_EQ(start.window->menu_item(name)->isVisible(), c.trial_shown) << what << ": " << name;
    // Only flag 1 shows the proposed-model item; the last case, with 2, keeps it hidden.
    EXPECT_EQ(start.window->menu_item("trun_c")->isVisible(), c.proposed_shown) << what;
    EXPECT_TRUE(start.window->menu_item("dmy14")->isVisible()) << "the start leaves dmy14 alone";
    EXPECT_EQ(start.window->kh_trial_mode(), c.marker);
  }
}

TEST_F(StartUpTest, StaleWorkFilesAreDeletedAndOthersKept) {
  const char* stale[] = {"CAL_RQD.DAT", "EDT_RQD.DAT", "CAL_DAT.DAT", "CAL_NIR.DAT", "CAL_HKE.DAT", "HIKAEBAN.DAT"};
  // These names guard the limits of the deletion: CAL_GMMA.DAT shows that it does not take
  // everything beginning with CAL_, and cal_rqd.dat that letter case matters.
  const char* kept[] = {"CAL_GMMA.DAT", "cal_rqd.dat"};
  for (const char* name : stale) touch(name);
  for (const char* name : kept) touch(name);
  // Filled with the dummy text so that a rewrite shows as different bytes; a file that had
  // vanished would count as unchanged and fail the check below.
  touch("ORG_RQD.DAT");
  touch("RPTQ4001.PDT");
  ASSERT_NE(Main().window, nullptr);
  for (const char* name : stale) EXPECT_FALSE(exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(exists(name)) << name;
  // New, the last step of the start, writes the saved state afresh and deletes the report pages.
  EXPECT_NE(read_file_bytes(programs() / "ORG_RQD.DAT").value_or("x\r\n"), "x\r\n");
  EXPECT_FALSE(exists("RPTQ4001.PDT"));
}

TEST_F(StartUpTest, AMissingTieTableIsReportedAndTheStartGoesOn) {
  std::filesystem::remove(programs() / "TIKBL.DAT");
  StartUp start;
  auto boxes = boxes_of([&] { start = Main(); });
  EXPECT_NE(start.window, nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  // Only the file name is checked, so the wording of the message may change freely.
  EXPECT_NE(boxes[0].find("TIKBL.DAT"), std::string::npos) << boxes[0];
}

TEST_F(StartUpTest, UnreadableBuoyancyConstantsEndTheStart) {
  // A removed file serves as the unreadable one. Unlike a missing tie table, which is reported and
  // passed over, this leaves no window.
  std::filesystem::remove(programs() / "Furyoku.dat");
  StartUp start;
  auto boxes = boxes_of([&] { start = Main(); });
  EXPECT_EQ(start.window, nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\tエラー\tFuryoku.datファイルを読み込めません。\tOK");
}

}  // namespace
}  // namespace kpz::test
