/*
 * Builds and runs the modal editor of the partial-factor set: three tab pages of text boxes over
 * copy_, a working record filled from GammaJk when the form is constructed. gamma_box_map joins
 * the two by pairing the number in a box's object name with the address of a factor, so one loop
 * fills the boxes and another reads them back. OK and Export collect the typed values through
 * put_gamma_jk, but only OK goes on to GammaJk; Import reads a file into copy_ and refills the
 * boxes. The page builders must run before the map is walked, since boxes are found by name.
 */
#include "main/catalogues/frmGamma.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "main/model/app_state.h"
#include "main/model/design_data.h"
#include "platform/desktop.h"
#include "platform/form_script.h"
#include "platform/help_window.h"
#include "platform/msgbox.h"
#include "platform/numfmt.h"

namespace kpz {
namespace {

std::filesystem::path g_start_folder;

const std::vector<FileFilter> kFilters = {{"控え用部分係数ﾃﾞｰﾀﾌｧｲﾙ (*.vkg)", {"vkg"}}};

// A row of a frame: its caption and its boxes by column (-1: no box there); a
// caption of two lines makes its row taller.
struct BoxRow {
  const char* symbol;
  const char* caption;
  int boxes[4];
  // Must agree with the line breaks written in caption, because add_rows sizes the row from this
  // number and doesn't count the breaks. With 2 the row is 22 + 16 = 38 pixels high.
  int lines = 1;
};

// The number is the only link between a box and its factor: add_rows names the box with it, and
// the loops over gamma_box_map find the box again by the same name.
QString box_name(int index) { return "txt_gmm_" + QString::number(index); }

// Two decimals are what the boxes carry, so a factor stored as 1.234 comes back as 1.23 once
// put_gamma_jk has read its box.
QString number_text(double value) { return QString::fromStdString(format_pattern(value, "###0.00")); }

double box_value(const QString& text) { return parse_double_prefix(text.trimmed().toStdString()); }

}  // namespace

// The pointers lead into s itself, so writing through them changes the record, and the map must
// not outlive it. Each number listed here needs a box made by one of the page builders: the
// constructor, set_gamma_jk and put_gamma_jk use the result of findChild without a null test. The
// numbers 112 to 122 are not in use.
std::vector<std::pair<int, double*>> gamma_box_map(GammaJkRecord& s) {
  std::vector<std::pair<int, double*>> map;
  auto three = [&](int first, auto& array) {
    for (int i = 0; i < 3; ++i) map.emplace_back(first + i, &array[i]);
  };
  auto& e = s.embedment;
  auto& st = s.stress;
  auto& t = s.traction;
  three(0, e.tan_phi);
  three(3, e.cohesion);
  three(6, e.effective_unit_weight);
  three(9, e.wall_friction);
  three(12, e.surcharge);
  three(15, e.residual_water);
  three(18, e.other_forces);
  map.emplace_back(21, &e.kh);
  three(22, e.structural_analysis);
  three(25, st.tan_phi);
  three(28, st.cohesion);
  three(31, st.effective_unit_weight);
  three(34, st.wall_friction);
  three(37, st.surcharge);
  three(40, st.residual_water);
  three(43, st.other_forces);
  map.emplace_back(46, &st.kh);
  three(47, st.yield_stress);
  three(50, st.structural_analysis);
  map.emplace_back(105, &t.tan_phi);
  map.emplace_back(106, &t.cohesion);
  map.emplace_back(107, &t.effective_unit_weight);
  map.emplace_back(108, &t.wall_friction);
  map.emplace_back(109, &t.surcharge);
  map.emplace_back(110, &t.residual_water);
  map.emplace_back(111, &t.other_forces);
  // Tie members: three boxes in a row, the traction column numbered after 122.
  auto tie = [&](int first, int last, TieFactors& array) {
    three(first, array);
    map.emplace_back(last, &array[3]);
  };
  // Pairs boxes 53, 54 and 55 with elements 0 to 2 and box 123 with element 3, the traction
  // column.
  tie(53, 123, s.tie_member.yield_stress);
  tie(56, 124, s.tie_member.structural_analysis);
  auto member = [&](int first, int last, MemberFactors& array) {
    map.emplace_back(first, &array[0]);
    map.emplace_back(first + 1, &array[1]);
    map.emplace_back(last, &array[2]);
  };
  // Pairs boxes 59 and 60 with elements 0 and 1 and box 125 with element 2, the traction column.
  member(59, 125, s.wale.yield_stress);
  member(61, 126, s.wale.structural_analysis);
  member(63, 127, s.anchor_pile.lateral_resistance);
  member(65, 128, s.anchor_pile.yield_stress);
  member(67, 129, s.anchor_pile.structural_analysis);
  member(69, 130, s.anchor_slab.active_pressure);
  member(71, 131, s.anchor_slab.passive_pressure);
  member(73, 132, s.anchor_slab.tie_reaction);
  member(75, 133, s.anchor_slab.structural_analysis);
  auto& c = s.coupled_piles;
  member(77, 134, c.superstructure_weight);
  member(79, 135, c.soil_on_superstructure);
  member(81, 136, c.surcharge);
  map.emplace_back(83, &c.kh);
  member(84, 137, c.lateral_subgrade);
  member(86, 138, c.yield_stress);
  member(88, 139, c.structural_analysis);
  auto& b = s.coupled_bearing;
  member(90, 140, b.cohesion);
  member(92, 141, b.n_value);
  member(94, 142, b.pullout_resistance);
  member(96, 143, b.pushin_resistance[GammaBearingFactors::kEndBearing]);
  member(98, 144, b.pushin_resistance[GammaBearingFactors::kFriction]);
  member(100, 145, b.structural_analysis);
  map.emplace_back(102, &b.nsf_skin);
  map.emplace_back(103, &b.nsf_tip);
  map.emplace_back(104, &b.nsf_compression);
  return map;
}

namespace {

constexpr int kRowHeight = 22;
constexpr int kLineHeight = 16;  // a further line of a row's caption
constexpr int kBoxWidth = 52;
// Column headings of two lines stand below the frame's caption, above its first row.
constexpr int kHeadingTop = 20;
constexpr int kHeaderHeight = 50;

// Lays out a frame of rows: captions in a column of caption_width, boxes in the
// columns after it; headings over the columns. A frame at least min_width wide
// (room for its caption) centres its columns in the room left. Returns the frame.
QGroupBox* add_rows(QWidget* parent, const QString& name, const QString& caption, int left, int top, int caption_width,
                    const std::vector<const char*>& headings, const std::vector<BoxRow>& rows, int& label_index,
                    int min_width = 0) {
  const int columns = static_cast<int>(headings.size());
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  // The width is 8 on the left, the captions, 56 for a column with its gap, and 6 on the right.
  // The traction frame of the first page has no captions and one column, so 8 + 56 + 6 = 70;
  // widened to 110 it has 40 to spare, and its column starts at 8 + 20 = 28.
  const int content = 8 + caption_width + columns * (kBoxWidth + 4) + 6;
  const int width = std::max(content, min_width);
  const int first_column = 8 + caption_width + (width - content) / 2;
  int height = kHeaderHeight + 6;
  for (const BoxRow& row : rows) height += kRowHeight + (row.lines - 1) * kLineHeight;
  frame->setGeometry(left, top, width, height);
  for (int col = 0; col < columns; ++col) {
    auto* heading = new QLabel(QString::fromUtf8(headings[col]), frame);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    heading->setWordWrap(true);
    heading->setGeometry(first_column + col * (kBoxWidth + 4) - 2, kHeadingTop, kBoxWidth + 4,
                         kHeaderHeight - kHeadingTop - 2);
  }
  int y = kHeaderHeight;
  for (const BoxRow& row : rows) {
    const int row_height = kRowHeight + (row.lines - 1) * kLineHeight;
    // A width of 0 means that the caller draws the captions itself; no label is made then, and
    // label_index stays where it was.
    if (caption_width > 0) {
      QString text = QString::fromUtf8(row.symbol);
      if (*row.caption) text += (text.isEmpty() ? "" : " ") + QString::fromUtf8(row.caption);
      auto* label = new QLabel(text, frame);
      label->setObjectName("lbl_gmm_" + QString::number(label_index++));
      label->setGeometry(8, y, caption_width - 4, row_height - 2);
    }
    for (int col = 0; col < columns; ++col) {
      const int index = row.boxes[col];
      if (index < 0) continue;
      auto* box = new QLineEdit(frame);
      box->setObjectName(box_name(index));
      box->setMaxLength(10);
      box->setAlignment(Qt::AlignRight);
      // In a taller row the box is centred against the caption: a row of 38 puts it (38 - 22) / 2
      // = 8 pixels down, a plain row 0.
      box->setGeometry(first_column + col * (kBoxWidth + 4), y + (row_height - kRowHeight) / 2, kBoxWidth,
                       kRowHeight - 3);
    }
    y += row_height;
  }
  return frame;
}

QGroupBox* add_page_frame(QWidget* page, int index) {
  auto* frame = new QGroupBox(page);
  frame->setObjectName("fra_tgmm_" + QString::number(index));
  frame->setFlat(true);
  // The rule picks the frame by its object name; a rule for QGroupBox alone would pass down to the
  // group boxes inside and take their borders as well.
  frame->setStyleSheet("QGroupBox#fra_tgmm_" + QString::number(index) + " { border: 0; }");
  frame->setGeometry(0, 0, 700, 420);
  return frame;
}

}  // namespace

void frmGamma::build_tab1(QWidget* page) {
  QGroupBox* body = add_page_frame(page, 0);
  page_frames_[0] = body;
  auto* front = new QGroupBox("前面矢板", body);
  front->setObjectName("fra_gmm_0");
  front->setGeometry(6, 6, 688, 330);
  // Ten rows, and the stress and traction lists below have ten as well, in the same order, since
  // the captions are drawn once for the three frames. A factor that a frame lacks stays in as a
  // row of -1; without it the boxes further down would slide up beside the wrong caption.
  const std::vector<BoxRow> rows = {
      {"γtanφ'", "せん断抵抗角φの正接", {0, 1, 2, -1}},
      {"γc'", "粘着力", {3, 4, 5, -1}},
      {"γw'", "有効単位体積重量", {6, 7, 8, -1}},
      {"γδ", "壁面摩擦角", {9, 10, 11, -1}},
      {"γq", "上載荷重", {12, 13, 14, -1}},
      {"γRWL", "残留水位", {15, 16, 17, -1}},
      {"", "その他の外力", {18, 19, 20, -1}},
      {"γkh", "照査用震度", {-1, -1, 21, -1}},
      {"γσy", "降伏応力度", {-1, -1, -1, -1}},
      {"γa", "構造解析係数", {22, 23, 24, -1}},
  };
  int labels = 0;
  // Row captions stand on the left of the frame, shared by its three sub-frames.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto* label = new QLabel(QString::fromUtf8(rows[r].symbol) + " " + QString::fromUtf8(rows[r].caption), front);
    label->setObjectName("lbl_gmm_" + QString::number(labels++));
    label->setGeometry(8, 20 + kHeaderHeight + static_cast<int>(r) * kRowHeight, 190, kRowHeight - 2);
  }
  const std::vector<const char*> states = {"永続状態\n砂質土", "永続状態\n粘性土", "変動状態"};
  std::vector<BoxRow> stress = {
      {"", "", {25, 26, 27, -1}}, {"", "", {28, 29, 30, -1}}, {"", "", {31, 32, 33, -1}},
      {"", "", {34, 35, 36, -1}}, {"", "", {37, 38, 39, -1}}, {"", "", {40, 41, 42, -1}},
      {"", "", {43, 44, 45, -1}}, {"", "", {-1, -1, 46, -1}}, {"", "", {47, 48, 49, -1}},
      {"", "", {50, 51, 52, -1}},
  };
  std::vector<BoxRow> traction = {
      {"", "", {105, -1, -1, -1}}, {"", "", {106, -1, -1, -1}}, {"", "", {107, -1, -1, -1}},
      {"", "", {108, -1, -1, -1}}, {"", "", {109, -1, -1, -1}}, {"", "", {110, -1, -1, -1}},
      {"", "", {111, -1, -1, -1}}, {"", "", {-1, -1, -1, -1}},  {"", "", {-1, -1, -1, -1}},
      {"", "", {-1, -1, -1, -1}},
  };
  add_rows(front, "fra_gmm_1", "根入れ長用", 200, 20, 0, states, rows, labels);
  add_rows(front, "fra_gmm_2", "応力計算用", 386, 20, 0, states, stress, labels);
  add_rows(front, "fra_gmm_3", "船舶の牽引力用", 572, 20, 0, {"変動状態\n牽引力"}, traction, labels, 110);
}

void frmGamma::build_tab2(QWidget* page) {
  QGroupBox* body = add_page_frame(page, 1);
  page_frames_[1] = body;
  int labels = 10;
  add_rows(body, "fra_gmm_4", "タイ材", 6, 6, 200,
           {"永続状態\n砂質土", "永続状態\n粘性土", "変動状態\nL1地震動", "変動状態\n牽引力"},
           {{"γσy γTy", "降伏応力度  降伏荷重", {53, 54, 55, 123}}, {"γa", "構造解析係数", {56, 57, 58, 124}}}, labels);
  add_rows(body, "fra_gmm_5", "腹おこし材", 6, 120, 200, {"永続状態", "変動状態\nL1地震動", "変動状態\n牽引力"},
           {{"γσy", "降伏応力度", {59, 60, 125, -1}}, {"γa", "構造解析係数", {61, 62, 126, -1}}}, labels);
  auto* note = new QLabel("※ 前面矢板と控え工との間の距離を算出するために用いる部分係数は、全て1.0とします。", body);
  note->setObjectName("lbl_gmm_" + QString::number(labels++));
  note->setStyleSheet("color: red;");
  note->setGeometry(6, 240, 680, 20);
}

void frmGamma::build_tab3(QWidget* page) {
  QGroupBox* body = add_page_frame(page, 2);
  page_frames_[2] = body;
  // Numbers run on from frame to frame, one for a row. They must not repeat those of the other
  // pages, because the constructor looks a label up by name from the whole form.
  int labels = 20;
  const std::vector<const char*> members = {"永続状態", "変動状態\nL1地震動", "変動状態\n牽引力"};
  // The left frames' captions take 160 pixels, the coupled piles' 154: together
  // with their boxes they fill the page's 700.
  add_rows(body, "fra_gmm_6", "控え矢板・直杭", 4, 4, 160, members,
           {{"γks,γkc,γkch", "横抵抗定数,\n横方向地盤反力係数", {63, 64, 127, -1}, 2},
            {"γσy", "降伏応力度", {65, 66, 128, -1}},
            {"γa", "構造解析係数", {67, 68, 129, -1}}},
           labels);
  // The tops follow from the heights: the frame above has three rows and one extra caption line,
  // 56 + 66 + 16 = 138, so it ends at 142 and this one starts at 144. A row added to one frame
  // means moving those below it.
  add_rows(body, "fra_gmm_7", "控え版", 4, 144, 160, members,
           {{"γEA", "主働土圧", {69, 70, 130, -1}},
            {"γEP", "受働土圧", {71, 72, 131, -1}},
            {"γAP", "タイ材取付点反力", {73, 74, 132, -1}},
            {"γa", "構造解析係数", {75, 76, 133, -1}}},
           labels);
  auto* coupled = new QGroupBox("控え組杭", body);
  coupled->setObjectName("fra_gmm_8");
  coupled->setGeometry(352, 0, 346, 420);
  // Keeps the first label number of the next frame, 27 here, because add_rows moves labels on. The
  // caption of its seventh row is then 27 + 6 = 33.
  const int kh_label = labels;
  add_rows(coupled, "fra_gmm_9", "応力計算用", 4, 16, 154, members,
           {{"γw", "上部工の重量", {77, 78, 134, -1}},
            {"γws", "上部工上の土の重量", {79, 80, 135, -1}},
            {"γq", "上載荷重", {81, 82, 136, -1}},
            {"γkch", "横方向地盤反力係数", {84, 85, 137, -1}},
            {"γσy", "降伏応力度", {86, 87, 138, -1}},
            {"γa", "構造解析係数", {88, 89, 139, -1}},
            {"γkh", "照査用震度", {-1, 83, -1, -1}}},
           labels);
  // The coupled piles' seismic coefficient has a box but is never shown.
  coupled->findChild<QLineEdit*>(box_name(83))->hide();
  coupled->findChild<QLabel*>("lbl_gmm_" + QString::number(kh_label + 6))->hide();
  const int bearing_label = labels;
  add_rows(coupled, "fra_gmm_10", "支持力", 4, 228, 154, members,
           {{"γc'", "粘着力", {90, 91, 140, -1}},
            {"γN", "N値", {92, 93, 141, -1}},
            {"γR", "抵抗力 引抜杭", {94, 95, 142, -1}},
            {"γRt", "抵抗力 押込杭 支持杭", {96, 97, 143, -1}},
            {"", "押込杭 摩擦杭", {98, 99, 144, -1}},
            {"γa", "構造解析係数", {100, 101, 145, -1}}},
           labels);
  for (int label : {bearing_label, bearing_label + 1})
    coupled->findChild<QLabel*>("lbl_gmm_" + QString::number(label))->setEnabled(false);
  // One column: its captions take the room of the other two.
  add_rows(body, "fra_gmm_11", "控え組杭 負の周面摩擦", 4, 294, 160 + 2 * (kBoxWidth + 4), {"永続状態"},
           {{"γnf", "負の周面抵抗に関する", {102, -1, -1, -1}},
            {"γRP", "杭の先端抵抗に関する", {103, -1, -1, -1}},
            {"γσf", "杭材の圧縮降伏応力度に関する", {104, -1, -1, -1}}},
           labels);
}

frmGamma::frmGamma(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner) {
  setObjectName("frmGamma");
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(723, 506);
  setModal(true);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("SSTab1");
  tabs_->setGeometry(6, 6, 711, 452);
  void (frmGamma::*builders[3])(QWidget*) = {&frmGamma::build_tab1, &frmGamma::build_tab2, &frmGamma::build_tab3};
  for (int i = 0; i < 3; ++i) {
    auto* page = new QWidget;
    tabs_->addTab(page, "部分係数" + QString(QChar(0xFF11 + i)));
    (this->*builders[i])(page);
  }
  // The fixed states: other external forces and the bearing capacity's cohesion
  // and N value cannot be edited; their values still travel through the dialog.
  for (int index : {18, 19, 20, 43, 44, 45, 111, 90, 91, 140, 92, 93, 141})
    findChild<QLineEdit*>(box_name(index))->setEnabled(false);
  findChild<QLabel*>("lbl_gmm_6")->setEnabled(false);

  for (auto& [index, value] : gamma_box_map(copy_)) {
    (void)value;
    findChild<QLineEdit*>(box_name(index))->installEventFilter(this);
  }

  struct Button {
    const char* name;
    const char* caption;
    void (frmGamma::*handler)();
  };
  const Button buttons[] = {{"cmdImport", "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ", &frmGamma::cmdImport_Click},
                            {"cmdExport", "ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ", &frmGamma::cmdExport_Click},
                            {"cmdOk", "OK", &frmGamma::cmdOk_Click},
                            {"cmdCancel", "ｷｬﾝｾﾙ", &frmGamma::cmdCancel_Click},
                            {"cmdHelp", "ﾍﾙﾌﾟ", &frmGamma::cmdHelp_Click}};
  int left = 6;
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(b.name);
    // With auto-default on, Enter on a focused button would click that button instead of reaching
    // keyPressEvent, which confirms the dialog.
    button->setAutoDefault(false);
    const int width = left < 240 ? 130 : 100;
    button->setGeometry(left, 468, width, 30);
    left += width + (left < 140 ? 8 : 40);
    connect(button, &QPushButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
  }
  findChild<QPushButton*>("cmdOk")->setDefault(true);
  // Connected only after the pages are added: adding the first tab already emits currentChanged,
  // when page_frames_ is still empty. That is why SSTab1_Click is also called directly below.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

  SSTab1_Click();
  copy_ = GammaJk;
  set_gamma_jk();
}

void frmGamma::SetPath(const std::filesystem::path& folder) { g_start_folder = folder; }

void frmGamma::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Enter confirms; Esc is the help key, so it neither cancels nor closes.
void frmGamma::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdHelp_Click();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdOk_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmGamma::eventFilter(QObject* watched, QEvent* event) {
  if (auto* box = qobject_cast<QLineEdit*>(watched)) {
    // Put off until the current event is done: the mouse press that brought the focus would
    // otherwise place the cursor after the selection and clear it.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // Rewrites the text in its two-decimal form, so 0.8 shows as 0.80. copy_ is not touched here;
    // it gets the text from put_gamma_jk.
    if (event->type() == QEvent::FocusOut) box->setText(number_text(box_value(box->text())));
  }
  return QDialog::eventFilter(watched, event);
}

void frmGamma::SSTab1_Click() {
  // Qt keeps a widget's own disabled state apart from that of its parent, so the boxes and
  // captions switched off one by one while the form is built stay off when their page is enabled
  // again.
  for (int i = 0; i < 3; ++i) page_frames_[i]->setEnabled(i == tabs_->currentIndex());
}

void frmGamma::set_gamma_jk() {
  for (auto& [index, value] : gamma_box_map(copy_)) findChild<QLineEdit*>(box_name(index))->setText(number_text(*value));
}

void frmGamma::put_gamma_jk() {
  // Reads the text as it stands. Enter confirms without taking the focus from the box, so a 1.234
  // just typed there goes in before eventFilter has shortened it.
  for (auto& [index, value] : gamma_box_map(copy_)) *value = box_value(findChild<QLineEdit*>(box_name(index))->text());
}

void frmGamma::cmdOk_Click() {
  put_gamma_jk();
  // The one place where the editor changes GammaJk. put_gamma_jk has to come first, since copy_
  // doesn't follow the typing.
  GammaJk = copy_;
  confirmed_ = true;
  accept();
}

void frmGamma::cmdCancel_Click() { reject(); }

void frmGamma::cmdHelp_Click() { open_dialog_help(kHelpPage); }

// The reader completes an old file from the options the main window shows, which
// may differ from the stored design data; without them the design data decides.
GammaCompletionKeys frmGamma::completion_keys() const {
  auto option = [this](int index) -> QRadioButton* {
    return owner_ ? owner_->findChild<QRadioButton*>("opt_gm1_" + QString::number(index)) : nullptr;
  };
  GammaCompletionKeys keys;
  // The main window counts only if the four buttons are all found, so the keys never come partly
  // from the screen and partly from the design data.
  if (option(17) && option(7) && option(2) && option(3)) {
    keys.ground_type = option(17)->isChecked() ? 0 : 1;
    keys.deflection_factor_items = option(7)->isChecked() ? 0 : 1;
    keys.embedment_method = option(2)->isChecked() ? 0 : option(3)->isChecked() ? 1 : 2;
    return keys;
  }
  const auto& sekkei = design_data().SekkeiJk;
  keys.ground_type = sekkei.ground_type;
  keys.deflection_factor_items = sekkei.deflection_factor_items;
  keys.embedment_method = sekkei.embedment_method;
  return keys;
}

void frmGamma::cmdImport_Click() {
  auto file = open_file_dialog(this, "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ", kFilters, g_start_folder);
  if (!file) return;
  if (file->extension().empty()) file->replace_extension(".VKG");
  // copy_ changes only on kRead and kCompleted; with the other results it keeps its values, and
  // the refill below shows those again.
  const GammaReadResult result = read_gamma_file(*file, copy_, completion_keys());
  // exit only tells the event loops to stop and then returns, so the refill below still runs.
  if (result == GammaReadResult::kEndProgram) QApplication::exit(0);
  set_gamma_jk();
}

void frmGamma::cmdExport_Click() {
  auto file = save_file_dialog(this, "ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ", kFilters, g_start_folder);
  if (!file) return;
  if (file->extension().empty()) file->replace_extension(".VKG");
  // Takes in what is typed, so that the file matches the boxes. GammaJk is not written, so Cancel
  // after an export still leaves the set in use as it was.
  put_gamma_jk();
  const std::string error = write_gamma_file(*file, copy_);
  if (!error.empty()) message_box(kCaption, error, {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

// Like the input pages' help buttons, a page that cannot be opened is not reported.
void open_dialog_help(const char* page) {
  show_help_page(std::filesystem::path(AppState.program_folder) / "help" / page);
}

void edit_Ganma(QWidget* owner) {
  frmGamma::SetPath(AppState.program_folder);
  frmGamma form(owner);
  // A scripted run doesn't enter exec: cmdOk_Click sends the factors through the boxes into
  // GammaJk as a click would, and with another answer the form is dropped together with its copy_.
  if (auto answer = scripted_form_answer(frmGamma::kCaption, "OK")) {
    if (*answer == "OK") form.cmdOk_Click();
    return;
  }
  form.exec();
}

}  // namespace kpz
