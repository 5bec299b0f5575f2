// The project file (.vk3) as Open reads it. Promise: a refused file changes
// nothing of the open project; an accepted one saves and reopens identically.

#include <memory>

#include "fuzz_support.h"
#include "main/model/projectfile.h"

namespace {

using namespace kpz;

// The records one project file moves, with catalogues of fixed sizes.
struct Project {
  ProjectInfoRecord info;
  AppStateRecord app;
  DesignData design;
  std::array<std::array<std::int16_t, kSelectionFlagSize>, kTieKinds> ties{};
  // tie_counts[i] belongs to ties[i]: refs() pairs them by index and spells out four pairs, so a
  // change of kTieKinds needs a change there too.
  std::array<std::int16_t, kTieKinds> tie_counts{10, 12, 8, 6};
  std::int16_t wale_count = 20;

  // openfile fills this Project through the returned references, so the Project has to outlive
  // them.
  ProjectFileRefs refs() {
    return ProjectFileRefs{info,
                           app,
                           design,
                           {SelectionFlagsRef{tie_counts[0], ties[0]}, SelectionFlagsRef{tie_counts[1], ties[1]},
                            SelectionFlagsRef{tie_counts[2], ties[2]}, SelectionFlagsRef{tie_counts[3], ties[3]}},
                           wale_count};
  }
};

// The template opened, as after New.
const Project& opened_template() {
  // Runs on the first call only. Later inputs copy the result, so it must stay as opened.
  static const std::unique_ptr<Project> project = [] {
    fuzz::scratch();
    auto p = std::make_unique<Project>();
    if (!openfile(fuzz::source_path("data/新規.vk3"), p->refs()).ok) fuzz::setup_failed("cannot open data/新規.vk3");
    return p;
  }();
  return *project;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Project& base = opened_template();
  const auto file = fuzz::scratch() / "input.vk3";
  fuzz::write_input(file, fuzz::as_text(data, size));

  // Computed once, since the template is the same for every input. The copy is needed because
  // refs() is not const.
  static const auto before = [&] {
    auto copy = std::make_unique<Project>(base);
    return project_file_lines(copy->refs());
  }();
  auto project = std::make_unique<Project>(base);
  if (!openfile(file, project->refs()).ok) {
    // Compares the text a save would write, not the records field by field.
    fuzz::check(project_file_lines(project->refs()) == before, "a refused project file changed the open project");
    return 0;
  }
  const auto saved = project_file_lines(project->refs());
  bool storable = false;
  fuzz::write_input(fuzz::scratch() / "saved.vk3", fuzz::cp932_crlf(saved, storable));
  fuzz::check(storable, "an opened project holds text a save cannot write");
  // Starts from the template, not from project: a value the saved file fails to carry then shows
  // up as the template's instead of passing unnoticed.
  auto reopened = std::make_unique<Project>(base);
  fuzz::check(openfile(fuzz::scratch() / "saved.vk3", reopened->refs()).ok, "a saved project does not open again");
  fuzz::check(project_file_lines(reopened->refs()) == saved, "a saved project opens with other values");
  return 0;
}
