// The settlement shift: which stored elevations move, the dialog's reading of
// the text, and the page on screen filled again with the shifted values.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>

#include "main/model/design_data.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/controls.h"
#include "main/pages/page_registry.h"
#include "main/shell/form1.h"
#include "main/shell/settlement.h"
#include "tests/main/shell/commands_fixture.h"

namespace kpz::test {
namespace {

// One row of the shift table. The accessor returns a reference, so the same row lets fill_levels
// write a level and expect_shift read it back.
struct Field {
  // Printed when a check fails, as both checks of a level run in one loop and the values alone
  // would not tell which row broke.
  const char* name;
  std::function<double&(DesignData&)> at;
  // False marks a value that must come out unchanged, so the table also catches a shift that
  // reaches too far.
  bool shifted;
};

// The fields of the shift and their neighbours that must stay.
const std::vector<Field>& fields() {
  // Built at the first call and shared afterwards; the accessors hold no record of their own, so
  // one table serves any DesignData. Each lambda spells out double& because a deduced return type
  // would be a plain double, a copy that fill_levels could not write through.
  static const std::vector<Field> table = {
      {"seabed_level[0]", [](DesignData& d) -> double& { return d.SekkeiJk.seabed_level[0]; }, true},
      {"seabed_level[1]", [](DesignData& d) -> double& { return d.SekkeiJk.seabed_level[1]; }, true},
      {"seabed_level[2]", [](DesignData& d) -> double& { return d.SekkeiJk.seabed_level[2]; }, false},
      {"cohesion_ref_level", [](DesignData& d) -> double& { return d.SekkeiJk.cohesion_ref_level; }, true},
      {"calc_bottom_level", [](DesignData& d) -> double& { return d.SekkeiJk.calc_bottom_level; }, true},
      {"superstructure_top", [](DesignData& d) -> double& { return d.SekkeiJk.superstructure_top; }, true},
      {"sheet_pile_top", [](DesignData& d) -> double& { return d.SekkeiJk.sheet_pile_top; }, true},
      {"SekkeiJk.tie_level", [](DesignData& d) -> double& { return d.SekkeiJk.tie_level; }, true},
      {"water_levels[0]", [](DesignData& d) -> double& { return d.SekkeiJk.water_levels[0]; }, false},
      {"water_levels[1]", [](DesignData& d) -> double& { return d.SekkeiJk.water_levels[1]; }, false},
      {"water_levels[2]", [](DesignData& d) -> double& { return d.SekkeiJk.water_levels[2]; }, false},
      {"HikaeJk.tie_level", [](DesignData& d) -> double& { return d.HikaeJk.tie_level; }, true},
      {"slab_top", [](DesignData& d) -> double& { return d.HikaebanJk.slab_top; }, true},
      {"slab_bottom", [](DesignData& d) -> double& { return d.HikaebanJk.slab_bottom; }, true},
      {"HikaebanJk.tie_level", [](DesignData& d) -> double& { return d.HikaebanJk.tie_level; }, true},
      {"cap_top", [](DesignData& d) -> double& { return d.HikaekumiJk.cap_top; }, true},
      {"cap_bottom", [](DesignData& d) -> double& { return d.HikaekumiJk.cap_bottom; }, true},
      {"HikaekumiJk.tie_level", [](DesignData& d) -> double& { return d.HikaekumiJk.tie_level; }, true},
      {"virtual_seabed_level[0]", [](DesignData& d) -> double& { return d.YaitaJk.virtual_seabed_level[0]; }, true},
      {"virtual_seabed_level[1]", [](DesignData& d) -> double& { return d.YaitaJk.virtual_seabed_level[1]; }, true},
      {"virtual_seabed_level[2]", [](DesignData& d) -> double& { return d.YaitaJk.virtual_seabed_level[2]; }, false},
      {"YaitaJk.embedment_depth", [](DesignData& d) -> double& { return d.YaitaJk.embedment_depth; }, true},
      {"YaitaJk.moment_levels[0]", [](DesignData& d) -> double& { return d.YaitaJk.moment_levels[0]; }, false},
      {"HikaeJk.embedment_depth", [](DesignData& d) -> double& { return d.HikaeJk.embedment_depth; }, true},
      {"HikaeJk.moment_levels[1]", [](DesignData& d) -> double& { return d.HikaeJk.moment_levels[1]; }, false},
      {"pipe_bottom[0]", [](DesignData& d) -> double& { return d.HikaekumiJk.pipe_bottom[0]; }, true},
      {"pipe_bottom[1]", [](DesignData& d) -> double& { return d.HikaekumiJk.pipe_bottom[1]; }, true},
      {"pipe_bottom[2]", [](DesignData& d) -> double& { return d.HikaekumiJk.pipe_bottom[2]; }, false},
      {"h_bottom[0]", [](DesignData& d) -> double& { return d.HikaekumiJk.h_bottom[0]; }, true},
      {"h_bottom[1]", [](DesignData& d) -> double& { return d.HikaekumiJk.h_bottom[1]; }, true},
      {"active_layers[1]", [](DesignData& d) -> double& { return d.DosouJk.active_layers[1].top_level; }, true},
      {"active_layers[2] (not in use)", [](DesignData& d) -> double& { return d.DosouJk.active_layers[2].top_level; }, false},
      {"backfill_top", [](DesignData& d) -> double& { return d.DosouJk.backfill_top; }, true},
      {"backfill_bottom", [](DesignData& d) -> double& { return d.DosouJk.backfill_bottom; }, true},
      {"backfill_top_width", [](DesignData& d) -> double& { return d.DosouJk.backfill_top_width; }, false},
      {"replacement_layers[0]", [](DesignData& d) -> double& { return d.DosouJk.replacement_layers[0].top_level; }, true},
      {"replacement_layers[1] (not in use)",
       [](DesignData& d) -> double& { return d.DosouJk.replacement_layers[1].top_level; }, false},
      {"passive_layers[0]", [](DesignData& d) -> double& { return d.DosouJk.passive_layers[0].top_level; }, true},
      {"persistent_forces[0] (a force)", [](DesignData& d) -> double& { return d.GairyokuJk.persistent_forces[0].height; }, true},
      {"persistent_forces[1] (force 0)", [](DesignData& d) -> double& { return d.GairyokuJk.persistent_forces[1].height; }, false},
      {"persistent_forces[2] (force -0.001)",
       [](DesignData& d) -> double& { return d.GairyokuJk.persistent_forces[2].height; }, true},
      {"persistent_forces[3] (spare)", [](DesignData& d) -> double& { return d.GairyokuJk.persistent_forces[3].height; }, false},
      {"seismic_forces[2] (a force)", [](DesignData& d) -> double& { return d.GairyokuJk.seismic_forces[2].height; }, true},
      {"seismic_forces[0] (force 0.0009)", [](DesignData& d) -> double& { return d.GairyokuJk.seismic_forces[0].height; }, false},
      {"arbitrary earth-pressure level",
       [](DesignData& d) -> double& { return d.NdatsJk.grid_set_a[0][0].level[0][0]; }, false},
  };
  return table;
}

// Every field of the table a distinct value; two land-side layers, one of each other set.
void fill_levels(DesignData& data) {
  // The step is added before the value is stored, so the rows get 2.25, 3.25, 4.25 and so on. With
  // no two alike, a level overwritten by its neighbour's value shows up.
  double value = 1.25;
  for (const Field& field : fields()) field.at(data) = (value += 1.0);
  // Two moment levels are in use, yet moment_levels[0] and moment_levels[1] are expected to stay:
  // here being in use is no reason to move.
  data.YaitaJk.moment_level_count = 2;
  data.HikaeJk.moment_level_count = 2;
  // The counts decide which layers may move. With two land-side layers active_layers[1] shifts and
  // active_layers[2], past the count, stays; likewise replacement_layers[0] shifts and
  // replacement_layers[1] stays.
  data.DosouJk.layer_counts = {2, 1, 1, 0};
  auto& persistent = data.GairyokuJk.persistent_forces;
  persistent[0].force = 12.0;
  persistent[1].force = 0.0;
  // Together with the 0.0009 below, this pins the limit for a force that counts: a magnitude of
  // 0.001 moves its height, whatever the sign, and 0.0009 does not.
  persistent[2].force = -0.001;
  // A real force in the spare entry, whose height must stay all the same: the force alone does not
  // decide.
  persistent[3].force = 5.0;
  data.GairyokuJk.seismic_forces[0].force = 0.0009;
  data.GairyokuJk.seismic_forces[2].force = 3.0;
}

// Checks each row against before minus s. For s = 0.5 a shifted 2.25 must become 1.75, while an
// unshifted 4.25 stays 4.25.
void expect_shift(const DesignData& before, const DesignData& after, double s) {
  for (const Field& field : fields()) {
    // The accessors take a non-const record, so the const is cast away; the references are only
    // read here.
    DesignData& b = const_cast<DesignData&>(before);
    DesignData& a = const_cast<DesignData&>(after);
    EXPECT_DOUBLE_EQ(field.at(a), field.at(b) - (field.shifted ? s : 0.0)) << field.name;
  }
}

TEST(Settlement, LowersTheLevelsOfTheTableAndNothingElse) {
  // A positive settlement lowers the levels and a negative one raises them: -0.3 turns 2.25 into
  // 2.55.
  for (double s : {0.5, -0.3}) {
    auto before = std::make_unique<DesignData>();
    fill_levels(*before);
    // The copy is taken before the shift, so the first record stays as the baseline.
    auto after = std::make_unique<DesignData>(*before);
    apply_settlement(*after, s);
    expect_shift(*before, *after, s);
  }
}

// Runs the menu command with the dialog answered in advance, and records which pages are filled
// again afterwards.
class SettlementCommandTest : public CommandsTest {
 public:
  // A page on the container on screen, and one elsewhere, recording what they were filled with.
  void watch_pages() {
    // Needs the form, so start() must come first. The lambda keeps this fixture's address and logs
    // the tie level it is handed, which shows whether the fill came after the shift.
    page_registry().add({"shown", form().tab_no, [this](const DesignData& d) { shown.push_back(d.SekkeiJk.tie_level); }, {}, {}});
    page_registry().add({"hidden", form().tab_no + 1, [this](const DesignData&) { ++hidden_fills; }, {}, {}});
  }
  std::vector<double> shown;
  int hidden_fills = 0;
};

TEST_F(SettlementCommandTest, TheDialogsTextDecidesTheShift) {
  struct Case {
    const char* answer;  // typed into Text1 and 変換 pressed; "Cancel": ｷｬﾝｾﾙ
    // The shift expected from the text: 0.499 is first rounded to two decimals and gives 0.5, 1.5m
    // counts up to its letter, and abc reads as 0.
    double s;
    // Pressing 変換 fills the page even when the shift is 0; only a cancel leaves it alone.
    bool filled;
  } cases[] = {{"0.50", 0.5, true}, {"-0.3", -0.3, true}, {"0.499", 0.5, true}, {"abc", 0.0, true},
               {"1.5m", 1.5, true}, {"Cancel", 0.0, false}};
  for (const auto& c : cases) {
    fresh();
    start();
    // The fixture lives through all the rounds, so its records are emptied by hand.
    shown.clear();
    hidden_fills = 0;
    fill_levels(design_data());
    watch_pages();
    // Taken after fill_levels and before the command, as the command changes design_data() in
    // place.
    auto before = std::make_unique<DesignData>(design_data());
    answers({c.answer});
    auto boxes = boxes_of([&] { form().run_command("set_settlement"); });
    ASSERT_EQ(boxes.size(), 1u) << c.answer;
    EXPECT_EQ(boxes[0], std::string("KPZDLG\t沈下量設定\t") + c.answer);
    expect_shift(*before, design_data(), c.s);
    if (c.filled) {
      // Exactly one fill, with the shifted value: the tie level is the eighth row, 9.25, so an
      // answer of 0.50 must show 8.75.
      EXPECT_EQ(shown, std::vector<double>{before->SekkeiJk.tie_level - c.s}) << c.answer;
    } else {
      EXPECT_TRUE(shown.empty()) << c.answer;
    }
    // The page of the other container must not be filled by this command.
    EXPECT_EQ(hidden_fills, 0) << c.answer;
  }
}

TEST_F(SettlementCommandTest, TheBasicConditionsPageOnScreenShowsAndKeepsTheShiftedLevels) {
  start();
  register_general_pages(form());
  design_data().SekkeiJk.seabed_level[0] = -7.5;
  design_data().SekkeiJk.water_levels[0] = 1.8;
  // The levels were set directly in the data, so the controls have to be filled before their texts
  // mean anything.
  page_registry().fill_all(design_data());
  auto* seabed = find_control<QLineEdit>(&form(), "txt_gm2", 7);
  auto* hwl = find_control<QLineEdit>(&form(), "txt_gm2", 0);
  ASSERT_NE(seabed, nullptr);
  ASSERT_NE(hwl, nullptr);
  ASSERT_EQ(seabed->text(), "-7.50");
  answers({"0.50"});
  boxes_of([&] { form().run_command("set_settlement"); });
  EXPECT_EQ(seabed->text(), "-8.00");
  // The water level belongs to the rows that stay, so its text must survive the same refill.
  EXPECT_EQ(hwl->text(), "1.80");
  // Leaving the page stores it; coming back fills it again.
  boxes_of([&] { form().run_command("inp_menu_6"); });
  // Had the page kept its old text, leaving it would have stored -7.50 over the shifted level.
  boxes_of([&] { form().run_command("inp_menu_0"); });
  EXPECT_EQ(seabed->text(), "-8.00");
  // Storing and filling again must neither undo the shift nor apply it twice.
  EXPECT_DOUBLE_EQ(design_data().SekkeiJk.seabed_level[0], -8.0);
}

class SettlementDialog : public MainProgramTest {};

// Calls the handlers directly, without showing the dialog or moving the focus.
TEST_F(SettlementDialog, RewritesTheTextAsANumberWithTwoDecimals) {
  settlement_Dlg dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "沈下量設定");
  // The flag starts as a cancel and turns to OK through the button's handler.
  EXPECT_EQ(dialog.g_ButtonFlagString, "CANCEL");
  const std::pair<const char*, const char*> cases[] = {
      {"0.5", "0.50"}, {"-0.333", "-0.33"}, {"x1", "0.00"}, {"", "0.00"}, {" 2.125", "2.13"}, {"1234.5", "1234.50"}};
  // 2.125 is exact in binary, so its 2.13 shows that a half is rounded away from zero; rounding to
  // even would give 2.12. Text that does not begin with a number, such as x1, becomes 0.00.
  for (const auto& [typed, shown] : cases) {
    dialog.Text1()->setText(typed);
    dialog.Text1_LostFocus();
    EXPECT_EQ(dialog.Text1()->text(), shown) << typed;
  }
  dialog.OKButton_Click();
  EXPECT_EQ(dialog.g_ButtonFlagString, "OK");
}

}  // namespace
}  // namespace kpz::test
