/*
 * Fills the recent-files menu entries from the settings and reads their paths back, and splits the
 * folder off a path.
 */
#include "main/shell/recent_files.h"

#include <QAction>
#include <QString>
#include <QVariant>

#include "main/shell/form1.h"
#include "platform/settings.h"

namespace kpz {
namespace {

constexpr int kMaxEntries = 5;  // four are written; a fifth is shown when present

}  // namespace

void GetRecentFiles(Form1& form) {
  if (read_setting(kRecentFilesSection, recent_file_key(1), "").empty()) return;
  int entry = 0;
  for (int position = 1; position <= kMaxEntries; ++position) {
    const std::string path = read_setting(kRecentFilesSection, recent_file_key(position), "");
    if (path.empty()) continue;
    // Counts filled entries apart from stored positions, so an empty position leaves no gap: with
    // only RecentFile1 and RecentFile3 stored, the latter goes to menu entry 2.
    ++entry;
    form.mnuRecentFile(0)->setVisible(true);
    QAction* item = form.mnuRecentFile(entry);
    const QString text = QString::fromStdString(path);
    item->setText(QString(text).replace('&', "&&"));  // a path's '&' is no access key
    item->setData(text);
    item->setVisible(true);
  }
}

std::string recent_file_path(const Form1& form, int index) {
  QAction* item = form.mnuRecentFile(index);
  if (!item) return {};
  return item->data().toString().toStdString();
}

std::string folder_part(std::string_view path) {
  auto last = path.find_last_of('/');
  // Only '/' separates folders here: "a/b.vk3" gives "a/", and "b.vk3" gives an empty string.
  if (last == std::string_view::npos) return {};
  return std::string(path.substr(0, last + 1));
}

}  // namespace kpz
