/*
 * Repeats a chain of calculation programs over a series of seismic coefficients and opens the
 * resulting tables. Both run commands collect and check their settings, ask the save question,
 * write the first input files through prepare_run, and then describe one step of the trial as a
 * set of hooks. run_trial_loop drives these hooks, and finish wraps the loop and reports how it
 * ended. The hooks share local state of the command, such as the first-step flag and the last
 * readings. The table commands find the tables by the same project-based names that the runs pass
 * to the loop.
 */
#include "main/shell/seismic_trial_command.h"

#include <filesystem>
#include <utility>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/helpers.h"
#include "main/run_dialogs/frmKh_Tc.h"
#include "main/run_dialogs/frmKh_Tc_n.h"
#include "main/runs/cal_dat.h"
#include "main/runs/cal_file_info.h"
#include "main/runs/cal_hke.h"
#include "main/runs/cal_input_file_values.h"
#include "main/runs/cal_nir.h"
#include "main/runs/calc_chain.h"
#include "main/runs/proposed_model.h"
#include "main/runs/run_inputs.h"
#include "main/runs/seismic_trial.h"
#include "main/shell/calc_command.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz {
namespace {

void stop_box(const std::string& text) {
  message_box(kSeismicTrialTitle, text, {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

// Joins folder, name and suffix as plain text, which works because folder_part leaves the
// separator at the end of the folder. With folder "a/", name "b" and suffix "_KhTrl.CSV" the path
// is "a/b_KhTrl.CSV".
std::filesystem::path beside_project(const char* suffix) {
  return std::filesystem::path(AppState.project_folder + AppState.project_name + suffix);
}

// The candidate answers an earlier trial kept are not this trial's.
void forget_trial_answers(const std::filesystem::path& folder) {
  // The error code keeps remove from throwing; a file that is not there is no error, so this can
  // be called before and after each trial.
  std::error_code ec;
  std::filesystem::remove(folder / kTrialCandidateAnswers, ec);
}

// The input files of step 1 and the run stamp; false (after a box) on error.
// NEIRE's file (and HIKAE's, written at every step) tells it that each run is a
// step of the trial.
bool prepare_run(const std::filesystem::path& folder) {
  forget_trial_answers(folder);
  std::string error = write_run_inputs(folder, false);
  // Written after write_run_inputs, so the version marked as a trial step is the one left in the
  // folder when the programs start.
  if (error.empty()) error = write_cal_nir(folder / "CAL_NIR.DAT", ChainRun::TrialStep);
  if (error.empty()) {
    // Reached only when the inputs were written without error; the stamp follows the clearing, and
    // the work folder is entered again before it.
    clear_run_outputs(folder);
    enter_work_folder();
    error = write_run_stamp(folder / "CAL_FILE.INF");
  }
  if (error.empty()) return true;
  stop_box(error + "\n計算を中止しました。");
  return false;
}

// EPCALC's file tells it whether this is the trial's first step: its input
// questions, the same at every coefficient, are asked there only.
std::string write_step_conditions(const std::filesystem::path& folder, const DesignData& step, bool first) {
  std::string error = write_cal_dat(folder / "CAL_DAT.DAT", step, ProjectInfo, FuryokuJk, GammaJk,
                                    first ? ChainRun::TrialStep : ChainRun::LaterTrialStep);
  if (error.empty())
    error = write_cal_hke(folder / "CAL_HKE.DAT", step, ProjectInfo, FuryokuJk, GammaJk, TieCatalogue, HroksCatalogue,
                          ChainRun::TrialStep);
  return error;
}

// The loop with the main window disabled, then the run's ending.
void finish(Form1& form, const std::function<TrialOutcome()>& loop) {
  TrialOutcome outcome;
  {
    // The inner block ends the disabled state before any message below is shown and before
    // show_page_again works on the form.
    WindowDisabled disabled(form);
    outcome = loop();
  }
  forget_trial_answers(work_folder());
  switch (outcome.end) {
    case TrialOutcome::End::Completed:
      message_box(kProgramTitle, "トライアル計算が終了しました.",
                  {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
      break;
    case TrialOutcome::End::Stopped:  // the program has shown its own message
      if (outcome.show_page_again) show_page_again(form);
      break;
    case TrialOutcome::End::Failed:
      stop_box(outcome.message);
      break;
  }
}

void open_table(const std::filesystem::path& table, const char* title) {
  std::error_code ec;
  // The error-code form does not throw: a missing table and a path that cannot be examined both
  // lead to the message that nothing has been calculated.
  if (!std::filesystem::is_regular_file(table, ec)) {
    message_box(title, "未計算の為、表示するデータがありません。",
                {BoxIcon::Information, BoxButtons::Ok, std::nullopt, false});
    return;
  }
  if (!shell_open(table))
    message_box(kProgramTitle, "CSVファイルに関連づけられたアプリケーションが見つかりません\n" + table.string(),
                {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

}  // namespace

void trun_Click(Form1& form) {
  const auto range = show_frmKh_Tc(&form);
  if (!range) return;
  // Checked before the pages are stored, so a refused range leaves the design data as it was.
  if (auto refusal = trial_range_refusal(*range)) {
    stop_box(*refusal);
    return;
  }
  enter_work_folder();
  const std::filesystem::path folder = work_folder();
  store_all_pages();
  // Read only after store_all_pages, so that a choice just made on the page on screen counts.
  if (design_data().SekkeiJk.review_seismic != 1) {
    stop_box(kSeismicReviewNeeded);
    return;
  }
  if (!confirm_unsaved_changes(form, kUnsavedBeforeRunOrClose)) return;
  if (!prepare_run(folder)) return;

  // A copy taken after the save question; the header rows and the steps of the loop start from the
  // same values, and the live design data stays out of the trial.
  const DesignData data = design_data();
  const std::vector<double> coefficients = trial_coefficients(*range);
  const std::filesystem::path summary = beside_project("_kekka.TXT");
  // Outlives the single step on purpose: read_row fills it and after_row writes the summary of the
  // same step from it.
  TrialReadings readings;
  TrialStepHooks hooks;
  bool first = true;
  hooks.write_conditions = [&](const DesignData& step) {
    // std::exchange returns the old flag and clears it, so with three coefficients the calls pass
    // true, false, false.
    return write_step_conditions(folder, step, std::exchange(first, false));
  };
  hooks.runner = [](std::string_view program) { return run_program(program); };
  hooks.programs = kSeismicTrialPrograms;
  hooks.read_row = [&](const DesignData& step, TrialRow& row) {
    std::string error = read_trial_results(folder, step, readings);
    // The row is built only from complete readings; on an error it stays untouched and the text
    // goes back to the loop.
    if (error.empty()) row = trial_data_row(step, step.SindoJk.design_kh, readings);
    return error;
  };
  hooks.after_row = [&](const DesignData& step) {
    const std::string error = write_text_lines(summary, moment_summary_lines(step, readings));
    // The file's path is put in front of a write error only; an empty string must stay empty
    // because it means success.
    return error.empty() ? error : summary.string() + "\n" + error;
  };
  // The lambdas hold references to locals of this function. That works because finish runs the
  // loop before it returns; the loop must not be deferred.
  finish(form, [&] {
    return run_trial_loop(beside_project("_KhTrl.CSV"), trial_header_rows(data), data, coefficients, hooks);
  });
}

void trun_n_Click(Form1& form) {
  enter_work_folder();
  const std::filesystem::path folder = work_folder();
  store_all_pages();
  load_pari_jk();
  if (!show_frmKh_Tc_n(&form, 1)) return;

  // The parameters are copied while current refers to the live design data, so the checks below
  // see what store_all_pages has just stored.
  const ProposedModelParams params = proposed_model_params();
  const DesignData& current = design_data();
  std::vector<double> coefficients;
  // The dialog's range is checked only when the trial is switched on; otherwise start, end and
  // pitch are ignored and the loop makes a single step.
  if (params.kh_trial_on == 1) {
    const TrialRange range{params.kh_trial_start, params.kh_trial_end, params.kh_trial_pitch};
    if (auto refusal = trial_range_refusal(range)) {
      stop_box(*refusal);
      return;
    }
    coefficients = trial_coefficients(range);
  } else {
    // One step with the coefficient the engines get from the project.
    coefficients = {design_seismic_coefficient(current.SindoJk)};
  }
  if (auto refusal = proposed_trial_refusal(current, params)) {
    stop_box(*refusal);
    return;
  }
  if (!confirm_unsaved_changes(form, kUnsavedBeforeRunOrClose)) return;
  enter_work_folder();
  // Built after the save question, which may change the project's name. The same path goes into
  // the parameter files and is read back after each step, so the two uses must stay equal.
  const std::string result_path = AppState.project_folder + AppState.project_name + "_pari.TXT";
  const std::string companion = companion_path(AppState.project_folder, AppState.project_name, ".ECJ").string();
  if (std::string error = write_proposed_model_files(folder, companion, result_path, params); !error.empty()) {
    stop_box(error + "\n計算を中止しました。");
    return;
  }
  if (!prepare_run(folder)) return;

  const DesignData data = design_data();
  const std::filesystem::path result(result_path);
  const std::filesystem::path error_file = folder / "ERROR.txt";
  TrialStepHooks hooks;
  bool first = true;
  hooks.write_conditions = [&](const DesignData& step) {
    return write_step_conditions(folder, step, std::exchange(first, false));
  };
  hooks.runner = [](std::string_view program) { return run_program(program); };
  hooks.programs = kProposedTrialPrograms;
  // A result or an error line left by an earlier step must not pass for this step's.
  hooks.before_program = [&](std::string_view program) {
    // The clearing waits until just before the program whose result read_row examines; the earlier
    // programs of the step leave both files alone.
    if (program != "FRAMESOL.exe") return;
    std::error_code ec;
    std::filesystem::remove(result, ec);
    std::filesystem::remove(error_file, ec);
  };
  hooks.read_row = [&](const DesignData& step, TrialRow& row) {
    // Local to each step, unlike in trun_Click, because no after_row hook needs the readings
    // later.
    ProposedTrialReadings readings;
    ProposedTrialValues values;
    std::string error = read_proposed_sections(folder, step, readings);
    // The error file is passed along with the result, so that a failed frame calculation can be
    // told from a finished one. Each stage runs only if the one before it returned an empty text.
    if (error.empty()) error = read_frame_result(result, error_file, step, params.embedment_decision, readings);
    if (error.empty()) error = proposed_design_values(step, GammaJk, readings, values);
    if (error.empty()) row = proposed_data_row(step, step.SindoJk.design_kh, values);
    return error;
  };
  finish(form, [&] {
    return run_trial_loop(beside_project("_KhTrl_pari.CSV"), proposed_header_rows(data), data, coefficients, hooks);
  });
}

void tKekka_Click(Form1&) { open_table(beside_project("_KhTrl.CSV"), "震度トライアル結果表示"); }

void tKekka_n_Click(Form1&) {
  // The suffix must match the one trun_n_Click passes to run_trial_loop, or the table will be
  // reported as not calculated.
  open_table(beside_project("_KhTrl_pari.CSV"), "震度トライアル結果(提案モデル)表示");
}

void install_seismic_trial_commands(Form1& form) {
  form.set_command_handler("trun", [&form] { trun_Click(form); });
  form.set_command_handler("tKekka", [&form] { tKekka_Click(form); });
  form.set_command_handler("trun_n", [&form] { trun_n_Click(form); });
  form.set_command_handler("tKekka_n", [&form] { tKekka_n_Click(form); });
}

}  // namespace kpz
