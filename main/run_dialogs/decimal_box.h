#pragma once
// The text boxes of the proposed-model dialogs: the whole text selected when the
// box gets the focus, a numeric text rewritten with the box's decimals when it
// loses it (any other text stays as typed).

#include <QString>

class QLineEdit;

namespace kpz {

// The value as the box shows it.
QString decimal_text(double value, int decimals);
// Gives the box its focus behaviour.
void install_decimal_box(QLineEdit* box, int decimals);
// What leaving the box does.
void reformat_decimal_box(QLineEdit* box, int decimals);

}  // namespace kpz
