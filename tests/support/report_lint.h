#pragma once
// The report lint: checks the page files a report writer left in a folder against
// the forms and figures they place.
// - every placed form and figure exists (in the folder itself, then the installed ones);
// - every field written is a marker of its form (running headers included);
// - a value wider than its marker runs on over blanks only, never over the form's
//   text or another marker;
// - no marker of a form is left unfilled by every placement of that form, unless
//   the optional list names it with a reason;
// - no "$R n" asks for more lines than are printed up to the next "$R" or the page
//   end (a form shorter than its writer believes shows here).

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kpz::test {

struct LintSources {
  std::vector<std::filesystem::path> form_folders;    // after the page folder itself
  std::vector<std::filesystem::path> figure_folders;
  // (form name, field number) -> reason; markers a writer may leave blank.
  std::map<std::pair<std::string, int>, std::string> optional_markers;
  // Forms whose values are known to print over their text, left out of that check
  // until the forms are rewritten.
  std::set<std::string> overprint_pending;
};

// Reads "FORM.PFM NN reason" lines ('#' comments); a line without a reason is a problem.
std::map<std::pair<std::string, int>, std::string> read_optional_markers(const std::filesystem::path& file,
                                                                         std::vector<std::string>& problems);

// The installed forms and figures of the program folder and the project's optional list.
LintSources installed_lint_sources();

// Every problem found, one line each; empty when the pages are sound.
std::vector<std::string> lint_report_folder(const std::filesystem::path& folder, const LintSources& sources);

}  // namespace kpz::test
