#include "main/catalogues/project_set.h"

#include <array>
#include <cstdint>
#include <cstdio>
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

// FNV-1a, 64 bits: tells files apart, no more is asked of it.
std::string checksum(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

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

void step(int number) {
  if (const auto& hook = project_save_hook()) hook(number);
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

}  // namespace

ProjectSetFiles project_set_files(const std::filesystem::path& project, const std::string& folder,
                                  const std::string& name) {
  return {project, companion_path(folder, name, ".KYT"), companion_path(folder, name, ".PCY"),
          companion_path(folder, name, ".HKS"), companion_path(folder, name, ".VKG")};
}

std::function<void(int step)>& project_save_hook() {
  static std::function<void(int)> hook;
  return hook;
}

std::string project_set_stamp(const std::string& project, const std::string& kyt, const std::string& pcy,
                              const std::string& hks) {
  std::string line(kStampTag);
  for (const std::string* bytes : {&project, &kyt, &pcy, &hks}) line += ",\"" + checksum(*bytes) + "\"";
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

  std::vector<StagedFile> staged;
  staged.reserve(plan.size());
  for (std::size_t i = 0; i < plan.size(); ++i) {
    step(static_cast<int>(i));
    std::filesystem::path target;
    std::string error =
        i == 0 ? user_file_target(*plan[i].path, target) : companion_target(files.project, *plan[i].path, target);
    if (error.empty()) {
      staged.emplace_back(target, plan[i].bytes);
      error = staged.back().error();
    }
    if (!error.empty()) {
      save_error(*plan[i].path, error, false);
      return false;  // the temporaries written so far go with staged
    }
  }

  // The factor file first: from then on its checksums tell a part-replaced set.
  constexpr std::array<std::size_t, 5> kOrder{4, 0, 1, 2, 3};
  for (std::size_t n = 0; n < kOrder.size(); ++n) {
    step(static_cast<int>(plan.size() + n));
    const std::size_t i = kOrder[n];
    if (std::string error = staged[i].commit(); !error.empty()) {
      save_error(*plan[i].path, error, n > 0);
      return false;
    }
  }
  step(kProjectSaveSteps - 1);
  return true;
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
    if (!bytes || checksum(*bytes) != (*stamp)[i]) mismatches.push_back(*path);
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
