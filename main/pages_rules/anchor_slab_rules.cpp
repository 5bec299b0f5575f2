#include "main/pages_rules/anchor_slab_rules.h"

#include <string_view>

#include <QRadioButton>
#include <QTabWidget>
#include <QWidget>

#include "main/model/design_data.h"
#include "main/widgets/forms.h"

namespace kpz {
namespace {

void set_on(const QWidget& form, std::string_view array, int index, bool on) {
  if (auto* widget = member<QWidget>(&form, array, index)) widget->setEnabled(on);
}

// A label and the box it names.
void pair_on(const QWidget& form, int label, int box, bool on) {
  set_on(form, "lbl_gm20", label, on);
  set_on(form, "txt_gm20", box, on);
}

// An allowable-stress frame and its rows: persistent, seismic, traction.
struct StressFrame {
  int frame;
  int labels[3];
  int boxes[3];
};
constexpr StressFrame kStressFrames[] = {
    {6, {7, 8, 42}, {7, 8, 37}},
    {14, {34, 35, 43}, {30, 31, 38}},
    {15, {37, 36, 44}, {32, 33, 39}},
    {16, {38, 39, 45}, {34, 35, 40}},
};

}  // namespace

void opt_gm20_Click(QWidget& form, int index) {
  if (index == 3 || index == 4) {
    const bool allowable = index == 3;
    const SekkeiJkRecord& s = design_data().SekkeiJk;
    const bool rows[3] = {true, s.review_seismic == 1, s.review_traction == 1};
    pair_on(form, 9, 9, !allowable);
    for (const StressFrame& stress : kStressFrames) {
      set_on(form, "fra_gm20", stress.frame, allowable);
      for (int row = 0; row < 3; ++row) pair_on(form, stress.labels[row], stress.boxes[row], allowable && rows[row]);
    }
  }
  // Read from the option, not the index: any click re-applies the method's state.
  auto* limit_state = member<QRadioButton>(&form, "opt_gm20", 4);
  if (auto* tabs = member<QTabWidget>(&form, "tab_gm", 9); tabs && tabs->count() > 1)
    set_sub_tab_enabled(tabs, 1, limit_state && limit_state->isChecked());
}

}  // namespace kpz
