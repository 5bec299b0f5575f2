/*
 * Shows four analysis values in a modal dialog and writes them back to the record behind
 * pari_cal_params() when the user confirms. Labels, decimal places, value addresses and text boxes
 * are tied together by one index from 0 to 3. The constructor fills the boxes, OKButton_Click
 * stores them, and exec either opens the dialog or plays a scripted answer through the same two
 * button handlers.
 */
#include "main/run_dialogs/frmPariPara.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "main/run_dialogs/decimal_box.h"
#include "main/runs/proposed_model.h"
#include "main/widgets/forms.h"
#include "main/widgets/number_text.h"
#include "platform/form_script.h"

namespace kpz {
namespace {

const char* const kLabels[] = {
    "前面工根入れ長の収束計算の増分(m)", "最大曲げモーメントの収束許容値(-)", "ｒｆおよびS型地盤バネの収束許容値(-)",
    "収束根入れ長の初期値                            （突出長に対する比で 0.0≦x＜1.0） 0.0→0.1m"};
constexpr int kDecimals[] = {1, 3, 4, 2};

// The order must match kLabels and kDecimals. The index is not checked and must be 0 to 3.
// Returning an address lets one function serve both loading and storing.
double* value_of(PariCalParams& p, int index) {
  double* values[] = {&p.DelDD, &p.TLEM, &p.TLERF, &p.initial_embedment_ratio};
  return values[index];
}

void centre(QWidget* widget) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    widget->move(screen->geometry().center() - widget->rect().center());
}

}  // namespace

frmPariPara::frmPariPara(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmPariPara");
  setWindowTitle(kCaption);
  for (int i = 0; i < 4; ++i) {
    // Rows are 660 units apart: 180, 840, 1500, 2160.
    const int top = 180 + 660 * i;
    QLabel* label = add_label(this, member_name("Label1", i), QString::fromUtf8(kLabels[i]), {180, top, 4200, 600});
    label->setWordWrap(true);
    boxes_[i] = add_text(this, member_name("Text1", i), {4500, top + 60, 1200, 330});
    boxes_[i]->setText(decimal_text(*value_of(pari_cal_params(), i), kDecimals[i]));
    install_decimal_box(boxes_[i], kDecimals[i]);
  }
  QPushButton* ok = add_button(this, "OKButton", "OK", {2640, 2940, 1335, 375});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &frmPariPara::OKButton_Click);
  QPushButton* cancel = add_button(this, "CancelButton", "ｷｬﾝｾﾙ", {4140, 2940, 1335, 375});
  connect(cancel, &QPushButton::clicked, this, &frmPariPara::CancelButton_Click);
  setFixedSize(392, 230);
  setModal(true);
  // Comes after setFixedSize because centre() works from the widget's final rectangle.
  centre(this);
}

QLineEdit* frmPariPara::Text1(int index) const { return index >= 0 && index < 4 ? boxes_[index] : nullptr; }

void frmPariPara::OKButton_Click() {
  // Values are stored before accept() closes the dialog, so a caller that sees it accepted finds
  // them in place.
  for (int i = 0; i < 4; ++i) *value_of(pari_cal_params(), i) = leading_number(boxes_[i]->text());
  ButtonMessage = "OK";
  accept();
}

void frmPariPara::CancelButton_Click() { reject(); }

int frmPariPara::exec() {
  if (auto answer = scripted_form_answer(kCaption, "Cancel")) {
    const QString line = QString::fromStdString(*answer).trimmed();
    if (line.isEmpty() || line == "Cancel") {
      CancelButton_Click();
      return result();
    }
    if (line != "OK") {
      const QStringList values = line.split(' ', Qt::SkipEmptyParts);
      // A short line leaves the later boxes as loaded: "0.5 0.01" replaces boxes 0 and 1, and all
      // four are then stored.
      for (int i = 0; i < 4 && i < values.size(); ++i) boxes_[i]->setText(values[i]);
    }
    OKButton_Click();
    return result();
  }
  return QDialog::exec();
}

}  // namespace kpz
