#pragma once
// The values of the design outside their domain, at the boundary of the main
// program: Open names them all and opens the project as stored; Save, F5 and
// the runs stop at them until each is mended on its page.

#include <vector>

#include "main/model/project_domains.h"

namespace kpz {

class Form1;

// After Open: one box naming every value to mend; the project counts as changed.
void tell_values_to_mend(const std::vector<DomainFinding>& findings);

// Before a command that saves or hands the design on, with the page on screen
// stored (the others are stored when they are left): the design checked. A value outside its domain gets the page's
// refusal and the focus, as when it is typed, and the command must stop (false). With before_run every value the run
// uses is asked for, those still to be entered included, in one box naming each by its page and field.
bool design_values_ready(Form1& form, bool before_run = false);

// Brings the page, sub-tab and row of the finding's field to the front and gives
// it the focus; false when no page holds it.
bool focus_finding(Form1& form, const DomainFinding& finding);

}  // namespace kpz
