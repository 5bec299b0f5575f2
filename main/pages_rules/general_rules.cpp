#include "main/pages_rules/general_rules.h"

namespace kpz {

// The rules arrive with their own work; the pages already run them where they must.
void opt_gm1_Click(QWidget&, int) {}
void chk_gm1_Click(QWidget&, int) {}
void opt_gm2_Click(QWidget&, int) {}
void opt_gm3_Click(QWidget&, int) {}
void cbo_gm3_Click(QWidget&, int) {}
void opt_gm15_Click(QWidget&, int) {}

}  // namespace kpz
