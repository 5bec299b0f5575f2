/*
 * Reads, writes and removes single text values in one INI file under the user's configuration
 * folder. Each call opens its own short-lived QSettings on a freshly computed path, so the calls
 * share nothing but the file itself. Section and key are joined by a slash, which QSettings takes
 * as the group separator.
 */
#include "platform/settings.h"

#include <QSettings>
#include <QString>

#include <cstdlib>
#include <filesystem>

namespace kpz {
namespace {

QString key_of(std::string_view section, std::string_view key) {
  return QString::fromUtf8(section.data(), static_cast<int>(section.size())) + "/" +
         QString::fromUtf8(key.data(), static_cast<int>(key.size()));
}


// Read anew on every call, so a changed XDG_CONFIG_HOME takes effect at once.
QString store_path() {
  std::filesystem::path base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) base = config;
  else if (const char* home = std::getenv("HOME")) base = std::filesystem::path(home) / ".config";
  else base = std::filesystem::temp_directory_path();
  return QString::fromStdString((base / "Rqd_win3" / "Rqd_win3.ini").string());
}

}  // namespace

std::string read_setting(std::string_view section, std::string_view key, std::string_view default_value) {
  QSettings settings(store_path(), QSettings::IniFormat);
  QVariant value = settings.value(key_of(section, key));
  // An invalid value means the key is absent. A key stored with an empty text is valid and comes
  // back empty, not as the default.
  if (!value.isValid()) return std::string(default_value);
  return value.toString().toStdString();
}

void write_setting(std::string_view section, std::string_view key, std::string_view value) {
  QSettings settings(store_path(), QSettings::IniFormat);
  settings.setValue(key_of(section, key), QString::fromUtf8(value.data(), static_cast<int>(value.size())));
  settings.sync();
}

void remove_setting(std::string_view section, std::string_view key) {
  QSettings settings(store_path(), QSettings::IniFormat);
  settings.remove(key_of(section, key));
  settings.sync();
}

}  // namespace kpz
