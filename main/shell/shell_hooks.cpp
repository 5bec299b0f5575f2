#include "shell/shell_hooks.h"

#include <QListWidget>

#include "catalogues/catalogue_lists.h"
#include "shell/app_state.h"
#include "shell/controls.h"
#include "shell/form1.h"
#include "shell/helpers.h"

namespace kpz {

// The input pages arrive with their own work; until then the containers stay empty.
void build_input_pages(Form1&) {}

void install_commands(Form1&) {}

// A table that cannot be loaded has shown its box and leaves its list empty;
// the start goes on.
void fill_tie_member_lists(Form1& form) {
  for (int kind = 1; kind <= 4; ++kind) load_tai_list(kind, find_control<QListWidget>(&form, "lst_gm8", kind - 1));
}

bool load_buoyancy_constants() { return load_furyoku(AppState.program_folder); }

// Until New exists the design data stays empty; the caption already names the
// untitled project, as New would.
void file_new_at_start_up(Form1& form) { form.show_project_caption(); }

// Until the snapshots and their comparison exist nothing counts as unsaved.
bool confirm_close_with_unsaved_changes(Form1&) { return true; }

}  // namespace kpz
