#include "shell/shell_hooks.h"

#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/helpers.h"

namespace kpz {

// The input pages arrive with their own work; until then the containers stay empty.
void build_input_pages(Form1&) {}

void install_commands(Form1&) {}

// Needs load_tai_list of the section catalogues.
void fill_tie_member_lists(Form1&) {}

bool load_buoyancy_constants() { return load_furyoku(AppState.program_folder); }

// Until New exists the design data stays empty; the caption already names the
// untitled project, as New would.
void file_new_at_start_up(Form1& form) { form.show_project_caption(); }

// Until the snapshots and their comparison exist nothing counts as unsaved.
bool confirm_close_with_unsaved_changes(Form1&) { return true; }

}  // namespace kpz
