// A project whose values lie outside their domain, on the real pages: Open opens
// it as stored and names every such value by page and field in one box; Save and
// F5 stop at each, with the page's refusal and the focus on it, until each is
// mended on its page; F5 names what a design still lacks before any condition
// file is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QLineEdit>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/project_domains.h"
#include "main/pages/page_registry.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/widgets/number_text.h"
#include "tests/main/pages/pages_fixture.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

class ValuesToMendTest : public PagesTest {
 public:
  // The fixture: the quay wall with a surcharge of −10, H.W.L. below L.W.L. and a
  // land sand layer's friction angle of 95°.
  std::string outside_project() {
    const fs::path fixture = fs::path(KPZ_SOURCE_DIR) / "tests/main/shell/fixtures/project_values_outside_domain";
    for (const char* file : {"sample_quay_wall.vk3", "sample_quay_wall.vkg"}) {
      fs::copy_file(fixture / file, projects() / file, fs::copy_options::overwrite_existing);
      fs::permissions(projects() / file, fs::perms::owner_write, fs::perm_options::add);
    }
    return project("sample_quay_wall.vk3");
  }
  QLineEdit* named_box(const char* name) { return form().findChild<QLineEdit*>(name); }
  // A shipped sample with every companion of its name (its user sections too).
  std::string sample_with_companions(const std::string& name) {
    const fs::path samples = fs::path(KPZ_SOURCE_DIR) / "data/samples";
    for (const auto& file : fs::directory_iterator(samples))
      if (file.path().stem() == name)
        fs::copy_file(file.path(), projects() / file.path().filename(), fs::copy_options::overwrite_existing);
    return project(name + ".vk3");
  }
};

const char* const kSurcharge =
    "［基本条件／設計条件2］上載荷重（主働側・永続状態）「-10」が範囲外です。0以上の値にしてください。";
const char* const kWaterLevels = "［基本条件／高さ条件1］H.W.L.「-1」、L.W.L.「0」：H.W.L.はL.W.L.以上にしてください。";
const char* const kFriction = "［土層／陸側 1 行目］内部摩擦角「95」が範囲外です。0以上90未満の値にしてください。";

TEST_F(ValuesToMendTest, OpenNamesAllThreeAndSaveAndF5StopUntilEachIsMendedOnItsPage) {
  Form1& f = start_with_pages();
  const std::string path = outside_project();
  const fs::file_time_type written = fs::last_write_time(path);
  std::vector<std::string> boxes = boxes_of([&] { ASSERT_TRUE(load_project(f, path)); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(kSurcharge), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(kWaterLevels), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(kFriction), std::string::npos) << boxes[0];
  EXPECT_NE(f.windowTitle().toStdString().find("sample_quay_wall"), std::string::npos) << "the project is open";
  // The pages show the values as stored, and the project counts as changed.
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.surcharge_active[0], -10);
  EXPECT_EQ(named_box("txt_gm1_2")->text().toStdString(), "-10.00");
  EXPECT_EQ(AppState.modified_by_upgrade, 1);

  // Save and F5 stop at the first, with the page's own refusal and the focus on it.
  answers({"No"});
  for (const char* command : {"file_save", "mnuCal"}) {
    fs::remove(programs() / "CAL_DAT.DAT");
    boxes = boxes_of([&] { f.run_command(command); });
    ASSERT_FALSE(boxes.empty()) << command;
    EXPECT_NE(boxes[0].find("上載荷重（主働側・永続状態）"), std::string::npos) << command << ": " << boxes[0];
    EXPECT_FALSE(fs::exists(programs() / "CAL_DAT.DAT")) << command;
    EXPECT_EQ(f.tab_no, 0) << command << ": the page of the surcharge is shown";
  }
  EXPECT_EQ(fs::last_write_time(path), written) << "nothing saved";
  const auto f5 = boxes_of([&] { f.run_command("mnuCal"); });
  ASSERT_EQ(f5.size(), 1u);
  for (const char* line : {kSurcharge, kWaterLevels, kFriction})
    EXPECT_NE(f5[0].find(line), std::string::npos) << "F5 names every one: " << f5[0];

  // Mended one by one on their pages: each Save stops at the next one.
  choose_item(0);
  named_box("txt_gm1_2")->setText("10.00");
  boxes = boxes_of([&] { f.run_command("file_save"); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\t内部摩擦角は0以上90未満を設定してください.\tOK");
  EXPECT_EQ(f.tab_no, 6) << "the soil page is shown";
  QvxFlg* land = grid("qvxflg_gm15");
  EXPECT_EQ(land->currentRow(), land->HeaderRows());
  EXPECT_EQ(land->currentColumn(), 5);
  ASSERT_TRUE(land->enter_text(land->HeaderRows(), 5, "35.0").isEmpty());
  boxes = boxes_of([&] { f.run_command("file_save"); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "KPZBOX\t入力値不正\tH.W.L.はL.W.L.以上にしてください。\tOK");
  EXPECT_EQ(f.tab_no, 0) << "the heights' page is shown";
  named_box("txt_gm2_0")->setText("1.00");
  answers({"Yes"});
  boxes = boxes_of([&] { f.run_command("file_save"); });
  for (const std::string& box : boxes) EXPECT_EQ(box.find("入力値不正"), std::string::npos) << box;
  EXPECT_NE(fs::last_write_time(path), written) << "saved";

  // Opened again, it asks nothing.
  boxes = boxes_of([&] { ASSERT_TRUE(load_project(f, path)); });
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.surcharge_active[0], 10);
  EXPECT_DOUBLE_EQ(design_data().DosouJk.active_layers[0].strength[0], 35);
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.water_levels[0], 1);
}

// F5 names by page and field what a design still lacks, before the chain: an
// untouched new project, the quay wall without its tie burden width, and a user
// sheet pile whose reduction rate is left at 0.
TEST_F(ValuesToMendTest, F5NamesWhatIsStillToBeEnteredBeforeAnyConditionFile) {
  struct Case {
    const char* what;
    const char* sample;  // nullptr: a new project
    void (*change)(DesignData&);
    const char* named;
    std::vector<const char*> not_named = {};  // values of methods the design does not choose
    int page = -1;                            // the page container shown with the first one
  } cases[] = {
      {"new project", nullptr, nullptr, "［ﾀｲ・腹材／タイ材］タイ材の負担幅が入力されていません。"},
      {"quay wall without the tie burden width", "sample_quay_wall", [](DesignData& d) { d.TaiJk.burden_width = 0; },
       "［ﾀｲ・腹材／タイ材］タイ材の負担幅が入力されていません。0より大きい値を入力してください。"},
      {"user sheet pile with its reduction rate at 0", "sample_rowe",
       [](DesignData& d) { d.FusyokuJk.front_reduction = 0; },
       "［腐食／腐食］前面矢板 矢板の低減率（%）が入力されていません。"},
      {"anchor pile with a negative N for its kh method (Yokoyama's)",
       "sample_quay_wall",
       [](DesignData& d) { d.HikaeJk.n_yokoyama = d.HikaeJk.n_1500n = d.HikaeJk.n_mean = -1; },
       "［控え工／条件２］地盤反力係数(kh) Ｎ値より計算（横山の図）「-1」が範囲外です。0以上の値にしてください。",
       {"Kh=1500N", "平均Ｎ値"},
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form1& f = start_with_pages();
    if (c.sample) {
      ASSERT_TRUE(load_project(f, sample_with_companions(c.sample)));
    }
    if (c.change) {
      c.change(design_data());
      page_registry().fill_all(design_data());
    }
    fs::remove(programs() / "CAL_DAT.DAT");
    fs::remove(programs() / "CAL_HKE.DAT");
    if (c.page >= 0) choose_item(0);  // F5 from another page
    answers({"No"});
    const auto boxes = boxes_of([&] { f.run_command("mnuCal"); });
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].rfind("KPZBOX\t計算実行\t", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find(c.named), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find("(ERROR)"), std::string::npos) << boxes[0];
    for (const char* other : c.not_named) EXPECT_EQ(boxes[0].find(other), std::string::npos) << boxes[0];
    if (c.page >= 0) {
      EXPECT_EQ(f.tab_no, c.page) << "the page of the first value is shown";
    }
    EXPECT_FALSE(fs::exists(programs() / "CAL_DAT.DAT"));
    EXPECT_FALSE(fs::exists(programs() / "CAL_HKE.DAT"));
    fresh();
  }
}

}  // namespace
}  // namespace kpz::test
