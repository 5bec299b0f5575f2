#pragma once
// The project title box txt_gm1_0: what the project file keeps of a title is what
// the box lets the user type.

#include <string>

#include <QString>

class QLineEdit;

namespace kpz {

// Characters the user may type into the title (the project file keeps 32).
inline constexpr int kTitleTypedCharacters = 32;
// Characters of the title field in memory.
inline constexpr int kTitleFieldCharacters = 36;

// Limits typing to 32 characters that the project file can hold.
void make_title_box(QLineEdit* box);
// Whether every character of the text can be kept in the project file.
bool title_text_storable(const QString& text);
// The title field shown without the blanks that pad it.
void show_title(QLineEdit* box, const std::string& title);
// The box's text without blanks around it, cut or padded to the 36-character field.
std::string stored_title(const QLineEdit* box);

}  // namespace kpz
