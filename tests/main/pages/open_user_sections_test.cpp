// No user section or pick is dropped without a word: Open names every section of
// the companions it leaves out or a save will not write back, and every pick the
// page lists cannot show; the pages then hold what the project holds, so a saved
// project is not reported as changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QListWidget>

#include "main/catalogues/catalogues.h"
#include "main/model/design_data.h"
#include "main/shell/project_commands.h"
#include "platform/textio.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

using OpenUserSectionsTest = PagesTest;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string three_digits(int k) {
  std::string text = std::to_string(k);
  return std::string(3 - text.size(), '0') + text;
}

// The Rowe example (its front wall picks user sheet pile 101) as T.vk3, with companions.
std::string rowe_project(PagesTest& t, const std::vector<std::string>& kyt, const std::vector<std::string>& pcy,
                         const std::vector<std::string>& hks) {
  const std::filesystem::path samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  std::filesystem::copy_file(samples / "sample_rowe.vk3", t.projects() / "T.vk3");
  std::filesystem::copy_file(samples / "sample_rowe.vkg", t.projects() / "T.VKG");
  EXPECT_EQ(write_text_lines(t.projects() / "T.KYT", kyt), "");
  EXPECT_EQ(write_text_lines(t.projects() / "T.PCY", pcy), "");
  EXPECT_EQ(write_text_lines(t.projects() / "T.HKS", hks), "");
  return t.project("T.vk3");
}

// The box Open shows after the file dialog; empty when it shows none.
std::string open_box(PagesTest& t, const std::string& path) {
  t.answers({path});
  const std::vector<std::string> boxes = t.boxes_of([&] { file_open(t.form()); });
  EXPECT_GE(boxes.size(), 1u);
  EXPECT_LE(boxes.size(), 2u);
  return boxes.size() == 2 ? boxes[1] : std::string();
}

// The shared fixture: companions of 100 user sections each (1 to 100), while the
// front wall picks user sheet pile 101. Open names the pick with the sections
// that do not fit; Save writes what the page holds; the next Open asks nothing.
TEST_F(OpenUserSectionsTest, APickTheCompanionDoesNotHoldIsNamedAndASavedProjectIsUnchanged) {
  Form1& f = start_with_pages();
  std::vector<std::string> kyt{"\"<2.00>\"", "100"}, pcy{"\"<3.00>\"", "100"}, hks{"\"<1.00>\"", "100"};
  for (int k = 1; k <= 100; ++k) {
    const std::string n = std::to_string(k);
    kyt.push_back(n + ",\"U" + three_digits(k) + "\",52000,2600,0,600,200");
    pcy.push_back(n + ",\"P" + three_digits(k) + "\",52000,2600,0,996,1,100,200,830");
    hks.push_back(n + ",\"W" + three_digits(k) + "\",30000,2000");
  }
  const std::string path = rowe_project(*this, kyt, pcy, hks);

  const std::string box = open_box(*this, path);
  EXPECT_EQ(box.rfind("KPZBOX\t追加断面の読込み\t", 0), 0u) << box;
  EXPECT_TRUE(has(box, "断面の一覧に入りきらない追加断面")) << box;
  EXPECT_TRUE(has(box,
                  "次の選択は、一覧にない断面を指しているため外しました。\\n"
                  "前面矢板（矢板任意指定）の追加鋼矢板：番号 101\\n"
                  "ページの一覧で選択されている断面はありません。"))
      << box;
  EXPECT_EQ(design_data().YaitaJk.steel_user_pick_count, 0);
  EXPECT_EQ(f.findChild<QListWidget*>("lst_gm5")->selectedItems().size(), design_data().YaitaJk.steel_pick_count)
      << "the page shows the installed picks alone";

  EXPECT_FALSE(project_changed(f)) << "the pages hold what the project holds";
  ASSERT_TRUE(file_save(f));
  EXPECT_EQ(lines_of(projects() / "T.vk3")[17], "0,0,0,0,0,0,0,0,0,0") << "the user picks as the page holds them";

  // Right after the save: no save question, and nothing left to tell.
  EXPECT_EQ(open_box(*this, path), "");
}

// Rows of the companions that the project does not keep as the files hold them,
// each named in the one box with its line, and the picks that named them.
TEST_F(OpenUserSectionsTest, OpenNamesEveryCompanionRowItLeavesOutOrASaveDropsAndEveryPickOfOne) {
  Form1& f = start_with_pages();
  const std::string path =
      rowe_project(*this,
                   {"\"<2.00>\"", "6", "101,\"A\",52000,2600,0,600,200", "102,\"B\",52000,0,0,600,200",
                    "103,\"C\",-52000,2600,0,600,200", "104,\"D\",52000,2600,0,-600,200",
                    "0,\"F\",52000,2600,0,600,200", "-3,\"G\",52000,2600,0,600,200"},
                   {"\"<3.00>\"", "1", "5,\"P\",52000,2600,0,996,1,100,200,-830"},
                   {"2", "1,\"W1\",30000,2000", "2,\"W2\",30000,2000"});
  // The front wall picks A and B.
  std::vector<std::string> project = lines_of(projects() / "T.vk3");
  project[17] = "101,102,0,0,0,0,0,0,0,0";
  ASSERT_EQ(write_text_lines(projects() / "T.vk3", project), "");

  const std::string box = open_box(*this, path);
  const std::string kyt = (projects() / "T.KYT").string();
  const struct {
    const char* what;
    std::string text;
  } notes[] = {
      {"Z of 0", "「B」（4 行目）：断面係数「0」が範囲外です。0より大きい値にしてください。"},
      {"negative I", "「C」（5 行目）：断面二次モーメント「-52000」が範囲外です。"},
      {"negative width", "「D」（6 行目）：幅「-600」が範囲外です。"},
      {"negative area", "「P」（3 行目）：断面積「-830」が範囲外です。"},
      {"number 0", "「F」（7 行目）：番号 0"},
      {"negative number", "「G」（8 行目）：番号 -3"},
      {"wale file without its tag",
       (projects() / "T.HKS").string() +
           "：1 行目が「<1.00>」でないため、このファイルの腹起し（3 行）は読み込んでいません。"},
      {"the pick of B",
       "前面矢板（矢板任意指定）の追加鋼矢板：番号 102\\nページの一覧で選択されている断面は 1 断面です。"},
      {"what a save does", "上書き保存すると"},
  };
  for (const auto& note : notes) EXPECT_TRUE(has(box, note.text)) << note.what << "\n" << box;
  EXPECT_TRUE(has(box, "断面として使えない値があるため、次の断面は読み込んでいません。\\n\\n" + kyt + "：鋼矢板\\n"))
      << box;
  EXPECT_FALSE(has(box, "入りきらない")) << "every row had room";

  // A is picked and listed; F and G are in the catalogue but no list shows them.
  EXPECT_EQ(design_data().YaitaJk.steel_user_pick_count, 1);
  EXPECT_EQ(design_data().YaitaJk.steel_user_picks[0], 101);
  EXPECT_EQ(f.findChild<QListWidget*>("lst_gm5")->selectedItems().size(), design_data().YaitaJk.steel_pick_count + 1);
  EXPECT_FALSE(project_changed(f));
  ASSERT_TRUE(file_save(f));
  EXPECT_EQ(lines_of(projects() / "T.KYT"),
            (std::vector<std::string>{"\"<2.00>\"", "1", "101,\"A\",52000,2600,0,600,200"}))
      << "what the box announced";
}

// The wale selection names rows of the wale file by place: a row left out before
// a chosen one does not move the choice onto another wale.
TEST_F(OpenUserSectionsTest, AWaleLeftOutMovesNoPickOntoAnotherWale) {
  start_with_pages();
  const int installed = HroksCatalogue.count;
  const std::string path =
      rowe_project(*this, {"\"<2.00>\"", "1", "101,\"A\",52000,2600,0,600,200"}, {"\"<3.00>\"", "0"},
                   {"\"<1.00>\"", "3", "1,\"W1\",30000,2000", "2,\"W2\",30000,0", "3,\"W3\",31000,2100"});
  std::vector<std::string> project = lines_of(projects() / "T.vk3");
  const auto wale_line = std::find(project.begin() + 150, project.begin() + 160, "-1") + 4;  // after the four tie lists
  ASSERT_EQ(*wale_line, "-1");
  *wale_line = "2";
  project.insert(wale_line + 1, {std::to_string(installed + 2), std::to_string(installed + 3)});
  ASSERT_EQ(write_text_lines(projects() / "T.vk3", project), "");

  const std::string box = open_box(*this, path);
  EXPECT_TRUE(has(box, "「W2」（4 行目）：断面係数「0」が範囲外です。")) << box;
  EXPECT_TRUE(has(box, "腹起し：「W2」\\nページの一覧で選択されている断面は 1 断面です。")) << box;
  const auto& flags = design_data().TaiJk.wale_selected;
  EXPECT_EQ(HroksCatalogue.names[installed + 2], "W3");
  EXPECT_EQ(flags[installed + 2], 1) << "W3 stays chosen";
  EXPECT_EQ(flags[installed + 1], 0) << "W1 was not chosen";
  EXPECT_EQ(flags[installed + 3], 0);

  // Without a wale file the picks of installed wales stand as read.
  std::filesystem::remove(projects() / "T.HKS");
  project[static_cast<std::size_t>(wale_line - project.begin()) + 1] = "1";
  project[static_cast<std::size_t>(wale_line - project.begin()) + 2] = "3";
  ASSERT_EQ(write_text_lines(projects() / "T.vk3", project), "");
  EXPECT_FALSE(has(open_box(*this, path), "腹起し")) << "nothing of the wales to tell";
  EXPECT_EQ(design_data().TaiJk.wale_selected[1], 1);
  EXPECT_EQ(design_data().TaiJk.wale_selected[3], 1);
}

}  // namespace
}  // namespace kpz::test
