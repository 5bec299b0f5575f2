#pragma once
// The rule handlers of the front sheet-pile page (page 2). The fill applies the
// kind and method rules itself.

class QWidget;

namespace kpz {

void apply_kind_rules(QWidget& form, int section_mode);
void write_range_end_items(QWidget& form);
void apply_embedment_method_rules(QWidget& form);
void opt_gm4_Click(QWidget& form, int index);
void cbo_gm4_Click(QWidget& form, int index);
void cbo_gm4_LostFocus(QWidget& form, int index);
void chk_gm4_Click(QWidget& form, int index);

}  // namespace kpz
