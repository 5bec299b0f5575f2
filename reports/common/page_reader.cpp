/*
 * Turns the bytes of a page file back into typed lines. read_decoded_lines splits and decodes the
 * file; parse_page then takes the first line as the title, the second as the stamp line, and hands
 * each later line to parse_page_line, which sorts it by its first characters. A line that fits no
 * known pattern is kept whole as Other instead of being rejected. page_number_of decides which
 * names count as page files, both for parse_page and for the folder listing.
 */
#include "reports/common/page_reader.h"

#include <algorithm>
#include <cctype>

#include "platform/numfmt.h"
#include "platform/text_tools.h"
#include "platform/textio.h"

namespace kpz::report {
namespace {

std::string trim(std::string_view text) { return std::string(trim_blanks(text, " \t\r")); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The name is found by counting six runs of digits, not by column, so a wide number does not shift
// it and a name such as "3rd Quay" keeps its own digit. A line that ends early gives an empty
// name.
std::string project_of_stamp_line(std::string_view line) {
  // Six numbers (four columns each, wider when they need it), blanks, the name.
  std::size_t i = 0;
  for (int number = 0; number < 6; ++number) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && (is_digit(line[i]) || line[i] == '-')) ++i;
  }
  return trim(line.substr(i));
}

PageLine parse_page_line(std::string_view line) {
  PageLine out;
  // The whole line stays in text for every kind except Field and Heading, which replace it below.
  out.text = std::string(line);
  // The third character must be a blank, so "071" is not field 07; "07" alone is field 7 with an
  // empty value.
  if (line.size() >= 2 && is_digit(line[0]) && is_digit(line[1]) && (line.size() == 2 || line[2] == ' ')) {
    out.kind = PageLine::Kind::Field;
    out.number = (line[0] - '0') * 10 + (line[1] - '0');
    // Two blanks separate number and value; the value keeps its own leading blanks.
    out.text = line.size() > 4 ? std::string(line.substr(4)) : std::string();
    return out;
  }
  // Without a '$' and a code letter the line stays Other, as does an unknown code further down.
  if (line.empty() || line[0] != '$' || line.size() < 2) return out;
  const char code = line[1];
  const std::string_view rest = line.substr(2);
  if (code == 'M' && rest.size() >= 1 && rest[0] >= '0' && rest[0] <= '4') {
    out.kind = PageLine::Kind::Heading;
    out.level = rest[0] - '0';
    // For "$M2 Title" rest is "2 Title": the level is 2 and the text starts at index 2, after the
    // one blank.
    out.text = rest.size() > 2 ? std::string(rest.substr(2)) : std::string();
  } else if (code == '0' || code == '1' || code == '2') {
    out.kind = PageLine::Kind::Place;
    out.level = code - '0';
    // The form name follows two blanks; a figure name starts in column 21.
    const std::string all = trim(rest);
    // Eighteen blanks after the two-character code put the name in column 21, so it is a figure
    // without a form. A form name starts after two blanks and fails this test.
    if (rest.size() >= 18 && trim(rest.substr(0, std::min<std::size_t>(rest.size(), 18))).empty()) {
      out.figure = all;
    } else {
      // The first blank ends the form name, so a form name that holds a blank would lose its tail
      // to the figure.
      const std::size_t blank = all.find(' ');
      out.form = all.substr(0, blank);
      if (blank != std::string::npos) out.figure = trim(std::string_view(all).substr(blank));
    }
  } else if (code == 'H') {
    const std::string name = trim(rest);
    out.kind = name.empty() ? PageLine::Kind::HeaderClear : PageLine::Kind::RunningHeader;
    out.form = name;
  } else if (code == 'F' && trim(rest).empty()) {
    out.kind = PageLine::Kind::TableEnd;
  } else if (code == 'R') {
    out.kind = PageLine::Kind::KeepTogether;
    out.count = static_cast<int>(parse_long_prefix(trim(rest)));
  }
  return out;
}

PageFile parse_page(std::string file_name, const std::vector<std::string>& lines) {
  PageFile page;
  page.file_name = std::move(file_name);
  // A name that is not a page name gives 0, the same number as page 0.
  page.page_number = page_number_of(page.file_name).value_or(0);
  if (!lines.empty()) page.title = lines[0];
  if (lines.size() >= 2) page.project = project_of_stamp_line(lines[1]);
  for (std::size_t i = 2; i < lines.size(); ++i) page.lines.push_back(parse_page_line(lines[i]));
  return page;
}

std::optional<int> page_number_of(std::string_view name) {
  // Nine characters are the shortest match: the prefix, one digit and the extension.
  // "rptq0012.pdt" gives 12.
  if (name.size() < 9) return std::nullopt;
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper.rfind("RPTQ", 0) != 0 || upper.size() < 9 || upper.substr(upper.size() - 4) != ".PDT") return std::nullopt;
  const std::string digits = upper.substr(4, upper.size() - 8);
  // The limit of six digits keeps std::stoi within the range of int, so it cannot throw here.
  if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), is_digit)) return std::nullopt;
  return std::stoi(digits);
}

std::vector<std::filesystem::path> page_files_in(const std::filesystem::path& folder) {
  std::vector<std::pair<int, std::filesystem::path>> found;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto number = page_number_of(entry.path().filename().string());
    if (number && entry.is_regular_file(ec)) found.emplace_back(*number, entry.path());
  }
  // Sorting by number puts page 10000 after 9999, which sorting by name would not; equal numbers
  // fall back to the path.
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> paths;
  for (auto& item : found) paths.push_back(item.second);
  return paths;
}

std::optional<std::vector<std::string>> read_decoded_lines(const std::filesystem::path& path) {
  const auto bytes = read_file_bytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  for (const auto& line : split_lines(*bytes)) lines.push_back(from_cp932_lossy(line));
  return lines;
}

bool has_path_part(std::string_view name) {
  return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
         name.find(':') != std::string_view::npos || name == "." || name == "..";
}

}  // namespace kpz::report
