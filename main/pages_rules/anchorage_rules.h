#pragma once
// The rule handlers of the anchorage page (page 4). The fill applies the
// member-form rules of the stored code itself.

class QWidget;

namespace kpz {

void apply_member_form_code_rules(QWidget& form, int section_mode);
void opt_gm9_Click(QWidget& form, int index);
void chk_gm9_Click(QWidget& form, int index);

}  // namespace kpz
