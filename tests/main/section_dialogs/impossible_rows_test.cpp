// OK of the three user-section dialogs refuses a row no steel can have, as the
// import and Open do: the box names the row and the value, the dialog stays
// open with the focus in the cell, and the catalogue does not change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "main/catalogues/section_edit.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/widgets/qvx_flg.h"
#include "tests/support/headless.h"

namespace kpz {
namespace {

// Runs one table of cases over the steel, PC and wale dialogs, each wrapped by show() in the same
// Shown handle so that a single loop can fill the grid, press OK and check the result. Every case
// types a valid row 1 and the row under test as row 2, so a box can only be about row 2. Refused
// cases check the message, the focused cell and the global catalogues; taken ones check that the
// dialog closes without a box. The fixture saves and restores those globals around the test.
const std::filesystem::path kInstalled = std::filesystem::path(KPZ_SOURCE_DIR) / "data";

enum class Dialog { kSteel, kPc, kWale };

// A dialog shown on its installed catalogue, and OK pressed.
struct Shown {
  // Owns the dialog; grid and ok point into it, so neither may be used once form is gone.
  std::unique_ptr<QDialog> form;
  QvxFlg* grid = nullptr;
  std::function<bool()> ok;
};

Shown show(Dialog dialog) {
  Shown shown;
  switch (dialog) {
    case Dialog::kSteel: {
      auto form = std::make_unique<frmAPDKouYaita>();
      shown.grid = form->grid();
      // Captures the plain pointer before form is moved from. Moving a unique_ptr leaves the
      // dialog at the same address, so the pointer stays good, and it keeps the derived type that
      // cmdOk_Click needs.
      shown.ok = [f = form.get()] { return f->cmdOk_Click(); };
      shown.form = std::move(form);
      break;
    }
    case Dialog::kPc: {
      auto form = std::make_unique<frmAPDPCYaita>();
      shown.grid = form->grid();
      shown.ok = [f = form.get()] { return f->cmdOk_Click(); };
      shown.form = std::move(form);
      break;
    }
    case Dialog::kWale: {
      auto form = std::make_unique<frmAPDHroks>();
      shown.grid = form->grid();
      shown.ok = [f = form.get()] { return f->cmdOk_Click(); };
      shown.form = std::move(form);
      break;
    }
  }
  return shown;
}

class SectionDialogRowsTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is made, so this runs once ahead of
  // all tests of the suite.
  static void SetUpTestSuite() { test::ensure_test_application(); }
  void SetUp() override {
    unsetenv("KPZ_ANSWERS");
    steel_ = YaitaCatalogue;
    pc_ = PcYaitaCatalogue;
    wales_ = HroksCatalogue;
    flags_ = design_data().TaiJk.wale_selected;
    folder_ = AppState.program_folder;
    // Only read_hroks_dat depends on this setting here; the other two reads are given the folder
    // directly.
    AppState.program_folder = kInstalled.string();
    frmAPDKouYaita::SetPath(kInstalled);
    frmAPDPCYaita::SetPath(kInstalled);
    ASSERT_TRUE(read_kouyaita_cat(kInstalled));
    ASSERT_TRUE(read_pcyaita_cat(kInstalled));
    ASSERT_TRUE(read_hroks_dat());
  }
  void TearDown() override {
    YaitaCatalogue = steel_;
    PcYaitaCatalogue = pc_;
    HroksCatalogue = wales_;
    design_data().TaiJk.wale_selected = flags_;
    AppState.program_folder = folder_;
  }
  // run returns nothing, so callers pass the result of OK out through a captured variable. Stderr
  // is captured only while run is active, which keeps boxes of other cases out of the list.
  static std::vector<std::string> boxes_of(const std::function<void()>& run) {
    ::testing::internal::CaptureStderr();
    run();
    return test::record_lines(::testing::internal::GetCapturedStderr(), {"KPZBOX"});
  }

 private:
  SheetPileCatalogue steel_, pc_;
  HroksCatalogueRecord wales_;
  std::array<std::int16_t, kWaleFlagSize> flags_{};
  std::string folder_;
};

TEST_F(SectionDialogRowsTest, OkRefusesARowNoSteelCanHaveAndChangesNothing) {
  // Second moment, section modulus and width must be above 0, while an area may be 0. An empty
  // cell counts as 0, so an empty steel area is taken but an empty wale second moment is refused,
  // with 「0」 in the message.
  struct Case {
    Dialog dialog;
    QStringList row;      // No. 2, after a section that is whole
    const char* refusal;  // after "No.2「B」：", nullptr: taken
    // Stays 0 for a taken row, where the loop moves on before comparing it.
    int column;           // the cell the focus goes to
  } cases[] = {
      {Dialog::kSteel,
       {"B", "0", "2600", "600", "200"},
       "断面二次モーメント「0」が範囲外です。0より大きい値にしてください。",
       2},
      {Dialog::kSteel,
       {"B", "52000", "-2600", "600", "200"},
       "断面係数「-2600」が範囲外です。0より大きい値にしてください。",
       3},
      {Dialog::kSteel, {"B", "52000", "2600", "0", "200"}, "幅「0」が範囲外です。0より大きい値にしてください。", 4},
      {Dialog::kSteel,
       {"B", "52000", "2600", "600", "-200"},
       "断面積「-200」が範囲外です。0以上の値にしてください。",
       5},
      {Dialog::kSteel, {"B", "52000", "2600", "600", ""}, nullptr, 0},  // an area not given
      {Dialog::kPc,
       {"B", "52000", "2600", "JIS矢板", "55.5", "", "", "-996", "200"},
       "幅「-996」が範囲外です。0より大きい値にしてください。",
       8},
      {Dialog::kPc,
       {"B", "52000", "2600", "JIS矢板", "55.5", "", "", "996", "-1"},
       "断面積「-1」が範囲外です。0以上の値にしてください。",
       9},
      {Dialog::kPc, {"B", "52000", "2600", "JIS矢板", "55.5", "", "", "996", "0"}, nullptr, 0},
      {Dialog::kWale, {"B", "30000", "0"}, "断面係数「0」が範囲外です。0より大きい値にしてください。", 3},
      {Dialog::kWale, {"B", "", "2000"}, "断面二次モーメント「0」が範囲外です。0より大きい値にしてください。", 2},
      {Dialog::kWale, {"B", "30000", "2000"}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.join(",").toStdString());
    // Copied anew for each case, because a taken row may lengthen its catalogue for the cases
    // after it. In the table the taken row comes last for its dialog, so refused rows never start
    // from one.
    const SheetPileCatalogue steel = YaitaCatalogue, pc = PcYaitaCatalogue;
    const HroksCatalogueRecord wales = HroksCatalogue;
    Shown shown = show(c.dialog);
    QvxFlg& g = *shown.grid;
    const QStringList whole = c.dialog == Dialog::kWale ? QStringList{"A", "30000", "2000"}
                              : c.dialog == Dialog::kPc
                                  ? QStringList{"A", "52000", "2600", "JIS矢板", "55.5", "", "", "996", "200"}
                                  : QStringList{"A", "52000", "2600", "600", "200"};
    for (int k = 0; k < whole.size(); ++k) g.CellText(1, k + 1, whole[k]);
    // Cell k goes to column k + 1: the steel modulus "-2600" is c.row[2] and lands in column 3,
    // the column its case expects the focus in.
    for (int k = 0; k < c.row.size(); ++k) g.CellText(2, k + 1, c.row[k]);
    bool closed = false;
    const auto boxes = boxes_of([&] { closed = shown.ok(); });
    if (!c.refusal) {
      EXPECT_TRUE(closed);
      // The message is evaluated only when the check fails, that is when boxes has an element, so
      // front() is never called on an empty list.
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      continue;
    }
    EXPECT_FALSE(closed) << "the dialog stays open";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string("KPZBOX\tエラー\tNo.2「B」：") + c.refusal + "\tOK");
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_EQ(g.currentColumn(), c.column);
    EXPECT_EQ(g.CellText(2, 1), "B") << "the edits stay";
    // All three catalogues are compared whichever dialog was shown, so a refusal that touched
    // another one's count would show up too.
    EXPECT_EQ(YaitaCatalogue.count, steel.count);
    EXPECT_EQ(PcYaitaCatalogue.count, pc.count);
    EXPECT_EQ(HroksCatalogue.count, wales.count);
    EXPECT_EQ(user_sheet_piles(YaitaCatalogue, false).size(), user_sheet_piles(steel, false).size());
  }
}

}  // namespace
}  // namespace kpz
