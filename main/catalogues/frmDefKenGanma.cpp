/*
 * Asks which of two states supplies the initial partial factors for the front wall, the tie and
 * wale, and the anchorage. ask_traction_defaults first looks for a scripted answer and parses it;
 * otherwise it runs the modal dialog and reads choice() after exec() returns. The OK button sets
 * confirmed_, and without it choice() ignores the radio buttons and returns a default-constructed
 * result.
 */
#include "main/catalogues/frmDefKenGanma.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/form_script.h"

namespace kpz {
namespace {

constexpr const char* kFrameCaptions[3] = {"前面矢板に関するもの", "タイ材・腹起こし材に関するもの",
                                           "控え工に関するもの"};

QLabel* add_label(QWidget* parent, const char* text, int top, int height) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setWordWrap(true);
  label->setGeometry(12, top, 287, height);
  return label;
}

}  // namespace

frmDefKenGanma::frmDefKenGanma(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmDefKenGanma");
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(311, 237);
  setModal(true);

  // The second and third texts take two lines each.
  add_label(this, "（注意！！）", 4, 16);
  add_label(this, "読み込んだ部分係数データファイルではけん引力作用状態の部分係数が設定されていません。", 20, 32);
  add_label(this, "初期値を設定しますので、以下の項目を選択してください。", 52, 32);

  for (int frame = 0; frame < 3; ++frame) {
    auto* box = new QGroupBox(QString::fromUtf8(kFrameCaptions[frame]), this);
    box->setObjectName("Frame" + QString::number(frame + 1));
    // The boxes start at 86, 126 and 166; the last ends at 204, just above the OK button at 208.
    box->setGeometry(12, 86 + frame * 40, 287, 38);
    const QString array = "Option" + QString::number(frame + 1);
    for (int index = 0; index < 2; ++index) {
      // Radio buttons exclude each other within one parent, so each pair must belong to its own
      // box; otherwise the three questions would share one selection.
      auto* button = new QRadioButton(QString::fromUtf8(index == 0 ? "永続状態" : "変動状態"), box);
      button->setObjectName(array + "_" + QString::number(index));
      button->setGeometry(16 + index * 130, 16, 110, 20);
      options_[frame][index] = button;
    }
    options_[frame][1]->setChecked(true);
  }

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setGeometry(116, 208, 80, 24);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The reader takes the choices after the dialog is hidden, before it unloads it.
void frmDefKenGanma::Command1_Click() {
  confirmed_ = true;
  // Hiding a dialog ends its exec() loop, while the form and its buttons live on for choice() to
  // read.
  hide();
}

void frmDefKenGanma::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen()) {
    const QRect area = screen->availableGeometry();
    // Subtracting the two centres gives the top left corner: an area of 1920 by 1040 at the origin
    // has its centre at (959, 519), the form at (155, 118), so it moves to (804, 401).
    move(area.center() - rect().center());
  }
}

QRadioButton* frmDefKenGanma::option(int frame, int index) const { return options_[frame][index]; }

TractionDefaultsChoice frmDefKenGanma::choice() const {
  TractionDefaultsChoice chosen;
  if (!confirmed_) return chosen;
  chosen.front_wall = option(0, 0)->isChecked() ? 0 : 1;
  chosen.tie_and_wale = option(1, 0)->isChecked() ? 0 : 1;
  chosen.anchorage = option(2, 0)->isChecked() ? 0 : 1;
  return chosen;
}

std::optional<TractionDefaultsChoice> parse_traction_defaults_answer(std::string_view line) {
  int digits[3];
  int count = 0;
  for (char c : line) {
    if (c == ' ' || c == ',' || c == '\t') continue;
    // A fourth digit is refused before it could be written past the array.
    if ((c != '0' && c != '1') || count == 3) return std::nullopt;
    digits[count++] = c - '0';
  }
  // Exactly three digits are needed: "1,0 1" and "101" both give 1, 0, 1, while "10" gives
  // nullopt.
  if (count != 3) return std::nullopt;
  return TractionDefaultsChoice{digits[0], digits[1], digits[2]};
}

TractionDefaultsChoice ask_traction_defaults() {
  // An answer that cannot be parsed falls back to the default choice without opening the dialog.
  if (auto answer = scripted_form_answer(frmDefKenGanma::kCaption, "111"))
    return parse_traction_defaults_answer(*answer).value_or(TractionDefaultsChoice{});
  frmDefKenGanma form(QApplication::activeWindow());
  form.exec();
  return form.choice();
}

}  // namespace kpz
