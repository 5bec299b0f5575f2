// Loading a project with its companions, and the page and list steps the
// project commands share.
#include <algorithm>
#include <cctype>
#include <optional>

#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "main/catalogues/catalogue_lists.h"
#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/project_binding.h"
#include "main/catalogues/project_set.h"
#include "main/catalogues/user_sections.h"
#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "main/model/project_upgrade.h"
#include "main/model/projectfile.h"
#include "main/pages/page_registry.h"
#include "main/shell/controls.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "main/shell/project_commands_internal.h"
#include "main/shell/recent_files.h"
#include "main/shell/recent_files_list.h"
#include "main/shell/value_checks.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

namespace kpz {
namespace {

bool name_matches_run_file(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (name == "HIKAEBAN.DAT") return true;
  if (name.size() > 4 && name.ends_with(".PDT")) return true;
  return name.size() == 10 && name.starts_with("KEKKA") && name.ends_with(".DAT");
}

// Everything a load changes, so that a refused load leaves the project as it was.
struct ProjectMemory {
  ProjectInfoRecord info = ProjectInfo;
  AppStateRecord app = AppState;
  DesignData design = design_data();
  SheetPileCatalogue steel = YaitaCatalogue;
  SheetPileCatalogue pc = PcYaitaCatalogue;
  HroksCatalogueRecord wales = HroksCatalogue;
  TieCatalogueRecord ties = TieCatalogue;
  GammaJkRecord gamma = GammaJk;
  ProjectDialogState dialog = project_dialog();
  QString caption;

  void restore(Form1& form) const {
    ProjectInfo = info;
    AppState = app;
    design_data() = design;
    YaitaCatalogue = steel;
    PcYaitaCatalogue = pc;
    HroksCatalogue = wales;
    TieCatalogue = ties;
    GammaJk = gamma;
    project_dialog() = dialog;
    fill_wale_list(form);
    fill_section_lists(form);
    apply_calc_mode(form, ProjectInfo.calc_mode);
    page_registry().fill_all(design_data());
    form.setWindowTitle(caption);
  }
};

// A companion factor file that would be refused is found before anything is
// loaded, so the project on screen stays whole.
bool factor_file_acceptable(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return true;  // asked about while loading
  auto content = parse_gamma_file(file);
  if (!content) {
    report_unreadable_gamma_file(file);
    return false;
  }
  if (content->newer()) {
    report_newer_gamma_file(file);
    return false;
  }
  return true;
}

// The set a project without its factor file goes on with: the installed
// template's, or all zero when that cannot be read either.
GammaJkRecord initial_gamma_set() {
  const auto path = std::filesystem::path(AppState.program_folder) / kGammaTemplateName;
  return read_current_gamma_file(path).value_or(GammaJkRecord{});
}

}  // namespace

std::string project_name_of(const std::string& file_name) {
  const auto dot = file_name.rfind('.');
  return dot == std::string::npos ? file_name : file_name.substr(0, dot);
}

void take_project_path(Form1& form, const std::string& path) {
  AppState.project_path = path;
  AppState.project_folder = folder_part(path);
  AppState.project_name = project_name_of(path.substr(AppState.project_folder.size()));
  form.show_project_caption();
}

void delete_run_files() {
  std::error_code error;
  std::vector<std::filesystem::path> doomed;
  for (const auto& entry : std::filesystem::directory_iterator(work_folder(), error))
    if (name_matches_run_file(entry.path().filename().string())) doomed.push_back(entry.path());
  for (const auto& path : doomed) std::filesystem::remove(path, error);
}

void fill_wale_list(Form1& form) { fill_hroks_list(find_control<QListWidget>(&form, "lst_gm8", 4)); }

void fill_section_lists(Form1& form) {
  fill_kouyaita_list(find_control<QListWidget>(&form, "lst_gm5"));
  fill_pcyaita_list(find_control<QListWidget>(&form, "lst_gm7"));
  fill_kouyaita_list(find_control<QListWidget>(&form, "lst_gm10"));
  fill_pcyaita_list(find_control<QListWidget>(&form, "lst_gm12"));
}

void apply_calc_mode(Form1&, int mode) {
  if (page_registry().calc_mode) page_registry().calc_mode(mode);
  else ProjectInfo.calc_mode = static_cast<std::int16_t>(mode);
}

GammaCompletionKeys completion_keys() {
  const SekkeiJkRecord& sekkei = design_data().SekkeiJk;
  return {sekkei.ground_type, sekkei.deflection_factor_items, sekkei.embedment_method};
}

void reset_pages(Form1& form) {
  if (QTabWidget* page = form.tab_gm(form.tab_no)) {
    page->setVisible(false);
    page->setEnabled(false);
  }
  form.tab_no = 0;
  if (auto* first = find_control<QRadioButton>(&form, "opt_menu", 0)) first->setChecked(true);
  page_registry().fill_all(design_data());
  if (QTabWidget* page = form.tab_gm(0)) {
    page->setEnabled(true);
    page->setVisible(true);
  }
}

bool load_project(Form1& form, const std::string& path) {
  const std::string folder = folder_part(path);
  const std::string name = project_name_of(path.substr(folder.size()));
  // A save cut short is finished or undone first, without a question. For an
  // older edition's project it was a save of the .vk3 whose companions it shares.
  const std::string saved = upper_extension(path) == ".VK3" ? path : folder + name + ".vk3";
  recover_interrupted_save(project_set_files(saved, folder, name));
  {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      error_box("エラー", "ファイルが見つかりません。\n" + path);
      return false;
    }
  }
  // The older edition's project shares its companions with a .vk3 of the same
  // name, whose save wrote their checksums; only a .vk3 is checked against them.
  bool mixed_set = false;
  if (upper_extension(path) == ".VK3" && !project_set_acceptable(project_set_files(path, folder, name), &mixed_set))
    return false;
  if (!factor_file_acceptable(companion_path(folder, name, ".VKG"))) return false;

  ProjectMemory before;
  before.caption = form.windowTitle();

  take_project_path(form, path);

  read_hroks_dat();
  // A companion with a typo is refused whole: a section read wrong would pass a wall that fails.
  // Sections left out (no room, or values no section can have) are told once the project is open.
  std::vector<SectionsLeftOut> left_out;
  SectionImport wales;
  if (!import_hks(AppState.project_folder, AppState.project_name, left_out, &wales)) {
    before.restore(form);
    return false;
  }
  fill_wale_list(form);

  // The wale selection names rows of the file by place: it is read against all
  // of them, then moved to the entries the rows became.
  ProjectFileRefs refs = main_project_refs();
  refs.wale_count = static_cast<std::int16_t>(wale_rows_of_file(wales, HroksCatalogue));
  if (!openfile(path, refs)) {
    before.restore(form);
    return false;
  }
  std::vector<DroppedPicks> dropped;
  if (auto wale_picks = move_wale_flags(design_data().TaiJk.wale_selected, wales))
    dropped.push_back(std::move(*wale_picks));
  apply_calc_mode(form, ProjectInfo.calc_mode);

  switch (read_gamma_file(companion_path(AppState.project_folder, AppState.project_name, ".VKG"), GammaJk,
                          completion_keys())) {
    case GammaReadResult::kMissing:
      // The factors of the project shown before must not pass for this project's.
      GammaJk = initial_gamma_set();
      break;
    case GammaReadResult::kEndProgram:
      form.end_program_at_once();
      return false;
    case GammaReadResult::kRefused:
    case GammaReadResult::kUnreadable:
      before.restore(form);
      return false;
    default:
      break;
  }
  project_dialog().file_name = path;

  const std::filesystem::path programs(AppState.program_folder);
  read_kouyaita_cat(programs);
  const bool steel_taken = import_kyt(AppState.project_folder, AppState.project_name, left_out);
  read_pcyaita_cat(programs);
  if (!steel_taken || !import_pcy(AppState.project_folder, AppState.project_name, left_out)) {
    before.restore(form);
    return false;
  }
  // The picks as the pages show them, so that the snapshot, a save and the pages agree.
  for (DroppedPicks& list : keep_listed_picks(design_data(), YaitaCatalogue, PcYaitaCatalogue))
    dropped.push_back(std::move(list));
  fill_section_lists(form);

  enter_work_folder();
  write_snapshots("ORG_");

  // Converted after the snapshots, so the converted project counts as changed.
  if (needs_si_conversion(ProjectInfo.file_version)) conv_si_jk(main_project_refs());

  reset_pages(form);
  delete_run_files();

  // A set opened although its files were not written together is saved whole next time.
  if (mixed_set) AppState.modified_by_upgrade = 1;

  UpdateFileMenu(form, path);
  // A project of the older edition is saved under the current extension, never its own file.
  if (upper_extension(path) == ".VK2")
    project_dialog().file_name = AppState.project_folder + AppState.project_name + ".vk3";
  // The files on disk keep every section and pick until the person saves; the
  // project does not count as changed, so no save question leads to that save unasked.
  report_sections_left_out(left_out, dropped);
  // Values outside their domain open as stored: the project counts as changed,
  // and Save and F5 stop at each until it is mended on its page.
  const std::vector<DomainFinding> to_mend = values_to_mend(design_data());
  if (!to_mend.empty()) {
    AppState.modified_by_upgrade = 1;
    tell_values_to_mend(to_mend);
    focus_finding(form, to_mend.front());
  }
  return true;
}

}  // namespace kpz
