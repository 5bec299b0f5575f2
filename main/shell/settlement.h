#pragma once
// The settlement shift (オプション → 沈下量): every stored elevation of the
// design data lowered by the settlement the engineer enters.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace kpz {

class Form1;
struct DesignData;

class settlement_Dlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "沈下量設定";

  explicit settlement_Dlg(QWidget* owner);

  // "CANCEL" from the start, "OK" after 変換.
  QString g_ButtonFlagString = "CANCEL";

  QLineEdit* Text1() const { return text_; }

  // Text1 rewritten as its numeric value in "###0.00" (0 when it holds no number).
  void Text1_LostFocus();
  void OKButton_Click();
  void CancelButton_Click();

  // Shows the dialog modally. Headless, the next answer line is typed into Text1
  // and 変換 pressed; no line, an empty one or "Cancel" cancels.
  int exec() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* text_ = nullptr;
};

// The settlement s (m) subtracted from every elevation of the design data.
// Water levels, the arbitrary earth-pressure levels, lengths and widths, the
// reference-moment depths and force rows without a force keep their values.
void apply_settlement(DesignData& data, double s);

// The command: the dialog, the pages stored, the shift and the page on screen
// filled again. Cancel changes nothing.
void set_settlement_Click(Form1& form);

}  // namespace kpz
