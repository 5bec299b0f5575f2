// Every installed form and fixed figure, read from the source tree (UTF-8) the
// way the build installs them: a form names itself, counts its own lines, marks
// each field once with two digits, holds only text CP932 can encode and prints
// within the 92 columns of a sheet; a figure names itself and every record parses
// with its points inside the frame its size line gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/textio.h"
#include "reports/common/form_file.h"
#include "reports/common/markup.h"
#include "tests/support/scratch.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;

// The path is fixed when the build defines KPZ_SOURCE_DIR, so the tests find the data folder
// whatever directory they run in.
const fs::path kSource = KPZ_SOURCE_DIR;
// The limit is inclusive: form_problems reports a line only when it is wider than this, so exactly
// 92 columns pass.
constexpr int kSheetColumns = 92;
// A figure "46 n" spans the body width and n lines of 6200/65 units.
constexpr int kFigureWidth = 4000;
// Kept as a double, about 95.38 units a line. Integer division would give 95 and put the bottom of
// a ten-line figure at 950 instead of 953.
constexpr double kUnitsPerLine = 6200.0 / 65.0;

// Looks at the folder itself, not at subfolders, and compares the extension with its case. Sorting
// is needed because directory_iterator promises no order, and the problem list should read the
// same on every run.
std::vector<fs::path> installed(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSource / "data" / folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A file that cannot be read comes back as no lines, which both checkers then report as shorter
// than its two header lines.
std::vector<std::string> source_lines(const fs::path& path) {
  const auto bytes = read_file_bytes(path);
  if (!bytes) return {};
  return split_lines(*bytes);
}

// Only the space character separates tokens, and a run of spaces counts as one, so "L    0  -85"
// gives "L", "0", "-85" and no empty token. A tab stays inside its token, where the arity or
// number check then trips over it.
std::vector<std::string> blank_split(const std::string& text) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// from_chars takes no leading blank or plus sign, and comparing stop with end turns down a number
// with a tail. For "12a" the result is false although value already holds 12; an empty or
// overflowing token leaves value as the caller set it.
bool whole_int(const std::string& token, int& value) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  return error == std::errc() && stop == end;
}

// Printed width of a form line: markers four columns, span markup none, CP932 bytes otherwise.
int printed_columns(const std::string& line) {
  int columns = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (report::markup_length_at(line, i)) {
      i += 2;
    } else if (report::is_marker_at(line, i)) {
      columns += 4;
      i += 4;
    } else {
      // Steps over a whole UTF-8 character, since part of one could not be measured in CP932. A
      // kanji of two CP932 bytes thus counts two columns.
      const std::size_t length = report::utf8_char_length(line, i);
      columns += cp932_byte_length(line.substr(i, length));
      i += length;
    }
  }
  return columns;
}

// A brace group that looks like a marker but is not one of exactly two digits.
bool malformed_marker_at(const std::string& line, std::size_t i) {
  // A well-formed marker such as {01} is ruled out first, so what remains is one or more digits in
  // braces: {1} and {123} are reported, {} and {ab} pass as plain text.
  if (line[i] != '{' || report::is_marker_at(line, i)) return false;
  std::size_t j = i + 1;
  while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
  return j > i + 1 && j < line.size() && line[j] == '}';
}

std::string listed(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& problem : problems) text += problem + "\n";
  return text;
}

// Gathers all it finds instead of stopping at the first problem. Only a file without both header
// lines returns at once, because lines[0] and lines[1] are read right after.
std::vector<std::string> form_problems(const fs::path& path) {
  std::vector<std::string> problems;
  const std::string name = path.filename().string();
  const auto lines = source_lines(path);
  if (lines.size() < 2) return {name + ": shorter than its two header lines"};
  if (lines[0] != name) problems.push_back(name + ": line 1 names " + lines[0]);
  int count = -1;
  // The final newline does not count as a line: the A.PFM sample below has one line after its
  // header and says 1. A count that is no number fails before the comparison is reached.
  if (!whole_int(lines[1], count) || count != static_cast<int>(lines.size()) - 2)
    problems.push_back(name + ": line 2 says " + lines[1] + " but " + std::to_string(lines.size() - 2) +
                       " lines follow");
  // Lives across the whole form, so a marker repeated on a different line is caught too. Testing
  // for exactly 2 reports a number once, however often it recurs.
  std::map<int, int> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = name + " line " + std::to_string(i + 1);
    if (!to_cp932(line)) problems.push_back(where + ": text CP932 cannot hold");
    if (i < 2) continue;
    if (line.find('\t') != std::string::npos) problems.push_back(where + ": a tab");
    const int columns = printed_columns(line);
    if (columns > kSheetColumns) problems.push_back(where + ": " + std::to_string(columns) + " columns");
    for (std::size_t k = 0; k < line.size(); ++k)
      if (malformed_marker_at(line, k)) problems.push_back(where + ": marker not of two digits");
    for (const auto& marker : report::find_markers(line, static_cast<int>(i)))
      if (++seen[marker.number] == 2) problems.push_back(where + ": marker " + std::to_string(marker.number) + " twice");
  }
  return problems;
}

std::vector<std::string> figure_problems(const fs::path& path) {
  std::vector<std::string> problems;
  const std::string name = path.filename().string();
  const auto lines = source_lines(path);
  if (lines.size() < 2) return {name + ": shorter than its two header lines"};
  const auto head = blank_split(lines[0]);
  if (head.empty() || head[0] != name) problems.push_back(name + ": line 1 does not begin with its name");
  if (head.size() < 2 || lines[0].find(name + "  ") != 0) problems.push_back(name + ": no title after two blanks");
  const auto size = blank_split(lines[1]);
  int width = 0, height = 0;
  if (size.size() != 2 || !whole_int(size[0], width) || !whole_int(size[1], height) || width != 46 || height <= 0)
    return {name + ": size line " + lines[1]};
  // Truncated to a whole unit: 10 lines give 953.8, so y = 953 is the last one allowed.
  const int bottom = static_cast<int>(height * kUnitsPerLine);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string where = name + " line " + std::to_string(i + 1);
    if (!to_cp932(lines[i])) problems.push_back(where + ": text CP932 cannot hold");
    if (lines[i].empty() || lines[i][0] == '#') continue;
    const auto tokens = blank_split(lines[i]);
    // Numbers that follow each letter; the token count is one more because of the letter itself.
    const std::map<std::string, std::size_t> arity = {{"L", 6}, {"K", 6}, {"Q", 6}, {"Y", 7}, {"P", 7}};
    const auto kind = arity.find(tokens.empty() ? "" : tokens[0]);
    if (kind == arity.end() || tokens.size() != kind->second + 1) {
      problems.push_back(where + ": not a record: " + lines[i]);
      // Skipping the record here guarantees that the fixed indexes into numbers below exist.
      continue;
    }
    std::vector<int> numbers;
    for (std::size_t t = 1; t < tokens.size(); ++t) {
      int value = 0;
      if (!whole_int(tokens[t], value)) problems.push_back(where + ": not a number: " + tokens[t]);
      // Pushed even when the token failed to parse, so that later numbers keep their positions.
      numbers.push_back(value);
    }
    const std::string letter = kind->first;
    // Points come first in every record, as x, y pairs; the remaining numbers are sizes, angles or
    // styles.
    const std::size_t points = letter == "K" ? 1 : letter == "P" ? 3 : 2;
    for (std::size_t p = 0; p < points; ++p) {
      const int x = numbers[2 * p], y = numbers[2 * p + 1];
      if (x < 0 || x > kFigureWidth || y < 0 || y > bottom)
        problems.push_back(where + ": point (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") outside 0..4000 x 0.." + std::to_string(bottom));
    }
    if (letter == "L" && (numbers[4] < 0 || numbers[4] > 3 || numbers[5] < 1 || numbers[5] > 3))
      problems.push_back(where + ": line type or pen out of range");
    if (letter == "Q" && (numbers[4] != 0 || numbers[5] != 3)) problems.push_back(where + ": a box ends in 0 3");
    if (letter == "Y" && (numbers[4] != 30 || numbers[5] != 20 || numbers[6] < 1 || numbers[6] > 2))
      problems.push_back(where + ": an arrow ends in 30 20 and one or two heads");
    if (letter == "P" && numbers[6] != 1) problems.push_back(where + ": a triangle ends in 1");
    // The line after a K record is free text. Advancing i here keeps the loop from parsing it as a
    // record of its own.
    if (letter == "K") {
      if (numbers[2] <= 0 || numbers[3] <= 0) problems.push_back(where + ": text without a size");
      if (i + 1 >= lines.size()) problems.push_back(where + ": text record without its text line");
      else if (!to_cp932(lines[++i])) problems.push_back(where + ": text CP932 cannot hold");
    }
  }
  return problems;
}

TEST(InstalledForms, EveryFormIsWellMade) {
  const auto forms = installed("forms", ".PFM");
  // Guards against an empty or misplaced folder, with which the loop would find no problems and
  // the test would pass.
  ASSERT_GT(forms.size(), 100u);
  std::vector<std::string> problems;
  for (const auto& form : forms) {
    const auto found = form_problems(form);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(InstalledForms, EveryFigureIsWellMade) {
  const auto figures = installed("figures", ".PZK");
  // The same guard as for the forms, with a lower floor.
  ASSERT_GT(figures.size(), 10u);
  std::vector<std::string> problems;
  for (const auto& figure : figures) {
    const auto found = figure_problems(figure);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  EXPECT_TRUE(problems.empty()) << listed(problems);
}

// The check itself on small made-up files, so a lax check cannot pass everything.
TEST(InstalledForms, CheckCatchesFaults) {
  ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  const auto write = [&](const std::string& name, const std::string& text) {
    EXPECT_EQ(write_file_bytes_atomic(folder / name, text), "");
    return folder / name;
  };
  EXPECT_EQ(form_problems(write("A.PFM", "A.PFM\n1\n  x = {01}\n")), std::vector<std::string>{});
  // Expected problems stand in the order the checks run: header lines first, then malformed
  // markers before repeated ones.
  EXPECT_EQ(form_problems(write("B.PFM", "C.PFM\n2\n {01} {1} {01}\n")),
            (std::vector<std::string>{"B.PFM: line 1 names C.PFM", "B.PFM: line 2 says 2 but 1 lines follow",
                                      "B.PFM line 3: marker not of two digits", "B.PFM line 3: marker 1 twice"}));
  // 89 dashes and a four-column marker make 93, one past the limit.
  EXPECT_EQ(form_problems(write("D.PFM", "D.PFM\n1\n" + std::string(89, '-') + "{02}\n")),
            std::vector<std::string>{"D.PFM line 3: 93 columns"});
  EXPECT_EQ(form_problems(write("E.PFM", "E.PFM\n1\n  \u00e9\n")),
            std::vector<std::string>{"E.PFM line 3: text CP932 cannot hold"});
  // Both ends of the line lie exactly on the frame, 4000 and 953, and "t" is accepted only as the
  // text of the K record.
  EXPECT_EQ(figure_problems(write("F.PZK", "F.PZK  図\n46 10\nL 0 0 4000 953 0 2\nK 10 10 60 60 0 2\nt\n")),
            std::vector<std::string>{});
  // A point outside in both x and y is one problem, the arrow lacks its seventh number, and the K
  // record is the last line.
  EXPECT_EQ(figure_problems(write("G.PZK", "G.PZK  図\n46 10\nL 0 0 4001 960 0 2\nY 1 1 2 2 30 20\nK 1 1 6 6 0 2\n")),
            (std::vector<std::string>{"G.PZK line 3: point (4001, 960) outside 0..4000 x 0..953",
                                      "G.PZK line 4: not a record: Y 1 1 2 2 30 20",
                                      "G.PZK line 5: text record without its text line"}));
}

}  // namespace
}  // namespace kpz::test
