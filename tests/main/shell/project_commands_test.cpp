// New, Open, Open recent, Save and Save As run in-process with scripted answers:
// the companions they write and read, the saved state and the save question.
#include <QAction>
#include <QTabWidget>

#include <functional>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/project_set.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/widgets/qvx_flg.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {
namespace {

const char* const kSnapshots[] = {"RQD.DAT", "KYT.DAT", "PCYT.DAT", "HRKS.DAT", "GMMA.DAT"};
// One recorded box is caption, text and answer separated by tabs. The constant stops after the
// last tab so that a test can append the expected answer, as in kNewOrOpenQuestion + "No".
const std::string kNewOrOpenQuestion =
    "KPZBOX\t保存確認\t現在開いているデータが保存されていません。保存しますか？\t";
// Closing has its own wording, so a test that expects this text also shows that the question came
// from the closing path and not from New or Open.
const std::string kCloseQuestion = "KPZBOX\t保存確認\t検討条件が更新されています。保存しますか？\t";

// Reads the template from disk on each call, so it needs the file in place. Tests that remove the
// template compare with an empty GammaJkRecord instead.
GammaJkRecord template_factors() {
  return read_current_gamma_file(program_folder() / kGammaTemplateName).value();
}

// Catalogue names are 32 bytes wide, filled up with blanks: "SP-USER" has 7 and gets 25 more. The
// name must not be longer than 32, because the unsigned subtraction would wrap round to a huge
// length.
std::string padded(const std::string& name) { return name + std::string(32 - name.size(), ' '); }

// One user section of each family, as the section dialogs would append them.
void add_user_sections() {
  // The two sheet pile catalogues count from 0: the new entry takes the old count as its index,
  // and the last entry is at count - 1.
  int e = YaitaCatalogue.count++;
  YaitaCatalogue.number[e] = 7;
  YaitaCatalogue.entries[e] = padded("SP-USER");
  YaitaCatalogue.i[e] = 16800;
  YaitaCatalogue.z[e] = 1340;
  YaitaCatalogue.width[e] = 400;
  YaitaCatalogue.area[e] = 191.5;
  // The flag marks the section as the user's. user_entries adds up these flags, and the companion
  // file is expected to list just the flagged section, not the whole catalogue.
  YaitaCatalogue.user_added[e] = 1;

  e = PcYaitaCatalogue.count++;
  PcYaitaCatalogue.number[e] = 3;
  PcYaitaCatalogue.entries[e] = padded("PC-USER");
  PcYaitaCatalogue.i[e] = 52000;
  PcYaitaCatalogue.z[e] = 2600;
  PcYaitaCatalogue.cracking_moment[e] = 180.5;
  PcYaitaCatalogue.width[e] = 996;
  PcYaitaCatalogue.pc_kind[e] = 1;
  PcYaitaCatalogue.capacity_sls[e] = 210;
  PcYaitaCatalogue.capacity_uls[e] = 320;
  PcYaitaCatalogue.area[e] = 830;
  PcYaitaCatalogue.user_added[e] = 1;

  // The wale catalogue counts from 1, unlike the other two: the count is raised first, and the
  // last entry is at count itself.
  e = ++HroksCatalogue.count;
  HroksCatalogue.number[e] = 4;
  HroksCatalogue.names[e] = "自作腹起し";
  // The last two values are the ones that appear in the companion file, as 4,"自作腹起し",30000,2000.
  HroksCatalogue.props[e] = {0, 0, 0, 0, 30000, 2000};
  HroksCatalogue.user_added[e] = 1;
  // The selection is kept in the design data under the catalogue index, so it must come back at
  // the same index when the project is reopened.
  design_data().TaiJk.wale_selected[e] = 1;
}

// Changes three separate groups of the record, so a restore that misses one of them shows when the
// whole record is compared.
void use_own_factors() {
  GammaJk.tie_member.structural_analysis[3] = 1.23;
  GammaJk.stress.kh = 0.77;
  GammaJk.coupled_bearing.nsf_tip = 0.5;
}

// Sums the flags, which works because they are 0 or 1. The loop starts at index 0 and so does not
// suit the wale catalogue, which starts at 1.
int user_entries(const SheetPileCatalogue& catalogue) {
  int count = 0;
  for (int e = 0; e < catalogue.count; ++e) count += catalogue.user_added[e];
  return count;
}

// The files of the saved state, for comparing two saved states byte for byte.
std::vector<std::string> saved_state() {
  std::vector<std::string> files;
  // A file that cannot be read is entered as "<missing>", so one that disappears between two calls
  // makes the results differ instead of being skipped.
  for (const char* name : kSnapshots)
    files.push_back(read_file_bytes(work_folder() / (std::string("ORG_") + name)).value_or("<missing>"));
  return files;
}

// The title as the reader leaves it (filled up with blanks).
std::string title() {
  // Strips blanks at the end and nowhere else. A title made up of blanks becomes "", which is what
  // the tests expect after New.
  std::string text = ProjectInfo.title;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string caption(Form1& form) { return form.windowTitle().toStdString(); }
// Takes the bare project name, without folder or extension: 岸壁A for 岸壁A.vk3, and 無題 for a project
// that has no file yet.
std::string caption_of(const std::string& name) {
  return "Velkor5(部分係数法) Ver." + AppState.program_version + " - " + name;
}

TEST_F(CommandsTest, StartUpNewWritesTheSavedStateAndAsksNothing) {
  // Start-up runs inside boxes_of so that a box shown before the window is ready is recorded too.
  std::vector<std::string> boxes = boxes_of([&] { start(); });
  // The streamed text is evaluated only when the check fails, and then there is a first box to
  // show.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  for (const char* name : kSnapshots)
    EXPECT_TRUE(std::filesystem::exists(programs() / (std::string("ORG_") + name))) << name;
  // Each section file starts with its own format version, followed by the number of user sections,
  // 0 for a new project.
  EXPECT_EQ(lines_of(programs() / "ORG_KYT.DAT"), (std::vector<std::string>{"\"<2.00>\"", "0"}));
  EXPECT_EQ(lines_of(programs() / "ORG_PCYT.DAT"), (std::vector<std::string>{"\"<3.00>\"", "0"}));
  EXPECT_EQ(lines_of(programs() / "ORG_HRKS.DAT"), (std::vector<std::string>{"\"<1.00>\"", "0"}));
  EXPECT_EQ(lines_of(programs() / "ORG_GMMA.DAT"), gamma_file_lines(template_factors()));
  EXPECT_EQ(GammaJk, template_factors());
  EXPECT_EQ(AppState.project_path, "無題");
  EXPECT_EQ(project_dialog().file_name, "無題");
  EXPECT_EQ(caption(form()), caption_of("無題"));
  EXPECT_EQ(form().tab_no, 0);
  EXPECT_FALSE(form().tab_gm(0)->isHidden());

  EXPECT_TRUE(boxes_of([&] { file_new(form()); }).empty()) << "nothing changed since";
}

// The save question before New, by the state of the data and the answer given.
TEST_F(CommandsTest, SaveQuestionAsksOnlyAboutChangesAndCancelKeepsThem) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> script;
    std::vector<std::string> expected;  // box and dialog lines
    bool new_runs;
    bool saved;
  };
  // All cases share this path. One of them writes the file and later ones expect it to be absent,
  // so the loop depends on fresh() clearing the project folder.
  const std::string saved_path = project("保存先.vk3");
  // An empty script means that no answer is prepared, and the box then takes its default. An empty
  // string as an answer is different: it cancels a file dialog. That is why "Yes" followed by ""
  // has to stop New, or the unsaved title would be lost.
  const Case cases[] = {
      {"unchanged", [] {}, {}, {}, true, false},
      {"title edited, No", [] { ProjectInfo.title = "岸壁A"; }, {"No"}, {kNewOrOpenQuestion + "No"}, true, false},
      {"no answer: No is the default", [] { design_data().SekkeiJk.ground_type = 1; }, {},
       {kNewOrOpenQuestion + "No"}, true, false},
      {"factor edited, Cancel", [] { GammaJk.stress.kh = 9; }, {"Cancel"}, {kNewOrOpenQuestion + "Cancel"}, false,
       false},
      {"user section added, Yes", add_user_sections, {"Yes", saved_path},
       {kNewOrOpenQuestion + "Yes", "KPZDLG\t名前を付けて保存\t" + saved_path}, true, true},
      {"Yes, Save As cancelled", [] { ProjectInfo.title = "岸壁B"; }, {"Yes", ""},
       {kNewOrOpenQuestion + "Yes", "KPZDLG\t名前を付けて保存\t"}, false, false},
      {"upgraded by the reader", [] { AppState.modified_by_upgrade = 1; }, {"No"}, {kNewOrOpenQuestion + "No"}, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    start();
    c.change();
    const std::string title_before = title();
    // Taken after the change, so that a cancelled New is compared with the edited factors and not
    // with the template.
    const GammaJkRecord factors = GammaJk;
    touch(programs() / "RPTQ1000.PDT");  // New deletes the report pages of the last run
    // Set to zero just before the call, so that storing done during start-up does not count.
    stores_of_all_pages = 0;
    answers(c.script);
    EXPECT_EQ(boxes_of([&] { file_new(form()); }), c.expected);
    EXPECT_EQ(stores_of_all_pages, 1) << "the pages are stored before the test";
    // The page left by touch serves as a marker: it is gone if New went ahead and still there if
    // New was cancelled.
    EXPECT_EQ(!std::filesystem::exists(programs() / "RPTQ1000.PDT"), c.new_runs);
    EXPECT_EQ(std::filesystem::exists(saved_path), c.saved);
    if (!c.new_runs) {
      EXPECT_EQ(title(), title_before) << "the edits are still there";
      EXPECT_EQ(GammaJk, factors);
      // Asking whether the project changed must not itself raise a box. This call checks that; the
      // next one checks the result.
      EXPECT_TRUE(boxes_of([&] { project_changed(form()); }).empty());
      EXPECT_TRUE(project_changed(form()));
    } else {
      EXPECT_EQ(title(), "");
      EXPECT_EQ(GammaJk, template_factors());
      EXPECT_FALSE(project_changed(form()));
    }
  }
}

// Sections added in the three dialogs change the project and are saved beside it.
TEST_F(CommandsTest, SectionsAddedInTheDialogsAreSavedWithTheProject) {
  start();
  frmAPDKouYaita::SetPath(AppState.program_folder);
  frmAPDPCYaita::SetPath(AppState.program_folder);
  {
    // The dialogs are destroyed at the end of this block, before the project is saved, so what
    // reaches the files must have been taken over by cmdOk_Click.
    frmAPDKouYaita steel(&form());
    // The six cells become seven fields in the .KYT line: a 0 stands between 1340 and the width of
    // 400.
    steel.grid()->AddRowText(1, "1\tSP-NEW\t874.6\t1340\t400\t191.54");
    ASSERT_TRUE(steel.cmdOk_Click());
    frmAPDPCYaita pc(&form());
    // The kind is entered as the text 港湾矢板 and is written to the .PCY file as 1, in the seventh
    // field, after the width of 996.
    pc.grid()->AddRowText(1, "1\tPC-NEW\t52000\t2600\t港湾矢板\t180.5\t210\t320\t996\t830");
    ASSERT_TRUE(pc.cmdOk_Click());
    frmAPDHroks wales(&form());
    wales.grid()->AddRowText(1, "1\t自作腹起し\t30000\t2000");
    ASSERT_TRUE(wales.cmdOk_Click());
  }
  EXPECT_TRUE(project_changed(form()));
  const std::string path = project("岸壁B.vk3");
  answers({path});
  ASSERT_TRUE(file_add(form()));
  // The companions have the path of the project with another extension, so the base is kept
  // without one.
  const std::string base = project("岸壁B");
  EXPECT_EQ(lines_of(base + ".KYT"),
            (std::vector<std::string>{"\"<2.00>\"", "1", "1,\"SP-NEW\",874.6,1340,0,400,191.54"}));
  EXPECT_EQ(lines_of(base + ".PCY"),
            (std::vector<std::string>{"\"<3.00>\"", "1", "1,\"PC-NEW\",52000,2600,0,996,1,210,320,830"}));
  EXPECT_EQ(lines_of(base + ".HKS"), (std::vector<std::string>{"\"<1.00>\"", "1", "1,\"自作腹起し\",30000,2000"}));
}

// The full round trip: save, check each file, clear everything with New, reopen from the recent
// list, and compare with the state saved. New in between matters, because otherwise data left in
// memory could pass for data read from the files.
TEST_F(CommandsTest, ProjectWithUserSectionsAndOwnFactorsComesBackIdentical) {
  start();
  ProjectInfo.title = "試験岸壁";
  add_user_sections();
  use_own_factors();
  // A copy is needed because New overwrites the global record before the reopened factors are
  // compared.
  const GammaJkRecord factors = GammaJk;

  const std::string path = project("岸壁A.vk3");
  answers({path});
  ASSERT_TRUE(file_add(form()));
  const std::string base = project("岸壁A");
  // Header, number of entries, then one line per section. The number 7 given by the user is kept
  // and not replaced by the position in the file.
  EXPECT_EQ(lines_of(base + ".KYT"),
            (std::vector<std::string>{"\"<2.00>\"", "1", "7,\"SP-USER\",16800,1340,0,400,191.5"}));
  EXPECT_EQ(lines_of(base + ".PCY"),
            (std::vector<std::string>{"\"<3.00>\"", "1", "3,\"PC-USER\",52000,2600,180.5,996,1,210,320,830"}));
  EXPECT_EQ(lines_of(base + ".HKS"), (std::vector<std::string>{"\"<1.00>\"", "1", "4,\"自作腹起し\",30000,2000"}));
  // The factors, then the checksums of the set this save wrote.
  std::vector<std::string> factor_lines = gamma_file_lines(factors);
  factor_lines.push_back(
      project_set_stamp(bytes_of(path), bytes_of(base + ".KYT"), bytes_of(base + ".PCY"), bytes_of(base + ".HKS")));
  EXPECT_EQ(lines_of(base + ".VKG"), factor_lines);
  // The title is the second line of the project file, in quotes. Other tests read it there to see
  // whether a save really wrote.
  EXPECT_EQ(lines_of(path)[1], "\"試験岸壁\"");
  EXPECT_EQ(caption(form()), caption_of("岸壁A"));
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), path);
  EXPECT_TRUE(form().mnuRecentFile(1)->isVisible());
  EXPECT_FALSE(project_changed(form()));
  // Taken while the project is known to be unchanged, as the reference for the reopened one.
  const std::vector<std::string> saved = saved_state();

  // Closing asks nothing; a new project forgets the user sections and factors.
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(form())); }).empty());
  // There is no question because the save has just brought the saved state up to date.
  EXPECT_TRUE(boxes_of([&] { file_new(form()); }).empty());
  EXPECT_EQ(user_entries(YaitaCatalogue), 0);
  EXPECT_EQ(GammaJk, template_factors());

  // Goes through the menu entry and not the function, so the connection of the menu is tested too.
  // No box also means no file dialog.
  EXPECT_TRUE(boxes_of([&] { form().mnuRecentFile(1)->trigger(); }).empty());
  EXPECT_EQ(saved_state(), saved) << "the reopened project is the one saved";
  EXPECT_EQ(GammaJk, factors);
  EXPECT_EQ(title(), "試験岸壁");
  ASSERT_EQ(user_entries(YaitaCatalogue), 1);
  // The steel and PC sections are found at count - 1, the wale at count, following the two ways of
  // indexing in add_user_sections.
  EXPECT_EQ(YaitaCatalogue.entries[YaitaCatalogue.count - 1], padded("SP-USER"));
  EXPECT_EQ(PcYaitaCatalogue.capacity_uls[PcYaitaCatalogue.count - 1], 320);
  EXPECT_EQ(HroksCatalogue.names[HroksCatalogue.count], "自作腹起し");
  EXPECT_EQ(design_data().TaiJk.wale_selected[HroksCatalogue.count], 1);
  EXPECT_EQ(AppState.project_path, path);
  EXPECT_EQ(project_dialog().file_name, path);
  EXPECT_EQ(caption(form()), caption_of("岸壁A"));
  EXPECT_FALSE(project_changed(form()));
}

// A typo in a companion's user sections ("5200O" for 52000) would open as another
// section: the open is refused with a box naming the file, the line and the item,
// and the project on screen stays as it was.
TEST_F(CommandsTest, AUserSectionTypoRefusesTheOpenNamingFileLineAndItem) {
  start();
  add_user_sections();
  const std::string path = project("岸壁T.vk3");
  answers({path});
  ASSERT_TRUE(file_add(form()));
  const std::string base = project("岸壁T");
  std::filesystem::remove(base + ".VKG");  // a set saved before the factor file held checksums
  // The last character of 1680O is the letter O. The rest of the line is what the save would
  // write, so the typo is the one thing wrong with it.
  ASSERT_EQ(write_text_lines(base + ".KYT", {"\"<2.00>\"", "1", "7,\"SP-USER\",1680O,1340,0,400,191.5"}), "");

  // Saving under a second name makes a.vk3 the open project, with its own title, so that a partly
  // loaded 岸壁T would show.
  ProjectInfo.title = "開いている";
  answers({project("a.vk3")});
  ASSERT_TRUE(file_add(form()));
  const std::vector<std::string> saved = saved_state();
  const int user_steel = user_entries(YaitaCatalogue);

  answers({path});
  const std::vector<std::string> boxes = boxes_of([&] { file_open(form()); });
  ASSERT_FALSE(boxes.empty());
  // The file dialog is recorded as well and comes first, so the refusal is looked for at the end.
  const std::string& refusal = boxes.back();
  EXPECT_EQ(refusal.rfind("KPZBOX\t読込みエラー\t", 0), 0u) << refusal;
  EXPECT_NE(refusal.find("岸壁T.KYT"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("3 番目の項目「1680O」が数値ではありません。（3 行目）"), std::string::npos) << refusal;
  EXPECT_EQ(AppState.project_path, project("a.vk3"));
  EXPECT_EQ(title(), "開いている");
  EXPECT_EQ(user_entries(YaitaCatalogue), user_steel);
  EXPECT_EQ(saved_state(), saved);
}

TEST_F(CommandsTest, ClosingAsksAboutEditsAndCancelKeepsTheWindowOpen) {
  start();
  form().show();
  // A change in the factors alone is enough to raise the question.
  GammaJk.wale.yield_stress[1] = 2;
  answers({"Cancel"});
  // close() returns false when the window refuses to close, so Cancel has to reach the window's
  // close handling and not just end the question.
  EXPECT_EQ(boxes_of([&] { EXPECT_FALSE(form().close()); }), std::vector<std::string>{kCloseQuestion + "Cancel"});
  EXPECT_TRUE(form().isVisible());
  answers({"No"});
  EXPECT_EQ(boxes_of([&] { EXPECT_TRUE(form().close()); }), std::vector<std::string>{kCloseQuestion + "No"});
  // The edited factors are written to the working file even though the answer was No; no project
  // file is involved.
  EXPECT_EQ(lines_of(programs() / "EDT_GMMA.DAT"), gamma_file_lines(GammaJk));
}

TEST_F(CommandsTest, SaveAsAsksBeforeOverwritingAndNoShowsTheDialogAgain) {
  start();
  const std::string taken = project("既存.vk3");
  const std::string other = project("別名.vk3");
  touch(taken);
  // Three answers for one Save As: the path taken, No to overwriting, then another path when the
  // dialog comes back.
  answers({taken, "No", other});
  EXPECT_EQ(boxes_of([&] { EXPECT_TRUE(file_add(form())); }),
            (std::vector<std::string>{"KPZDLG\t名前を付けて保存\t" + taken,
                                      "KPZBOX\t名前を付けて保存\t既存の 既存.vk3 に上書きしますか？\tNo",
                                      "KPZDLG\t名前を付けて保存\t" + other}));
  // touch writes "x" and a line end, so these bytes show that the existing file was not written.
  EXPECT_EQ(bytes_of(taken), "x\r\n");
  EXPECT_TRUE(std::filesystem::exists(other));

  // Unlike No, Cancel at the overwrite question ends Save As without showing the dialog again.
  answers({taken, "Cancel"});
  EXPECT_FALSE(file_add(form()));
  EXPECT_EQ(bytes_of(taken), "x\r\n");
  EXPECT_EQ(project_dialog().file_name, project("別名.vk3")) << "end step: the project's own file";

  answers({taken, "Yes"});
  EXPECT_TRUE(file_add(form()));
  EXPECT_NE(bytes_of(taken), "x\r\n");
  // Yes replaces the project file and writes its companions beside it.
  EXPECT_TRUE(std::filesystem::exists(project("既存.VKG")));
}

// After a cancelled Save As the save target is the project's own file again,
// whatever the letter case of its extension.
TEST_F(CommandsTest, CancelledSaveAsPointsAtTheProjectsOwnFile) {
  for (const char* name : {"小文字.vk3", "大文字.VK3", "混在.Vk3"}) {
    SCOPED_TRACE(name);
    fresh();
    start();
    const std::string path = project(name);
    answers({path});
    ASSERT_TRUE(file_add(form()));
    // An empty path is the answer of a cancelled dialog.
    answers({""});
    EXPECT_FALSE(file_add(form()));
    EXPECT_EQ(project_dialog().file_name, path);
    ProjectInfo.title = "取消後";
    // This is where a wrong save target would show: Save would open a dialog or write to another
    // file, and the title would not reach this path.
    EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty()) << "Save writes without a dialog";
    EXPECT_EQ(lines_of(path)[1], "\"取消後\"");
  }
}

// With no earlier file to go back to, the name after a cancelled Save As is 無題 again, and the next
// Save still has to ask for a path.
TEST_F(CommandsTest, CancelledSaveAsLeavesANewProjectWithoutFile) {
  start();
  answers({""});
  EXPECT_FALSE(file_add(form()));
  EXPECT_EQ(project_dialog().file_name, "無題");
  EXPECT_EQ(AppState.project_path, "無題");
  const std::string path = project("後で.vk3");
  answers({path});
  EXPECT_EQ(boxes_of([&] { EXPECT_TRUE(file_save(form())); }),
            std::vector<std::string>{"KPZDLG\t名前を付けて保存\t" + path})
      << "Save of a project without file is Save As";
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(CommandsTest, SaveNeitherAsksNorReordersTheRecentFiles) {
  start();
  answers({project("a.vk3")});
  ASSERT_TRUE(file_add(form()));
  answers({project("b.vk3")});
  ASSERT_TRUE(file_add(form()));
  answers({project("a.vk3")});
  // One recorded line is the file dialog itself, so opening raised no question and no error.
  ASSERT_TRUE(boxes_of([&] { file_open(form()); }).size() == 1);
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), project("a.vk3"));
  ProjectInfo.title = "変更";
  // Opening put a.vk3 first. The two entries are swapped by hand so that a Save which registered
  // its file again would move a.vk3 back to the top and be noticed.
  write_setting("Recent Files", "RecentFile1", project("b.vk3"));
  write_setting("Recent Files", "RecentFile2", project("a.vk3"));
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty());
  EXPECT_EQ(lines_of(project("a.vk3"))[1], "\"変更\"");
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), project("b.vk3"));
  EXPECT_FALSE(project_changed(form()));
}

// An Open that loads nothing must not move the save target: Save still writes
// the project's own file, without a dialog.
TEST_F(CommandsTest, OpenThatLoadsNothingKeepsTheSaveTarget) {
  start();
  const std::string path = project("残す.vk3");
  answers({path});
  ASSERT_TRUE(file_add(form()));
  // The file exists, so it is the extension that keeps it from being opened, not a missing file.
  touch(project("other.txt"));
  const std::string other_bytes = bytes_of(project("other.txt"));

  struct Case {
    const char* what;
    std::vector<std::string> script;
    const char* title;
  } cases[] = {{"dialog cancelled", {""}, "取消後"}, {"a file without the project extension", {project("other.txt")}, "拡張子違い"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers(c.script);
    // The wrong extension is passed over without an error box; the one line is the dialog.
    EXPECT_EQ(boxes_of([&] { file_open(form()); }).size(), 1u) << "only the dialog";
    EXPECT_EQ(project_dialog().file_name, path);
    ProjectInfo.title = c.title;
    EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty()) << "no Save As dialog";
    EXPECT_EQ(lines_of(path)[1], "\"" + std::string(c.title) + "\"");
    // Save must not have followed the name picked in the dialog and written over this file.
    EXPECT_EQ(bytes_of(project("other.txt")), other_bytes);
  }
}

TEST_F(CommandsTest, OpenTakesTheProjectExtensionInAnyLetterCase) {
  start();
  ProjectInfo.title = "元";
  answers({project("x.vk3")});
  ASSERT_TRUE(file_add(form()));
  for (const char* name : {"y.VK3", "z.Vk3", "w.txt", "v.vk3.bak"}) {
    std::filesystem::copy_file(project("x.vk3"), project(name));
    // Each copy gets its own factor file, as the names differ in their first letter: y.VK3 goes
    // with y.VKG. Without it, opening would also ask about the missing factors and the count of
    // one box would fail.
    std::filesystem::copy_file(project("x.VKG"), project(std::string(name).substr(0, 1) + ".VKG"));
  }
  file_new(form());

  struct Case {
    // The last extension decides: v.vk3.bak counts as .bak and is not opened.
    const char* name;
    bool opens;
  } cases[] = {{"y.VK3", true}, {"z.Vk3", true}, {"w.txt", false}, {"v.vk3.bak", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New before each case clears title and path, so a refused file leaves "" and 無題 and not the
    // values of the case before.
    file_new(form());
    answers({project(c.name)});
    std::vector<std::string> boxes = boxes_of([&] { file_open(form()); });
    EXPECT_EQ(boxes.size(), 1u) << "only the dialog: " << boxes.back();
    EXPECT_EQ(title(), c.opens ? "元" : "");
    EXPECT_EQ(AppState.project_path, c.opens ? project(c.name) : "無題");
  }
}

// A project of the older edition is never written under its own name; Save
// writes the .vk3 of the same name, and asks first when that file is there.
TEST_F(CommandsTest, OldProjectIsSavedUnderTheNewExtensionAfterAQuestion) {
  start();
  ProjectInfo.title = "旧版";
  answers({project("旧.vk3")});
  ASSERT_TRUE(file_add(form()));
  // Only the project file is renamed; its companions keep the same base name and are still found.
  std::filesystem::rename(project("旧.vk3"), project("旧.vk2"));
  const std::string old_bytes = bytes_of(project("旧.vk2"));

  answers({project("旧.vk2")});
  file_open(form());
  EXPECT_EQ(caption(form()), caption_of("旧"));
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), project("旧.vk2"));
  // The project path stays the .vk2 while the save target already names the .vk3, so the old file
  // is not the one written.
  EXPECT_EQ(project_dialog().file_name, project("旧.vk3"));

  // No .vk3 of that name yet: Save is Save As.
  answers({project("旧.vk3")});
  EXPECT_EQ(boxes_of([&] { EXPECT_TRUE(file_save(form())); }),
            std::vector<std::string>{"KPZDLG\t名前を付けて保存\t" + project("旧.vk3")});

  // With a .vk3 of that name there, Save asks before it replaces it.
  touch(project("旧.vk3"));
  // The save above made the .vk3 the project's own file, so the .vk2 must be opened again to get
  // back to the situation being tested.
  answers({project("旧.vk2")});
  file_open(form());
  ProjectInfo.title = "書換";
  answers({"Cancel"});
  EXPECT_EQ(boxes_of([&] { EXPECT_FALSE(file_save(form())); }),
            std::vector<std::string>{"KPZBOX\t上書き保存\t既存の 旧.vk3 に上書きしますか？\tCancel"});
  EXPECT_EQ(bytes_of(project("旧.vk3")), "x\r\n");
  answers({"Yes"});
  EXPECT_TRUE(file_save(form()));
  EXPECT_EQ(lines_of(project("旧.vk3"))[1], "\"書換\"");
  EXPECT_EQ(AppState.project_path, project("旧.vk3"));
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(file_save(form())); }).empty()) << "now it is the project's own file";
  // Compared after all the saves, so it covers both the Save As and the confirmed overwrite.
  EXPECT_EQ(bytes_of(project("旧.vk2")), old_bytes);
}

// The lines of an old factor file (before the traction columns) for a set.
std::vector<std::string> old_factor_file(const GammaJkRecord& set) {
  std::vector<std::string> current = gamma_file_lines(set);
  std::vector<std::string> old{"\"<1.00>\""};
  for (int n = 2; n <= 20; ++n) old.push_back(current[n - 1]);
  for (int n = 28; n <= 54; ++n) {
    std::string line = current[n - 1];
    if (line.find(',') != std::string::npos) line.erase(line.rfind(','));
    old.push_back(line);
  }
  return old;
}

TEST_F(CommandsTest, OldFactorFileIsCompletedByTheDialogsDefaultsWithoutCountingAsAChange) {
  start();
  answers({project("p.vk3")});
  ASSERT_TRUE(file_add(form()));
  GammaJkRecord own = template_factors();
  // The first three values differ, so the result shows which column the default came from: 0.7 can
  // only be the third.
  own.stress.tan_phi = {0.5, 0.6, 0.7, 0};
  ASSERT_EQ(write_text_lines(project("p.VKG"), old_factor_file(own)), "");
  file_new(form());

  answers({project("p.vk3")});
  // The script holds just the path. The second dialog, for the traction factors, gets no answer
  // and its initial values stand.
  EXPECT_EQ(boxes_of([&] { file_open(form()); }),
            (std::vector<std::string>{"KPZDLG\t開く\t" + project("p.vk3"), "KPZDLG\tけん引力用部分係数初期値設定\t"}));
  EXPECT_EQ(GammaJk.traction.tan_phi, 0.7) << "the variable state's column of the stress record";
  // The column missing from the old file is index 3, and it is filled from index 2 of the same
  // row.
  EXPECT_EQ(GammaJk.tie_member.structural_analysis[3], own.tie_member.structural_analysis[2]);
  // Values filled in while reading must become part of the saved state, or the user would be asked
  // to save a project not yet touched.
  EXPECT_FALSE(project_changed(form()));
  EXPECT_TRUE(file_save(form()));
  // The 54 lines of a version-2 file, then the checksums of the set.
  const auto saved = lines_of(project("p.VKG"));
  // 54 lines of factors and one of checksums; the latter is at index 54.
  ASSERT_EQ(saved.size(), 55u);
  EXPECT_EQ(std::vector<std::string>(saved.begin(), saved.end() - 1), gamma_file_lines(GammaJk));
  EXPECT_EQ(saved[0], "\"<2.00>\"");
  EXPECT_TRUE(saved[54].starts_with("\"<SET>\",")) << saved[54];
}

TEST_F(CommandsTest, NewerFactorFileIsRefusedAndTheOpenProjectStays) {
  start();
  answers({project("new.vk3")});
  ASSERT_TRUE(file_add(form()));
  auto lines = lines_of(project("new.VKG"));
  // Only the version is changed. The checksums cover the project and section files and not this
  // line, so they still match and the version is what causes the refusal.
  lines[0] = "\"<3.00>\"";
  ASSERT_EQ(write_text_lines(project("new.VKG"), lines), "");

  ProjectInfo.title = "開いている";
  // Factors that differ from the template would show it if the refused open had reset them.
  use_own_factors();
  answers({project("a.vk3")});
  ASSERT_TRUE(file_add(form()));
  const GammaJkRecord factors = GammaJk;
  const std::vector<std::string> saved = saved_state();

  answers({project("new.vk3")});
  std::vector<std::string> boxes = boxes_of([&] { file_open(form()); });
  ASSERT_EQ(boxes.size(), 2u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the message open.
  EXPECT_EQ(boxes[1].rfind("KPZBOX\tエラー\t指定の部分係数ファイルは新しいバージョンで作成されているため読み込めません。", 0),
            0u)
      << boxes[1];
  EXPECT_EQ(AppState.project_path, project("a.vk3"));
  EXPECT_EQ(title(), "開いている");
  EXPECT_EQ(GammaJk, factors);
  EXPECT_EQ(caption(form()), caption_of("a"));
  EXPECT_EQ(saved_state(), saved);
  EXPECT_FALSE(project_changed(form()));
  // A refused file must not enter the recent list.
  EXPECT_EQ(read_setting("Recent Files", "RecentFile1", ""), project("a.vk3"));
}

TEST_F(CommandsTest, MissingFactorFileGivesTheInitialFactorsNotThePreviousProjects) {
  start();
  answers({project("bare.vk3")});
  ASSERT_TRUE(file_add(form()));
  std::filesystem::remove(project("bare.VKG"));
  // These factors belong to the project open before bare.vk3. If opening kept what was in memory,
  // they would turn up in the final comparison.
  use_own_factors();
  answers({project("own.vk3")});
  ASSERT_TRUE(file_add(form()));

  answers({project("bare.vk3"), "Yes"});
  std::vector<std::string> boxes = boxes_of([&] { file_open(form()); });
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "KPZBOX\t確認\t部分係数ファイル(*.VKG)が見つかりません。初期値を使用して継続しますか？\tYes");
  EXPECT_EQ(AppState.project_path, project("bare.vk3"));
  EXPECT_EQ(GammaJk, template_factors());
}

TEST_F(CommandsTest, EndingTheProgramAtTheMissingFactorFileQuestion) {
  start();
  answers({project("bare.vk3")});
  ASSERT_TRUE(file_add(form()));
  std::filesystem::remove(project("bare.VKG"));
  bool ended = false;
  QObject::connect(&form(), &Form1::unloaded, [&] { ended = true; });
  // "No" declines to go on with the initial factors; "Yes" answers the question that follows and
  // ends the program.
  answers({project("bare.vk3"), "No", "Yes"});
  file_open(form());
  EXPECT_TRUE(ended);
}

TEST_F(CommandsTest, MissingTemplateFactorsAtStartUp) {
  std::filesystem::remove(programs() / kGammaTemplateName);
  answers({"Yes"});
  start();
  EXPECT_EQ(GammaJk, GammaJkRecord{}) << "every factor 0";
  EXPECT_EQ(lines_of(programs() / "ORG_GMMA.DAT"), gamma_file_lines(GammaJkRecord{}));

  // fresh() sets the program folder up again, so the template has to be removed a second time.
  fresh();
  std::filesystem::remove(programs() / kGammaTemplateName);
  answers({"No", "Yes"});
  // Calls Main directly because the result to check is a start-up that returns no window.
  StartUp ended = Main();
  EXPECT_EQ(ended.window, nullptr) << "the user chose to end the program";
}

// Without a readable template New has no defaults: at start-up the program ends;
// with a project open, that project stays exactly as it was.
TEST_F(CommandsTest, AnUnreadableTemplateChangesNothing) {
  std::filesystem::remove(programs() / kTemplateFileName);
  std::vector<std::string> boxes;
  StartUp ended;
  boxes = boxes_of([&] { ended = Main(); });
  EXPECT_EQ(ended.window, nullptr);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "KPZBOX\tエラー\t新規.vk3ファイルを読み込めません。\tOK");

  fresh();
  start();
  answers({project("kept.vk3")});
  ASSERT_TRUE(file_add(form()));
  const auto saved = bytes_of(projects() / "kept.vk3");
  // The text breaks off inside a quoted field, so the file exists but cannot be read to the end.
  // This differs from the first half, where it is missing.
  ASSERT_EQ(write_file_bytes_atomic(programs() / kTemplateFileName, "\"<15>\"\r\n\"cut"), "");
  boxes = boxes_of([&] { file_new(form()); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\tエラー\t新規.vk3ファイルを読み込めません。\tOK");
  // The template must be read before anything is cleared; otherwise a failure would leave the open
  // project half replaced.
  EXPECT_EQ(AppState.project_path, project("kept.vk3"));
  EXPECT_FALSE(project_changed(form()));
  EXPECT_EQ(bytes_of(projects() / "kept.vk3"), saved);
}

TEST_F(CommandsTest, ARecentEntryWhoseFileIsGoneIsReportedAndNothingLoaded) {
  start();
  answers({project("gone.vk3")});
  ASSERT_TRUE(file_add(form()));
  // New puts 無題 on screen first, so that the path checked at the end shows that nothing was
  // loaded.
  file_new(form());
  std::filesystem::remove(project("gone.vk3"));
  std::vector<std::string> boxes = boxes_of([&] { open_recent_file(form(), 1); });
  ASSERT_EQ(boxes.size(), 1u);
  // The expected line has a backslash and an n as two characters, not a real line break.
  EXPECT_EQ(boxes[0], "KPZBOX\tエラー\tファイルが見つかりません。\\n" + project("gone.vk3") + "\tOK");
  EXPECT_EQ(AppState.project_path, "無題");
  EXPECT_FALSE(project_changed(form()));
}

TEST_F(CommandsTest, CompareFilesLineByLine) {
  start();
  struct Case {
    const char* what;
    std::string a, b;
    int upgrade;
    bool differ;
  } cases[] = {
      {"same", "1\r\n2\r\n", "1\r\n2\r\n", 0, false},
      {"same text, other line ends", "1\r\n2\r\n", "1\n2", 0, false},
      {"a line differs", "1\r\n2\r\n", "1\r\n3\r\n", 0, true},
      {"letter case counts", "a\r\n", "A\r\n", 0, true},
      {"one file longer", "1\r\n2\r\n", "1\r\n", 0, true},
      {"same, but upgraded", "1\r\n", "1\r\n", 1, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(write_file_bytes_atomic(programs() / "A.DAT", c.a), "");
    ASSERT_EQ(write_file_bytes_atomic(programs() / "B.DAT", c.b), "");
    // Set for each case, because the flag alone makes two equal files count as different, as the
    // last case shows.
    AppState.modified_by_upgrade = static_cast<std::int16_t>(c.upgrade);
    EXPECT_EQ(cmp_file("A.DAT", "B.DAT"), c.differ) << c.what;
  }
  // Cleared first, or the flag would give true by itself and the check of the missing file would
  // prove nothing.
  AppState.modified_by_upgrade = 0;
  EXPECT_TRUE(cmp_file("A.DAT", "NONE.DAT")) << "a missing file never passes for unchanged";
}

}  // namespace
}  // namespace kpz::test
