#pragma once
// The program's own help window: the installed HTML help pages and manual sources
// shown in a text browser, so help works on a machine with no browser or PDF viewer.

#include <filesystem>

class QWidget;

namespace kpz {

// Shows an installed HTML page in the help window (one window, reused). Headless it
// shows nothing and logs "KPZOPEN<TAB>path" as shell_open does. False when the page
// does not exist.
bool show_help_page(const std::filesystem::path& page);

// The help window showing the page, created on the first call (object name
// "frmHelp", its browser "txtHelp"); nullptr when the page does not exist.
QWidget* open_help_window(const std::filesystem::path& page);

// The same for an installed CP932 text file (the revision history), shown as
// plain text under its file title.
bool show_help_text(const std::filesystem::path& file);
QWidget* open_help_text_window(const std::filesystem::path& file);

}  // namespace kpz
