#include "main/anchorslab/frmHkBanKekka.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "main/anchorslab/anchor_slab_design.h"
#include "platform/form_script.h"

namespace kpz {

namespace {

QString fixed(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  if (text.startsWith("-") && text.toDouble() == 0) text.remove(0, 1);  // no "-0.000"
  return text;
}

const char* const kSigmaStates[] = {"常時", "地震時", "けん引時"};
const char* const kGanmaStates[] = {"永続状態", "変動状態"};
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

QString ban_mark(bool passes) { return passes ? "○" : "×"; }

frmHkBanKekka::frmHkBanKekka(const AnchorSlabDesign& design, QWidget* owner) : QDialog(owner), design_(design) {
  setObjectName("frmHkBanKekka");
  setWindowTitle(kCaption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("tabHkeBanKekka");
  const char* const titles[] = {"水平筋", "鉛直筋", "水平筋", "鉛直筋"};
  for (int i = 0; i < 4; ++i) {
    pages_[i] = new QWidget;
    grids_[i] = new QGridLayout(pages_[i]);
    tabs_->addTab(pages_[i], titles[i]);
  }
  layout->addWidget(tabs_);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);

  const bool limit_state = design.limit_state;
  for (int i = 0; i < 4; ++i) tabs_->setTabVisible(i, (i >= 2) == limit_state);
  for (int d = 0; d < 2; ++d) {
    if (limit_state) fill_ganma_page(2 + d, d);
    else fill_sigma_page(d, d);
  }
  tabs_->setCurrentIndex(limit_state ? 2 : 0);
}

void frmHkBanKekka::put(int page, int row, int column, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, pages_[page]);
  label->setAlignment(align);
  label->setObjectName(QString("cell_%1_%2").arg(row).arg(column));
  grids_[page]->addWidget(label, row, column);
}

QString frmHkBanKekka::cell(int page, int row, int column) const {
  auto* item = grids_[page]->itemAtPosition(row, column);
  auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  return label ? label->text() : QString();
}

void frmHkBanKekka::fill_sigma_page(int page, int d) {
  const CCalBanSigma* any = design_.cs[d][0].get();
  put(page, 0, 0, QString::fromStdString(any ? any->TekKei() : std::string()), kLeft);
  put(page, 0, 1, "ctc", kCentre);
  put(page, 0, 2, any ? fixed(any->Pit(), 0) : QString(), kLeft);
  const char* const rows[] = {"M (kN·m)", "S (kN)", "σs (N/mm2)", "σsa", "", "σc (N/mm2)", "σca", "",
                              "τ (N/mm2)", "τa", "", "τ0 (N/mm2)", "τ0a", ""};
  for (int r = 0; r < 14; ++r) put(page, 2 + r, 0, rows[r], kLeft);
  for (int s = 0; s < 3; ++s) {
    put(page, 1, 1 + s, kSigmaStates[s], kCentre);
    const CCalBanSigma* c = design_.cs[d][s].get();
    if (!c) {
      for (int r = 0; r < 14; ++r) put(page, 2 + r, 1 + s, "─", kCentre);
      continue;
    }
    put(page, 2, 1 + s, fixed(c->M(), 3), kRight);
    put(page, 3, 1 + s, fixed(c->S(), 3), kRight);
    const double stress[4][2] = {{c->Sigmas(), c->Sigmasa()},
                                 {c->Sigmac(), c->Sigmaca()},
                                 {c->Tau(), c->Taua()},
                                 {c->Tauzero(), c->Tauzeroa()}};
    for (int k = 0; k < 4; ++k) {
      put(page, 4 + 3 * k, 1 + s, fixed(stress[k][0], 2), kRight);
      put(page, 5 + 3 * k, 1 + s, fixed(stress[k][1], 2), kRight);
      put(page, 6 + 3 * k, 1 + s, ban_mark(stress[k][0] <= stress[k][1]), kCentre);
    }
  }
}

void frmHkBanKekka::fill_ganma_page(int page, int d) {
  const CCalBanGanma* any = design_.cg[d][0].get();
  put(page, 0, 0, QString::fromStdString(any ? any->TekKei() : std::string()), kLeft);
  put(page, 0, 1, "ctc", kCentre);
  put(page, 0, 2, any ? fixed(any->Pit(), 0) : QString(), kLeft);
  const char* const rows[] = {"Md (kN·m)", "Vd (kN)", "γi·Md/Mud", "", "γi·Vd/Vyd", "",
                              "w (cm)", "Wlim (cm)", "", "γi·Vd/(0.7Vcd)", "", "σ'c (N/mm2)", ""};
  for (int r = 0; r < 13; ++r) put(page, 2 + r, 0, rows[r], kLeft);
  for (int s = 0; s < 2; ++s) {
    put(page, 1, 1 + s, kGanmaStates[s], kCentre);
    const CCalBanGanma* g = design_.cg[d][s].get();
    if (!g) {
      for (int r = 0; r < 13; ++r) put(page, 2 + r, 1 + s, "─", kCentre);
      continue;
    }
    const double a0 = ban_value(g->ans(0)), a1 = ban_value(g->ans(1)), a2 = ban_value(g->ans(2));
    const double a3 = ban_value(g->ans(3)), a4 = ban_value(g->ans(4));
    put(page, 2, 1 + s, fixed(ban_value(g->Md(0)), 3), kRight);
    put(page, 3, 1 + s, fixed(ban_value(g->Vd(0)), 3), kRight);
    put(page, 4, 1 + s, fixed(a0, 2), kRight);
    put(page, 5, 1 + s, ban_mark(a0 <= 1), kCentre);
    put(page, 6, 1 + s, fixed(a1, 2), kRight);
    put(page, 7, 1 + s, ban_mark(a1 <= 1), kCentre);
    put(page, 8, 1 + s, fixed(a2, 6), kRight);
    put(page, 9, 1 + s, fixed(g->Wlim(), 6), kRight);
    put(page, 10, 1 + s, ban_mark(a2 <= g->Wlim()), kCentre);
    put(page, 11, 1 + s, fixed(a3, 2), kRight);
    put(page, 12, 1 + s, ban_mark(a3 <= 1), kCentre);
    put(page, 13, 1 + s, fixed(a4, 2), kRight);
    put(page, 14, 1 + s, ban_mark(0.4 * g->fdck() >= a4), kCentre);
  }
}

void show_hk_ban_kekka(QWidget& main_window, const AnchorSlabDesign& design) {
  if (scripted_form_answer(frmHkBanKekka::kCaption, "OK")) return;
  frmHkBanKekka form(design, &main_window);
  form.exec();
}

}  // namespace kpz
