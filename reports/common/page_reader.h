#pragma once
// Reading page files back (the viewer and the report lint): each line after the
// title and stamp line is a directive or a field line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kpz::report {

struct PageLine {
  enum class Kind { Heading, Place, RunningHeader, HeaderClear, TableEnd, KeepTogether, Field, Other };
  Kind kind = Kind::Other;
  int level = 0;       // heading level; placement mode 0, 1, 2
  std::string form;    // placement or running header
  std::string figure;  // placement
  int count = 0;       // keep-together count
  int number = 0;      // field number
  std::string text;    // heading text, field value, or the whole line for Other
};

struct PageFile {
  std::string file_name;
  int page_number = 0;
  std::string title;
  std::string project;  // the name after the stamp numbers
  std::vector<PageLine> lines;
};

PageLine parse_page_line(std::string_view line);
// The project name of a stamp line.
std::string project_of_stamp_line(std::string_view line);
// From decoded (UTF-8) lines.
PageFile parse_page(std::string file_name, const std::vector<std::string>& lines);

// The page number of a "RPTQnnnn.PDT" name (any letter case), nullopt for other names.
std::optional<int> page_number_of(std::string_view file_name);
// Every page file of a folder in page-number order.
std::vector<std::filesystem::path> page_files_in(const std::filesystem::path& folder);

// Reads a CP932 file into UTF-8 lines, character by character, before any
// parsing: '\', '{' and '}' occur as trail bytes. Bytes that are not CP932 become '?'.
std::optional<std::vector<std::string>> read_decoded_lines(const std::filesystem::path& path);

// A file name that holds a folder part (viewer and lint refuse those).
bool has_path_part(std::string_view name);

}  // namespace kpz::report
