#pragma once
// Project header, program state and start-up settings of the main program.
// One instance of each, module-wide, like the design data beside them; a
// default-constructed record is the state at process start (zeros, empty texts).

#include <cstdint>
#include <string>

namespace kpz {

// The three flags below that say "-1 for true" follow the settings' coding.
inline constexpr std::int16_t kFlagTrue = -1;
inline constexpr std::int16_t kFlagFalse = 0;

struct ProjectInfoRecord {
  enum CalcMode : std::int16_t { kPortMode = 0, kRiverMode = 1 };  // "港湾・漁港", "河川"

  // Version state of the project file read last: 15..6 for "<15>".."<6>",
  // 1..5 for the older edition's tags, 0 untagged; 0, 2 and 4 are
  // gravitational-unit projects.
  std::int16_t file_version = 0;
  std::int16_t calc_mode = 0;
  std::string title;  // up to 36 characters in memory; the writer stores 32
};

struct AppStateRecord {
  std::string program_folder;   // no trailing separator
  std::string project_path;     // "無題" after New
  std::string project_folder;   // with its trailing separator, or empty
  std::string project_name;     // file name without folder and extension
  std::string program_version;  // first item of SYSVER.DAT
  std::int16_t called_from_run = 0;
  std::int16_t default_calc_mode = 0;
  std::int16_t ask_save_on_close = kFlagFalse;  // -1 true
  std::int16_t last_sheet_pile_grade = 0;       // -1 after a project is read
  std::int16_t last_tie_type_index = 0;         // -1 after a project is read
  std::int16_t modified_by_upgrade = 0;
  std::int16_t rounding_switch = 0;             // copy of SekkeiJk.rounding_method
};

struct RunFlagsRecord {
  std::int16_t proposed_model = 0;              // PARICAL.DAT line 2; 1 = offered
  std::int16_t check_new_version = kFlagFalse;  // "VerCheckFlag", -1 true
  std::int16_t detail_print = kFlagFalse;       // "ForCalSaibuPrintFlag", -1 true
};

inline ProjectInfoRecord ProjectInfo;
inline AppStateRecord AppState;
inline RunFlagsRecord RunFlags;

// The program title: window captions and boxes without a title of their own.
inline constexpr const char* kProgramTitle = "Velkor5(部分係数法)";
// Project name and path of a project without a file.
inline constexpr const char* kUntitled = "無題";

}  // namespace kpz
