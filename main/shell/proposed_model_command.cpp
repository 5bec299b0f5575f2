/*
 * Runs the proposed-model calculation when the trun_c command fires. The handler stores the pages,
 * takes the conditions from the dialog, and lets a refusal or a cancelled save question end it
 * before the run's files are written. It then puts the input files in the work folder and starts
 * the program chain. The dialog, the check and the file writer share one parameter record.
 */
#include "main/shell/proposed_model_command.h"

#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/run_dialogs/frmKh_Tc_n.h"
#include "main/runs/cal_file_info.h"
#include "main/runs/calc_chain.h"
#include "main/runs/proposed_model.h"
#include "main/runs/run_inputs.h"
#include "main/shell/calc_command.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace kpz {
namespace {

constexpr const char* kTitle = "提案モデル計算";

void stop_box(const std::string& text) {
  message_box(kTitle, text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

}  // namespace

void trun_c_Click(Form1& form) {
  enter_work_folder();
  const std::filesystem::path folder = work_folder();
  store_all_pages();
  load_pari_jk();
  if (!show_frmKh_Tc_n(&form, 0)) return;

  enter_work_folder();
  // A reference, not a copy: the anchorage values taken below land in the shared parameters, where
  // the check and the file writer read them.
  ProposedModelParams& params = proposed_model_params();
  const DesignData& data = design_data();
  // The narrow dialog has no anchorage column: the anchorage page holds the values.
  if (data.SekkeiJk.anchorage_type == SekkeiJkRecord::kAnchorPile) take_anchorage_page(params, data.HikaeJk);
  if (auto refusal = proposed_model_refusal(data, params)) {
    stop_box(*refusal);
    return;
  }

  if (!confirm_unsaved_changes(form, kUnsavedBeforeRunOrClose)) return;
  enter_work_folder();
  const std::string companion = companion_path(AppState.project_folder, AppState.project_name, ".ECJ").string();
  std::string error = write_proposed_model_files(folder, companion, single_run_result_path(), params);
  // An empty string means success, so each step runs only while the ones before it succeeded. A
  // failed write therefore stops here before clear_run_outputs is reached.
  if (error.empty()) error = write_run_inputs(folder, false);
  if (error.empty()) {
    clear_run_outputs(folder);
    enter_work_folder();
    error = write_run_stamp(folder / "CAL_FILE.INF");
  }
  if (!error.empty()) {
    stop_box(error + "\n計算を中止しました。");
    return;
  }

  // Held to the end of the function, so the closing message also appears while the main window is
  // disabled.
  WindowDisabled disabled(form);
  // A program that stopped has shown its own box; one that broke the chain is named in one.
  if (run_chain(kProposedModelChain).end != ChainOutcome::End::Completed) return;
  message_box(kProgramTitle, "提案モデル計算が終了しました.",
              {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

void install_proposed_model_command(Form1& form) {
  form.set_command_handler("trun_c", [&form] { trun_c_Click(form); });
}

}  // namespace kpz
