#pragma once
// frmDefKenGanma: asks where an old partial-factor file, which has no factors
// for the tractive force of a ship, takes them from.

#include <QDialog>

#include "main/catalogues/gamma.h"

class QRadioButton;

namespace kpz {

class frmDefKenGanma : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "けん引力用部分係数初期値設定";

  explicit frmDefKenGanma(QWidget* owner = nullptr);

  // The three choices; "変動状態" in every frame unless OK was pressed.
  TractionDefaultsChoice choice() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Command1_Click();
  QRadioButton* option(int frame, int index) const;

  QRadioButton* options_[3][2] = {};
  bool confirmed_ = false;
};

// Shows frmDefKenGanma modally over the active window and returns the choices.
// Under the headless contract the answer line holds the three option indices in
// frame order ("011": Option1 persistent, the others variable); no line means OK
// as the dialog opens.
TractionDefaultsChoice ask_traction_defaults();

// The choices of an answer line; nullopt unless it holds exactly three digits 0 or 1.
std::optional<TractionDefaultsChoice> parse_traction_defaults_answer(std::string_view line);

}  // namespace kpz
