/*
 * Gathers the main program's global data into one ProjectFileRefs and hands it to the savefile and
 * openfile overloads that take such refs, so saving and opening work on the same objects, gathered
 * anew at each call.
 */
#include "main/catalogues/project_binding.h"

#include "main/catalogues/catalogues.h"

namespace kpz {

ProjectFileRefs main_project_refs() {
  auto list = [](TieList& tie) { return SelectionFlagsRef{tie.count, tie.selected}; };
  auto& lists = TieCatalogue.lists;
  return ProjectFileRefs{ProjectInfo,
                         AppState,
                         design_data(),
                         {list(lists[0]), list(lists[1]), list(lists[2]), list(lists[3])},
                         HroksCatalogue.count};
}

ProjectFileResult savefile(const std::filesystem::path& path, WriteKind kind) {
  return savefile(path, main_project_refs(), kind);
}

ProjectFileResult openfile(const std::filesystem::path& path) { return openfile(path, main_project_refs()); }

}  // namespace kpz
