/*
 * Replaces, loads and saves the one open project, which lives in shared records such as AppState,
 * ProjectInfo, GammaJk and the design data. A command that would discard that project first goes
 * through the unsaved-change test, which stores the pages, writes the current state to the work
 * folder and compares it with the last saved state; a Yes there leads on into a save. Both ways of
 * saving check the values, write the project set, and after success move the project path, the
 * saved-state snapshots and the upgrade flag forward together. The file name in the dialog state
 * decides where Save writes, so each path that ends early has to leave it pointing at the open
 * project.
 */
#include "main/shell/project_commands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/project_binding.h"
#include "main/catalogues/project_set.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/projectfile.h"
#include "main/pages/page_registry.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands_internal.h"
#include "main/shell/recent_files.h"
#include "main/shell/recent_files_list.h"
#include "main/shell/value_checks.h"
#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/textio.h"

namespace kpz {
namespace {

// The snapshot pairs, in the order they are written and compared.
constexpr const char* kSnapshotNames[] = {"RQD.DAT", "KYT.DAT", "PCYT.DAT", "HRKS.DAT", "GMMA.DAT"};

std::filesystem::path work_file(std::string_view name) { return work_folder() / std::string(name); }

// "EDT_RQD.DAT" is looked for in the work folder; an absolute path is taken as it stands.
std::filesystem::path in_work_folder(const std::filesystem::path& path) {
  return path.is_absolute() ? path : work_folder() / path;
}

// With the error_code overload a path that cannot be examined counts as absent instead of
// throwing.
bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Old .vk2 files can be opened but are not offered for saving, so a project read from one gets a
// .vk3 file at its first save.
const std::vector<FileFilter> kOpenFilters{{"Velkor5【部分係数法】(*.vk3)", {"vk3"}}, {"Velkor2 (*.vk2)", {"vk2"}}};
const std::vector<FileFilter> kSaveFilters{{"Velkor5【部分係数法】(*.vk3)", {"vk3"}}};

// The two parts are simply joined, so initial_folder must end with its separator.
std::string dialog_start(const ProjectDialogState& dialog) { return dialog.initial_folder + dialog.file_name; }

// End step of a cancelled Save As: the dialog points at the project again.
void reset_dialog_to_project() {
  ProjectDialogState& dialog = project_dialog();
  dialog.initial_folder = AppState.project_folder;
  if (AppState.project_path == kUntitled) dialog.file_name = kUntitled;
  // Names are case-sensitive here: a project's own "X.VK3" is not "X.vk3".
  else if (upper_extension(AppState.project_path) == ".VK3") dialog.file_name = AppState.project_path;
  else dialog.file_name = AppState.project_folder + AppState.project_name + ".vk3";
}

// New changes the catalogues, the caption and the run files before it reads the
// template; a template that cannot be read must not leave the open project
// renamed "無題" with half of its state reset, so it is read once beforehand.
bool template_readable(const std::filesystem::path& file) {
  auto lines = read_text_lines(file);
  if (!lines) return false;
  // The trial read fills copies, so the open project stays as it is whatever the template holds.
  // The design copy sits on the heap because of its size.
  ProjectInfoRecord info = ProjectInfo;
  AppStateRecord app = AppState;
  auto design = std::make_unique<DesignData>(design_data());
  std::array<std::array<std::int16_t, kSelectionFlagSize>, kTieKinds> flags{};
  const ProjectFileRefs current = main_project_refs();
  ProjectFileRefs scratch{info, app, *design, current.tie_lists, current.wale_count};
  // The copied tie lists still refer to the live selection flags, so each is pointed at a local
  // array before the read.
  for (int kind = 0; kind < kTieKinds; ++kind) scratch.tie_lists[kind].selected = flags[kind];
  return read_project_lines(*lines, scratch).ok;
}

}  // namespace

// One state for the whole program, created at the first call.
ProjectDialogState& project_dialog() {
  static ProjectDialogState state;
  return state;
}

void store_all_pages() { page_registry().store_all(design_data()); }

void store_visible_page(Form1& form) { page_registry().store_page(form.tab_no, design_data()); }

// A file that cannot be read counts as different, so the user is asked rather than losing edits
// unnoticed. The upgrade flag makes even equal files differ, which brings up the save question for
// a project that was converted but not edited.
bool cmp_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  enter_work_folder();
  auto first = read_file_bytes(in_work_folder(a));
  auto second = read_file_bytes(in_work_folder(b));
  bool differ = !first || !second || split_lines(*first) != split_lines(*second);
  if (!differ && AppState.modified_by_upgrade == 1) differ = true;
  return differ;
}

// The catalogue writers return an empty text on success. Each call stands before "&& written", so
// a failure does not stop the later files from being written; the other order would skip them.
bool write_snapshots(std::string_view prefix) {
  const std::string p(prefix);
  constexpr WriteKind kind = WriteKind::Exchange;
  bool written = static_cast<bool>(savefile(work_file(p + kSnapshotNames[0]), kind));
  written = write_kouyaita_apd(work_file(p + kSnapshotNames[1]), kind).empty() && written;
  written = write_pcyaita_apd(work_file(p + kSnapshotNames[2]), kind).empty() && written;
  written = write_hroks_apd(work_file(p + kSnapshotNames[3]), kind).empty() && written;
  written = write_gamma_file(work_file(p + kSnapshotNames[4]), GammaJk, kind).empty() && written;
  return written;
}

bool project_changed(Form1&) {
  store_all_pages();
  const bool written = write_snapshots("EDT_");
  // A failed write counts as a change, because an EDT_ file left from an earlier test could still
  // match its ORG_ partner.
  bool changed = !written;
  for (const char* name : kSnapshotNames)
    changed = cmp_file(std::string("EDT_") + name, std::string("ORG_") + name) || changed;
  return changed;
}

// Unchanged data passes without a box. No also returns true, and the caller then goes on without
// the edits.
bool confirm_unsaved_changes(Form1& form, std::string_view message) {
  enter_work_folder();
  if (!project_changed(form)) return true;
  const BoxAnswer answer =
      message_box("保存確認", message, {BoxIcon::Information, BoxButtons::YesNoCancel, BoxAnswer::No, false});
  if (answer == BoxAnswer::Cancel) return false;
  if (answer == BoxAnswer::No) return true;
  // A save that did not happen must not let the command throw the edits away.
  return project_dialog().file_name == kUntitled ? file_add(form) : file_save(form);
}

// The visible page is stored first, so that the value check and the written file include what is
// on screen. A refused value ends the command before any file is touched.
bool file_save(Form1& form) {
  store_visible_page(form);
  if (!design_values_ready(form)) return false;
  ProjectDialogState& dialog = project_dialog();
  // A target that has been moved or deleted since is not silently recreated; the user chooses a
  // place again.
  if (dialog.file_name == kUntitled || !exists(dialog.file_name)) return file_add(form);

  // Read from an old file, the project has not written its own file yet: an
  // existing file of the new name belongs to someone else until the user says so.
  if (dialog.file_name != AppState.project_path) {
    const std::string name = std::filesystem::path(dialog.file_name).filename().string();
    const BoxAnswer answer = message_box("上書き保存", "既存の " + name + " に上書きしますか？",
                                         {BoxIcon::Exclamation, BoxButtons::YesNoCancel, BoxAnswer::Yes, false});
    if (answer == BoxAnswer::Cancel) return false;
    if (answer == BoxAnswer::No) return file_add(form);
  }

  // On failure the project path and the ORG_ files stay as they were, so the edits still count as
  // unsaved.
  if (!save_project_set(project_set_files(dialog.file_name, AppState.project_folder, AppState.project_name)))
    return false;
  // From here on the target equals the project's own path, and the next Save no longer asks about
  // overwriting.
  AppState.project_path = dialog.file_name;
  enter_work_folder();
  write_snapshots("ORG_");
  // While this flag is 1, cmp_file reports a change whatever the files hold, so a finished save
  // has to clear it.
  AppState.modified_by_upgrade = 0;
  return true;
}

bool file_add(Form1& form) {
  store_visible_page(form);
  if (!design_values_ready(form)) return false;
  ProjectDialogState& dialog = project_dialog();
  dialog.initial_folder = AppState.project_folder;
  dialog.file_name = AppState.project_name;

  std::string chosen;
  // Yes accepts the existing file, Cancel ends the command, and No opens the dialog again,
  // starting from the folder and name just refused.
  for (;;) {
    auto picked = save_file_dialog(&form, "名前を付けて保存", kSaveFilters, dialog_start(dialog));
    if (!picked) {
      reset_dialog_to_project();
      return false;
    }
    chosen = picked->string();
    if (!exists(chosen)) break;
    const std::string name = picked->filename().string();
    const BoxAnswer answer = message_box("名前を付けて保存", "既存の " + name + " に上書きしますか？",
                                         {BoxIcon::Exclamation, BoxButtons::YesNoCancel, BoxAnswer::Yes, false});
    if (answer == BoxAnswer::Yes) break;
    if (answer == BoxAnswer::Cancel) {
      reset_dialog_to_project();
      return false;
    }
    dialog.initial_folder = folder_part(chosen);
    dialog.file_name = name;
  }

  // For "/w/a.vk3" the folder is "/w/", and the rest, "a.vk3", gives the project name.
  const std::string folder = folder_part(chosen);
  if (!save_project_set(project_set_files(chosen, folder, project_name_of(chosen.substr(folder.size()))))) {
    reset_dialog_to_project();
    return false;
  }
  // The new path is taken over after the set has been written; until then AppState still describes
  // the old project, which reset_dialog_to_project needs in order to restore the target.
  take_project_path(form, chosen);
  dialog.file_name = chosen;
  enter_work_folder();
  write_snapshots("ORG_");
  UpdateFileMenu(form, chosen);
  AppState.modified_by_upgrade = 0;
  return true;
}

void file_new(Form1& form) {
  enter_work_folder();
  // Without this snapshot no saved state has been recorded yet, so there is nothing to compare and
  // no question is asked.
  const bool project_open = std::filesystem::exists(work_file("ORG_RQD.DAT"));
  if (project_open && !confirm_unsaved_changes(form, kUnsavedBeforeNewOrOpen)) return;
  if (!template_readable(std::filesystem::path(AppState.program_folder) / kTemplateFileName)) {
    message_box("エラー", std::string(kTemplateFileName) + "ファイルを読み込めません。",
                {BoxIcon::Error, BoxButtons::Ok, std::nullopt, false});
    // Without the template there are no defaults to start from.
    if (!project_open) form.end_program_at_once();
    return;
  }

  form.setWindowTitle(QString(kProgramTitle) + " Ver." + QString::fromStdString(AppState.program_version) + " - " +
                      kUntitled);
  delete_run_files();

  read_hroks_dat();
  fill_wale_list(form);

  const std::filesystem::path programs(AppState.program_folder);
  if (openfile(programs / kTemplateFileName)) apply_calc_mode(form, ProjectInfo.calc_mode);

  // A missing template falls back to the default set, while kEndProgram stops here, before any
  // snapshot of a half-built project is written.
  switch (read_gamma_file(programs / kGammaTemplateName, GammaJk, completion_keys())) {
    case GammaReadResult::kMissing:
      GammaJk = GammaJkRecord{};  // the set a new project has when there is no template
      break;
    case GammaReadResult::kEndProgram:
      form.end_program_at_once();
      return;
    default:
      break;
  }

  read_kouyaita_cat(programs);
  read_pcyaita_cat(programs);
  fill_section_lists(form);

  // The default mode overrides the template's. This comes before the snapshots, otherwise an
  // untouched new project would already count as changed.
  if (AppState.default_calc_mode != ProjectInfo.calc_mode) {
    ProjectInfo.calc_mode = AppState.default_calc_mode;
    apply_calc_mode(form, ProjectInfo.calc_mode);
  }

  enter_work_folder();
  write_snapshots("ORG_");
  reset_pages(form);
  // This name is what sends the first Save of the new project to Save As.
  project_dialog().file_name = kUntitled;
  AppState.project_path = kUntitled;
  // As at start-up; the folder stays for the file dialogs. With the old name the
  // proposed-model run would overwrite the previous project's .ECJ and tables.
  AppState.project_name = kUntitled;
}

void file_open(Form1& form) {
  enter_work_folder();
  if (!confirm_unsaved_changes(form, kUnsavedBeforeNewOrOpen)) return;

  // The dialog proposes the project's name; the save target stays the project's
  // own file, so a cancelled or refused Open leaves Save writing where it did.
  project_dialog().initial_folder = AppState.project_folder;
  auto picked = open_file_dialog(&form, "開く", kOpenFilters, AppState.project_folder + AppState.project_name);
  if (!picked) return;
  const std::string path = picked->string();
  // Another extension ends the command without a message, and the open project stays.
  if (!has_project_extension(path)) return;
  load_project(form, path);
}

void open_recent_file(Form1& form, int index) {
  enter_work_folder();
  if (!confirm_unsaved_changes(form, kUnsavedBeforeNewOrOpen)) return;
  const std::string path = recent_file_path(form, index);
  // A path of fewer than four characters, an empty one included, fails this test and nothing is
  // loaded.
  if (!has_project_extension(path)) return;
  load_project(form, std::string(trim_blanks(path)));
}

bool confirm_close(Form1& form) { return confirm_unsaved_changes(form, kUnsavedBeforeRunOrClose); }

// Looks at the last four characters: "/w/a.vk3" gives ".VK3", and a shorter text gives an empty
// result. The unsigned char parameter matters because toupper is undefined for negative values,
// which the bytes of Japanese names can have as plain char.
std::string upper_extension(const std::string& path) {
  if (path.size() < 4) return {};
  std::string extension = path.substr(path.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  return extension;
}

bool has_project_extension(const std::string& path) {
  const std::string extension = upper_extension(path);
  return extension == ".VK3" || extension == ".VK2";
}

// These handlers run without the number-field check. guard_page_commands sets guarded ones under
// the same names, so it has to run after this function, or its guards would be replaced.
void install_project_commands(Form1& form) {
  form.set_command_handler("file_new", [&form] { file_new(form); });
  form.set_command_handler("file_open", [&form] { file_open(form); });
  form.set_command_handler("file_save", [&form] { file_save(form); });
  form.set_command_handler("file_add", [&form] { file_add(form); });
  for (int i = 1; i <= kRecentFilesKept + 1; ++i)
    form.set_command_handler("mnuRecentFile_" + std::to_string(i), [&form, i] { open_recent_file(form, i); });
}

}  // namespace kpz
