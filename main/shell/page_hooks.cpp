#include "main/shell/page_hooks.h"

#include <functional>
#include <string>
#include <utility>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages/page_registry.h"
#include "main/pages_general/input_pages.h"
#include "main/shell/calc_command.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/recent_files_list.h"
#include "main/shell/section_commands.h"
#include "main/shell/value_checks.h"
#include "main/widgets/number_fields.h"

namespace kpz {

void join_input_pages(Form1& form) {
  PageHost host;
  host.window = &form;
  host.client = form.client_area();
  host.tab_no = &form.tab_no;
  host.run_command = [&form](const std::string& name) { form.run_command(name); };
  host.set_status_text = [&form](const QString& text) { form.set_status_text(text); };
  build_general_pages(host);
  register_general_pages(form);
  for (int mode : {0, 1})
    form.set_command_handler("mode_menu_" + std::to_string(mode), [mode] {
      if (page_registry().calc_mode) page_registry().calc_mode(mode);
    });
}

void guard_page_commands(Form1& form) {
  // The commands that store pages stop before a refused text is stored: one that
  // is no number, or a value typed outside its domain.
  const std::pair<std::string, std::function<void()>> commands[] = {
      {"file_save", [&form] { file_save(form); }}, {"file_add", [&form] { file_add(form); }},
      {"file_new", [&form] { file_new(form); }},   {"file_open", [&form] { file_open(form); }},
      {"mnuCal", [&form] { mnuCal_Click(form); }}, {"edit_kyit", [&form] { edit_kyit_Click(form); }},
      {"edit_pyit", [&form] { edit_pyit_Click(form); }},  {"edit_hroks", [&form] { edit_hroks_Click(form); }},
  };
  for (const auto& [name, run] : commands)
    form.set_command_handler(name, [&form, run] {
      if (number_fields_ready(&form)) run();
    });
  // The runs and the other commands that store the pages and hand the design on
  // stop there too: nothing computes with a refused value, typed or opened. The
  // settlement only shifts the levels.
  for (const char* name : {"trun", "trun_n", "trun_c", "mnuCalHkeBan", "file_print", "set_settlement"})
    if (std::function<void()> run = form.command_handler(name))
      form.set_command_handler(name, [&form, run, computes = std::string(name) != "set_settlement"] {
        if (!number_fields_ready(&form)) return;
        if (computes) {
          page_registry().store_page(form.tab_no, design_data());
          if (!design_values_ready(form)) return;
        }
        run();
      });
  for (int i = 1; i <= kRecentFilesKept + 1; ++i)
    form.set_command_handler("mnuRecentFile_" + std::to_string(i), [&form, i] {
      if (number_fields_ready(&form)) open_recent_file(form, i);
    });
}

bool pages_ready_to_close(Form1& form) { return number_fields_ready(&form); }

}  // namespace kpz
