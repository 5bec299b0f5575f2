/*
 * Runs the anchor-slab section design as one command. It reads HIKAEBAN.DAT from the work folder,
 * passes it with the input record to design_anchor_slab, writes the report file and only then
 * hands the design to show_results. A step that fails ends the command, so results are not shown
 * unless their report was written.
 */
#include "main/anchorslab/hke_ban_command.h"

#include <QWidget>
#include <filesystem>
#include <optional>
#include <system_error>

#include "main/anchorslab/anchor_slab_design.h"
#include "main/anchorslab/rptq7000.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace kpz {

namespace {

constexpr const char* kTitle = "断面計算";

// Enables the main window however the command ends after it was disabled (or
// kept disabled by the calculation command).
class EnableOnExit {
 public:
  explicit EnableOnExit(QWidget& window) : window_(window) {}
  // Enables the window outright instead of restoring its earlier state, because a calling run may
  // have disabled it already.
  ~EnableOnExit() { window_.setEnabled(true); }
  EnableOnExit(const EnableOnExit&) = delete;
  EnableOnExit& operator=(const EnableOnExit&) = delete;

 private:
  QWidget& window_;
};

void stop_with(const std::string& cause) {
  message_box(kTitle, cause + "\n控え版の断面計算を中止しました。", {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
}

}  // namespace

void mnuCalHkeBan_Click(QWidget& main_window, const std::function<void()>& store_pages,
                        const ShowSlabResults& show_results) {
  enter_work_folder();
  const std::filesystem::path folder = work_folder();
  const std::filesystem::path dat_file = folder / "HIKAEBAN.DAT";
  // With an error_code, exists does not throw; a query that fails counts as a missing file.
  std::error_code ec;
  if (!std::filesystem::exists(dat_file, ec)) {
    message_box(kTitle, "矢板の計算が実行されていません。控え版の断面計算の前に矢板の計算を行ってください。",
                {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
    return;
  }
  // A check stopped below must not leave the page of an earlier check to be printed.
  std::filesystem::remove(folder / "RPTQ7000.PDT", ec);

  // Started on its own, the command has to store the input pages first, since the design below
  // reads HikaebanJk from the design data.
  if (AppState.called_from_run == 0) {
    message_box("確認", "断面計算のみ行った場合、最終的に安定計算から再計算を行うことを推奨します。",
                {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
    if (store_pages) store_pages();
    main_window.setEnabled(false);
  }
  // Declared after the window is disabled, so each return below passes through its destructor.
  EnableOnExit enable(main_window);

  enter_work_folder();
  std::string error;
  const std::optional<HikaebanDat> dat = read_hikaeban_dat(dat_file, error);
  if (!dat) {
    stop_with(error);
    return;
  }
  std::optional<AnchorSlabDesign> design;
  try {
    design = design_anchor_slab(design_data().HikaebanJk, *dat);
  } catch (const BanCheckError& e) {
    stop_with(std::string("控え版の設計条件で計算できません（") + e.what() + "）。");
    return;
  }
  if (!design) return;  // the class has shown why
  try {
    if (std::string failed = write_rptq7000(folder, *design, design_data().HikaebanJk); !failed.empty()) {
      stop_with(failed);
      return;
    }
  } catch (const BanCheckError& e) {
    stop_with(e.what());
    return;
  }
  if (show_results) show_results(main_window, *design);
}

}  // namespace kpz
