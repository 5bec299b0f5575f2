/*
 * Looks up a grid by side and kind in one table, which the combo handler uses to hide the side's
 * four grids before showing and placing one. The check-box handler sets columns 5 and 6 of two of
 * those grids, shown or not, so a later change of kind finds them already locked or open.
 */
#include "main/pages_rules/arbitrary_ep_rules.h"

#include <QCheckBox>
#include <QComboBox>

#include "main/widgets/forms.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

constexpr int kSideGrids[2][4] = {{0, 5, 6, 9}, {1, 7, 8, 10}};
// These are the kind 1 and 2 entries of kSideGrids, the same kinds that enable the check box
// below; the three must change together.
constexpr int kDesignGrids[2][2] = {{5, 6}, {7, 8}};
// Where the shown grid of a side stands in its frame (twips).
constexpr Twips kShownAt[2] = {{120, 1320, 0, 0}, {2700, 1020, 0, 0}};

QvxFlg* ndat_grid(const QWidget& form, int index) { return member<QvxFlg>(&form, "qvxflg_ndat", index); }

}  // namespace

int ndat_grid_of_kind(int side, int kind) {
  if (side < 0 || side > 1 || kind < 0 || kind > 3) return -1;
  return kSideGrids[side][kind];
}

void cbo_ndat_Click(QWidget& form, int index) {
  if (index != 0 && index != 1) return;
  for (int grid : kSideGrids[index])
    if (QvxFlg* hidden = ndat_grid(form, grid)) hidden->setVisible(false);
  auto* combo = member<QComboBox>(&form, "cbo_ndat", index);
  const int kind = combo ? combo->currentIndex() : -1;
  if (QvxFlg* shown = ndat_grid(form, ndat_grid_of_kind(index, kind))) {
    shown->setVisible(true);
    // The size is converted from pixels at 15 twips each, so the grid moves without being resized.
    place(shown, {kShownAt[index].left, kShownAt[index].top, shown->width() * 15, shown->height() * 15});
  }
  if (auto* box = member<QCheckBox>(&form, "chk_ndat", index)) box->setEnabled(kind == 1 || kind == 2);
}

void chk_ndat_Click(QWidget& form, int index) {
  if (index != 0 && index != 1) return;
  const bool open = check_value(member<QCheckBox>(&form, "chk_ndat", index)) != 1;
  for (int grid : kDesignGrids[index])
    if (QvxFlg* design = ndat_grid(form, grid)) {
      design->ColEditable(5, open);
      design->ColEditable(6, open);
    }
}

}  // namespace kpz
