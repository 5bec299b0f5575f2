#include "platform/desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLockFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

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

 private:
  QLockFile lock_;
};

QString lock_folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return QString::fromUtf8(runtime);
  return QDir::tempPath();
}

// "label (*.[vV][kK]3)": letter case of the extension does not matter.
QString qt_filter(const std::vector<FileFilter>& filters) {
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
  return parts.join(";;");
}

std::optional<std::filesystem::path> scripted_file(std::string_view title) {
  auto line = scripted_dialog_answer(title);
  if (!line || line->empty()) return std::nullopt;
  return std::filesystem::path(*line);
}

}  // namespace

std::unique_ptr<InstanceLock> acquire_single_instance(std::string_view program) {
  QString path = lock_folder() + "/Rqd_win3-" + QString::fromUtf8(program.data(), static_cast<int>(program.size())) +
                 ".lock";
  auto lock = std::make_unique<QtInstanceLock>(path);
  if (!lock->acquire()) return nullptr;
  return lock;
}

bool shell_open(const std::filesystem::path& document) {
  if (is_headless()) {
    std::fprintf(stderr, "KPZOPEN\t%s\n", document.c_str());
    return std::filesystem::exists(document);
  }
  ensure_application();
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(document.string())));
}

std::optional<std::filesystem::path> open_file_dialog(QWidget* parent, std::string_view title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::filesystem::path& start) {
  if (is_headless()) return scripted_file(title);
  ensure_application();
  QString chosen = QFileDialog::getOpenFileName(parent, QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                                                QString::fromStdString(start.string()), qt_filter(filters));
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> save_file_dialog(QWidget* parent, std::string_view title,
                                                      const std::vector<FileFilter>& filters,
                                                      const std::filesystem::path& start) {
  if (is_headless()) return scripted_file(title);
  ensure_application();
  // The commands ask about overwriting themselves, in their own words.
  QString chosen = QFileDialog::getSaveFileName(parent, QString::fromUtf8(title.data(), static_cast<int>(title.size())),
                                                QString::fromStdString(start.string()), qt_filter(filters), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace kpz
