#pragma once
// frmPariPara (解析条件設定): the four analysis values of PARICAL.DAT.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace kpz {

class frmPariPara : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "解析条件設定";

  // Loads with the four values held now and ButtonMessage "Cancel".
  explicit frmPariPara(QWidget* owner);

  QString ButtonMessage = "Cancel";

  QLineEdit* Text1(int index) const;

  // Stores the numeric values of the four boxes into PariCalParams.
  void OKButton_Click();
  void CancelButton_Click();

  // Headless, the answer line "OK" confirms the values shown; a line of numbers
  // is typed into the boxes in order (blank-separated) and confirmed; no line, an
  // empty one or "Cancel" cancels.
  int exec() override;

 private:
  QLineEdit* boxes_[4] = {};
};

}  // namespace kpz
