#include "pages_general/input_pages.h"

#include <QTabWidget>

#include <functional>
#include <string>
#include <utility>

#include "pages_general/general_pages.h"
#include "pages_general/navigator.h"
#include "pages_general/page_kit.h"
#include "pages_rules/general_rules.h"
#include "runs/calc_command.h"
#include "shell/form1.h"
#include "shell/project_commands.h"
#include "shell/recent_files_list.h"
#include "widgets/number_fields.h"

namespace kpz {
namespace {

// Pages in the order the commands fill and store them: basic conditions,
// variable situation, front sheet pile, tie members, anchorage, anchor slab,
// coupled piles, corrosion, soil layers, other external forces, arbitrary earth pressure.
constexpr int kPageOrder[] = {0, 1, 2, 3, 4, 9, 10, 5, 6, 7, 11};

void register_pages() {
  page_routines(0) = {set_sekkei_jk, put_sekkei_jk, "fra_sgm1"};
  page_routines(1) = {set_sindo_jk, put_sindo_jk, "fra_sgm5"};
  page_routines(6) = {set_dosou_jk, put_dosou_jk, "fra_sgm4"};
}

void wire_rules(Form1& form) {
  wire_option_rule(&form, "opt_gm1", [&form](int index) { opt_gm1_Click(form, index); });
  wire_check_rule(&form, "chk_gm1", [&form](int index) { chk_gm1_Click(form, index); });
  wire_option_rule(&form, "opt_gm2", [&form](int index) { opt_gm2_Click(form, index); });
  wire_option_rule(&form, "opt_gm3", [&form](int index) { opt_gm3_Click(form, index); });
  wire_combo_rule(&form, "cbo_gm3", [&form](int index) { cbo_gm3_Click(form, index); });
  wire_option_rule(&form, "opt_gm15", [&form](int index) { opt_gm15_Click(form, index); });
}

void size_pages(Form1& form) {
  // The pages stand right of the page menu; the area lies under the toolbar so
  // that the toolbar keeps its clicks.
  auto* area = add_panel(form.client_area(), "page_area", {kPageMenuWidth, 0, 12000 - kPageMenuWidth, 9000});
  area->lower();
  for (int page = 0; page < Form1::kPageContainers + Form1::kHoldingContainers; ++page) {
    QTabWidget* tabs = form.tab_gm(page);
    tabs->setParent(area);
    tabs->hide();
    place(tabs, {120, 1020, kPageWidth, kPageHeight});
  }
}

}  // namespace

void fill_all_pages(Form1& form) {
  for (int page : kPageOrder)
    if (page_routines(page).fill) page_routines(page).fill(form);
}

void store_all_pages_built(Form1& form) {
  for (int page : kPageOrder)
    if (page_routines(page).store) page_routines(page).store(form);
}

void store_page(Form1& form, int page) {
  if (page_routines(page).store) page_routines(page).store(form);
}

void build_general_pages(Form1& form) {
  size_pages(form);
  build_basic_conditions_page(form);
  build_variable_situation_page(form);
  build_soil_layers_page(form);
  build_holding_pages(form);
  build_page_menu(form);
  register_pages();
  wire_rules(form);
  for (int page : {0, 1, 6})
    for (int sub = 0; sub < form.tab_gm(page)->count(); ++sub) order_tabs_top_down(form.tab_gm(page)->widget(sub));
  install_number_fields(&form, [&form](const QString& text) { form.set_status_text(text); });

  InputPageRoutines& routines = input_page_routines();
  routines.fill_all = fill_all_pages;
  routines.store_all = store_all_pages_built;
  routines.store_page = store_page;
}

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

bool pages_ready_to_close(Form1& form) { return number_fields_ready(&form); }

}  // namespace kpz
