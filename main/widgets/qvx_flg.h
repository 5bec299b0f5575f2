#pragma once
// The grid control of the input pages and the catalogue dialogs. Row 0 is the
// header row and column 0 the fixed left column; both are ordinary cells that
// never take input. The operations carry the names the pages call them by.

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QString>
#include <QStringList>
#include <QTableWidget>

namespace kpz {

class QvxFlg : public QTableWidget {
  Q_OBJECT

 public:
  explicit QvxFlg(QWidget* parent = nullptr);

  void Redraw(bool on);
  // Drops every text, number format, drop-down list, lock and column switch.
  void ClearGrid();
  void RowCount(int rows);
  int RowCount() const { return rowCount(); }
  void ColCount(int columns);
  int ColCount() const { return columnCount(); }
  void HeaderRows(int rows);
  int HeaderRows() const { return header_rows_; }
  void HeaderCols(int columns);
  int HeaderCols() const { return header_cols_; }
  void RowHeightOf(int row, int twips);
  void ColWidthOf(int column, int twips);
  void CellText(int row, int column, const QString& text);
  QString CellText(int row, int column) const;
  // "#0.000" and the like; "" makes a text column.
  void ColNumberFormat(int column, const QString& pattern);
  QString ColNumberFormat(int column) const;
  // A number column of whole numbers: a number typed is rounded to the nearest integer,
  // halves to the even one, and refused outside low..high.
  void ColIntegerRange(int column, double low, double high);
  void GridStyle(int style) { grid_style_ = style; }
  int GridStyle() const { return grid_style_; }
  void ColAlign(int column, int alignment);
  // 1: the cell is chosen from the column's drop-down list.
  void ColEditKind(int column, int kind);
  int ColEditKind(int column) const;
  // Item texts joined by vertical bars.
  void ColChoices(int column, const QString& joined);
  QStringList ColChoices(int column) const;
  // Cell (r, column) takes no input while cell (r, source) shows the text.
  void LockCellsWhen(int column, int source, const QString& text);
  // Column `column` shows the data rows' numbers 1, 2, ...
  void NumberRows(bool on, int column);
  void RowCaptionMode(bool on) { row_captions_ = on; }
  void GridId(const QString& id) { grid_id_ = id; }
  QString GridId() const { return grid_id_; }
  // The cells of one row from column 0 on, joined by tabs.
  void AddRowText(int row, const QString& cells);
  // The last row holding data in a data column; HeaderRows - 1 when none.
  int LastUsedRow() const;
  // Puts a cell edit in progress into its cell.
  void CommitEdit();
  void GridEnabled(bool on);
  bool GridEnabled() const { return isEnabled(); }
  void ColEditable(int column, bool on);
  bool ColEditable(int column) const;

  // A text column's own test of what is typed or pasted into it: empty when the
  // text may stand, else why not. ClearGrid drops it with the layout.
  using TextCheck = std::function<QString(const QString& text)>;
  void set_text_check(int column, TextCheck check);

  // Whether the user may change the cell now (data cell, not locked, column and grid open).
  bool cell_takes_input(int row, int column) const;
  bool cell_locked(int row, int column) const;
  // Whether a cell editor is open.
  bool editing() const { return state() == QAbstractItemView::EditingState; }

  // The user's text for a cell: checked against the column (number, drop-down
  // item, the physical domain of its value), formatted and stored. Empty when
  // taken, else why it was refused.
  // A value outside its domain sets *domain.
  QString enter_text(int row, int column, const QString& text, bool* domain = nullptr);
  // Whether the person has changed the row since the grid was laid out.
  bool row_typed(int row) const { return typed_rows_.count(row) != 0; }
  // The column's test alone: why the text is refused (empty when taken, with the
  // cell's new text in stored); a value outside its domain sets *domain.
  QString check_text(int column, const QString& text, QString& stored, bool* domain = nullptr) const;
  // Why the text in the open cell editor would be refused; empty when it would be
  // taken or no editor is open.
  QString edit_refusal() const;
  // The focus into the open cell editor.
  void focus_edit();
  // The text a cell shows, or the text of its open editor.
  QString text_at(int row, int column) const;
  // The lines a fixed cell (a header) shows: its text broken where Japanese text
  // breaks, never inside a run of half-width letters, digits and signs such as
  // "(kN/m3)" or "ﾓｰﾒﾝﾄ", and never before closing or after opening brackets.
  QStringList header_lines(int row, int column) const;
  // The width a cell's text may take.
  int text_room(int column) const;
  // After a refusal: the cell's editor again, holding the refused text, once
  // the edit that was refused is over.
  void edit_again(int row, int column, const QString& text);
  // The selected cells as tab-separated rows.
  QString copy_text() const;
  // Tab-separated rows from the current cell on; all or nothing. Empty when
  // pasted, else why not.
  QString paste_text(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  struct Lock {
    int column;
    int source;
    QString text;
  };
  QTableWidgetItem* item_at(int row, int column);
  void style_fixed_cells();
  void refresh_row_numbers();
  void refuse(const QString& why);
  void clear_selected_cells();

  int header_rows_ = 1;
  int header_cols_ = 1;
  int grid_style_ = 0;
  bool row_captions_ = false;
  int numbered_column_ = -1;
  QString grid_id_;
  std::map<int, QString> formats_;
  std::map<int, std::pair<double, double>> integer_ranges_;
  std::map<int, int> edit_kinds_;
  std::map<int, QStringList> choices_;
  std::map<int, bool> editable_;
  std::vector<Lock> locks_;
  std::map<int, TextCheck> text_checks_;
  std::set<int> typed_rows_;
  int layouts_ = 0;  // counts ClearGrid: a refused edit is not reopened in a new layout
};

}  // namespace kpz
