// A project whose companions hold more user sections than the catalogues have
// room for: Open says which file keeps how many out and why, a Save writes only
// what was announced, and the section dialogs refuse a file that does not fit.
#include <functional>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/shell/project_commands.h"
#include "main/widgets/qvx_flg.h"
#include "platform/textio.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {
namespace {

constexpr int kRows = 100;

std::string three_digits(int k) {
  std::string text = std::to_string(k);
  return std::string(3 - text.size(), '0') + text;
}

// The Rowe example with 100 user sections in each of .KYT, .PCY and .HKS.
std::string over_capacity_project(const std::filesystem::path& folder) {
  const std::filesystem::path samples = std::filesystem::path(KPZ_SOURCE_DIR) / "data/samples";
  std::filesystem::copy_file(samples / "sample_rowe.vk3", folder / "T.vk3");
  std::filesystem::copy_file(samples / "sample_rowe.vkg", folder / "T.VKG");
  std::vector<std::string> kyt{"\"<2.00>\"", std::to_string(kRows)};
  std::vector<std::string> pcy{"\"<3.00>\"", std::to_string(kRows)};
  std::vector<std::string> hks{"\"<1.00>\"", std::to_string(kRows)};
  for (int k = 1; k <= kRows; ++k) {
    const std::string n = std::to_string(k);
    kyt.push_back(n + ",\"U" + three_digits(k) + "\",52000,2600,0,600,200");
    pcy.push_back(n + ",\"P" + three_digits(k) + "\",52000,2600,0,996,1,100,200,830");
    hks.push_back(n + ",\"W" + three_digits(k) + "\",30000,2000");
  }
  EXPECT_EQ(write_text_lines(folder / "T.KYT", kyt), "");
  EXPECT_EQ(write_text_lines(folder / "T.PCY", pcy), "");
  EXPECT_EQ(write_text_lines(folder / "T.HKS", hks), "");
  return (folder / "T.vk3").string();
}

int users_of(const SheetPileCatalogue& catalogue) {
  int count = 0;
  for (int e = 0; e < catalogue.count; ++e) count += catalogue.user_added[e];
  return count;
}

int users_of(const HroksCatalogueRecord& catalogue) {
  int count = 0;
  for (int e = 1; e <= catalogue.count; ++e) count += catalogue.user_added[e];
  return count;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(CommandsTest, OpenNamesEverySectionThatDoesNotFitAndSaveWritesWhatWasAnnounced) {
  start();
  const std::string path = over_capacity_project(projects());
  const int steel_installed = YaitaCatalogue.count;
  const int pc_installed = PcYaitaCatalogue.count;
  const int wales_installed = HroksCatalogue.count;
  const int steel_room = kSheetPileCapacity - steel_installed;
  const int pc_room = kSheetPileCapacity - pc_installed;
  const int wale_room = kListCapacity - wales_installed;
  // The installed tables as shipped leave room for 82, 73 and 86.
  EXPECT_EQ(steel_room, 82);
  EXPECT_EQ(pc_room, 73);
  EXPECT_EQ(wale_room, 86);

  answers({path});
  const std::vector<std::string> boxes = boxes_of([&] { file_open(form()); });
  ASSERT_EQ(boxes.size(), 2u) << "the file dialog, then one box for the three files";
  const std::string& box = boxes[1];
  EXPECT_EQ(box.rfind("KPZBOX\t追加断面の読込み\t", 0), 0u) << box;
  EXPECT_TRUE(box.ends_with("\tOK")) << box;
  const struct {
    const char* file;
    const char* kind;
    int room, installed, capacity;
    std::string first_out;
  } files[] = {
      {"T.KYT", "鋼矢板", steel_room, steel_installed, kSheetPileCapacity, "U" + three_digits(steel_room + 1)},
      {"T.PCY", "PC矢板", pc_room, pc_installed, kSheetPileCapacity, "P" + three_digits(pc_room + 1)},
      {"T.HKS", "腹起し", wale_room, wales_installed, kListCapacity, "W" + three_digits(wale_room + 1)},
  };
  for (const auto& f : files) {
    const std::string file = (projects() / f.file).string();
    EXPECT_TRUE(has(box, file + "：" + f.kind + " " + std::to_string(kRows) + " 断面のうち " +
                             std::to_string(kRows - f.room) + " 断面（「" + f.first_out + "」～「" +
                             std::string(1, f.first_out[0]) + "100」）"))
        << f.file << "\n"
        << box;
    EXPECT_TRUE(has(box, std::string(f.kind) + "の一覧は据付けの断面と合わせて " + std::to_string(f.capacity) +
                             " 断面までで、据付けの断面が " + std::to_string(f.installed) +
                             " 断面あるため、追加断面は " + std::to_string(f.room) + " 断面までです。"))
        << f.file << "\n"
        << box;
  }
  EXPECT_TRUE(has(box, "上書き保存すると")) << "the box says what a save does\n" << box;
  EXPECT_EQ(users_of(YaitaCatalogue), steel_room);
  EXPECT_EQ(users_of(PcYaitaCatalogue), pc_room);
  EXPECT_EQ(users_of(HroksCatalogue), wale_room);

  // Nothing was edited: closing asks nothing and leaves the files whole.
  const std::string kyt_before = bytes_of(projects() / "T.KYT");
  EXPECT_FALSE(project_changed(form()));
  EXPECT_TRUE(boxes_of([&] { EXPECT_TRUE(confirm_close(form())); }).empty());
  EXPECT_EQ(bytes_of(projects() / "T.KYT"), kyt_before);

  // The save the box announced writes the sections that were read, in their order.
  ASSERT_TRUE(file_save(form()));
  const std::vector<std::string> kyt = lines_of(projects() / "T.KYT");
  ASSERT_EQ(kyt.size(), static_cast<std::size_t>(2 + steel_room));
  EXPECT_EQ(kyt[1], std::to_string(steel_room));
  EXPECT_EQ(kyt.back(), std::to_string(steel_room) + ",\"U" + three_digits(steel_room) + "\",52000,2600,0,600,200");
  EXPECT_EQ(lines_of(projects() / "T.PCY").size(), static_cast<std::size_t>(2 + pc_room));
  EXPECT_EQ(lines_of(projects() / "T.HKS").size(), static_cast<std::size_t>(2 + wale_room));

  // Saved, the project opens again without a word.
  answers({path});
  EXPECT_EQ(boxes_of([&] { file_open(form()); }).size(), 1u) << "the file dialog alone";
  EXPECT_EQ(users_of(YaitaCatalogue), steel_room);
}

// One dialog's import of a file that does not fit: a box with the reason, the
// grid as it was, and an OK that stores the sections it showed.
template <class Dialog>
void import_is_refused(CommandsTest& test, const std::string& file, const std::string& room_text) {
  Dialog dialog(&test.form());
  QvxFlg& grid = *dialog.grid();
  const int shown = grid.LastUsedRow();
  test.answers({file});
  const std::vector<std::string> boxes = test.boxes_of([&] { dialog.cmdImport_Click(); });
  ASSERT_EQ(boxes.size(), 2u) << "the file dialog, then the refusal";
  const std::string& box = boxes[1];
  EXPECT_EQ(box.rfind("KPZBOX\tエラー\t", 0), 0u) << box;
  EXPECT_TRUE(has(box, file)) << box;
  EXPECT_TRUE(has(box, "このファイルの " + std::to_string(kRows) + " 断面は入りません。")) << box;
  EXPECT_TRUE(has(box, room_text)) << box;
  EXPECT_EQ(grid.LastUsedRow(), shown) << file << ": the grid keeps what it showed";
  EXPECT_TRUE(dialog.cmdOk_Click());
}

// Importing a file into a dialog whose catalogue cannot take it all is refused
// with the catalogue's room: neither the grid nor the catalogue takes part of it.
TEST_F(CommandsTest, DialogImportThatDoesNotFitIsRefusedWithTheRoom) {
  start();
  const std::string path = over_capacity_project(projects());
  answers({path});
  file_open(form());
  frmAPDKouYaita::SetPath(AppState.program_folder);
  frmAPDPCYaita::SetPath(AppState.program_folder);
  frmAPDHroks::SetPath(AppState.program_folder);
  const auto steel = kouyaita_apd_lines(YaitaCatalogue);
  const auto pc = pcyaita_apd_lines(PcYaitaCatalogue);
  const auto wales = hroks_apd_lines(HroksCatalogue);
  const std::string room = "の一覧は据付けの断面と合わせて ";
  import_is_refused<frmAPDKouYaita>(*this, (projects() / "T.KYT").string(), "鋼矢板" + room + "101 断面まで");
  import_is_refused<frmAPDPCYaita>(*this, (projects() / "T.PCY").string(), "PC矢板" + room + "101 断面まで");
  import_is_refused<frmAPDHroks>(*this, (projects() / "T.HKS").string(), "腹起し" + room + "100 断面まで");
  EXPECT_EQ(kouyaita_apd_lines(YaitaCatalogue), steel);
  EXPECT_EQ(pcyaita_apd_lines(PcYaitaCatalogue), pc);
  EXPECT_EQ(hroks_apd_lines(HroksCatalogue), wales);
}

}  // namespace
}  // namespace kpz::test
