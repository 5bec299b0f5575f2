#pragma once
// The project file bound to the main program's data: the design data and the
// catalogue selections it stores with them.

#include <filesystem>

#include "main/model/projectfile.h"

namespace kpz {

// The main program's project: ProjectInfo, AppState, design_data(), the lists of
// TieCatalogue and HroksCatalogue.count as loaded now.
ProjectFileRefs main_project_refs();
ProjectFileResult savefile(const std::filesystem::path& path, WriteKind kind = WriteKind::UserFile);
ProjectFileResult openfile(const std::filesystem::path& path);

}  // namespace kpz
