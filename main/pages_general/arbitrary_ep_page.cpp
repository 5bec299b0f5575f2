/*
 * Builds the input page for given earth pressures and moves its eleven grids to and from
 * design_data().NdatsJk. Controls are found by member name and index, so build_arbitrary_ep_page
 * has to run before the load and store functions can reach them. set_ndats_jk fills the grids
 * first and then runs the combo and check rules on them; put_ndats_jk reads the grids back and
 * then applies the level-1 copy. The fetch button goes through the records as well: it stores the
 * shown grid, replaces the levels there and redraws.
 */
#include "main/pages_general/arbitrary_ep_page.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "main/pages/page_kit.h"
#include "main/pages_general/arbitrary_ep_grids.h"
#include "main/pages_rules/arbitrary_ep_rules.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

const char* const kSubTabs[5] = {"陸側土層", "海側土層", "置換え土層", "控え版-主働側", "控え版-受働側"};
const QStringList kKinds{"特性値（断面計算用）", "設計用値（根入れ長用）", "設計用値（応力計算用）",
                         "設計用値（船舶の牽引力用）"};
// Indexed by side and then by the position in kKinds: side 0 with kind 2, the stress design
// values, is grid 6. The order within a row must follow kKinds.
constexpr int kSideGrids[2][4] = {{0, 5, 6, 9}, {1, 7, 8, 10}};
// Fill order of the grids.
constexpr int kFillOrder[kInpDatGrids] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 8, 10};
// Twips of the shown grid of a side; the sub-tabs 2..4 hold theirs at one place too.
constexpr Twips kSideGridAt[2] = {{120, 1320, 9960, 4890}, {2700, 1020, 7440, 5190}};
constexpr Twips kSingleGridAt = {120, 960, 7440, 5250};

QvxFlg* ndat_grid(const QWidget& form, int index) { return member<QvxFlg>(&form, "qvxflg_ndat", index); }

void add_fetch_button(QWidget& form, QWidget* frame, int index, const Twips& at) {
  auto* button = add_button(frame, member_name("cmd_ndat", index), "≫高さ情報取得", at);
  // The button is the connection's context object, so the connection ends with it. The form is
  // held by reference and must outlive the button; the index is copied.
  QObject::connect(button, &QPushButton::clicked, button, [&form, index] { cmd_ndat_Click(form, index); });
}

QvxFlg* add_grid(QWidget* frame, int index, const Twips& at) {
  QvxFlg* grid = grid_at(frame, member_name("qvxflg_ndat", index), at);
  // An empty group is enough here: the call sets up the headings, widths and formats, and
  // set_ndats_jk brings the stored values later.
  set_inpdat_grd(*grid, {}, index + 1);
  return grid;
}

void build_side(QWidget& form, QWidget* frame, int side) {
  combo_at(frame, "cbo_ndat", side, kKinds, px(8, 8, 230, 24));
  add_fetch_button(form, frame, side, px(248, 8, 130, 24));
  check_at(frame, "chk_ndat", side, "レベル1地震動による変動状態に関しては、特性値の値を用いるため入力しない。",
           px(8, 40, 660, 20));
  // The four grids of a side share one rectangle, so only one may be visible at a time. It starts
  // with the first kind, the characteristic values.
  for (int grid : kSideGrids[side]) add_grid(frame, grid, kSideGridAt[side])->setVisible(grid == kSideGrids[side][0]);
}

// For sub-tabs 2 to 4 the sub-tab number is also the grid index and the fetch-button index. The
// labels count from 0, hence the subtraction.
void build_single(QWidget& form, QWidget* frame, int sub_tab) {
  label_at(frame, "lbl_ndat", sub_tab - 2, "※一般には、γ=1.0(=特性値)の値を使用します。", px(8, 12, 420, 20));
  add_fetch_button(form, frame, sub_tab, px(8, 36, 130, 24));
  add_grid(frame, sub_tab, kSingleGridAt);
}

// The grids of one side with the kind the page shows for its stored index.
int shown_kind(std::int16_t stored) { return stored >= 0 && stored <= 3 ? stored : 0; }

void store_grid(QWidget& form, NdatsJkRecord& ndats, int index) {
  QvxFlg* grid = ndat_grid(form, index);
  if (!grid) return;
  InpDatGroup& group = inpdat_group(ndats, index);
  // The used rows are counted before the read-back, which may keep fewer. If 5 rows are in use and
  // one has equal levels, both counts become 4.
  const int rows = inpdat_rows_in_use(*grid);
  const int kept = put_inpdat_grd(*grid, group, rows, index + 1);
  group[0].count = group[1].count = static_cast<std::int16_t>(kept);
}

}  // namespace

void copy_level1_pressures(const InpDatTable& characteristic, InpDatTable& design) {
  // Row by row over the characteristic table, whatever the design table's own
  // rows and levels: the design grid's variable-state cells are locked then.
  const int rows = std::clamp<int>(characteristic.count, 0, kInpDatRowSize);
  // Only pressures are copied. Levels, angles, the count and any design rows beyond the
  // characteristic ones keep their values.
  for (int r = 0; r < rows; ++r) {
    design.pressure[r][0] = characteristic.pressure[r][0];
    design.pressure[r][1] = characteristic.pressure[r][1];
  }
}

void build_arbitrary_ep_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* tabs = tab_gm(form, 11);
  for (int k = 0; k < 5; ++k) {
    QWidget* frame = add_sub_tab(tabs, kSubTabs[k], member_name("fra_sgm11", k));
    if (k < 2)
      build_side(form, frame, k);
    else
      build_single(form, frame, k);
    add_help_button(host, frame, 30 + k);
  }
  // One handler serves both sides and receives the side as its index. The wiring comes after the
  // loop, when the combos and boxes of both sides exist.
  wire_combo_rule(&form, "cbo_ndat", [&form](int index) { cbo_ndat_Click(form, index); });
  wire_check_rule(&form, "chk_ndat", [&form](int index) { chk_ndat_Click(form, index); });
}

void set_ndats_jk(QWidget& form) {
  const DesignData& d = design_data();
  const NdatsJkRecord& n = d.NdatsJk;
  for (int index : kFillOrder)
    if (QvxFlg* grid = ndat_grid(form, index)) set_inpdat_grd(*grid, inpdat_group(n, index), index + 1);
  for (int side = 0; side < 2; ++side) {
    write_check(&form, "chk_ndat", side, n.skip_l1_flags[side]);
    const int kind = shown_kind(n.kind_selection[side]);
    // The box can be used only for kinds 1 and 2, the embedment and stress design values. These
    // are the same two tables put_ndats_jk overwrites when the box is ticked.
    if (auto* box = member<QCheckBox>(&form, "chk_ndat", side)) box->setEnabled(kind != 0 && kind != 3);
    chk_ndat_Click(form, side);
  }
  // The combos are set after the grids are filled and the check rules have run. A stored kind
  // outside 0 .. 3, for example 7, is shown as kind 0.
  for (int side = 0; side < 2; ++side) {
    write_combo(&form, "cbo_ndat", side, shown_kind(n.kind_selection[side]));
    cbo_ndat_Click(form, side);
  }
  QTabWidget* tabs = tab_gm(form, 11);
  set_sub_tab_enabled(tabs, 2, d.DosouJk.replacement_soil == 1);
  const bool slab = d.SekkeiJk.anchorage_type == 1 || d.SekkeiJk.anchorage_type == 3;
  set_sub_tab_enabled(tabs, 3, slab);
  set_sub_tab_enabled(tabs, 4, slab);
}

void put_ndats_jk(QWidget& form) {
  NdatsJkRecord& n = design_data().NdatsJk;
  for (int side = 0; side < 2; ++side) {
    // All four grids of the side are stored before the copy below. In the other order, the design
    // grids' own cells would overwrite the copied pressures.
    for (int index : kSideGrids[side]) store_grid(form, n, index);
    n.skip_l1_flags[side] = static_cast<std::int16_t>(read_check(&form, "chk_ndat", side));
    n.kind_selection[side] = static_cast<std::int16_t>(read_combo(&form, "cbo_ndat", side));
    if (n.skip_l1_flags[side] == 1) {
      auto& set = side == 0 ? n.grid_set_a : n.grid_set_b;
      // State 1, the variable state, is both source and target here; the persistent pressures and
      // the traction table are not touched.
      const InpDatTable& characteristic = set[NdatsJkRecord::kCharacteristic][1];
      copy_level1_pressures(characteristic, set[NdatsJkRecord::kDesignEmbedment][1]);
      copy_level1_pressures(characteristic, set[NdatsJkRecord::kDesignStress][1]);
    }
  }
  for (int index : {2, 3, 4}) store_grid(form, n, index);
}

void cmd_ndat_Click(QWidget& form, int index) {
  if (index < 0 || index > 4) return;
  DesignData& d = design_data();
  const DosouJkRecord& soil = d.DosouJk;
  int grid_index = index;
  const std::array<DosouRow, kLayerRowSize>* layers = &soil.active_layers;
  int layer_count = soil.layer_counts[DosouJkRecord::kLandSide];
  if (index < 2) {
    // On the first two sub-tabs the target is the grid of the kind chosen in the combo, not the
    // sub-tab number. A negative result leaves the grid pointer null, and the records then stay as
    // they are.
    grid_index = ndat_grid_of_kind(index, read_combo(&form, "cbo_ndat", index));
    if (index == 1) {
      layers = &soil.passive_layers;
      layer_count = soil.layer_counts[DosouJkRecord::kSeaSide];
    }
  } else if (index == 2 || soil.replacement_soil != 0) {
    layers = &soil.replacement_layers;
    layer_count = soil.layer_counts[DosouJkRecord::kReplacement];
  }
  QvxFlg* grid = grid_index >= 0 ? ndat_grid(form, grid_index) : nullptr;
  if (grid) {
    // What was typed since the last store goes into the records first, so that only the levels change.
    InpDatGroup& group = inpdat_group(d.NdatsJk, grid_index);
    // Pressures stay with their row number, not with their elevation: after the fetch, row 2 has
    // the level of layer 2 and the pressures typed in row 2. Blank rows close up in this step and
    // can shift that pairing. The count set from kept is then replaced by the number of layers.
    const int kept = put_inpdat_grd(*grid, group, inpdat_rows_in_use(*grid), grid_index + 1);
    group[0].count = group[1].count = static_cast<std::int16_t>(kept);
    set_inpdat_level(*layers, layer_count, d.SekkeiJk.calc_bottom_level, group);
    set_inpdat_grd(*grid, group, grid_index + 1);
  }
  // The redraw has laid the grid out afresh, so the rule of the level-1 box is applied to it
  // again.
  if (index < 2) chk_ndat_Click(form, index);
}

}  // namespace kpz
