/*
 * Runs the three section dialogs in one sequence: store the affected pages, show the dialog,
 * rebuild the list widgets, then fill the pages from the design data. The lists come before the
 * pages because a selection can only be set on rows that are already there.
 */
#include "main/shell/section_commands.h"

#include <QListWidget>

#include "main/catalogues/catalogue_lists.h"
#include "main/model/design_data.h"
#include "main/pages/page_registry.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/shell/controls.h"
#include "main/shell/form1.h"

namespace kpz {
namespace {

// Page containers of the pages that show section lists.
constexpr int kFrontWallTab = 2;
constexpr int kTieMemberTab = 3;
constexpr int kAnchorageTab = 4;

// Several page entries may share a container, so the loop goes on after a match; entries without a
// fill function are skipped.
void fill_tab(int tab) {
  for (const PageEntry& page : page_registry().pages())
    if (page.tab == tab && page.fill) page.fill(design_data());
}

}  // namespace

void edit_kyit_Click(Form1& form) {
  // Stored before the dialog because the fills at the end write the design data back over the
  // controls; an edit not stored here would be lost.
  page_registry().store_page(kFrontWallTab, design_data());
  page_registry().store_page(kAnchorageTab, design_data());
  show_frmAPDKouYaita(&form);
  fill_kouyaita_list(find_control<QListWidget>(&form, "lst_gm5"));
  fill_kouyaita_list(find_control<QListWidget>(&form, "lst_gm10"));
  fill_tab(kFrontWallTab);
  fill_tab(kAnchorageTab);
}

// Stores and fills the same two containers as edit_kyit_Click, but rebuilds the lists of the other
// sheet-pile catalogue.
void edit_pyit_Click(Form1& form) {
  page_registry().store_page(kFrontWallTab, design_data());
  page_registry().store_page(kAnchorageTab, design_data());
  show_frmAPDPCYaita(&form);
  fill_pcyaita_list(find_control<QListWidget>(&form, "lst_gm7"));
  fill_pcyaita_list(find_control<QListWidget>(&form, "lst_gm12"));
  fill_tab(kFrontWallTab);
  fill_tab(kAnchorageTab);
}

// This family has a single list to rebuild, so one container is enough. The index 4 must stay the
// one fill_wale_list uses for the same control.
void edit_hroks_Click(Form1& form) {
  page_registry().store_page(kTieMemberTab, design_data());
  show_frmAPDHroks(&form);
  fill_hroks_list(find_control<QListWidget>(&form, "lst_gm8", 4));
  fill_tab(kTieMemberTab);
}

void install_section_commands(Form1& form) {
  form.set_command_handler("edit_kyit", [&form] { edit_kyit_Click(form); });
  form.set_command_handler("edit_pyit", [&form] { edit_pyit_Click(form); });
  form.set_command_handler("edit_hroks", [&form] { edit_hroks_Click(form); });
}

}  // namespace kpz
