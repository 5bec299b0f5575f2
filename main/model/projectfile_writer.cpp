/*
 * Turns a project into the text lines of its file and saves them. project_file_lines writes the
 * tag and title lines itself, then sends a ProjectWriter through the shared record layout: item
 * calls add comma-separated text to the current line, end_line closes it, and take_lines hands
 * over the result. savefile finds the target, writes the lines and shows a message box when a step
 * fails.
 */
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "main/model/projectfile.h"
#include "main/model/projectfile_items.h"
#include "main/model/projectfile_layout_ext.h"
#include "platform/msgbox.h"
#include "platform/textio.h"

namespace kpz {
namespace {

constexpr std::size_t kStoredTitleCharacters = 32;

class ProjectWriter {
 public:
  static constexpr bool kWriting = true;

  explicit ProjectWriter(ProjectFileRefs& refs) : refs_(refs) {}

  int version() const { return kCurrentFileVersion; }
  bool group() { return true; }
  void i16(std::int16_t& value) { put(std::to_string(value)); }
  void i32(std::int32_t& value) { put(std::to_string(value)); }
  void real(double& value) { put(format_project_real(value)); }
  void domain(double& value, std::string_view) { real(value); }
  void domain(std::int16_t& value, std::string_view) { i16(value); }
  void domain(std::int32_t& value, std::string_view) { i32(value); }

  // line_ is cleared because a moved-from string has no defined content; resetting started_ keeps
  // the next line from opening with a comma.
  void end_line() {
    lines_.push_back(std::move(line_));
    line_.clear();
    started_ = false;
  }

  void force_name(std::string& name) {
    name = fit_characters(clean_project_text(name), SonotaPRow::kNameWidth);
    put('"' + name + '"');
  }

  // A count beyond its array would run the rows off the end: it is cut back,
  // in memory too, so that the file and the data stay alike.
  int rows(std::int16_t& count, int capacity) {
    // With a capacity of 30, a count of 35 is written and returned as 30; a count of -2 is written
    // as it stands but gives 0 rows.
    if (count > capacity) count = static_cast<std::int16_t>(capacity);
    i16(count);
    return std::max<int>(count, 0);
  }

  void tie_selections() {
    for (const SelectionFlagsRef& list : refs_.tie_lists) selection(list.selected.data(), list.count);
  }
  void select_all_ties() {}
  void wale_selection(std::array<std::int16_t, kWaleFlagSize>& flags) { selection(flags.data(), refs_.wale_count); }
  void select_all_wales(std::array<std::int16_t, kWaleFlagSize>&) {}

  void retired_list() {
    put("-1");
    end_line();
  }
  void traction_notice() {}

  std::vector<std::string> take_lines() { return std::move(lines_); }

 private:
  // started_, not an empty line_, decides on the comma, so an empty first item still counts: ""
  // and then "5" give ",5".
  void put(const std::string& item) {
    if (started_) line_ += ',';
    line_ += item;
    started_ = true;
  }

  // -1 when flag 0 is set; otherwise the number of set flags and their indexes.
  void selection(const std::int16_t* flags, int count) {
    count = std::clamp(count, 0, kSelectionFlagSize - 1);
    if (flags[0] == 1) {
      put("-1");
      end_line();
      return;
    }
    std::vector<int> chosen;
    for (int j = 1; j <= count; ++j) {
      if (flags[j] == 1) chosen.push_back(j);
    }
    // With flags 2 and 5 set and a count of 6, the lines are 2, 2 and 5: the number first, then
    // one index per line.
    put(std::to_string(chosen.size()));
    end_line();
    for (int j : chosen) {
      put(std::to_string(j));
      end_line();
    }
  }

  ProjectFileRefs& refs_;
  std::vector<std::string> lines_;
  std::string line_;
  bool started_ = false;
};

}  // namespace

std::vector<std::string> project_file_lines(ProjectFileRefs refs) {
  std::vector<std::string> lines;
  lines.push_back(std::string("\"") + kCurrentFileTag + "\"");
  refs.info.title = clean_project_text(refs.info.title);
  // Trimming follows the cut, so a blank that the cut leaves at the end goes too. The title itself
  // stays uncut.
  lines.push_back('"' + std::string(trim_blanks(take_characters(refs.info.title, kStoredTitleCharacters))) + '"');
  ProjectWriter writer(refs);
  projectfile_layout::all_records(writer, refs.info, refs.design);
  for (auto& line : writer.take_lines()) lines.push_back(std::move(line));
  return lines;
}

ProjectFileResult savefile(const std::filesystem::path& path, ProjectFileRefs refs, WriteKind kind) {
  std::error_code ignored;
  // Asked before writing, since afterwards the file may exist because of this save; the error_code
  // overload does not throw.
  const bool existed = std::filesystem::exists(path, ignored);
  std::filesystem::path target;
  std::string error = user_file_target(path, target);
  if (error.empty()) error = write_text_lines(target, project_file_lines(refs), kind);
  if (error.empty()) return {};
  std::string text = "ファイル「" + path.string() + "」に保存できませんでした。";
  if (existed) text += "\n元のファイルは変更されていません。";
  text += "\n" + error;
  error_box("保存エラー", text);
  return {false, text};
}

}  // namespace kpz
