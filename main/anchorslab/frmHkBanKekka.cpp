/*
 * Shows a computed design in a fixed-size dialog that has two pages for allowable stress and two
 * for limit state. The constructor builds all four, registering each value label under an index in
 * kekka_, then hides the pair not in use and fills the other. The fill functions reach labels by
 * index alone, so building must come first and both sides must keep the same numbering. Positions
 * are written in twips, scaled by one common factor and, on the pages, shifted up by the height of
 * the tab strip.
 */
#include "main/anchorslab/frmHkBanKekka.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include "main/anchorslab/anchor_slab_design.h"
#include "platform/form_script.h"

namespace kpz {

namespace {

// The widest text each kind of value label can get: every digit place of its pattern filled.
const char* const kWidestValues[] = {"999999.999", "9999999.99", "999.999999"};
// Equals the width that kekka() gives number labels; the two must change together, or the scale is
// measured against the wrong room.
constexpr int kValueTwips = 885;
// Row captions and the room the form gives them.
const char* const kWidestCaption = "許容せん断応力度(N/mm2)";
// Equals the width passed for the row captions in both page builders.
constexpr int kCaptionTwips = 2220;

// A small negative such as -0.0004 at three decimals prints as "-0.000"; that text reads back as
// 0, so the sign is removed.
QString fixed(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  if (text.startsWith("-") && text.toDouble() == 0) text.remove(0, 1);  // no "-0.000"
  return text;
}

enum Kind { kNumber, kMark, kName };
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const QString kDash = "─";
// The bar name and the pitch sit inside their boxes.
constexpr int kNameInsetX = 120, kNameInsetY = 60;

// Allowable-stress pages: rows of M, S, σs, σc, τ, τ0; columns by state.
constexpr int kSigmaRowY[] = {1680, 2100, 2520, 2940, 3360, 3780};
// The three arrays are indexed by state. Forces have a cell to themselves, while stresses start
// further left to leave room for the mark beside them.
constexpr int kSigmaForceX[] = {3060, 4860, 6720};
constexpr int kSigmaStressX[] = {2640, 4380, 6240};
constexpr int kSigmaMarkX[] = {3840, 5640, 7500};
// Limit-state pages: persistent, variable, serviceability columns.
constexpr int kGanmaForceX[] = {3360, 4980, 6480};
constexpr int kGanmaCheckX[] = {2940, 4500, 6060};
constexpr int kGanmaMarkX[] = {4080, 5640, 7200};

}  // namespace

QString ban_mark(bool passes) { return passes ? "○" : "×"; }

// The design holds unique_ptr members and cannot be copied, so design_ refers to the caller's
// object, which must outlive the form.
frmHkBanKekka::frmHkBanKekka(const AnchorSlabDesign& design, QWidget* owner) : QDialog(owner), design_(design) {
  setObjectName("frmHkBanKekka");
  scale_ = layout_scale(font());
  setWindowTitle(kCaption);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(8160), px(5325));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("tabHkeBanKekka");
  tabs_->setGeometry(px(90), px(120), px(7965), px(4455));
  // The captions repeat because only one pair is visible at a time: pages 0 and 1 for allowable
  // stress, 2 and 3 for limit state, horizontal bars first in each.
  const char* const captions[] = {"水平筋", "鉛直筋", "水平筋", "鉛直筋"};
  for (int i = 0; i < 4; ++i) {
    pages_[i] = new QWidget;
    tabs_->addTab(pages_[i], captions[i]);
  }
  // Taken once the tabs exist, as they determine the height, and before the pages are built,
  // because rule, box and add_label subtract it.
  strip_ = tabs_->tabBar()->sizeHint().height();
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  ok->setGeometry(px(3090), px(4654), px(1995), px(495));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  for (int i = 0; i < 2; ++i) build_sigma_page(i);
  for (int i = 0; i < 2; ++i) build_ganma_page(2 + i);
  const bool limit_state = design.limit_state;
  for (int i = 0; i < 4; ++i) tabs_->setTabVisible(i, (i >= 2) == limit_state);
  for (int i = 0; i < 2; ++i) {
    if (limit_state) fill_ganma_page(i);
    else fill_sigma_page(i);
  }
  tabs_->setCurrentIndex(limit_state ? 2 : 0);
}

double frmHkBanKekka::layout_scale(const QFont& font) {
  // The form was drawn for a narrower font: it grows as a whole, so that every
  // value and caption keeps its room and every rule its place.
  const QFontMetrics metrics(font);
  // Starting from 1, the scale can only grow. At 15 twips to a pixel the value room of 885 is 59
  // pixels, so a text of 70 plus a margin of 2 gives 72 / 59 = 1.22.
  double scale = 1;
  for (const char* text : kWidestValues)
    scale = std::max(scale, (metrics.horizontalAdvance(text) + 2) * 15.0 / kValueTwips);
  scale = std::max(scale, (metrics.horizontalAdvance(QString::fromUtf8(kWidestCaption)) + 4) * 15.0 / kCaptionTwips);
  return scale;
}

// Adding a half before the cast rounds to the nearest pixel for positions that are not negative:
// 4654 at scale 1 is 310.27 and gives 310.
int frmHkBanKekka::px(int twips) const { return static_cast<int>(twips * scale_ / 15.0 + 0.5); }

// Draws a horizontal line when y1 equals y2, otherwise a vertical one at x1. The length is the
// difference of two rounded positions rather than a rounded length, so the ends meet other lines
// drawn at the same coordinates.
void frmHkBanKekka::rule(int page, int x1, int y1, int x2, int y2, bool heavy) {
  auto* line = new QFrame(pages_[page]);
  line->setObjectName(QString("Line1_%1").arg(lines_++));
  line->setFrameShape(y1 == y2 ? QFrame::HLine : QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  const int width = heavy ? 2 : 1;
  line->setLineWidth(width);
  if (y1 == y2)
    line->setGeometry(px(x1), px(y1) - strip_, px(x2) - px(x1), width);
  else
    line->setGeometry(px(x1), px(y1) - strip_, width, px(y2) - px(y1));
}

void frmHkBanKekka::box(int page, int x, int y, int w, int h) {
  auto* shape = new QFrame(pages_[page]);
  shape->setObjectName(QString("Shape1_%1").arg(shapes_++));
  shape->setFrameShape(QFrame::Box);
  shape->setFrameShadow(QFrame::Plain);
  shape->setGeometry(px(x), px(y) - strip_, px(w), px(h));
  shape->lower();
}

void frmHkBanKekka::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // On the screen's centre, not the owner's.
  if (QScreen* screen = this->screen()) {
    // Uses the frame, title bar included, so that the whole window and not just its contents is
    // centred.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
}

QLabel* frmHkBanKekka::add_label(int page, int x, int y, int w, int h, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, pages_[page]);
  // The drawn positions count from the top of the tab control, strip included.
  label->setGeometry(px(x), px(y) - strip_, px(w), px(h));
  label->setAlignment(align);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  // Value labels get the tooltip background to stand out from the page; title() switches the fill
  // off again for captions.
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
  label->setPalette(palette);
  return label;
}

// Creates an empty value label and stores it under index for the fill functions. Using an index
// twice would leave the first label on the page but out of their reach.
void frmHkBanKekka::kekka(int index, int page, int x, int y, int kind) {
  const int width = kind == kNumber ? 885 : kind == kMark ? 195 : 585;
  const Qt::Alignment align = kind == kNumber ? kRight : kind == kMark ? kCentre : kLeft;
  QLabel* label = add_label(page, x, y, width, 225, QString(), align);
  label->setObjectName(QString("lblKekka_%1").arg(index));
  kekka_[index] = label;
}

void frmHkBanKekka::title(int page, int x, int y, int w, int h, const QString& text) {
  QLabel* label = add_label(page, x, y, w, h, text, kLeft);
  label->setAutoFillBackground(false);
  label->setObjectName(QString("lblTitle_%1").arg(titles_++));
}

// Each page takes 32 indices: two for bar name and pitch, then ten per state for moment, shear and
// four pairs of stress and mark. On page 1, state 2 has n = 32 + 20 = 52, so its moment is at 54
// and its last mark at 63.
void frmHkBanKekka::build_sigma_page(int i) {
  const int page = i;
  box(page, 120, 660, 825, 345);
  box(page, 1440, 660, 825, 345);
  kekka(32 * i, page, 120 + kNameInsetX, 660 + kNameInsetY, kName);
  kekka(32 * i + 1, page, 1440 + kNameInsetX, 660 + kNameInsetY, kName);
  add_label(page, 1080, 720, 300, 225, "ctc", kCentre)->setObjectName(QString("Label1_%1").arg(i));
  box(page, 120, 1140, 7785, 2955);
  // Column captions, then one row per line; the stress rows split value and mark.
  constexpr int kLeft = 120, kRight = 7905, kTop = 1140, kBottom = 4095;
  rule(page, kLeft, 1560, kRight, 1560, true);
  for (int y : {1980, 2400, 2820, 3240, 3660}) rule(page, kLeft, y, kRight, y, false);
  for (int x : {2460, 4200, 6000}) rule(page, x, kTop, x, kBottom, true);
  for (int x : {3660, 5460, 7320}) rule(page, x, 2400, x, kBottom, false);
  const char* const rows[] = {"曲げモーメント(kN･m)", "せん断力(kN)", "許容引張応力度(N/mm2)",
                              "許容圧縮応力度(N/mm2)", "許容せん断応力度(N/mm2)", "許容付着応力度(N/mm2)"};
  for (int r = 0; r < 6; ++r) title(page, 180, kSigmaRowY[r], 2220, 225, rows[r]);
  const char* const columns[] = {"常時", "地震時", "けん引時"};
  for (int k = 0; k < 3; ++k) {
    title(page, kSigmaStressX[k] + 300, 1260, 1200, 225, columns[k]);
    const int n = 32 * i + 10 * k;
    kekka(n + 2, page, kSigmaForceX[k], kSigmaRowY[0], kNumber);
    kekka(n + 3, page, kSigmaForceX[k], kSigmaRowY[1], kNumber);
    for (int r = 0; r < 4; ++r) {
      kekka(n + 4 + 2 * r, page, kSigmaStressX[k], kSigmaRowY[2 + r], kNumber);
      kekka(n + 5 + 2 * r, page, kSigmaMarkX[k], kSigmaRowY[2 + r], kMark);
    }
  }
}

// Page 2 uses indices 64 to 83 and page 3 uses 84 to 103. The concrete-stress cells lie after both
// blocks, at 104 to 107, which is why they step by 2 * i instead of 20 * i.
void frmHkBanKekka::build_ganma_page(int page) {
  const int i = page - 2;
  box(page, 480, 780, 825, 345);
  box(page, 1800, 780, 825, 345);
  kekka(20 * i + 64, page, 480 + kNameInsetX, 780 + kNameInsetY, kName);
  kekka(20 * i + 65, page, 1800 + kNameInsetX, 780 + kNameInsetY, kName);
  add_label(page, 1440, 840, 300, 225, "ctc", kCentre)->setObjectName(QString("Label1_%1").arg(page));
  box(page, 480, 1260, 7065, 2955);
  // Heavy rules round the state columns and under the captions; the ultimate
  // columns share a caption above their own; light rules between the rows.
  constexpr int kLeft = 480, kRight = 7545, kTop = 1260, kBottom = 4215;
  rule(page, kLeft, 2100, kRight, 2100, true);
  for (int x : {2820, 5970}) rule(page, x, kTop, x, kBottom, true);
  rule(page, 2820, 1740, 5970, 1740, false);
  rule(page, 4395, 1740, 4395, kBottom, true);
  for (int y : {2625, 2960, 3380, 3800}) rule(page, kLeft, y, kRight, y, false);
  // The compressive-stress row has no ultimate-state cells: a line goes through them.
  rule(page, 2820, 3592, 5970, 3592, false);
  title(page, 540, 2160, 2220, 450, QString("曲げﾓｰﾒﾝﾄの設計用値") + QString(17, QChar(0x3000)) + "(kN･m)");
  // title() returns nothing, so the caption is found again by the number it has just been given,
  // titles_ - 1. Wrapping lets its long text use the two-line height of 450.
  pages_[page]->findChild<QLabel*>(QString("lblTitle_%1").arg(titles_ - 1))->setWordWrap(true);
  title(page, 540, 2640, 2220, 225, "せん断力の設計用値(kN)");
  title(page, 540, 3060, 2220, 225, "曲げに対する照査");
  title(page, 540, 3480, 2220, 225, "圧縮応力度に対する照査");
  title(page, 540, 3900, 2220, 225, "せん断に対する照査");
  title(page, 3840, 1380, 1400, 225, "終局限界状態");
  title(page, 3240, 1800, 1000, 225, "永続状態");
  title(page, 4800, 1800, 1000, 225, "変動状態");
  title(page, 6180, 1560, 1400, 225, "使用限界状態");
  for (int k = 0; k < 2; ++k) {
    const int n = 20 * i + 6 * k + 66;
    kekka(n, page, kGanmaForceX[k], 2220, kNumber);
    kekka(n + 1, page, kGanmaForceX[k], 2640, kNumber);
    kekka(n + 2, page, kGanmaCheckX[k], 3060, kNumber);
    kekka(n + 3, page, kGanmaMarkX[k], 3060, kMark);
    kekka(n + 4, page, kGanmaCheckX[k], 3900, kNumber);
    kekka(n + 5, page, kGanmaMarkX[k], 3900, kMark);
  }
  const int m = 20 * i;
  kekka(m + 78, page, kGanmaForceX[2], 2220, kNumber);
  kekka(m + 79, page, kGanmaForceX[2], 2640, kNumber);
  kekka(m + 80, page, kGanmaCheckX[2], 3060, kNumber);
  kekka(m + 81, page, kGanmaMarkX[2], 3060, kMark);
  kekka(2 * i + 104, page, kGanmaCheckX[2], 3480, kNumber);
  kekka(2 * i + 105, page, kGanmaMarkX[2], 3480, kMark);
  kekka(m + 82, page, kGanmaCheckX[2], 3900, kNumber);
  kekka(m + 83, page, kGanmaMarkX[2], 3900, kMark);
}

void frmHkBanKekka::fill_sigma_page(int i) {
  const bool seismic = design_.dat.situations == 2;    // Jyo_Jsn_Flag
  const bool traction = design_.dat.traction_flag == 1;  // KenFlag
  // An absent state gets dashes in all ten of its cells: on page 0 the seismic block is 12 to 21
  // and the traction block 22 to 31.
  if (!seismic)
    for (int n = 32 * i + 12; n <= 32 * i + 21; ++n) kekka_[n]->setText(kDash);
  if (!traction)
    for (int n = 32 * i + 22; n <= 32 * i + 31; ++n) kekka_[n]->setText(kDash);
  const CCalBanSigma* first = design_.cs[i][0].get();
  // State 0 supplies the bar name and pitch for the whole page, as the states of a direction share
  // one size; without it nothing more is filled.
  if (!first) return;
  kekka_[32 * i]->setText(QString::fromStdString(first->TekKei()));
  kekka_[32 * i + 1]->setText(QString::fromStdString(ban_text(first->Pit())));
  for (int k = 0; k < design_.case_count && k < 3; ++k) {
    if ((k == 1 && !seismic) || (k == 2 && !traction) || !design_.cs[i][k]) continue;
    const CCalBanSigma& c = *design_.cs[i][k];
    const int n = 32 * i + 10 * k;
    kekka_[n + 2]->setText(fixed(c.M(), 3));
    kekka_[n + 3]->setText(fixed(c.S(), 3));
    const double pairs[4][2] = {{c.Sigmas(), c.Sigmasa()}, {c.Sigmac(), c.Sigmaca()}, {c.Tau(), c.Taua()},
                                {c.Tauzero(), c.Tauzeroa()}};
    for (int r = 0; r < 4; ++r) {
      kekka_[n + 4 + 2 * r]->setText(fixed(pairs[r][0], 2));
      // Repeats the comparisons of Passes one stress at a time, so the page shows which limit is
      // exceeded.
      kekka_[n + 5 + 2 * r]->setText(ban_mark(pairs[r][0] <= pairs[r][1]));
    }
  }
}

void frmHkBanKekka::fill_ganma_page(int i) {
  if (design_.case_count == 1)
    for (int n = 20 * i + 72; n <= 20 * i + 77; ++n) kekka_[n]->setText(kDash);
  const CCalBanGanma* first = design_.cg[i][0].get();
  if (!first) return;
  kekka_[20 * i + 64]->setText(QString::fromStdString(first->TekKei()));
  kekka_[20 * i + 65]->setText(QString::fromStdString(ban_text(first->Pit())));
  for (int k = 0; k < design_.case_count && k < 2; ++k) {
    if (!design_.cg[i][k]) continue;
    const CCalBanGanma& g = *design_.cg[i][k];
    const int n = 20 * i + 6 * k + 66;
    // The getters return text that reads back exactly, so the marks compare the same doubles as
    // Passes, not the shortened text on screen.
    const double a0 = ban_value(g.ans(0)), a1 = ban_value(g.ans(1));
    kekka_[n]->setText(fixed(ban_value(g.Md(0)), 3));
    kekka_[n + 1]->setText(fixed(ban_value(g.Vd(0)), 3));
    kekka_[n + 2]->setText(fixed(a0, 2));
    kekka_[n + 3]->setText(ban_mark(a0 <= 1));
    kekka_[n + 4]->setText(fixed(a1, 2));
    kekka_[n + 5]->setText(ban_mark(a1 <= 1));
  }
  // The serviceability column is filled once, from the object of state 0. Its crack width is
  // marked against Wlim and its concrete stress against 0.4 of the strength, since neither is a
  // ratio to 1.
  const CCalBanGanma& g = *first;
  const int m = 20 * i;
  const double a2 = ban_value(g.ans(2)), a3 = ban_value(g.ans(3)), a4 = ban_value(g.ans(4));
  kekka_[m + 78]->setText(fixed(ban_value(g.Md(1)), 3));
  kekka_[m + 79]->setText(fixed(ban_value(g.Vd(1)), 3));
  kekka_[m + 80]->setText(fixed(a2, 6));
  kekka_[m + 81]->setText(ban_mark(a2 <= g.Wlim()));
  kekka_[2 * i + 104]->setText(fixed(a4, 2));
  kekka_[2 * i + 105]->setText(ban_mark(0.4 * g.fdck() >= a4));
  kekka_[m + 82]->setText(fixed(a3, 2));
  kekka_[m + 83]->setText(ban_mark(a3 <= 1));
}

// When scripted_form_answer returns true, no form is built or shown. Otherwise exec blocks until
// the dialog closes, so design stays alive for as long as the form refers to it.
void show_hk_ban_kekka(QWidget& main_window, const AnchorSlabDesign& design) {
  if (scripted_form_answer(frmHkBanKekka::kCaption, "OK")) return;
  frmHkBanKekka form(design, &main_window);
  form.exec();
}

}  // namespace kpz
