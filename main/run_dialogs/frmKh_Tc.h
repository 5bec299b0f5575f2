#pragma once
// frmKh_Tc: the range of the seismic-coefficient trial with the engines. The
// fields hold texts; the run reads their numeric values once.

#include <QDialog>
#include <QString>

#include "main/runs/seismic_trial.h"

namespace kpz {

class frmKh_Tc : public QDialog {
 public:
  static constexpr const char* kCaption = "震度トライアル計算";

  explicit frmKh_Tc(QWidget* owner);

  // "Cancel" until 実行 is pressed (also after the close box).
  QString ButtonMessage = "Cancel";

  void OKButton_Click();
  void CancelButton_Click();
  // Start Text1(1), end Text1(0), pitch Text1(2), as numeric values of the texts.
  TrialRange range() const;

  // Headless, one answer line: "OK" (optionally followed by start, end and pitch,
  // separated by blanks) presses 実行; anything else cancels.
  int exec() override;
};

// Shows the dialog modally over owner and unloads it: the range after 実行,
// nullopt after a cancel.
std::optional<TrialRange> show_frmKh_Tc(QWidget* owner);

}  // namespace kpz
