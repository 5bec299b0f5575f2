/*
 * Checks, shows and stores the project title: typing is limited to text that CP932 can hold, a
 * loaded title loses its trailing blanks, and reading the box trims it and fits it to the fixed
 * field width.
 */
#include "main/pages_general/title_box.h"

#include <QLineEdit>

#include "main/model/projectfile_items.h"
#include "main/widgets/forms.h"
#include "platform/textio.h"

namespace kpz {

bool title_text_storable(const QString& text) {
  for (QChar c : text)
    if (c == '"' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return to_cp932(text.toStdString()).has_value();
}

void make_title_box(QLineEdit* box) {
  box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  limit_typing(box, kTitleTypedCharacters, title_text_storable);
}

void show_title(QLineEdit* box, const std::string& title) {
  if (!box) return;
  QString text = QString::fromStdString(title);
  while (text.endsWith(' ')) text.chop(1);
  box->setText(text);
}

std::string stored_title(const QLineEdit* box) {
  if (!box) return fit_characters("", kTitleFieldCharacters);
  // Only the ASCII blank is trimmed here; full-width spaces at either end remain part of the
  // title.
  QString text = box->text();
  while (text.startsWith(' ')) text.remove(0, 1);
  while (text.endsWith(' ')) text.chop(1);
  return fit_characters(text.toStdString(), kTitleFieldCharacters);
}

}  // namespace kpz
