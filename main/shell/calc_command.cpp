#include "main/shell/calc_command.h"

#include "main/anchorslab/frmHkBanKekka.h"
#include "main/anchorslab/hke_ban_command.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/gamma_checks.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages/page_registry.h"
#include "main/results/frmKekka.h"
#include "main/runs/cal_dat.h"
#include "main/runs/cal_file_info.h"
#include "main/runs/cal_hke.h"
#include "main/runs/cal_nir.h"
#include "main/runs/calc_chain.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/widgets/field_domains.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/value_domains.h"

namespace kpz {
namespace {

// The calculation divides by the distance rounding unit and by the embedment
// rounding units of the front wall and of an anchor pile; a unit below its bound
// can arrive past the fields' own checks (read from a file).
bool rounding_unit_usable() {
  const DesignData& d = design_data();
  const ValueDomain& unit = value_domain("rounding_unit");
  const bool anchor_piles = d.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile;
  if (in_domain(unit, d.TaiJk.distance_rounding) && in_domain(unit, d.YaitaJk.embedment_rounding) &&
      (!anchor_piles || in_domain(unit, d.HikaeJk.embedment_rounding)))
    return true;
  refuse_input(domain_refusal_text(unit, 0, true));
  return false;
}

// The partial-factor editor takes any value; a factor the calculation would take
// at or below 0 turns a check around.
bool partial_factors_usable() {
  const auto refused = nonpositive_partial_factor(GammaJk, design_data());
  if (!refused) return true;
  refuse_input(QString::fromStdString(*refused));
  return false;
}

}  // namespace

void show_page_again(Form1& form) {
  page_registry().store_page(form.tab_no, design_data());
  page_registry().fill_all(design_data());
  if (QWidget* page = form.tab_gm(form.tab_no)) {
    page->setVisible(true);
    page->setEnabled(true);
  }
}

WindowDisabled::WindowDisabled(Form1& form) : form_(form) { form_.setEnabled(false); }

WindowDisabled::~WindowDisabled() {
  form_.setEnabled(true);
  form_.activateWindow();
  form_.setFocus();
}

void mnuCal_Click(Form1& form) {
  enter_work_folder();
  const std::filesystem::path folder = work_folder();
  store_all_pages();
  if (!rounding_unit_usable()) return;
  if (!partial_factors_usable()) return;
  if (!confirm_unsaved_changes(form, kUnsavedBeforeRunOrClose)) return;

  std::string error = write_run_inputs(folder, true);
  if (error.empty()) {
    clear_run_outputs(folder);
    enter_work_folder();
    error = write_run_stamp(folder / "CAL_FILE.INF");
  }
  if (!error.empty()) {
    message_box("計算実行", error + "\n計算を中止しました。", {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
    return;
  }

  {
    WindowDisabled disabled(form);
    const ChainOutcome outcome = run_chain(kCalculationChain);
    if (outcome.end != ChainOutcome::End::Completed) {
      if (outcome.show_page_again) show_page_again(form);
      return;
    }
    if (RunFlags.detail_print == 0) delete_detail_pages(folder);
  }
  // The main window is enabled again: the summary is modal over it.
  show_calculation_summary(folder, &form);
  if (design_data().SekkeiJk.anchorage_type == 1) {
    const BoxAnswer answer = message_box("計算実行", "引き続き、控え版の断面計算を行いますか？",
                                         {BoxIcon::Information, BoxButtons::YesNo, std::nullopt, false});
    if (answer == BoxAnswer::Yes) {
      AppState.called_from_run = 1;
      form.run_command("mnuCalHkeBan");
      AppState.called_from_run = 0;
    }
  }
}

void install_calculation_command(Form1& form) {
  form.set_command_handler("mnuCal", [&form] { mnuCal_Click(form); });
  form.set_command_handler("mnuCalHkeBan", [&form] {
    mnuCalHkeBan_Click(form, [] { store_all_pages(); }, show_hk_ban_kekka);
  });
}

}  // namespace kpz
