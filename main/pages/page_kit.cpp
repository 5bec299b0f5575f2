/*
 * Places the controls of the input pages and moves values between them and the data. An array
 * control is named by member_name(array, index) when placed, and the read and write helpers find
 * it again through member<T>() by the same pair. Where a text box or combo is not found, a write
 * does nothing and a read gives 0 or -1.
 */
#include "main/pages/page_kit.h"

#include <charconv>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "main/widgets/number_fields.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"
#include "platform/value_domains.h"

namespace kpz {

QWidget* add_sub_tab(QTabWidget* page, const QString& caption, const QString& frame_name) {
  // Created without a parent: addTab hands the sheet to the tab widget, which then owns it.
  auto* sheet = new QWidget;
  page->addTab(sheet, caption);
  return add_panel(sheet, frame_name, {0, 0, kFrameWidth, kFrameHeight});
}

QTabWidget* tab_gm(const QWidget& window, int index) { return member<QTabWidget>(&window, "tab_gm", index); }

void add_help_button(const PageHost& host, QWidget* frame, int index) {
  // The left edge 10200 - 1320 = 8880 and the width 1200 leave 120 twips free at the right; the
  // top 6840 - 480 = 6360 and the height 375 leave 105 below.
  auto* button =
      add_button(frame, member_name("cmdHelp", index), "ヘルプ", {kFrameWidth - 1320, kFrameHeight - 480, 1200, 375});
  // run_command is copied into the handler, so host need not outlive this call. It must be set by
  // now, as a later change to host is not seen here.
  QObject::connect(button, &QPushButton::clicked, button,
                   [run = host.run_command, index] { run("cmdHelp_" + std::to_string(index)); });
}

void write_box(const QWidget* root, std::string_view array, int index, double value, const QString& pattern) {
  if (auto* box = member<QLineEdit>(root, array, index)) fill_number_box(box, format_number(value, pattern));
}

void write_rounding_unit_box(const QWidget* root, std::string_view array, int index, double value) {
  // Only a valid unit that the page's own range lacks gets past this branch: 0.01 under "###0.0"
  // would show as 0.0 and be stored as 0.
  if (!in_domain(value_domain("rounding_unit"), value) || in_domain(value_domain("rounding_unit_on_page"), value)) {
    write_box(root, array, index, value, "###0.0");
    return;
  }
  char text[64];
  // Without a precision, to_chars gives the shortest digits that read back as the same double. It
  // adds no terminating null, so the length is passed along.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  if (auto* box = member<QLineEdit>(root, array, index)) fill_number_box(box, QString::fromLatin1(text, end - text));
}

double read_box(const QWidget* root, std::string_view array, int index) {
  auto* box = member<QLineEdit>(root, array, index);
  return box ? leading_number(box->text()) : 0;
}

std::int16_t read_box_int16(const QWidget* root, std::string_view array, int index) {
  return to_int16_half_even(read_box(root, array, index));
}

void select_member(const QWidget* root, std::string_view array, int index) {
  if (index >= 0) select_option(member<QRadioButton>(root, array, index));
}

void clear_members(const QWidget* root, std::string_view array, std::initializer_list<int> indexes) {
  for (int index : indexes) {
    auto* option = member<QRadioButton>(root, array, index);
    if (!option || !option->isChecked()) continue;
    // A checked auto-exclusive radio button refuses to be unchecked, so the property is off during
    // the change. It must come back on, or later clicks would no longer clear the other options.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  }
}

void write_check(const QWidget* root, std::string_view array, int index, int value) {
  set_check_value(member<QCheckBox>(root, array, index), value);
}

int read_check(const QWidget* root, std::string_view array, int index) {
  return check_value(member<QCheckBox>(root, array, index));
}

void write_combo(const QWidget* root, std::string_view array, int index, int item) {
  auto* combo = member<QComboBox>(root, array, index);
  // An index outside the items leaves the present selection standing rather than clearing it.
  if (combo && item >= 0 && item < combo->count()) combo->setCurrentIndex(item);
}

int read_combo(const QWidget* root, std::string_view array, int index) {
  auto* combo = member<QComboBox>(root, array, index);
  return combo ? combo->currentIndex() : -1;
}

QLabel* label_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at) {
  return add_label(parent, member_name(array, index), caption, at);
}

QLineEdit* box_at(QWidget* parent, std::string_view array, int index, const Twips& at) {
  return add_text(parent, member_name(array, index), at);
}

QRadioButton* option_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at) {
  return add_option(parent, member_name(array, index), caption, at);
}

QCheckBox* check_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at) {
  return add_check(parent, member_name(array, index), caption, at);
}

QGroupBox* frame_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at) {
  return add_frame(parent, member_name(array, index), caption, at);
}

QComboBox* combo_at(QWidget* parent, std::string_view array, int index, const QStringList& items, const Twips& at) {
  return add_combo(parent, member_name(array, index), items, at);
}

QLabel* caption_at(QWidget* parent, const QString& caption, const Twips& at) {
  return add_label(parent, QString(), caption, at);
}

void enable_members(const QWidget* root, std::string_view array, std::initializer_list<int> indexes, bool on) {
  for (int index : indexes)
    if (auto* widget = member<QWidget>(root, array, index)) widget->setEnabled(on);
}

QvxFlg* grid_at(QWidget* parent, const QString& name, const Twips& at) {
  auto* grid = new QvxFlg(parent);
  grid->setObjectName(name);
  place(grid, at);
  return grid;
}

void reset_grid(QvxFlg& grid, int rows, int columns, int header_height) {
  // Drawing is still off on return, so the caller turns it on again once the cells are filled.
  // Passing 6 rows means one header row and five data rows.
  grid.Redraw(false);
  grid.ClearGrid();
  grid.RowCount(rows);
  grid.ColCount(columns);
  grid.HeaderRows(1);
  grid.HeaderCols(1);
  grid.RowHeightOf(0, header_height);
}

void lay_out_columns(QvxFlg& grid, std::span<const GridColumn> columns) {
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    const GridColumn& column = columns[static_cast<std::size_t>(c)];
    grid.ColWidthOf(c, column.width);
    grid.CellText(0, c, QString::fromUtf8(column.header));
    if (column.format && *column.format) grid.ColNumberFormat(c, QString::fromUtf8(column.format));
  }
}

// findChild searches the whole tree below the window, so the name has to be unique there.
QvxFlg* find_grid(const QWidget& window, const char* name) { return window.findChild<QvxFlg*>(name); }
QListWidget* find_list(const QWidget& window, const char* name) { return window.findChild<QListWidget*>(name); }

}  // namespace kpz
