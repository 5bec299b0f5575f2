#pragma once
// The options menu's commands for the engineer's own sections: each stores the
// pages whose lists show the family, runs its dialog, then refills the lists and
// the pages so that the selections follow the section numbers.

namespace kpz {

class Form1;

void edit_kyit_Click(Form1& form);
void edit_pyit_Click(Form1& form);
void edit_hroks_Click(Form1& form);

// Registers edit_kyit, edit_pyit and edit_hroks.
void install_section_commands(Form1& form);

}  // namespace kpz
