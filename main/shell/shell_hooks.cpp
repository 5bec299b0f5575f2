/*
 * Joins the window's life-cycle calls to the modules that do the work, so that the window needs
 * this one interface instead of theirs. Several functions only forward; install_commands runs one
 * installer per command group, and the close check chains two conditions.
 */
#include "main/shell/shell_hooks.h"
#include "main/shell/section_commands.h"

#include <QListWidget>

#include "main/catalogues/catalogue_lists.h"
#include "main/model/app_state.h"
#include "main/model/helpers.h"
#include "main/shell/calc_command.h"
#include "main/shell/controls.h"
#include "main/shell/form1.h"
#include "main/shell/page_hooks.h"
#include "main/shell/project_commands.h"
#include "main/shell/proposed_model_command.h"
#include "main/shell/seismic_trial_command.h"
#include "main/shell/utility_commands.h"

namespace kpz {

void build_input_pages(Form1& form) { join_input_pages(form); }

void install_commands(Form1& form) {
  install_project_commands(form);
  install_calculation_command(form);
  install_proposed_model_command(form);
  install_seismic_trial_commands(form);
  install_utility_commands(form);
  install_section_commands(form);
  guard_page_commands(form);
}

// A table that cannot be loaded has shown its box and leaves its list empty;
// the start goes on.
void fill_tie_member_lists(Form1& form) {
  // kind counts from 1 but the controls from 0: kind 1 fills lst_gm8_0 and kind 4 fills lst_gm8_3.
  for (int kind = 1; kind <= 4; ++kind) load_tai_list(kind, find_control<QListWidget>(&form, "lst_gm8", kind - 1));
}

bool load_buoyancy_constants() { return load_furyoku(AppState.program_folder); }

void file_new_at_start_up(Form1& form) { file_new(form); }

// confirm_close runs only when the pages are ready; otherwise the result is false without its
// being called.
bool confirm_close_with_unsaved_changes(Form1& form) { return pages_ready_to_close(form) && confirm_close(form); }

}  // namespace kpz
