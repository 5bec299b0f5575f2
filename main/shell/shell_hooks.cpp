#include "main/shell/shell_hooks.h"

#include <QListWidget>

#include <functional>
#include <string>
#include <utility>

#include "main/catalogues/catalogue_lists.h"
#include "main/model/app_state.h"
#include "main/model/helpers.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/calc_command.h"
#include "main/shell/controls.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/recent_files_list.h"
#include "main/widgets/number_fields.h"

namespace kpz {

void build_input_pages(Form1& form) { build_general_pages(form); }

namespace {

void guard_page_commands(Form1& form) {
  // The commands that store pages stop before a text that is no number is stored.
  const std::pair<std::string, std::function<void()>> commands[] = {
      {"file_save", [&form] { file_save(form); }},
      {"file_add", [&form] { file_add(form); }},
      {"file_new", [&form] { file_new(form); }},
      {"file_open", [&form] { file_open(form); }},
      {"mnuCal", [&form] { mnuCal_Click(form); }},
  };
  for (const auto& [name, run] : commands)
    form.set_command_handler(name, [&form, run] {
      if (number_fields_ready(&form)) run();
    });
  for (int i = 1; i <= kRecentFilesKept + 1; ++i)
    form.set_command_handler("mnuRecentFile_" + std::to_string(i), [&form, i] {
      if (number_fields_ready(&form)) open_recent_file(form, i);
    });
}


}  // namespace

void install_commands(Form1& form) {
  install_project_commands(form);
  install_calculation_command(form);
  guard_page_commands(form);
}

// A table that cannot be loaded has shown its box and leaves its list empty;
// the start goes on.
void fill_tie_member_lists(Form1& form) {
  for (int kind = 1; kind <= 4; ++kind) load_tai_list(kind, find_control<QListWidget>(&form, "lst_gm8", kind - 1));
}

bool load_buoyancy_constants() { return load_furyoku(AppState.program_folder); }

void file_new_at_start_up(Form1& form) { file_new(form); }

// Before closing stores the pages: not while a number field holds no number (after its box).
bool confirm_close_with_unsaved_changes(Form1& form) { return number_fields_ready(&form) && confirm_close(form); }

}  // namespace kpz
