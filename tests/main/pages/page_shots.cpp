// Test-only program: starts the main program over a scratch program folder,
// opens a project, visits every page and sub-tab through the page menu and saves
// one picture of the window each (page<P>_<S>.png), then one of each dialog. Run
// it under a display, or a virtual one (scripts/page-shots.sh).
//
//   page_shots [project.vk3] [output folder] [--trial]
// --trial starts in the seismic-coefficient trial mode (KH_TRIAL.DAT present).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include "main/catalogues/frmDefKenGanma.h"
#include "main/catalogues/frmGamma.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/pages_general/arbitrary_ep_page.h"
#include "main/pages_general/navigator.h"
#include "main/pages_rules/general_rules.h"
#include "main/run_dialogs/frmKh_Tc.h"
#include "main/run_dialogs/frmKh_Tc_n.h"
#include "main/run_dialogs/frmPariPara.h"
#include "main/section_dialogs/frmAPDHroks.h"
#include "main/section_dialogs/frmAPDKouYaita.h"
#include "main/section_dialogs/frmAPDPCYaita.h"
#include "main/shell/about.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/settlement.h"
#include "main/shell/startup.h"
#include "main/widgets/forms.h"
#include "platform/paths.h"

namespace {

// Each name is copied from KPZ_INSTALLED_DIR with fs::copy_file, which throws when the source is
// absent, so a name listed here must exist there or the run ends before a window opens.
const char* const kInstalled[] = {"TIRDD.DAT", "TIBL.DAT",  "TIKBL.DAT",  "TIROP.DAT",   "HROKS.DAT",  "YAITA.D01",
                                  "YAITA.D02", "YAITA.D03", "YAITA.D04",  "YAITA.D05",   "YAITA.C01",  "YAITA.C02",
                                  "新規.vk3",  "新規.vkg",  "SYSVER.DAT", "Furyoku.dat", "PARICAL.DAT"};

// Handling an event can post further ones, such as a repaint after a layout change, so a single
// pass could leave the window half updated. Call this between changing a control and grabbing a
// picture.
void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  setenv("KPZ_HEADLESS", "1", 1);  // a box must not wait for a click
  // The process id in the folder name keeps two runs at the same time from sharing, and at the end
  // deleting, each other's files.
  const fs::path scratch = fs::temp_directory_path() / ("kpz-shots-" + std::to_string(getpid()));
  const fs::path programs = scratch / "programs";
  fs::create_directories(programs);
  fs::create_directories(scratch / "config");
  // Set before QApplication and kpz::Main() exist, so that settings looked up through this
  // variable come from the empty scratch folder and the user's own neither affect the pictures nor
  // get changed.
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  for (const char* name : kInstalled) fs::copy_file(fs::path(KPZ_INSTALLED_DIR) / name, programs / name);

  // Recognised only as the third argument, so the project and the output folder must both be given
  // before it.
  const bool trial = argc > 3 && std::string(argv[3]) == "--trial";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before kpz::Main() runs.
  if (trial) std::ofstream(programs / "KH_TRIAL.DAT") << "\r\n";

  QApplication app(argc, argv);
  kpz::set_program_folder(programs);
  kpz::set_work_folder(programs);
  const std::string project = argc > 1 ? fs::absolute(argv[1]).string() : std::string();
  const fs::path out = fs::absolute(argc > 2 ? argv[2] : "page-shots");
  fs::create_directories(out);

  int status = 0;
  {
    // started is destroyed at the end of this inner block, before the scratch folder that the
    // program works in is removed.
    kpz::StartUp started = kpz::Main();
    if (!started.window) return 1;
    kpz::Form1& form = *started.window;
    if (!project.empty() && !kpz::load_project(form, project)) {
      std::cerr << "cannot open " << project << "\n";
      status = 1;
    }
    for (int item = 0; item < 10 && status == 0; ++item) {
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", item)) option->click();
      settle();
      // Looked up after the click because the page number can differ from the menu item: item 7 is
      // used for page 11 further down. The file name takes form.tab_no too, so the first sub-tab
      // there becomes page11_0.png.
      QTabWidget* page = form.tab_gm(form.tab_no);
      // A page without tabs has a count of 0 and still gets one picture; setCurrentIndex(0) then
      // has no effect.
      for (int sub = 0; sub < std::max(page->count(), 1); ++sub) {
        page->setCurrentIndex(sub);
        settle();
        const fs::path file = out / ("page" + std::to_string(form.tab_no) + "_" + std::to_string(sub) + ".png");
        // A failed save does not stop the remaining sub-tabs of this page; the outer loop sees the
        // status before its next item and ends there.
        if (!form.grab().save(QString::fromStdString(file.string()))) status = 1;
        std::cout << file.string() << "\n";
      }
    }
    // The states the rules give: each anchorage layout, each explanatory picture.
    auto shot = [&](int item, int sub, const std::string& name) {
      // The click comes first because form.tab_no, read on the next line, then names the page
      // whose sub-tab is set. Names must differ between calls, since a repeated one overwrites the
      // earlier picture.
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", item)) option->click();
      form.tab_gm(form.tab_no)->setCurrentIndex(sub);
      settle();
      const fs::path file = out / (name + ".png");
      if (!form.grab().save(QString::fromStdString(file.string()))) status = 1;
      std::cout << file.string() << "\n";
    };
    // The anchorage's section sub-tabs, each open with its member form.
    for (auto [choice, sub] : {std::pair{2, 2}, {3, 3}, {6, 4}, {7, 5}}) {
      if (status != 0) break;
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 4)) option->click();
      // The choice is made while item 4 is open, and shot() then picks the sub-tab that belongs to
      // it: the pair {6, 4} clicks option 6, opens sub-tab 4 and saves page4_4_form6.png.
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm9", choice)) option->click();
      shot(4, sub, "page4_" + std::to_string(sub) + "_form" + std::to_string(choice));
    }
    // C-type ground: the kh inputs greyed, the kc/ks inputs open.
    if (status == 0) {
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm9", 0)) option->click();
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm9", 27)) option->click();
      shot(4, 1, "page4_1_ground27");
      // Clicked after the picture is saved, so this change shows only in later ones.
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm9", 29)) option->click();
    }
    for (int type : {12, 13, 14, 19}) {
      if (status != 0) break;
      // setChecked() emits toggled() but not clicked(), unlike the click() used elsewhere, so
      // handlers tied to a click do not run here.
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm1", type)) option->setChecked(true);
      shot(0, 3, "page0_3_anchorage" + std::to_string(type));
    }
    for (int frame : {3, 4, 6, 7}) {
      if (status != 0) break;
      // The handler is called directly, so the picture does not depend on where a real pointer is,
      // or on there being one.
      kpz::fra_gm3_MouseMove(form, frame);
      shot(1, 1, "page1_1_frame" + std::to_string(frame));
    }
    // The tie-member kinds: a rod grade with diameter classes, and the ropes.
    for (int kind : {0, 8}) {
      if (status != 0) break;
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 3)) option->click();
      // Reset on each turn and before the combo box changes, because the change of index is what
      // runs the handlers. The picture is then taken without shot(), so the menu option is not
      // clicked again after the kind is set.
      kpz::AppState.last_tie_type_index = -1;  // no warning box over the picture
      if (auto* combo = kpz::member<QComboBox>(&form, "cbo_gm8", 0)) combo->setCurrentIndex(kind);
      form.tab_gm(form.tab_no)->setCurrentIndex(0);
      settle();
      const fs::path file = out / ("page3_0_kind" + std::to_string(kind) + ".png");
      if (!form.grab().save(QString::fromStdString(file.string()))) status = 1;
      std::cout << file.string() << "\n";
    }
    // The coupled raked piles on their three sub-tabs, each pile kind.
    if (status == 0) {
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 0)) option->click();
      // Must precede the loop below: with this type chosen, menu item 4, pictured as page4 until
      // now, is pictured as page10.
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm1", 14)) option->click();
    }
    for (int kind : {16, 17})
      for (int sub = 0; sub < 3 && status == 0; ++sub) {
        if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 4)) option->click();
        if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm21", kind)) option->click();
        shot(4, sub, "page10_" + std::to_string(sub) + "_kind" + std::to_string(kind));
      }
    // Page 11 with pressures given by input: every sub-tab open, the levels fetched.
    if (status == 0) {
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 0)) option->click();
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm1", 5)) option->click();
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm1", 13)) option->click();
      // Written straight into the design data, with no control involved, and before item 7 is
      // clicked, so the value is already in place when the page opens.
      kpz::design_data().DosouJk.replacement_soil = 1;
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 7)) option->click();
      for (int sub = 0; sub < 5; ++sub) {
        form.tab_gm(11)->setCurrentIndex(sub);
        // The sub-tab number doubles as the index of the fetch command, so each tab is fetched
        // while it is the current one and pictured afterwards.
        kpz::cmd_ndat_Click(form, sub);
        shot(7, sub, "page11_" + std::to_string(sub) + "_fetched");
      }
      if (auto* combo = kpz::member<QComboBox>(&form, "cbo_ndat", 1)) combo->setCurrentIndex(2);
      shot(7, 1, "page11_1_stress");
    }
    // The river mode's captions and corrosion inputs.
    if (status == 0) {
      // findChild() gives null when no action has this name, and the mode then stays as it was.
      if (auto* river = form.findChild<QAction*>("mode_menu_1")) river->trigger();
      for (auto [item, sub] : {std::pair{5, 0}, {0, 2}, {1, 0}, {1, 1}, {2, 0}})
        shot(item, sub, "river_page" + std::to_string(item) + "_" + std::to_string(sub));
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_menu", 0)) option->click();
      // Type 14 again brings item 4 to page 10, this time in river mode.
      if (auto* option = kpz::member<QRadioButton>(&form, "opt_gm1", 14)) option->click();
      shot(4, 0, "river_page10_0");
      // Switches back before the last page picture, so that one and the dialogs after it are taken
      // in port mode.
      if (auto* port = form.findChild<QAction*>("mode_menu_0")) port->trigger();
      shot(5, 0, "port_page5_0");
    }
    // The dialogs at their own size, each tab of a tabbed one (dialog_<name>[_<tab>].png).
    auto dialog_shot = [&](QWidget& dialog, const std::string& name) {
      dialog.show();
      settle();
      auto* tabs = dialog.findChild<QTabWidget*>();
      // Without a tab widget the loop runs once and the name carries no number. A dialog x with
      // two tabs gives dialog_x_0.png and dialog_x_1.png, while an untabbed one gives
      // dialog_x.png.
      for (int tab = 0; tab < (tabs ? tabs->count() : 1) && status == 0; ++tab) {
        if (tabs) tabs->setCurrentIndex(tab);
        settle();
        const fs::path file = out / ("dialog_" + name + (tabs ? "_" + std::to_string(tab) : "") + ".png");
        if (!dialog.grab().save(QString::fromStdString(file.string()))) status = 1;
        std::cout << file.string() << "\n";
      }
      dialog.hide();
    };
    if (status == 0) {
      // The dialogs are locals of this block, so they are destroyed before the main window they
      // are given. They are shown without a modal loop, so nothing waits for an answer.
      kpz::frmGamma gamma(&form);
      dialog_shot(gamma, "frmGamma");
      kpz::frmDefKenGanma defaults(&form);
      dialog_shot(defaults, "frmDefKenGanma");
      kpz::frmAPDKouYaita steel(&form);
      dialog_shot(steel, "frmAPDKouYaita");
      kpz::frmAPDPCYaita pc(&form);
      dialog_shot(pc, "frmAPDPCYaita");
      kpz::frmAPDHroks wale(&form);
      dialog_shot(wale, "frmAPDHroks");
      kpz::frmKh_Tc range(&form);
      dialog_shot(range, "frmKh_Tc");
      kpz::frmKh_Tc_n trial_conditions(&form, 0);
      dialog_shot(trial_conditions, "frmKh_Tc_n_trial");
      kpz::frmKh_Tc_n proposed_conditions(&form, 1);
      dialog_shot(proposed_conditions, "frmKh_Tc_n_proposed");
      kpz::frmPariPara proposed(&form);
      dialog_shot(proposed, "frmPariPara");
      kpz::settlement_Dlg settlement(&form);
      dialog_shot(settlement, "settlement_Dlg");
      kpz::frmAbout about(&form);
      dialog_shot(about, "frmAbout");
    }
    form.hide();
  }
  std::error_code error;
  // The error_code overload reports a failed removal instead of throwing, so leftover scratch
  // files do not change the exit status.
  fs::remove_all(scratch, error);
  return status;
}
