#pragma once
// Small commands of the main window that stand on their own: printing the last
// calculation's pages, the update check, the help pages, the about box, the
// manuals and the revision history.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kpz {

class Form1;

// file_print: stores the pages, writes the EDT_ files and starts the page viewer
// PGSHOW on the pages of the last calculation, with the main window disabled
// until the viewer ends however it ends. Says why when there is nothing to
// print, warns when the data changed since that calculation, and names a viewer
// that could not start, crashed or ended with a code other than 0 or 1.
void file_print_Click(Form1& form);

// update: refused while the data differ from the saved state; otherwise runs the
// update checker "Renewer /update" and closes the program without the save
// question when it ends with 3.
void update_Click(Form1& form);

// The help pages of the input pages' ﾍﾙﾌﾟ buttons cmdHelp_0 .. cmdHelp_36, by index.
inline constexpr int kHelpPages = 37;
extern const std::array<const char*, kHelpPages> kHelpPageFiles;

// The page of cmdHelp_n under help/ of the program folder; nullopt for an index
// outside the table.
std::optional<std::filesystem::path> help_page_path(int index);

// cmdHelp_n: shows the help page of its index in the help window; nothing is
// reported when it cannot be opened.
void cmdHelp_Click(int index);

// Registers file_print, update, set_settlement and cmdHelp_0 .. cmdHelp_36.
void install_utility_commands(Form1& form);

// help_ver: the about box, modal over the main window.
void help_ver_Click(Form1& form);

// help_rqd / help_rqds: opens an installed manual of the program folder; where no
// PDF viewer takes it, shows its HTML source in the help window; says so when
// neither can be shown.
void open_manual(std::string_view file_name);

// The installed HTML source of a manual: "操作説明.pdf" -> <program folder>/manuals/操作説明.html.
std::filesystem::path manual_source_path(std::string_view file_name);

// revrec: shows the document that line 7 of Renewer.inf names in the program's
// help window (an HTML page as a help page, anything else as CP932 text). Only
// a document inside the program folder is shown; nothing is reported when
// there is none.
void revrec_Click();

// The document line 7 of Renewer.inf names, inside the program folder; nullopt
// when the file is missing, too short, or names something outside.
std::optional<std::filesystem::path> revision_history_document();

}  // namespace kpz
