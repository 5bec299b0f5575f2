/*
 * Runs an editable table whose columns carry their own input rules, kept in maps by column number.
 * Text from a cell editor goes through the delegate to enter_text, which asks whether the cell
 * takes input, has check_text test and format the text, and only then writes the cell and marks
 * its row as typed. Pasting puts its whole block through the same two tests before writing. Text
 * the program sets through CellText skips them. ClearGrid drops the column rules, so it has to
 * come before the settings of a new layout; it also cancels the pending reopening of a refused
 * edit.
 */
#include "main/widgets/qvx_flg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>

#include "main/widgets/field_domains.h"
#include "main/widgets/number_fields.h"
#include "main/widgets/number_text.h"
#include "platform/msgbox.h"

namespace kpz {
namespace {

constexpr int kTwipsPerPixel = 15;
// Adding half a pixel before the integer division rounds to the nearest pixel for sizes from 0 up:
// 300 twips give 307 / 15 = 20, 8 give 1 and 7 give 0.
int pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// Text that breaks between any two characters: kana, ideographs, full-width forms.
bool full_width(QChar c) {
  const char16_t u = c.unicode();
  // The range that starts at U+FF01 ends at U+FF60, so half-width katakana, from U+FF61 on, do not
  // count as full-width and a word written in them stays in one piece.
  return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
         (u >= 0xFF01 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

bool opening(QChar c) { return QStringLiteral("([{（［｛「『【〔＜").contains(c); }
bool closing(QChar c) { return QStringLiteral(")]}）］｝」』】〕＞、。，．・：；ー").contains(c); }

// Whether a line may break between text[i - 1] and text[i].
bool may_break_before(const QString& text, int i) {
  const QChar a = text[i - 1], b = text[i];
  // The order of the tests matters: a space allows a break even beside a bracket, and the bracket
  // rule then outranks the full-width rule. Two half-width characters part only before an opening
  // or after a closing bracket, so "M(kN)" may break between "M" and "(". The index must lie
  // between 1 and the text's size - 1.
  if (a.isSpace() || b.isSpace()) return true;
  if (closing(b) || opening(a)) return false;
  if (!full_width(a) && !full_width(b)) return opening(b) || closing(a);
  return true;
}

// The text in lines no wider than width where it can be; a word wider than a line
// keeps its line alone (and shows cut).
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    int start = 0;
    const int n = static_cast<int>(paragraph.size());
    while (start < n) {
      // The first unbreakable piece is taken without measuring, so each pass moves forward even
      // when that piece is wider than the line. The loop below then adds further pieces while they
      // fit. With "ABC 土", "ABC" is the first piece; if the whole is too wide, the lines are "ABC"
      // and "土".
      int end = start + 1;
      while (end < n && !may_break_before(paragraph, end)) ++end;
      for (int next = end + 1; next <= n; ++next) {
        if (next < n && !may_break_before(paragraph, next)) continue;
        // Trimming before measuring keeps a space at the break from counting against the width.
        // The end of the paragraph counts as a break place too, so the last piece is measured like
        // the others.
        if (metrics.horizontalAdvance(paragraph.mid(start, next - start).trimmed()) > width) break;
        end = next;
      }
      const QString line = paragraph.mid(start, end - start).trimmed();
      // A piece of nothing but spaces adds no line once there is one, and an empty paragraph never
      // enters the loop, so blank lines in the text take no room.
      if (!line.isEmpty() || lines.isEmpty()) lines << line;
      start = end;
    }
  }
  return lines;
}

const QColor kFixedCellColour(0xE0, 0xE0, 0xE0);
const QColor kLockedCellColour(0xC8, 0xC8, 0xC8);

// Editors that go through the grid's own checks: a drop-down list for choice
// columns, a line edit otherwise; locked cells look greyed.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(QvxFlg* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (grid_->ColEditKind(index.column()) == 1) {
      auto* combo = new QComboBox(parent);
      combo->addItems(grid_->ColChoices(index.column()));
      return combo;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = grid_->CellText(index.row(), index.column());
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // A cell text that is not in the list gives index -1, which leaves the box without a choice;
      // setModelData then returns early and the cell keeps its text.
      combo->setCurrentIndex(combo->findText(text));
      return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(text);
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      if (combo->currentIndex() < 0) return;
      text = combo->currentText();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      text = line->text();
    } else {
      return;
    }
    bool domain = false;
    // The model argument is unused because enter_text writes the cell itself. On a refusal the
    // cell is untouched, and the domain flag only picks the icon of the message.
    const QString why = grid_->enter_text(index.row(), index.column(), text, &domain);
    if (why.isEmpty()) return;
    message_box("入力値不正", why.toStdString(),
                {domain ? BoxIcon::Error : BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
    // The typed text stays before the person: in the cell's editor, not in the cell.
    if (qobject_cast<QLineEdit*>(editor)) grid_->edit_again(index.row(), index.column(), text);
  }

 protected:
  // The focus going to a box, a menu or another window has not left the cell: the
  // edit stays open and is not committed, so a refusal that a command shows for
  // it is not shown a second time when its box takes the focus.
  bool eventFilter(QObject* editor, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Returning false lets the editor handle the event itself but passes over the base filter,
      // which would commit and close the edit on a loss of focus.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
  }

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call has to come first: it fills the option from the item, and the lock colour and
    // header lines below replace what it set. The lock is worked out at each painting, so a change
    // in the source cell needs no restyling here.
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->cell_locked(index.row(), index.column())) option->backgroundBrush = kLockedCellColour;
    if ((index.row() < grid_->HeaderRows() || index.column() < grid_->HeaderCols()) && !option->text.isEmpty()) {
      option->text = grid_->header_lines(index.row(), index.column()).join(QChar::LineSeparator);
      // The lines are already broken to the column's width; with wrapping left on, the style could
      // break them again at other places.
      option->features &= ~QStyleOptionViewItem::WrapText;
    }
  }

 private:
  // Not owned: the grid is the delegate's parent and deletes it.
  QvxFlg* grid_;
};

}  // namespace

QvxFlg::QvxFlg(QWidget* parent) : QTableWidget(parent) {
  // Qt's own headers stay hidden because the header row and the fixed column are ordinary cells of
  // the table.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
  setItemDelegate(new GridDelegate(this));
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  // A selection is one rectangle, which copy_text relies on when it reads only the first selected
  // range.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setTabKeyNavigation(true);
  setWordWrap(true);
}

void QvxFlg::Redraw(bool on) { setUpdatesEnabled(on); }

void QvxFlg::ClearGrid() {
  // edit_again remembers this count with the refused text; once it has changed, the reopening is
  // dropped instead of landing in a cell of the new layout.
  ++layouts_;
  typed_rows_.clear();
  // An edit in progress belongs to the old content: it is dropped, not committed.
  if (QWidget* editor = editing() ? indexWidget(currentIndex()) : nullptr)
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  // This deletes the cell items but keeps the numbers of rows and columns. The fixed cells lose
  // their look with their items, which is why style_fixed_cells runs at the end to make them anew.
  clearContents();
  formats_.clear();
  integer_ranges_.clear();
  edit_kinds_.clear();
  choices_.clear();
  editable_.clear();
  locks_.clear();
  text_checks_.clear();
  numbered_column_ = -1;
  row_captions_ = false;
  grid_id_.clear();
  style_fixed_cells();
}

void QvxFlg::RowCount(int rows) {
  // A negative count becomes 0. Added rows have no items yet, so the fixed cells and the row
  // numbers are filled in afterwards.
  setRowCount(std::max(rows, 0));
  style_fixed_cells();
  refresh_row_numbers();
}

void QvxFlg::ColCount(int columns) {
  setColumnCount(std::max(columns, 0));
  style_fixed_cells();
}

void QvxFlg::HeaderRows(int rows) {
  // The count is never negative, and cell_takes_input relies on that: its test against the header
  // rows also turns away row -1, which stands for no current cell.
  header_rows_ = std::max(rows, 0);
  style_fixed_cells();
}

void QvxFlg::HeaderCols(int columns) {
  header_cols_ = std::max(columns, 0);
  style_fixed_cells();
}

void QvxFlg::RowHeightOf(int row, int twips) { setRowHeight(row, pixels(twips)); }
void QvxFlg::ColWidthOf(int column, int twips) { setColumnWidth(column, pixels(twips)); }

// Gives the cell's item and makes it on first use; the table owns it from setItem on. The result
// is null only for a place outside the table. A new item in the fixed area gets its look at once,
// so later writes there need no call of style_fixed_cells.
QTableWidgetItem* QvxFlg::item_at(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
    if (row < header_rows_ || column < header_cols_) {
      cell->setFlags(Qt::ItemIsEnabled);
      cell->setBackground(kFixedCellColour);
      cell->setTextAlignment(Qt::AlignCenter);
    }
  }
  return cell;
}

void QvxFlg::style_fixed_cells() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) {
      const bool fixed = r < header_rows_ || c < header_cols_;
      QTableWidgetItem* cell = item(r, c);
      // Data cells without an item are skipped, so restyling does not fill the table with empty
      // items.
      if (!fixed && !cell) continue;
      cell = item_at(r, c);
      if (fixed) {
        cell->setFlags(Qt::ItemIsEnabled);
        cell->setBackground(kFixedCellColour);
        cell->setTextAlignment(Qt::AlignCenter);
      } else {
        // This turns a formerly fixed cell back into a data cell, as when HeaderRows goes from 2
        // to 1. The alignment is left alone, so what the column settings gave a data cell stays.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        cell->setBackground(QBrush());
      }
    }
}

void QvxFlg::CellText(int row, int column, const QString& text) {
  if (QTableWidgetItem* cell = item_at(row, column)) cell->setText(text);
}

QString QvxFlg::CellText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  // Reading makes no item: a cell never written and a place outside the table both read as empty
  // text.
  return cell ? cell->text() : QString();
}

void QvxFlg::ColNumberFormat(int column, const QString& pattern) {
  if (pattern.isEmpty())
    formats_.erase(column);
  else
    formats_[column] = pattern;
  // Only items that already exist are aligned. AddRowText aligns the cells it fills by its own
  // rule, centring columns without a format where this puts them left, so for such cells the later
  // call decides.
  for (int r = header_rows_; r < rowCount(); ++r)
    if (QTableWidgetItem* cell = item(r, column))
      cell->setTextAlignment(pattern.isEmpty() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
}

// The range takes effect only in a column that also has a number format, because check_text
// finishes with text columns before it looks at ranges.
void QvxFlg::ColIntegerRange(int column, double low, double high) { integer_ranges_[column] = {low, high}; }

QString QvxFlg::ColNumberFormat(int column) const {
  auto found = formats_.find(column);
  return found == formats_.end() ? QString() : found->second;
}

void QvxFlg::ColAlign(int column, int alignment) {
  // Only alignment 4 does anything. It makes items for every row, the header included, and the
  // column must lie inside the table, as item_at gives null outside it.
  if (alignment != 4) return;
  for (int r = 0; r < rowCount(); ++r) item_at(r, column)->setTextAlignment(Qt::AlignCenter);
}

void QvxFlg::ColEditKind(int column, int kind) { edit_kinds_[column] = kind; }

int QvxFlg::ColEditKind(int column) const {
  auto found = edit_kinds_.find(column);
  return found == edit_kinds_.end() ? 0 : found->second;
}

// A text without bars gives a list of one item. check_text compares the typed text with these
// items exactly, so spaces around a bar become part of the choice.
void QvxFlg::ColChoices(int column, const QString& joined) { choices_[column] = joined.split('|'); }

QStringList QvxFlg::ColChoices(int column) const {
  auto found = choices_.find(column);
  return found == choices_.end() ? QStringList() : found->second;
}

// Locks add up: a further call for the same column adds a condition, and one match is enough to
// lock the cell. ClearGrid alone removes them.
void QvxFlg::LockCellsWhen(int column, int source, const QString& text) { locks_.push_back({column, source, text}); }

void QvxFlg::NumberRows(bool on, int column) {
  numbered_column_ = on ? column : -1;
  refresh_row_numbers();
}

void QvxFlg::refresh_row_numbers() {
  if (numbered_column_ < 0 || numbered_column_ >= columnCount()) return;
  // Numbering starts after the header rows: with one header row, row 1 shows 1 and row 5 shows 5.
  // Whatever the column held before is overwritten.
  for (int r = header_rows_; r < rowCount(); ++r)
    item_at(r, numbered_column_)->setText(QString::number(r - header_rows_ + 1));
}

void QvxFlg::AddRowText(int row, const QString& cells) {
  const QStringList parts = cells.split('\t');
  // Texts beyond the last column are dropped, and cells beyond the last text keep what they had. A
  // row outside the table ends the call at its first cell, as item_at gives null there.
  for (int c = 0; c < parts.size() && c < columnCount(); ++c) {
    QTableWidgetItem* cell = item_at(row, c);
    if (!cell) return;
    cell->setText(parts[c]);
    if (c >= header_cols_ && row >= header_rows_) {
      if (ColEditKind(c) == 1 || formats_.count(c) == 0)
        cell->setTextAlignment(Qt::AlignCenter);
      else
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  // Renumbering would overwrite a caption just written into the numbered column, so it is left out
  // in caption mode.
  if (!row_captions_) refresh_row_numbers();
}

int QvxFlg::LastUsedRow() const {
  for (int r = rowCount() - 1; r >= header_rows_; --r)
    for (int c = header_cols_; c < columnCount(); ++c)
      if (!blank_text(CellText(r, c))) return r;
  // With no data the result lies just above the first data row, so result - header_rows_ + 1 gives
  // the number of rows in use, 0 included.
  return header_rows_ - 1;
}

void QvxFlg::CommitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    // Committing runs the delegate's setModelData, so a refused text shows its message here and
    // the cell keeps its old content. The editor is closed either way, without moving the current
    // cell; edit_refusal tells beforehand whether the text would pass.
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// An empty function counts as no check, because check_text tests the function before calling it.
void QvxFlg::set_text_check(int column, TextCheck check) { text_checks_[column] = std::move(check); }

void QvxFlg::GridEnabled(bool on) { setEnabled(on); }

void QvxFlg::ColEditable(int column, bool on) { editable_[column] = on; }

bool QvxFlg::ColEditable(int column) const {
  auto found = editable_.find(column);
  // A column that was never set is open for input.
  return found == editable_.end() || found->second;
}

bool QvxFlg::cell_locked(int row, int column) const {
  // The comparison is exact and uses the source cell's stored text, not what is being typed in an
  // open editor.
  for (const Lock& lock : locks_)
    if (lock.column == column && CellText(row, lock.source) == lock.text) return true;
  return false;
}

bool QvxFlg::cell_takes_input(int row, int column) const {
  if (row < header_rows_ || column < header_cols_ || row >= rowCount() || column >= columnCount()) return false;
  return isEnabled() && ColEditable(column) && !cell_locked(row, column);
}

// Tests in a fixed order: choice columns, then blank text, then text columns, then numbers. Blank
// text is taken in each kind of column and empties the cell. The cell itself is not touched, so
// paste_text and edit_refusal can use this as a trial run. On a refusal stored is not to be used.
QString QvxFlg::check_text(int column, const QString& text, QString& stored, bool* domain) const {
  if (domain) *domain = false;
  if (ColEditKind(column) == 1) {
    if (blank_text(text)) {
      stored.clear();
      return {};
    }
    if (!ColChoices(column).contains(text)) return "「" + text + "」は選択肢にありません.";
    stored = text;
    return {};
  }
  const QString pattern = ColNumberFormat(column);
  if (blank_text(text)) {
    stored.clear();
    return {};
  }
  if (pattern.isEmpty()) {
    if (auto found = text_checks_.find(column); found != text_checks_.end() && found->second)
      if (QString why = found->second(text); !why.isEmpty()) return why;
    stored = text;
    return {};
  }
  const auto value = whole_number(text);
  if (!value) return "数値を入力してください.";
  if (auto range = integer_ranges_.find(column); range != integer_ranges_.end()) {
    // The range is tested after rounding: for 1 to 10, a typed 10.5 becomes 10 and is taken, while
    // 0.5 becomes 0 and is refused.
    const double rounded = std::nearbyint(*value);  // the default rounding mode: halves to even
    const auto [low, high] = range->second;
    if (!(rounded >= low && rounded <= high))
      return QString("%1～%2の整数を入力してください.").arg(low, 0, 'f', 0).arg(high, 0, 'f', 0);
    stored = QString::number(rounded, 'f', 0);
  } else {
    // Formatting can change the value, as when two decimals turn 0.004 into 0.00, so the domain
    // test below reads the formatted text back and tests it as well.
    stored = format_number(*value, pattern);
  }
  // Both what was typed and what the cell then holds lie in the value's domain.
  if (const ValueDomain* limits = cell_domain(grid_id_, column);
      limits && !(in_domain(*limits, *value) && in_domain(*limits, leading_number(stored)))) {
    if (domain) *domain = true;
    // The formatted text was already put in stored before the domain test, so it is taken out
    // again.
    stored.clear();
    return QString::fromStdString(page_domain_refusal(*limits));
  }
  return {};
}

QString QvxFlg::enter_text(int row, int column, const QString& text, bool* domain) {
  if (domain) *domain = false;
  if (!cell_takes_input(row, column)) return "このセルは入力できません.";
  QString stored;
  QString why = check_text(column, text, stored, domain);
  if (!why.isEmpty()) return why;
  // The cell receives the formatted text, not the typed one, and its row counts as typed only
  // after the text was taken.
  CellText(row, column, stored);
  typed_rows_.insert(row);
  return {};
}

QString QvxFlg::edit_refusal() const {
  if (!editing()) return {};
  const auto* line = qobject_cast<const QLineEdit*>(indexWidget(currentIndex()));
  // A drop-down list holds only valid choices, so only a line edit can have something to refuse. A
  // cell that no longer takes input also gives an empty answer here, where enter_text would
  // refuse.
  if (!line) return {};
  if (!cell_takes_input(currentRow(), currentColumn())) return {};
  QString stored;
  return check_text(currentColumn(), line->text(), stored);
}

void QvxFlg::focus_edit() {
  QWidget* editor = editing() ? indexWidget(currentIndex()) : nullptr;
  if (!editor) return;
  editor->setFocus(Qt::OtherFocusReason);
  // Selecting the whole text lets the next key replace it; a drop-down list only gets the focus.
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
}

QString QvxFlg::text_at(int row, int column) const {
  // Text in an open line edit is returned as typed, before any check or formatting. For an open
  // drop-down list the stored text is returned.
  if (editing() && currentRow() == row && currentColumn() == column)
    if (const auto* line = qobject_cast<const QLineEdit*>(indexWidget(currentIndex()))) return line->text();
  return CellText(row, column);
}

int QvxFlg::text_room(int column) const {
  // The style's margin on either side of a cell's text, and the grid line.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  // With a style margin of 2, margin is 3, and a column 60 wide with grid lines leaves 60 - 6 - 1
  // = 53.
  return columnWidth(column) - 2 * margin - (showGrid() ? 1 : 0);
}

QStringList QvxFlg::header_lines(int row, int column) const {
  return wrapped(CellText(row, column), fontMetrics(), text_room(column));
}

void QvxFlg::edit_again(int row, int column, const QString& text) {
  after_focus_change(this, [this, row, column, text, layout = layouts_] {
    // Things may have changed since the refusal: the grid may have a new layout, another edit may
    // be open, or the page or the cell may no longer take input. In each of these cases the
    // refused text is dropped.
    if (layout != layouts_ || editing() || !takes_input_on_page(this) || !cell_takes_input(row, column)) return;
    setFocus(Qt::OtherFocusReason);
    // The cell has to become the current one before its editor opens, because the editor is then
    // looked up through currentIndex().
    setCurrentCell(row, column);
    // The class name is needed because the three-argument edit of this class hides the
    // one-argument form. That form calls the virtual one, so cell_takes_input is asked again.
    QAbstractItemView::edit(model()->index(row, column));
    if (auto* line = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
      // Opening the editor filled it with the cell's stored text, so the refused text is put in
      // its place.
      line->setText(text);
      line->selectAll();
      line->setFocus(Qt::OtherFocusReason);
    }
  });
}

QString QvxFlg::copy_text() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  // Without a selection the current cell alone is copied. Two selected rows of two cells give
  // "1\t2\r\n3\t4".
  if (ranges.isEmpty()) return CellText(currentRow(), currentColumn());
  const QTableWidgetSelectionRange& range = ranges.first();
  QStringList rows;
  for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
    QStringList cells;
    for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) cells << CellText(r, c);
    rows << cells.join('\t');
  }
  return rows.join("\r\n");
}

QString QvxFlg::paste_text(const QString& text) {
  QString body = text;
  // Both line ending styles become a plain '\n', and line ends after the last row are cut off, so
  // they do not count as further rows to paste.
  body.remove('\r');
  while (body.endsWith('\n')) body.chop(1);
  const QStringList lines = body.split('\n');
  int top = currentRow();
  int left = currentColumn();
  // A start in the header area, or no current cell at all (-1), is moved to the first data row or
  // column.
  if (top < header_rows_) top = header_rows_;
  if (left < header_cols_) left = header_cols_;
  // The checked texts are gathered here and written only after the last cell has passed, so a
  // refusal at any cell returns with the table unchanged. "1\t2\n3" pasted at row 2, column 1
  // fills (2,1), (2,2) and (3,1).
  std::vector<std::tuple<int, int, QString>> changes;
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList cells = lines[i].split('\t');
    for (int j = 0; j < cells.size(); ++j) {
      const int r = top + i;
      const int c = left + j;
      // The bounds come first because cell_takes_input is false outside the table too, and the
      // person would then be told the wrong reason.
      if (r >= rowCount() || c >= columnCount()) return "貼り付ける範囲が表の外に出ます.";
      if (!cell_takes_input(r, c))
        return QString("%1行目の「%2」は入力できません.").arg(r - header_rows_ + 1).arg(CellText(0, c));
      QString stored;
      const QString why = check_text(c, cells[j], stored);
      if (!why.isEmpty()) return QString("%1行目の「%2」: ").arg(r - header_rows_ + 1).arg(CellText(0, c)) + why;
      changes.emplace_back(r, c, stored);
    }
  }
  for (const auto& [r, c, stored] : changes) {
    CellText(r, c, stored);
    typed_rows_.insert(r);
  }
  return {};
}

void QvxFlg::refuse(const QString& why) {
  message_box("入力値不正", why.toStdString(), {BoxIcon::Exclamation, BoxButtons::Ok, std::nullopt, false});
}

void QvxFlg::clear_selected_cells() {
  // selectedItems leaves out cells that have no item, and those are empty already. Fixed and
  // locked cells are passed over without a message, and no text check is needed, as blank text is
  // taken in every column.
  QList<QTableWidgetItem*> cells = selectedItems();
  if (cells.isEmpty() && currentItem()) cells << currentItem();
  for (QTableWidgetItem* cell : cells)
    if (cell_takes_input(cell->row(), cell->column())) {
      cell->setText(QString());
      typed_rows_.insert(cell->row());
    }
}

void QvxFlg::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(copy_text());
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    const QString why = paste_text(QApplication::clipboard()->text());
    if (!why.isEmpty()) refuse(why);
    return;
  }
  // Delete empties the cells at once without opening an editor; with a modifier held the key goes
  // on to the base class.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    clear_selected_cells();
    return;
  }
  // With no editor open, Enter only moves down a row and is used up even on the last one. During
  // an edit it goes on to the base class.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
    if (currentRow() + 1 < rowCount()) setCurrentCell(currentRow() + 1, currentColumn());
    return;
  }
  QTableWidget::keyPressEvent(event);
}

bool QvxFlg::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Edits started by a key, a double click or edit_again all pass here, so a cell that takes no
  // input never gets an editor.
  if (!index.isValid() || !cell_takes_input(index.row(), index.column())) return false;
  return QTableWidget::edit(index, trigger, event);
}

void QvxFlg::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The base class gets NoHint, so it only closes the editor; the steps after Enter, Tab and
  // Shift+Tab are made below. They move the current cell without opening the next editor and stop
  // at the table's edge and before the fixed columns. After a refusal edit_again brings the
  // current cell back.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  const int row = currentRow();
  const int column = currentColumn();
  if (hint == QAbstractItemDelegate::SubmitModelCache && row + 1 < rowCount())
    setCurrentCell(row + 1, column);
  else if (hint == QAbstractItemDelegate::EditNextItem && column + 1 < columnCount())
    setCurrentCell(row, column + 1);
  else if (hint == QAbstractItemDelegate::EditPreviousItem && column - 1 >= header_cols_)
    setCurrentCell(row, column - 1);
}

}  // namespace kpz
