#include "platform/desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

class QtInstanceLock : public InstanceLock {
 public:
  explicit QtInstanceLock(const QString& path) : lock_(path) { lock_.setStaleLockTime(0); }
  bool acquire() { return lock_.tryLock(0); }
  QLockFile::LockError error() const { return lock_.error(); }

 private:
  QLockFile lock_;
};

// A folder of this user's alone: created with mode 0700, or found so (owned by
// this user, no one else may enter or write it).
bool private_folder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return false;
  return (status.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

// The runtime folder the session names, when it is this user's (after su or
// sudo the variable may still name another user's, or a folder now gone).
QString runtime_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return {};
  struct stat status {};
  if (::stat(runtime, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return {};
  return QString::fromUtf8(runtime);
}

// The per-user lock's folder when there is no runtime folder or no lock can be
// made there: a private folder under the temporary folder (shared by every
// user, so never the lock's own place), else one in the user's cache folder.
QString fallback_lock_folder() {
  const QString in_temp = QDir::tempPath() + "/Rqd_win3-" + QString::number(::getuid());
  if (private_folder(in_temp.toStdString())) return in_temp;
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Rqd_win3";
  QDir().mkpath(cache);
  return cache;
}

// "label (*.[vV][kK]3)": letter case of the extension does not matter. The
// dialog shows the label alone (it names its pattern already).
QStringList qt_filters(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const auto& f : filters) {
    QStringList patterns;
    for (const auto& ext : f.extensions) {
      QString pattern = "*.";
      for (QChar c : QString::fromStdString(ext))
        pattern += c.isLetter() ? QString("[%1%2]").arg(c.toLower()).arg(c.toUpper()) : QString(c);
      patterns << pattern;
    }
    parts << QString::fromStdString(f.label) + " (" + patterns.join(' ') + ")";
  }
  return parts;
}

std::optional<std::filesystem::path> scripted_file(std::string_view title) {
  auto line = scripted_dialog_answer(title);
  if (!line || line->empty()) return std::nullopt;
  return std::filesystem::path(*line);
}

}  // namespace

std::unique_ptr<InstanceLock> acquire_single_instance(std::string_view program, std::filesystem::path* folder) {
  const QString name = "/Rqd_win3-" + QString::fromUtf8(program.data(), static_cast<int>(program.size())) + ".lock";
  // Only a lock that a live instance holds refuses the start; a place where no
  // lock can be made gives way to the next one.
  std::unique_ptr<InstanceLock> lock;
  for (const QString& place : {runtime_folder(), fallback_lock_folder()}) {
    if (place.isEmpty()) continue;
    if (folder) *folder = place.toStdString();
    auto attempt = std::make_unique<QtInstanceLock>(place + name);
    if (attempt->acquire()) return attempt;
    if (attempt->error() == QLockFile::LockFailedError) return nullptr;
  }
  // No place takes a lock: the start goes on unguarded rather than refused.
  return std::make_unique<InstanceLock>();
}

std::unique_ptr<InstanceLock> acquire_folder_lock(const std::filesystem::path& folder, std::string_view program) {
  const std::filesystem::path file = folder / ("." + std::string(program) + ".lock");
  auto lock = std::make_unique<QtInstanceLock>(QString::fromStdString(file.string()));
  if (lock->acquire()) return lock;
  // Only another running instance refuses the start; a folder where no lock can
  // be made is reported by the first file the program cannot write there.
  if (lock->error() == QLockFile::LockFailedError) return nullptr;
  return std::make_unique<InstanceLock>();
}

bool shell_open(const std::filesystem::path& document) {
  if (is_headless()) {
    std::fprintf(stderr, "KPZOPEN\t%s\n", document.c_str());
    return std::filesystem::exists(document);
  }
  ensure_application();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(document.string())));
}

void prepare_file_dialog(QFileDialog& dialog, const std::vector<FileFilter>& filters) {
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(qt_filters(filters));
}

namespace {

std::optional<std::filesystem::path> run_file_dialog(QWidget* parent, std::string_view title,
                                                     const std::vector<FileFilter>& filters,
                                                     const std::filesystem::path& start, bool save) {
  if (is_headless()) return scripted_file(title);
  ensure_application();
  QFileDialog dialog(parent, QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                     QString::fromStdString(start.string()));
  prepare_file_dialog(dialog, filters);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The commands ask about overwriting themselves, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace

std::optional<std::filesystem::path> open_file_dialog(QWidget* parent, std::string_view title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::filesystem::path& start) {
  return run_file_dialog(parent, title, filters, start, false);
}

std::optional<std::filesystem::path> save_file_dialog(QWidget* parent, std::string_view title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::filesystem::path& start) {
  return run_file_dialog(parent, title, filters, start, true);
}

}  // namespace kpz
