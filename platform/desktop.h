#pragma once
// Desktop services: single instance, shell open and file dialogs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFileDialog;
class QWidget;

namespace kpz {

// Holds an instance lock while alive.
class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
};
// nullptr when another instance of the named program runs for this user. The
// lock lives in $XDG_RUNTIME_DIR when that is this user's folder and takes the
// lock, else in a folder of this user's own; folder (when given) receives the
// folder of the lock taken or of the one that refused.
std::unique_ptr<InstanceLock> acquire_single_instance(std::string_view program,
                                                      std::filesystem::path* folder = nullptr);
// nullptr when an instance of the named program (of any user) holds the folder:
// two instances on one work folder would mix their exchange files.
std::unique_ptr<InstanceLock> acquire_folder_lock(const std::filesystem::path& folder, std::string_view program);

// Opens a document or folder with the desktop's handler (never a command string).
bool shell_open(const std::filesystem::path& document);

struct FileFilter {
  std::string label;                    // "検討データ(*.vk3)"
  std::vector<std::string> extensions;  // {"vk3"}; matched regardless of letter case
};

// nullopt when cancelled. Headless, the answer is the next line of KPZ_ANSWERS
// (an empty or missing line cancels), logged as "KPZDLG<TAB>title<TAB>path".
std::optional<std::filesystem::path> open_file_dialog(QWidget* parent, std::string_view title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::filesystem::path& start = {});
std::optional<std::filesystem::path> save_file_dialog(QWidget* parent, std::string_view title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::filesystem::path& start = {});
// The filters of those dialogs: each listed under its label alone, matching the
// extensions in any letter case.
void prepare_file_dialog(QFileDialog& dialog, const std::vector<FileFilter>& filters);

}  // namespace kpz
