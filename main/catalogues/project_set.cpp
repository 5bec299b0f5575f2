#include "main/catalogues/project_set.h"

#include <array>
#include <optional>
#include <string_view>

#include "main/catalogues/catalogues.h"
#include "main/catalogues/gamma.h"
#include "main/catalogues/project_binding.h"
#include "main/catalogues/user_sections.h"
#include "platform/msgbox.h"
#include "platform/textio.h"

namespace kpz {
namespace {

constexpr std::string_view kStampTag = "\"<SET>\"";

// A user-section file without rows: what a missing one stands for.
std::string empty_section_file(const char* tag) { return std::string("\"") + tag + "\"\r\n0\r\n"; }

// The four checksums of a factor file's last line, or nullopt without one.
std::optional<std::array<std::string, 4>> stamp_of(const std::filesystem::path& vkg) {
  const auto bytes = read_file_bytes(vkg);
  if (!bytes) return std::nullopt;
  for (const std::string& line : split_lines(*bytes)) {
    if (!line.starts_with(kStampTag)) continue;
    std::array<std::string, 4> sums;
    std::string_view rest = std::string_view(line).substr(kStampTag.size());
    for (std::string& sum : sums) {
      // ,"<16 hex digits>"
      if (rest.size() < 19 || rest[0] != ',' || rest[1] != '"' || rest[18] != '"') return std::nullopt;
      sum = std::string(rest.substr(2, 16));
      rest.remove_prefix(19);
    }
    return sums;
  }
  return std::nullopt;
}

void save_error(const std::filesystem::path& file, const std::string& error, bool set_changed) {
  std::string text = "ファイル「" + file.string() + "」に保存できませんでした。\n";
  text += set_changed ? "保存が途中で止まったため、プロジェクトのファイルが揃っていません。もう一度保存してください。"
                      : "元のファイルは変更されていません。";
  error_box("保存エラー", text + "\n" + error);
}

// Where a save writes a companion. A symbolic link is written through only when
// it names this project's own file (a project whose files all link into another
// folder); a link to another project's file is replaced by a file of this
// project, so that the other project's set stays as its own save wrote it.
std::string companion_target(const std::filesystem::path& project, const std::filesystem::path& companion,
                             std::filesystem::path& target) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(companion, error)) return user_file_target(companion, target);
  const fs::path home = fs::weakly_canonical(fs::absolute(project, error), error);
  const fs::path linked = fs::canonical(companion, error);
  if (!error && !home.empty() && linked.parent_path() == home.parent_path() && linked.stem() == home.stem())
    return user_file_target(companion, target);
  target = companion;
  return {};
}

// Where a save writes each file of the set, in the order of the journal; an
// error text for a file that cannot be written there.
SetTargets set_targets(const ProjectSetFiles& files, std::array<std::string, kSetFileCount>* errors = nullptr) {
  const std::array<const std::filesystem::path*, kSetFileCount> paths{&files.project, &files.kyt, &files.pcy,
                                                                      &files.hks, &files.vkg};
  SetTargets targets;
  for (std::size_t i = 0; i < kSetFileCount; ++i) {
    std::string error =
        i == 0 ? user_file_target(*paths[i], targets[i]) : companion_target(files.project, *paths[i], targets[i]);
    if (errors) (*errors)[i] = std::move(error);
  }
  return targets;
}

// A save in progress: its temporaries, and the journal's while it is being written.
struct SaveInProgress {
  std::vector<StagedFile> staged;
  std::optional<StagedFile> journal;

  // True when the hook stops the save before the step: what is on disk stays.
  bool stopped_before(int step) {
    const auto& hook = project_save_hook();
    if (!hook || !hook(step)) return false;
    for (StagedFile& file : staged) file.abandon();
    if (journal) journal->abandon();
    return true;
  }
};

}  // namespace

ProjectSetFiles project_set_files(const std::filesystem::path& project, const std::string& folder,
                                  const std::string& name) {
  return {project,
          companion_path(folder, name, ".KYT"),
          companion_path(folder, name, ".PCY"),
          companion_path(folder, name, ".HKS"),
          companion_path(folder, name, ".VKG"),
          std::filesystem::path(folder + name + ".JNL")};
}

std::function<bool(int step)>& project_save_hook() {
  static std::function<bool(int)> hook;
  return hook;
}

SetRecovery recover_interrupted_save(const ProjectSetFiles& files) {
  return recover_project_save(files.journal, set_targets(files));
}

std::string project_set_stamp(const std::string& project, const std::string& kyt, const std::string& pcy,
                              const std::string& hks) {
  std::string line(kStampTag);
  for (const std::string* bytes : {&project, &kyt, &pcy, &hks}) line += ",\"" + set_file_checksum(*bytes) + "\"";
  return line;
}

bool save_project_set(const ProjectSetFiles& files) {
  // The bytes of all five first: a character a file cannot hold stops the save
  // before anything is written.
  struct Planned {
    const std::filesystem::path* path;
    std::vector<std::string> lines;
    std::string bytes;
  };
  std::array<Planned, 5> plan{{{&files.project, project_file_lines(main_project_refs()), {}},
                               {&files.kyt, kouyaita_apd_lines(YaitaCatalogue), {}},
                               {&files.pcy, pcyaita_apd_lines(PcYaitaCatalogue), {}},
                               {&files.hks, hroks_apd_lines(HroksCatalogue), {}},
                               {&files.vkg, gamma_file_lines(GammaJk), {}}}};
  for (std::size_t i = 0; i < plan.size(); ++i) {
    Planned& file = plan[i];
    if (i == 4) file.lines.push_back(project_set_stamp(plan[0].bytes, plan[1].bytes, plan[2].bytes, plan[3].bytes));
    std::string error;
    auto bytes = cp932_file_bytes(file.lines, *file.path, &error);
    if (!bytes) {
      save_error(*file.path, error, false);
      return false;
    }
    file.bytes = std::move(*bytes);
  }

  std::array<std::string, kSetFileCount> errors;
  const SetTargets targets = set_targets(files, &errors);
  SaveInProgress save;
  save.staged.reserve(plan.size());
  SetSums sums;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    if (save.stopped_before(static_cast<int>(i))) return false;
    std::string& error = errors[i];
    if (error.empty()) {
      save.staged.emplace_back(targets[i], plan[i].bytes);
      error = save.staged.back().error();
    }
    if (!error.empty()) {
      save_error(*plan[i].path, error, false);
      return false;  // the temporaries written so far go with save
    }
    sums[i] = set_file_checksum(plan[i].bytes);
  }

  // The journal is in place before the first rename and goes after the last:
  // whenever the program stops, Open finds the set before or finishes the one after.
  constexpr int kJournalStep = static_cast<int>(kSetFileCount);
  if (save.stopped_before(kJournalStep)) return false;
  save.journal.emplace(files.journal, *cp932_file_bytes(project_journal_lines(sums), files.journal));
  std::string journal_error = save.journal->error();
  if (journal_error.empty()) {
    if (save.stopped_before(kJournalStep + 1)) return false;
    journal_error = save.journal->commit();
  }
  if (!journal_error.empty()) {
    save_error(files.journal, journal_error, false);
    return false;
  }

  for (std::size_t n = 0; n < kSetRenameOrder.size(); ++n) {
    if (save.stopped_before(kJournalStep + 2 + static_cast<int>(n))) return false;
    const std::size_t i = kSetRenameOrder[n];
    if (std::string error = save.staged[i].commit(); !error.empty()) {
      // Without its temporaries the journal would explain nothing: Open asks about the set.
      remove_user_file(files.journal);
      save_error(*plan[i].path, error, n > 0);
      return false;
    }
  }
  if (save.stopped_before(kProjectSaveSteps - 2)) return false;
  remove_user_file(files.journal);
  return !save.stopped_before(kProjectSaveSteps - 1);
}

std::vector<std::filesystem::path> project_set_mismatches(const ProjectSetFiles& files) {
  const auto stamp = stamp_of(files.vkg);
  if (!stamp) return {};
  const std::array<std::pair<const std::filesystem::path*, std::string>, 4> members{{
      {&files.project, std::string()},
      {&files.kyt, empty_section_file(kKouyaitaTag)},
      {&files.pcy, empty_section_file(kPcyaitaTag)},
      {&files.hks, empty_section_file(kHroksTag)},
  }};
  std::vector<std::filesystem::path> mismatches;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const auto& [path, absent] = members[i];
    std::error_code error;
    const bool there = std::filesystem::exists(*path, error);
    const auto bytes = there ? read_file_bytes(*path) : std::optional<std::string>(absent);
    if (!bytes || set_file_checksum(*bytes) != (*stamp)[i]) mismatches.push_back(*path);
  }
  if (!mismatches.empty()) mismatches.push_back(files.vkg);
  return mismatches;
}

bool project_set_acceptable(const ProjectSetFiles& files, bool* mixed) {
  if (mixed) *mixed = false;
  const auto mismatches = project_set_mismatches(files);
  if (mismatches.empty()) return true;
  std::string text =
      "プロジェクトのファイルが同じ保存で書かれた組になっていません。\n"
      "保存が途中で止まったか、プログラムの外でファイルが変更された可能性があります。\n";
  for (const auto& path : mismatches) text += "\n" + path.string();
  text +=
      "\n\nこのまま開きますか？\n"
      "開いたプロジェクトは変更ありとして扱い、次の保存で組をそろえます。";
  const BoxAnswer answer =
      message_box("確認", text, {BoxIcon::Exclamation, BoxButtons::YesNo, BoxAnswer::No, false});
  if (answer != BoxAnswer::Yes) return false;
  if (mixed) *mixed = true;
  return true;
}

}  // namespace kpz
