/*
 * Builds a small modal dialog with three number boxes and hands the entered range back as a
 * TrialRange. Either the user or a scripted answer line fills the boxes, and both confirm through
 * OKButton_Click(). ButtonMessage, not the result of exec(), tells show_frmKh_Tc() whether to read
 * the boxes, which it does while the dialog still exists.
 */
#include "main/run_dialogs/frmKh_Tc.h"

#include <sstream>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "main/run_dialogs/decimal_box.h"
#include "main/widgets/forms.h"
#include "main/widgets/number_text.h"
#include "platform/form_script.h"

namespace kpz {

frmKh_Tc::frmKh_Tc(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmKh_Tc");
  setModal(true);
  setWindowTitle(QString::fromUtf8(kCaption));
  // Top to bottom: start, end, pitch.
  const char* captions[3] = {"終  了", "開  始", "計算ピッチ"};
  const char* initial[3] = {"0.250", "0.010", "0.010"};
  // The index order is not the screen order: 0 is the end, 1 the start and 2 the pitch. range()
  // and exec() depend on these indices.
  const int tops[3] = {600, 240, 960};
  for (int i = 0; i < 3; ++i) {
    add_label(this, member_name("Label1", i), QString::fromUtf8(captions[i]), {240, tops[i] + 30, 1200, 270});
    QLineEdit* box = add_text(this, member_name("Text1", i), {1500, tops[i], 1000, 300});
    box->setText(QString::fromUtf8(initial[i]));
    install_decimal_box(box, 3);
  }
  QPushButton* ok = add_button(this, "OKButton", QString::fromUtf8("実行"), {2760, 240, 1200, 375});
  QPushButton* cancel = add_button(this, "CancelButton", QString::fromUtf8("ｷｬﾝｾﾙ"), {2760, 720, 1200, 375});
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelButton_Click(); });  // Esc rejects too
  setFixedSize(4260 / 15, 1740 / 15);
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void frmKh_Tc::OKButton_Click() {
  ButtonMessage = "OK";
  accept();
}

void frmKh_Tc::CancelButton_Click() { reject(); }

TrialRange frmKh_Tc::range() const {
  auto value = [this](int index) { return leading_number(member<QLineEdit>(this, "Text1", index)->text()); };
  return TrialRange{value(1), value(0), value(2)};
}

int frmKh_Tc::exec() {
  if (auto answer = scripted_form_answer(windowTitle().toStdString(), "Cancel")) {
    std::istringstream words(*answer);
    std::string button;
    words >> button;
    if (button != "OK") {
      CancelButton_Click();
      return result();
    }
    // The words come as start, end and pitch, hence 1, 0, 2. A missing word ends the loop and the
    // remaining boxes keep their initial texts: "OK 0.05" changes the start and leaves 0.250 and
    // 0.010.
    for (int index : {1, 0, 2}) {
      std::string text;
      if (!(words >> text)) break;
      QLineEdit* box = member<QLineEdit>(this, "Text1", index);
      box->setText(QString::fromStdString(text));
      // setText sends no focus event, so the rewrite done on leaving a box is called directly.
      reformat_decimal_box(box, 3);
    }
    OKButton_Click();
    return result();
  }
  return QDialog::exec();
}

std::optional<TrialRange> show_frmKh_Tc(QWidget* owner) {
  frmKh_Tc dialog(owner);
  dialog.exec();
  if (dialog.ButtonMessage != "OK") return std::nullopt;
  return dialog.range();
}

}  // namespace kpz
