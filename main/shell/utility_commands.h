#pragma once
// Small commands of the main window that stand on their own: the about box,
// the manuals and the revision history.

#include <filesystem>
#include <optional>
#include <string_view>

namespace kpz {

class Form1;

// help_ver: the about box, modal over the main window.
void help_ver_Click(Form1& form);

// help_rqd / help_rqds: opens an installed manual of the program folder;
// says so when it cannot be opened.
void open_manual(std::string_view file_name);

// revrec: opens the document that line 7 of Renewer.inf names. Only a document
// inside the program folder is opened, so the file's content cannot launch
// anything else; nothing is reported when there is none.
void revrec_Click();

// The document line 7 of Renewer.inf names, inside the program folder; nullopt
// when the file is missing, too short, or names something outside.
std::optional<std::filesystem::path> revision_history_document();

}  // namespace kpz
