/*
 * Carries out the calculation command from the stored pages to the finished reports. mnuCal_Click
 * stores the input, asks about unsaved changes, writes the engines' files, clears old outputs,
 * writes the run stamp and then runs the chain. Any failure before the chain shows one box and
 * starts no program. Afterwards it either brings the input page back or tidies up and offers the
 * anchor slab calculation.
 */
#include "runs/calc_command.h"

#include "catalogues/gamma.h"
#include "catalogues/user_sections.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "runs/cal_dat.h"
#include "runs/cal_file_info.h"
#include "runs/cal_hke.h"
#include "runs/cal_nir.h"
#include "runs/calc_chain.h"
#include "shell/app_state.h"
#include "shell/design_data.h"
#include "shell/form1.h"
#include "shell/project_commands.h"
#include "shell/projectfile.h"

namespace kpz {
namespace {

// Enables the main window and gives it the focus however the command ends.
class WindowDisabled {
 public:
  // The destructor undoes this, so each return after the object is made gives the window back.
  explicit WindowDisabled(Form1& form) : form_(form) { form_.setEnabled(false); }
  ~WindowDisabled() {
    form_.setEnabled(true);
    form_.activateWindow();
    form_.setFocus();
  }
  WindowDisabled(const WindowDisabled&) = delete;
  WindowDisabled& operator=(const WindowDisabled&) = delete;

 private:
  Form1& form_;
};

// The page on screen before the run, stored and filled again from the design data
// so that the input the engine reported can be corrected.
void show_page_again(Form1& form) {
  auto& pages = input_page_routines();
  // Storing comes first, since filling would otherwise overwrite what is on the page. Either
  // routine may be unset and is then skipped.
  if (pages.store_page) pages.store_page(form, form.tab_no);
  if (pages.fill_all) pages.fill_all(form);
  if (QWidget* page = form.tab_gm(form.tab_no)) {
    page->setVisible(true);
    page->setEnabled(true);
  }
}

}  // namespace

std::string write_run_inputs(const std::filesystem::path& folder, bool show_warnings) {
  constexpr WriteKind kind = WriteKind::Exchange;
  if (!savefile(folder / "CAL_RQD.DAT", kind)) return "CAL_RQD.DAT を書き込めません。";
  // The braces are evaluated before the loop starts, so all four files are attempted even if the
  // first fails. The text returned is that of the first failure in list order.
  for (auto error : {write_gamma_file(folder / "CAL_GMMA.DAT", GammaJk, kind),
                     write_kouyaita_apd(folder / "KOUYAITA.APD", kind), write_pcyaita_apd(folder / "PCYAITA.APD", kind),
                     write_hroks_apd(folder / "HROKS.APD", kind)})
    if (!error.empty()) return error;
  if (show_warnings) show_material_warnings(design_data());
  for (auto error : {write_cal_dat(folder / "CAL_DAT.DAT"), write_cal_nir(folder / "CAL_NIR.DAT"),
                     write_cal_hke(folder / "CAL_HKE.DAT")})
    if (!error.empty()) return error;
  return {};
}

void mnuCal_Click(Form1& form) {
  enter_work_folder();
  const std::filesystem::path folder = work_folder();
  // The pages are stored before the save question, so that the question and the input files both
  // work on what is on screen.
  store_all_pages(form);
  if (!confirm_unsaved_changes(form, kUnsavedBeforeRunOrClose)) return;

  std::string error = write_run_inputs(folder, true);
  // Earlier reports are cleared only once all inputs are written; a failed write leaves them in
  // place.
  if (error.empty()) {
    clear_run_outputs(folder);
    enter_work_folder();
    error = write_run_stamp(folder / "CAL_FILE.INF");
  }
  if (!error.empty()) {
    message_box("計算実行", error + "\n計算を中止しました。", {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
    return;
  }

  // The object lives to the end of the function, so the window also stays disabled during the slab
  // question below.
  WindowDisabled disabled(form);
  const ChainOutcome outcome = run_chain(kCalculationChain);
  // No box is needed here: the stopping program or run_chain has already reported the reason.
  if (outcome.end != ChainOutcome::End::Completed) {
    if (outcome.show_page_again) show_page_again(form);
    return;
  }
  if (RunFlags.detail_print == 0) delete_detail_pages(folder);
  if (design_data().SekkeiJk.anchorage_type == 1) {
    const BoxAnswer answer = message_box("計算実行", "引き続き、控え版の断面計算を行いますか？",
                                         {BoxIcon::Information, BoxButtons::YesNo, std::nullopt, false});
    if (answer == BoxAnswer::Yes) {
      // The flag is 1 only around this command, so the handler can tell a call from the run from
      // one made through the menu.
      AppState.called_from_run = 1;
      form.run_command("mnuCalHkeBan");
      AppState.called_from_run = 0;
    }
  }
}

void install_calculation_command(Form1& form) {
  form.set_command_handler("mnuCal", [&form] { mnuCal_Click(form); });
}

}  // namespace kpz
