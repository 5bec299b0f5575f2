/*
 * Checks the page files of a report folder against the forms and figures they name and returns the
 * problems as plain text lines. One linter object walks the pages in turn: a placement opens a
 * form, the field lines after it are matched to that form's markers, and $R counts are compared
 * with the lines printed after them. Parsed forms are cached by name and shared by the pages.
 * Which markers were filled is collected across the whole folder, so unfilled markers can be
 * reported only once the last page has been read.
 */
#include "tests/support/report_lint.h"

#include <algorithm>
#include <optional>

#include "platform/numfmt.h"
#include "platform/paths.h"
#include "platform/textio.h"
#include "reports/common/form_file.h"
#include "reports/common/markup.h"
#include "reports/common/page_reader.h"

namespace kpz::test {
namespace {

namespace fs = std::filesystem;
using report::PageLine;

// The report's own folder is searched first, then the others in the order given, so a file beside
// the pages wins over an installed one of the same name.
std::optional<fs::path> locate(const fs::path& folder, const std::string& name, const std::vector<fs::path>& more) {
  if (auto found = find_file_nocase(folder, name)) return found;
  for (const auto& f : more)
    if (auto found = find_file_nocase(f, name)) return found;
  return std::nullopt;
}

struct FormInfo {
  // While this is false the other members are empty, so callers test it before they judge markers
  // or columns.
  bool found = false;
  report::FormTemplate form;
  std::set<int> markers;
  std::vector<std::vector<bool>> inked;  // per line and printed column: form text or another marker
};

// The printed columns of a form line that carry text; a marker's four columns count
// as inked too, so a value running into the next field shows.
std::vector<bool> inked_columns(std::string_view line) {
  // Holds one entry per printed column, not per byte: "ab {01}" gives two inked columns, one blank
  // and four inked, seven in all. Markup adds no entry because it takes no room on the page.
  std::vector<bool> inked;
  for (std::size_t i = 0; i < line.size();) {
    if (const std::size_t markup = report::markup_length_at(line, i)) {
      i += markup;
    } else if (report::is_marker_at(line, i)) {
      inked.insert(inked.end(), 4, true);
      i += 4;
    } else {
      const std::size_t length = report::utf8_char_length(line, i);
      const std::string_view ch = line.substr(i, length);
      // A character takes as many columns as it has bytes in CP932, so a full-width one adds two
      // entries. Only the ASCII space counts as blank.
      inked.insert(inked.end(), static_cast<std::size_t>(cp932_byte_length(ch)), ch != " ");
      i += length;
    }
  }
  return inked;
}

struct FormUse {
  std::set<int> filled;  // over every placement of the form
  std::string first_place;
};

class Linter {
 public:
  Linter(const fs::path& folder, const LintSources& sources) : folder_(folder), sources_(sources) {}

  void page(const fs::path& path) {
    const auto lines = report::read_decoded_lines(path).value_or(std::vector<std::string>{});
    const report::PageFile page = report::parse_page(path.filename().string(), lines);
    std::string open;         // form the next field lines fill
    // Points into placements_, which may move its elements when it grows, so it must be set again
    // after every emplace_back. It is set and cleared together with the open form name.
    std::set<int>* filling = nullptr;
    struct Keep {
      int count = 0, line = 0, printed = 0;
    };
    std::optional<Keep> keep;
    auto close_keep = [&] {
      // With $R 10 followed by a heading and a form of 6 lines, printed is 7 and the count of 10
      // is reported.
      if (keep && keep->count > keep->printed)
        problem(page.file_name, keep->line,
                "$R  " + std::to_string(keep->count) + " keeps more lines than the " + std::to_string(keep->printed) +
                    " printed up to the next $R or the page end");
      keep.reset();
    };
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
      const PageLine& line = page.lines[i];
      const int number = static_cast<int>(i) + 3;
      switch (line.kind) {
        case PageLine::Kind::Field: {
          if (open.empty() || !filling) {
            problem(page.file_name, number, "field " + two_digits(line.number) + " follows no placement");
            break;
          }
          const FormInfo& info = form(open);
          if (info.found && !info.markers.count(line.number))
            problem(page.file_name, number, "field " + two_digits(line.number) + " is no marker of " + open);
          else if (info.found && !sources_.overprint_pending.count(open))
            check_overprint(page.file_name, number, open, info, line.number, line.text);
          // Recorded even when the form has no such marker; that does no harm, since finish()
          // looks up only numbers the form really has.
          filling->insert(line.number);
          break;
        }
        case PageLine::Kind::Place: {
          int height = 0;
          open.clear();
          filling = nullptr;
          if (!line.form.empty()) {
            const FormInfo& info = check_form(page.file_name, number, line.form);
            height = info.found ? static_cast<int>(info.form.lines.size()) : 1;
            // Set for a missing form too, so its field lines do not each add a "follows no
            // placement" message after the one already given.
            open = line.form;
            placements_.emplace_back();
            placement_forms_.push_back(line.form);
            filling = &placements_.back();
          }
          // A form and a figure on one placement count as the taller of the two, not their sum: 6
          // and 10 lines add 10.
          if (!line.figure.empty()) height = std::max(height, check_figure(page.file_name, number, line.figure));
          if (keep) keep->printed += height;
          break;
        }
        // Opens a form for field lines as a placement does, but adds nothing to the $R count.
        case PageLine::Kind::RunningHeader:
          check_form(page.file_name, number, line.form);
          open = line.form;
          placements_.emplace_back();
          placement_forms_.push_back(line.form);
          filling = &placements_.back();
          break;
        case PageLine::Kind::Heading:
          open.clear();
          filling = nullptr;
          if (keep) keep->printed += 1;
          break;
        case PageLine::Kind::KeepTogether:
          // The previous $R ends here, so it must be judged before its counters are replaced.
          close_keep();
          open.clear();
          filling = nullptr;
          keep = Keep{line.count, number, 0};
          break;
        case PageLine::Kind::Other:
          problem(page.file_name, number, "line is neither a directive nor a field line: " + line.text);
          break;
        default:
          open.clear();
          filling = nullptr;
          break;
      }
    }
    close_keep();
  }

  std::vector<std::string> finish() {
    // A marker no placement ever fills prints blanks every time.
    std::map<std::string, std::set<int>> filled;
    // Merges the placements by form name: if one fills 1 and 2 and another fills 3, the form has 1
    // to 3 filled, and only markers missing from that union are reported.
    for (std::size_t i = 0; i < placements_.size(); ++i)
      filled[placement_forms_[i]].insert(placements_[i].begin(), placements_[i].end());
    for (const auto& [name, fields] : filled) {
      const FormInfo& info = form(name);
      if (!info.found) continue;
      for (int marker : info.markers)
        if (!fields.count(marker) && !sources_.optional_markers.count({name, marker}))
          problems_.push_back(name + ": marker {" + two_digits(marker) +
                              "} is filled by no placement (list it as optional with a reason if it may stay blank)");
    }
    return problems_;
  }

 private:
  static std::string two_digits(int n) { return c_format("%02d", n); }

  void problem(const std::string& file, int line, const std::string& text) {
    problems_.push_back(file + " line " + std::to_string(line) + ": " + text);
  }

  // Loads a form on first use and remembers failures as well, so a missing file is searched for
  // once. The returned reference stays valid while more forms are added, because std::map does not
  // move its entries.
  const FormInfo& form(const std::string& name) {
    auto it = forms_.find(name);
    if (it != forms_.end()) return it->second;
    FormInfo info;
    if (!report::has_path_part(name))
      if (auto path = locate(folder_, name, sources_.form_folders))
        if (auto lines = report::read_decoded_lines(*path)) {
          info.found = true;
          info.form = report::parse_form(*lines);
          for (const auto& marker : info.form.markers) info.markers.insert(marker.number);
          // Must stay in step with form.lines, one entry per line, because check_overprint indexes
          // it with a marker's line.
          for (const auto& text : info.form.lines) info.inked.push_back(inked_columns(text));
        }
    return forms_.emplace(name, std::move(info)).first->second;
  }

  // A value wider than its marker may only run on over blanks: printed over the form's
  // text or the next field it would hide a label, a unit or a value.
  void check_overprint(const std::string& file, int line, const std::string& name, const FormInfo& info, int field,
                       std::string_view value) {
    for (const auto& marker : info.form.markers) {
      if (marker.number != field) continue;
      const auto& inked = info.inked[static_cast<std::size_t>(marker.line)];
      int column = marker.column;
      for (std::size_t i = 0; i < value.size();) {
        if (const std::size_t markup = report::markup_length_at(value, i)) {
          i += markup;
          continue;
        }
        const std::size_t length = report::utf8_char_length(value, i);
        const std::string_view ch = value.substr(i, length);
        const int width = cp932_byte_length(ch);
        for (int c = column; c < column + width; ++c) {
          // The marker's own four columns are free, and so is everything past the end of the form
          // line. For a marker at column 10, a value of six half-width letters covers 10 to 15,
          // and only 14 and 15 are tested. Spaces in the value hide nothing.
          if (ch == " " || c < marker.column + 4 || c >= static_cast<int>(inked.size())) continue;
          if (inked[static_cast<std::size_t>(c)]) {
            problem(file, line,
                    "field " + two_digits(field) + " \"" + std::string(value) + "\" prints over the text of " + name);
            return;
          }
        }
        column += width;
        i += length;
      }
      return;
    }
  }

  const FormInfo& check_form(const std::string& file, int line, const std::string& name) {
    const FormInfo& info = form(name);
    // The folder test comes first because form() also leaves such names as not found, and they
    // would otherwise be reported as missing.
    if (report::has_path_part(name)) problem(file, line, "form name with a folder part: " + name);
    else if (!info.found) problem(file, line, "form " + name + " does not exist");
    return info;
  }

  // The figure's height in lines, 1 (its note line) when it is missing.
  int check_figure(const std::string& file, int line, const std::string& name) {
    if (report::has_path_part(name)) {
      problem(file, line, "figure name with a folder part: " + name);
      return 1;
    }
    const auto path = locate(folder_, name, sources_.figure_folders);
    const auto lines = path ? report::read_decoded_lines(*path) : std::nullopt;
    if (!lines) {
      problem(file, line, "figure " + name + " does not exist");
      return 1;
    }
    if (lines->size() < 2) {
      problem(file, line, "figure " + name + " has no size line");
      return 0;
    }
    const std::string& size = (*lines)[1];
    const std::size_t blank = size.find(' ');
    // The height is the number after the first blank of the second line, so "60 12" gives 12;
    // without a blank the figure counts as 0 lines.
    return blank == std::string::npos ? 0 : static_cast<int>(parse_long_prefix(size.substr(blank)));
  }

  fs::path folder_;
  // Held by reference, so the sources must outlive the linter.
  const LintSources& sources_;
  std::map<std::string, FormInfo> forms_;
  std::vector<std::set<int>> placements_;
  std::vector<std::string> placement_forms_;
  std::vector<std::string> problems_;
};

}  // namespace

// Reads lines of form name, marker number and reason, parted by spaces, with # starting a comment.
// A later line for the same form and marker replaces the earlier reason. Problems are appended to
// the caller's list, and the good lines are still returned.
std::map<std::pair<std::string, int>, std::string> read_optional_markers(const fs::path& file,
                                                                         std::vector<std::string>& problems) {
  std::map<std::pair<std::string, int>, std::string> optional;
  const auto bytes = read_file_bytes(file);
  if (!bytes) {
    problems.push_back(file.string() + " cannot be read");
    return optional;
  }
  for (const auto& raw : split_lines(*bytes)) {
    const std::string line = raw.substr(0, raw.find('#'));
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // For "head.frm 07 drafts only" the positions are 0, 8, 9, 11 and 12, giving the key head.frm
    // with 7 and the reason "drafts only". A part that is missing passes npos down the chain, so
    // testing the last position covers them all.
    const std::size_t a = line.find_first_not_of(' ');
    const std::size_t b = line.find(' ', a);
    const std::size_t c = b == std::string::npos ? b : line.find_first_not_of(' ', b);
    const std::size_t d = c == std::string::npos ? c : line.find(' ', c);
    const std::size_t e = d == std::string::npos ? d : line.find_first_not_of(' ', d);
    if (e == std::string::npos) {
      problems.push_back(file.filename().string() + ": no reason given in \"" + raw + "\"");
      continue;
    }
    optional[{line.substr(a, b - a), static_cast<int>(parse_long_prefix(line.substr(c, d - c)))}] = line.substr(e);
  }
  return optional;
}

// Fills in only the two folder lists; optional markers and forms with pending overprints are left
// to the caller.
LintSources installed_lint_sources() {
  LintSources sources;
  const fs::path installed = KPZ_INSTALLED_DIR;
  sources.form_folders = {installed / "forms"};
  sources.figure_folders = {installed / "figures"};
  return sources;
}

std::vector<std::string> lint_report_folder(const fs::path& folder, const LintSources& sources) {
  Linter linter(folder, sources);
  for (const auto& page : report::page_files_in(folder)) linter.page(page);
  return linter.finish();
}

}  // namespace kpz::test
