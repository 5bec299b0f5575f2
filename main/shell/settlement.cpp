/*
 * Asks for a settlement in metres and lowers the project's levels by that amount.
 * set_settlement_Click shows the dialog, reads its button flag and text, stores the pages, applies
 * the shift to the design data and fills the visible page again. The dialog only delivers the text
 * and does not touch the design data. apply_settlement holds the list of shifted values, so a new
 * level in the design data has to be added there to move with the others.
 */
#include "main/shell/settlement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "main/model/design_data.h"
#include "main/pages/page_registry.h"
#include "main/shell/form1.h"
#include "main/shell/project_commands.h"
#include "platform/form_script.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"

namespace kpz {
namespace {

constexpr double kNoForce = 0.001;  // a force row below this is not in use

// Brings the entry to two decimals, so "1.5" becomes "1.50"; surrounding blanks are removed before
// the number is read.
QString formatted(const QString& text) {
  return QString::fromStdString(format_pattern(parse_double_prefix(text.trimmed().toStdString()), "###0.00"));
}

}  // namespace

settlement_Dlg::settlement_Dlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName("settlement_Dlg");
  setWindowTitle(kCaption);

  auto* label = new QLabel("沈下量(m)", this);
  label->setObjectName("Label1");
  label->setGeometry(20, 20, 90, 22);

  text_ = new QLineEdit(this);
  text_->setObjectName("Text1");
  text_->setGeometry(112, 18, 100, 24);
  text_->setAlignment(Qt::AlignRight);
  text_->installEventFilter(this);

  auto* note = new QLabel("※任意土圧の標高は変換されませんので注意してください.", this);
  note->setObjectName("Label2");
  note->setStyleSheet("color: red;");
  note->setGeometry(20, 54, 360, 22);

  auto* ok = new QPushButton("変換", this);
  ok->setObjectName("OKButton");
  ok->setGeometry(196, 90, 88, 28);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &settlement_Dlg::OKButton_Click);

  auto* cancel = new QPushButton("ｷｬﾝｾﾙ", this);
  cancel->setObjectName("CancelButton");
  cancel->setGeometry(292, 90, 88, 28);
  connect(cancel, &QPushButton::clicked, this, &settlement_Dlg::CancelButton_Click);

  setFixedSize(400, 132);
  setModal(true);
  // Centres the dialog on the primary screen, not on its owner; the offset of the screen's area is
  // added because its origin need not be zero.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

bool settlement_Dlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_) {
    // The selection is queued behind the current event, because the mouse click that gives the
    // focus would otherwise clear it again.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, text_, &QLineEdit::selectAll);
    else if (event->type() == QEvent::FocusOut) Text1_LostFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void settlement_Dlg::Text1_LostFocus() { text_->setText(formatted(text_->text())); }

void settlement_Dlg::OKButton_Click() {
  // Pressing Enter triggers the default button without the field losing focus, so the text is
  // formatted here as well. The caller then reads the two-decimal value the person sees.
  Text1_LostFocus();
  // set_settlement_Click decides by this flag and ignores what exec returns, so it must be set
  // before the dialog ends.
  g_ButtonFlagString = "OK";
  accept();
}

// Escape and the close box end the same way.
void settlement_Dlg::CancelButton_Click() {
  g_ButtonFlagString = "CANCEL";
  reject();
}

int settlement_Dlg::exec() {
  // With a scripted answer the dialog ends without being shown: an empty text or "Cancel" cancels,
  // and anything else is entered as the settlement and confirmed.
  if (auto answer = scripted_form_answer(kCaption, "Cancel")) {
    if (answer->empty() || *answer == "Cancel") {
      CancelButton_Click();
      return result();
    }
    text_->setText(QString::fromStdString(*answer));
    OKButton_Click();
    return result();
  }
  return QDialog::exec();
}

void apply_settlement(DesignData& data, double s) {
  // A positive settlement lowers a level: with s = 0.30, 4.00 becomes 3.70. A negative one raises
  // it, and zero changes nothing.
  auto shift = [s](double& level) { level -= s; };
  auto& sekkei = data.SekkeiJk;
  shift(sekkei.seabed_level[0]);
  shift(sekkei.seabed_level[1]);
  shift(sekkei.cohesion_ref_level);
  shift(sekkei.calc_bottom_level);
  shift(sekkei.superstructure_top);
  shift(sekkei.sheet_pile_top);
  shift(sekkei.tie_level);
  shift(data.HikaeJk.tie_level);
  shift(data.HikaebanJk.slab_top);
  shift(data.HikaebanJk.slab_bottom);
  shift(data.HikaebanJk.tie_level);
  shift(data.HikaekumiJk.cap_top);
  shift(data.HikaekumiJk.cap_bottom);
  shift(data.HikaekumiJk.tie_level);
  shift(data.YaitaJk.virtual_seabed_level[0]);
  shift(data.YaitaJk.virtual_seabed_level[1]);
  // Shifted like the levels around it, so the code treats this value as an elevation and not as a
  // length.
  shift(data.YaitaJk.embedment_depth);
  // The reference-moment levels are depths below the range start and the tie,
  // which move with the levels themselves: shifting them would move every one.
  shift(data.HikaeJk.embedment_depth);
  shift(data.HikaekumiJk.pipe_bottom[0]);
  shift(data.HikaekumiJk.pipe_bottom[1]);
  shift(data.HikaekumiJk.h_bottom[0]);
  shift(data.HikaekumiJk.h_bottom[1]);

  auto& dosou = data.DosouJk;
  auto shift_rows = [&](auto& rows, int set) {
    // The stored count is limited to the rows that exist, so a negative or too large one cannot
    // lead outside the array. Rows beyond the count keep their level.
    const int count = std::clamp<int>(dosou.layer_counts[static_cast<std::size_t>(set)], 0, static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i) shift(rows[static_cast<std::size_t>(i)].top_level);
  };
  shift_rows(dosou.active_layers, DosouJkRecord::kLandSide);
  shift(dosou.backfill_top);
  shift(dosou.backfill_bottom);
  shift_rows(dosou.replacement_layers, DosouJkRecord::kReplacement);
  shift_rows(dosou.passive_layers, DosouJkRecord::kSeaSide);

  for (auto* forces : {&data.GairyokuJk.persistent_forces, &data.GairyokuJk.seismic_forces})
    for (int i = 0; i < 3; ++i) {
      SonotaPRow& row = (*forces)[static_cast<std::size_t>(i)];
      // The size of the force decides, not its sign: a row with -5 is shifted, while one with 0
      // keeps its height.
      if (std::abs(row.force) >= kNoForce) shift(row.height);
    }
}

void set_settlement_Click(Form1& form) {
  double s = 0;
  {
    settlement_Dlg dialog(&form);
    dialog.Text1()->setText("0.00");
    dialog.exec();
    if (dialog.g_ButtonFlagString != "OK") return;
    s = parse_double_prefix(dialog.Text1()->text().toStdString());
  }
  // Stored only after the dialog is confirmed, and before the shift, so that levels just typed on
  // a page are lowered too. Cancelling leaves the design data alone.
  store_all_pages();
  apply_settlement(design_data(), s);
  // The page on screen shows the shifted values, so that its next store keeps them.
  for (const PageEntry& page : page_registry().pages())
    if (page.tab == form.tab_no && page.fill) page.fill(design_data());
  // Runs after the fill, so that the rules work on the controls with their new values.
  page_registry().apply_rules();
}

}  // namespace kpz
