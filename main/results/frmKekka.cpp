/*
 * Builds a fixed-size modal dialog of six tab pages out of individually placed labels, then fills
 * them with texts computed from the result files. The two halves are linked by object names such
 * as lblTai_4, an array name and a number: build gives one to each label and show_texts looks the
 * labels up by it. Which pages and which anchorage rows appear is decided by the flags in texts_,
 * not by the layout. The index arithmetic in build therefore has to match that of the code filling
 * KekkaTexts.
 */
#include "main/results/frmKekka.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "platform/form_script.h"

namespace kpz {
namespace {

// The form is 8160 x 5325 twips; 15 twips to a pixel.
constexpr int kWidth = 8160 / 15;
// In pixels the form is 544 by 355.
constexpr int kHeight = 5325 / 15;

// Distance from one grid row to the next; labels are two pixels lower than this, which leaves a
// gap between rows.
constexpr int kRowH = 22;

// Where a grid's row titles and its three state columns lie.
struct Columns {
  // Pixels relative to the parent widget. x has three entries, so a grid can take no more than
  // three state columns.
  int title_x, title_w;
  int x[3];
  int w;
};
// The pages' own grids; the framed ones fit inside their frames (kWidth - 30).
constexpr Columns kPageColumns{8, 164, {176, 292, 408}, 114};
// The last column ends at 376 + 120 = 496, inside the frame width of 544 - 30 = 514; kPageColumns
// would end at 522 and be cut off.
constexpr Columns kWaleColumns{8, 120, {132, 254, 376}, 120};
// Capacity, load and mark in each state column.
constexpr Columns kBearingColumns{8, 56, {68, 214, 360}, 144};
// Two values, a mark and two one-pixel gaps fill a bearing column exactly: 64 + 1 + 64 + 1 + 14 =
// 144.
constexpr int kBearingValueW = 64, kBearingMarkW = 14;

constexpr int kTitleX = kPageColumns.title_x;
constexpr int kColumnX[3] = {kPageColumns.x[0], kPageColumns.x[1], kPageColumns.x[2]}, kColumnW = kPageColumns.w;

// Selects frame and alignment in add: titles are centred without a frame, values right-aligned,
// marks centred and names left-aligned.
enum class Cell { Name, Title, Value, Mark };

// The parent owns the returned label. Use each pair of array and index once per form: show_texts
// finds one label per name, so a second one would stay empty.
QLabel* add(QWidget* parent, const char* array, int index, Cell cell, int x, int y, int w) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(array) + '_' + QString::number(index));
  label->setGeometry(x, y, w, kRowH - 2);
  label->setFrameShape(cell == Cell::Title ? QFrame::NoFrame : QFrame::Box);
  label->setAlignment(Qt::AlignVCenter | (cell == Cell::Value   ? Qt::AlignRight
                                          : cell == Cell::Mark  ? Qt::AlignHCenter
                                          : cell == Cell::Title ? Qt::AlignHCenter
                                                                : Qt::AlignLeft));
  // Without this the label would not paint the Window colour set below.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  label->setPalette(palette);
  return label;
}

// Column titles over the three (or two) state columns, row titles at the left.
void add_grid_titles(QWidget* page, std::initializer_list<int> columns, std::initializer_list<int> rows, int y,
                     const Columns& at = kPageColumns) {
  int c = 0;
  for (int title : columns) add(page, "lblTitle", title, Cell::Title, at.x[c++], y, at.w);
  // Starts at 1 because the column titles occupy the grid's first line: with y = 40 the first row
  // title lies at 62.
  int r = 1;
  for (int title : rows) add(page, "lblTitle", title, Cell::Title, at.title_x, y + kRowH * r++, at.title_w);
}

// A value and its mark in one state column.
void add_pair(QWidget* page, const char* array, int value, int s, int y, const Columns& at = kPageColumns) {
  // In a column 114 wide the value takes 88 pixels and the mark starts at 90. The mark's number is
  // the value's plus one, which the code filling the texts relies on.
  add(page, array, value, Cell::Value, at.x[s], y, at.w - 26);
  add(page, array, value + 1, Cell::Mark, at.x[s] + at.w - 24, y, 22);
}

}  // namespace

frmKekka::frmKekka(const std::filesystem::path& folder, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmKekka");
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(kWidth, kHeight);
  setModal(true);
  // The labels must exist before show_texts looks them up. The files are read once, here, so later
  // changes to them do not reach an open form.
  build();
  texts_ = fill_kekka_pages(read_kekka_results(folder));
  show_texts();
}

// Places the labels without text. Pages are added in the order that tab_visible uses, so page i
// here is entry i there.
void frmKekka::build() {
  tabKekka_ = new QTabWidget(this);
  tabKekka_->setObjectName("tabKekka");
  tabKekka_->setGeometry(6, 6, kWidth - 12, kHeight - 50);
  const char* captions[6] = {"前面矢板", "タイ材", "腹起し材", "控え工", "控え工", "支持力"};
  QWidget* pages[6];
  for (int i = 0; i < 6; ++i) {
    // The page is created without a parent; addTab takes ownership of it.
    pages[i] = new QWidget;
    tabKekka_->addTab(pages[i], QString::fromUtf8(captions[i]));
  }

  // Front sheet pile.
  add(pages[0], "lblZen", 0, Cell::Name, kTitleX, 10, 400);
  add_grid_titles(pages[0], {0, 1}, {2, 3, 4}, 40);
  // Each state takes three numbers: value, mark and depth. State 1 gets 4, 5 and 6, and 7 is the
  // cell below that spans both columns.
  for (int s = 0; s < 2; ++s) {
    add_pair(pages[0], "lblZen", 3 * s + 1, s, 40 + kRowH);
    add(pages[0], "lblZen", 3 * s + 3, Cell::Value, kColumnX[s], 40 + 2 * kRowH, kColumnW - 26);
  }
  add(pages[0], "lblZen", 7, Cell::Value, kColumnX[0], 40 + 3 * kRowH, 2 * kColumnW);

  // Tie member.
  add(pages[1], "lblTai", 0, Cell::Name, kTitleX, 10, 500);
  add_grid_titles(pages[1], {9, 8, 36}, {7, 6, 5}, 40);
  // Numbered like the front wall with a third state, so the states end at 9 and the shared last
  // row takes 10 and 11.
  for (int s = 0; s < 3; ++s) {
    add_pair(pages[1], "lblTai", 3 * s + 1, s, 40 + kRowH);
    add(pages[1], "lblTai", 3 * s + 3, Cell::Value, kColumnX[s], 40 + 2 * kRowH, kColumnW - 26);
  }
  // One length for all states: the cell runs from 176 to 496, where the third column's value part
  // ends, so its mark lines up with the marks above.
  add(pages[1], "lblTai", 10, Cell::Value, kColumnX[0], 40 + 3 * kRowH, kColumnX[2] + kColumnW - 26 - kColumnX[0]);
  add(pages[1], "lblTai", 11, Cell::Mark, kColumnX[2] + kColumnW - 24, 40 + 3 * kRowH, 22);

  // Wales, one frame per side.
  const int wale_titles[2][4] = {{10, 11, 41, 12}, {13, 14, 44, 15}};
  // Each side takes seven numbers, a name and three pairs. Side 1, state 2 gives 7 + 4 + 1 = 12
  // for the value and 13 for the mark.
  for (int j = 0; j < 2; ++j) {
    auto* frame = new QGroupBox(QString::fromUtf8(j == 0 ? "前面矢板側" : "控え工側"), pages[2]);
    frame->setObjectName(j == 0 ? "Frame1" : "Frame2");
    frame->setGeometry(4, 4 + 130 * j, kWidth - 30, 124);
    add(frame, "lblHra", 7 * j, Cell::Name, kTitleX, 20, 400);
    add_grid_titles(frame, {wale_titles[j][0], wale_titles[j][1], wale_titles[j][2]}, {wale_titles[j][3]}, 46,
                    kWaleColumns);
    for (int s = 0; s < 3; ++s) add_pair(frame, "lblHra", 7 * j + 2 * s + 1, s, 46 + kRowH, kWaleColumns);
  }

  // Anchorage, single member or anchor slab.
  add(pages[3], "lblHke", 0, Cell::Name, kTitleX, 10, 400);
  add_grid_titles(pages[3], {20, 19, 45}, {18, 21, 17, 16}, 40);
  // Five numbers per state: two pairs and a depth, so state 2 gets 11 to 15. For an anchor slab
  // show_texts hides some of these cells.
  for (int s = 0; s < 3; ++s) {
    add_pair(pages[3], "lblHke", 5 * s + 1, s, 40 + kRowH);
    add_pair(pages[3], "lblHke", 5 * s + 3, s, 40 + 2 * kRowH);
    add(pages[3], "lblHke", 5 * s + 5, Cell::Value, kColumnX[s], 40 + 3 * kRowH, kColumnW - 26);
  }
  add(pages[3], "lblHke", 16, Cell::Value, kColumnX[0], 40 + 4 * kRowH, 3 * kColumnW);

  // Anchorage, coupled piles: push pile above, pull pile below.
  const int pile_titles[2][8] = {{34, 23, 24, 46, 25, 22, 26, 27}, {35, 29, 30, 47, 31, 28, 32, 33}};
  // Fourteen numbers per pile: the name, four per state and 13 for the depth. The last row ends 5
  // * 22 + 20 = 130 below top, inside the step of 138 between the blocks.
  for (int k = 0; k < 2; ++k) {
    const int top = 4 + 138 * k;
    const int* t = pile_titles[k];
    add(pages[4], "lblTitle", t[0], Cell::Title, kTitleX, top, 80);
    add(pages[4], "lblHkm", 14 * k, Cell::Name, kTitleX + 84, top, 400);
    add_grid_titles(pages[4], {t[1], t[2], t[3]}, {t[4], t[5], t[6], t[7]}, top + kRowH);
    for (int s = 0; s < 3; ++s) {
      add_pair(pages[4], "lblHkm", 14 * k + 4 * s + 1, s, top + 2 * kRowH);
      // The two displacement rows carry values without marks.
      for (int row = 0; row < 2; ++row)
        add(pages[4], "lblHkm", 14 * k + 4 * s + 3 + row, Cell::Value, kColumnX[s], top + (3 + row) * kRowH,
            kColumnW - 26);
    }
    add(pages[4], "lblHkm", 14 * k + 13, Cell::Value, kColumnX[0], top + 5 * kRowH, 3 * kColumnW);
  }

  // Bearing capacity and negative skin friction.
  auto* bearing = new QGroupBox(QString::fromUtf8("支持力(kN/本)"), pages[5]);
  bearing->setObjectName("Frame3");
  bearing->setGeometry(4, 4, kWidth - 30, 110);
  add_grid_titles(bearing, {40, 39, 48}, {38, 37}, 20, kBearingColumns);
  // Six numbers per state, three per pile: state 2, pile 1 starts at 12 + 3 = 15, which leaves 18
  // to 21 for the friction rows.
  for (int s = 0; s < 3; ++s) {
    for (int pile = 0; pile < 2; ++pile) {
      const int y = 20 + kRowH * (pile + 1), first = 6 * s + 3 * pile, x = kBearingColumns.x[s];
      add(bearing, "lblSiji", first, Cell::Value, x, y, kBearingValueW);
      add(bearing, "lblSiji", first + 1, Cell::Value, x + kBearingValueW + 1, y, kBearingValueW);
      add(bearing, "lblSiji", first + 2, Cell::Mark, x + 2 * kBearingValueW + 2, y, kBearingMarkW);
    }
  }
  auto* friction = new QGroupBox(QString::fromUtf8("負の周面摩擦力(kN)"), pages[5]);
  friction->setObjectName("Frame4");
  friction->setGeometry(4, 120, kWidth - 30, 80);
  for (int row = 0; row < 2; ++row) {
    const int y = 22 + kRowH * row;
    add(friction, "lblTitle", 42 + row, Cell::Title, kTitleX, y, 260);
    add(friction, "lblSiji", 18 + 2 * row, Cell::Value, 280, y, 90);
    add(friction, "lblSiji", 19 + 2 * row, Cell::Mark, 374, y, 22);
  }

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setGeometry((kWidth - 96) / 2, kHeight - 38, 96, 28);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The lookup starts at the form and also searches nested pages and frames, so a label can move to
// another parent without a change here.
void frmKekka::show_texts() {
  auto set = [this](const char* array, std::size_t index, const std::string& text) {
    // A text whose label is not on the form is passed over.
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(array) + '_' + QString::number(index)))
      label->setText(QString::fromStdString(text));
  };
  for (std::size_t i = 0; i < texts_.lblZen.size(); ++i) set("lblZen", i, texts_.lblZen[i]);
  for (std::size_t i = 0; i < texts_.lblTai.size(); ++i) set("lblTai", i, texts_.lblTai[i]);
  for (std::size_t i = 0; i < texts_.lblHra.size(); ++i) set("lblHra", i, texts_.lblHra[i]);
  for (std::size_t i = 0; i < texts_.lblHke.size(); ++i) set("lblHke", i, texts_.lblHke[i]);
  for (std::size_t i = 0; i < texts_.lblHkm.size(); ++i) set("lblHkm", i, texts_.lblHkm[i]);
  for (std::size_t i = 0; i < texts_.lblSiji.size(); ++i) set("lblSiji", i, texts_.lblSiji[i]);
  for (std::size_t i = 0; i < texts_.lblTitle.size(); ++i) set("lblTitle", i, texts_.lblTitle[i]);
  for (std::size_t i = 0; i < texts_.lblHke_visible.size(); ++i)
    if (auto* label = findChild<QLabel*>("lblHke_" + QString::number(i)))
      label->setVisible(texts_.lblHke_visible[i]);
  // These two lookups have no null test, so build must keep creating row titles 16 and 17.
  findChild<QLabel*>("lblTitle_16")->setVisible(texts_.lblTitle16_visible);
  findChild<QLabel*>("lblTitle_17")->setVisible(texts_.lblTitle17_visible);
  // A hidden page is disabled too: Ctrl+Tab and the tab bar's keys pass over
  // disabled pages only.
  for (int i = 0; i < 6; ++i) {
    const bool visible = texts_.tab_visible[static_cast<std::size_t>(i)];
    tabKekka_->setTabVisible(i, visible);
    tabKekka_->setTabEnabled(i, visible);
  }
  // Page 0 is visible in every set of texts that fill_kekka_pages returns, so it can serve as the
  // start page.
  tabKekka_->setCurrentIndex(0);
}

// frameGeometry includes the title bar and borders, so the window as a whole is centred, on the
// full screen area and not on the part left free by the taskbar.
void frmKekka::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
  }
}

// Enter closes through the default button; Esc does nothing. The close box
// still closes, since it reaches closeEvent and not this handler.
void frmKekka::keyPressEvent(QKeyEvent* event) {
  // QDialog's own handler would reject the dialog on this key, so the event is accepted and not
  // passed on to it.
  if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void show_calculation_summary(const std::filesystem::path& folder, QWidget* owner) {
  // A scripted answer is taken before the form is constructed, so in that case no result file is
  // read and no window is built.
  if (scripted_form_answer(frmKekka::kCaption, "OK")) return;
  frmKekka form(folder, owner);
  form.exec();
}

}  // namespace kpz
