#include "pages_rules/general_rules.h"

#include "shell/form1.h"

namespace kpz {

// The rules arrive with their own work; the pages already run them where they must.
void opt_gm1_Click(Form1&, int) {}
void chk_gm1_Click(Form1&, int) {}
void opt_gm2_Click(Form1&, int) {}
void opt_gm3_Click(Form1&, int) {}
void cbo_gm3_Click(Form1&, int) {}
void opt_gm15_Click(Form1&, int) {}

}  // namespace kpz
