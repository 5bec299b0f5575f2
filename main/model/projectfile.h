#pragma once
// The project file (.vk3): the whole design data as CP932, CR LF text of 165
// records under the version tag "<15>". The same writer makes the saved project,
// the EDT_/ORG_ snapshots and CAL_RQD.DAT; the same reader takes every earlier
// version, the older edition's .vk2 files and the template 新規.vk3.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "platform/textio.h"

namespace kpz {

inline constexpr std::int16_t kCurrentFileVersion = 15;
inline constexpr const char* kCurrentFileTag = "<15>";
inline constexpr const char* kTemplateFileName = "新規.vk3";

// Selection flags of one catalogue list: [0] = every entry ("全選択"), [j] = entry j.
inline constexpr int kSelectionFlagSize = 101;
inline constexpr int kTieKinds = 4;

struct SelectionFlagsRef {
  std::int16_t count;                                   // entries of the catalogue loaded now
  std::span<std::int16_t, kSelectionFlagSize> selected; // the catalogue list's flags
};

// Everything one project file moves. In the main program: ProjectInfo, AppState,
// design_data(), the four lists of TieCatalogue (TieList.count and
// TieList.selected, kinds 1 to 4 in order) and HroksCatalogue.count; the wale
// flags are TaiJk.wale_selected.
struct ProjectFileRefs {
  ProjectInfoRecord& info;
  AppStateRecord& app;
  DesignData& design;
  std::array<SelectionFlagsRef, kTieKinds> tie_lists;
  std::int16_t wale_count;
};

struct ProjectFileResult {
  bool ok = true;
  std::string error;  // why it failed, as the box said
  explicit operator bool() const { return ok; }
};

// Version state of a first item: 15..6 for "<15>".."<6>", 1..5 for the older
// edition's tags, 0 for an item that is no tag (the title of an untagged file),
// nullopt for a version number in brackets ("<16>", "<2.03>") that names no
// version known.
std::optional<std::int16_t> file_version_of_first_item(std::string_view item);

// The lines of the project file for the data, without line ends. Like every
// save it clears in the design data the soil strengths a layer's kind does not
// use, makes the title and force names storable (clean_project_text) and keeps
// table and list counts within their arrays.
std::vector<std::string> project_file_lines(ProjectFileRefs refs);

// Writes the project file through a temporary file renamed over the target, so
// a failure leaves any previous file whole. On failure an error box says so.
// The work folder's copies (CAL_RQD.DAT, the snapshots) are exchange files.
ProjectFileResult savefile(const std::filesystem::path& path, ProjectFileRefs refs,
                           WriteKind kind = WriteKind::UserFile);

// Reads a project file of any version into the data and applies what follows a
// read: defaults for missing records, the hat-type fix, layer counts, the
// old-project upgrade with its notices, the change-warning memories. The caller
// then applies ProjectInfo.calc_mode to the window (mode_menu). A file that
// cannot be read is refused with an error box and changes nothing.
ProjectFileResult openfile(const std::filesystem::path& path, ProjectFileRefs refs);

// The same on lines already decoded (tests, callers that hold the text).
ProjectFileResult read_project_lines(const std::vector<std::string>& lines, ProjectFileRefs refs);

}  // namespace kpz
