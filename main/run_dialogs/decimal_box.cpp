/*
 * Event filter that selects a box's text on focus-in and rewrites numeric text on focus-out
 * through reformat_decimal_box, which code filling a box itself can also call.
 */
#include "main/run_dialogs/decimal_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "main/widgets/number_text.h"
#include "platform/numfmt.h"

namespace kpz {
namespace {

class DecimalBox : public QObject {
 public:
  DecimalBox(QLineEdit* box, int decimals) : QObject(box), box_(box), decimals_(decimals) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_) {
      // Queued with a zero timer so that it runs after the mouse press that gave the focus, which
      // would otherwise clear the selection.
      if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box_, &QLineEdit::selectAll);
      else if (event->type() == QEvent::FocusOut)
        reformat_decimal_box(box_, decimals_);
    }
    return false;
  }

 private:
  QLineEdit* box_;
  int decimals_;
};

}  // namespace

QString decimal_text(double value, int decimals) { return QString::fromStdString(format_fixed(value, decimals)); }

void install_decimal_box(QLineEdit* box, int decimals) {
  if (!box) return;
  // The filter is a child of the box, so Qt deletes both together.
  box->installEventFilter(new DecimalBox(box, decimals));
}

void reformat_decimal_box(QLineEdit* box, int decimals) {
  if (auto value = whole_number(box->text())) box->setText(decimal_text(*value, decimals));
}

}  // namespace kpz
