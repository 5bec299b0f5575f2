#pragma once
// What the page builders and the fill and store routines of the input pages
// share: the page geometry, the sub-tab frames, help buttons and the
// text-box, option and combo bindings of the page-binding conventions.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <QString>
#include <QStringList>

#include "main/widgets/forms.h"

class QListWidget;
class QTabWidget;
class QWidget;

namespace kpz {

class QvxFlg;

// What the pages need of the main window, which sits above them: the window
// (every control is found under it by name), the area for the page menu, the
// window's variable of the page on screen, its commands and its status bar.
struct PageHost {
  QWidget* window = nullptr;
  QWidget* client = nullptr;
  std::int16_t* tab_no = nullptr;
  std::function<void(const std::string&)> run_command;
  std::function<void(const QString&)> set_status_text;
};

// The page container tab_gm_N under the window; nullptr when there is none.
QTabWidget* tab_gm(const QWidget& window, int index);

// Page geometry in twips: the page menu at the window's left, the pages beside it.
inline constexpr int kPageMenuWidth = 1500;
inline constexpr int kPageWidth = 10290;
inline constexpr int kPageHeight = 7320;
// The frame of a sub-tab fills the sub-tab's area below the tab bar.
inline constexpr int kFrameWidth = 10200;
inline constexpr int kFrameHeight = 6840;

// The pages are drawn in pixels of 15 twips.
constexpr Twips px(int left, int top, int width, int height) { return {left * 15, top * 15, width * 15, height * 15}; }

// Adds a sub-tab to the page and its frame (fra_sgm1_0 and so on), the parent of
// the sub-tab's controls.
QWidget* add_sub_tab(QTabWidget* page, const QString& caption, const QString& frame_name);
// A help button cmdHelp_n running the window command "cmdHelp_n", at the frame's bottom right.
void add_help_button(const PageHost& host, QWidget* frame, int index);

// Text boxes (convention 4): the value with the pattern; the text's leading number.
void write_box(const QWidget* root, std::string_view array, int index, double value, const QString& pattern);
double read_box(const QWidget* root, std::string_view array, int index);
std::int16_t read_box_int16(const QWidget* root, std::string_view array, int index);
// A rounding unit, "###0.0"; a unit finer than the pages' step (the two oldest
// file states hold 0.01) is written whole, so that a store keeps what the
// calculation rounds by.
void write_rounding_unit_box(const QWidget* root, std::string_view array, int index, double value);

// Options (convention 5): selects the member when there is one (index < 0: none).
void select_member(const QWidget* root, std::string_view array, int index);
// A stored code that selects no option of the group: none of the listed members shows selected.
void clear_members(const QWidget* root, std::string_view array, std::initializer_list<int> indexes);
// Enables or disables the listed members of a control array that exist.
void enable_members(const QWidget* root, std::string_view array, std::initializer_list<int> indexes, bool on);
// Check boxes (convention 6).
void write_check(const QWidget* root, std::string_view array, int index, int value);
int read_check(const QWidget* root, std::string_view array, int index);
// Combo boxes (convention 7): the item of that index, -1 when none is selected.
void write_combo(const QWidget* root, std::string_view array, int index, int item);
int read_combo(const QWidget* root, std::string_view array, int index);

// Placing helpers that name the control by its array and member.
QLabel* label_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at);
QLineEdit* box_at(QWidget* parent, std::string_view array, int index, const Twips& at);
QRadioButton* option_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at);
QCheckBox* check_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at);
QGroupBox* frame_at(QWidget* parent, std::string_view array, int index, const QString& caption, const Twips& at);
QComboBox* combo_at(QWidget* parent, std::string_view array, int index, const QStringList& items, const Twips& at);
// A grid control named name, placed at.
QvxFlg* grid_at(QWidget* parent, const QString& name, const Twips& at);
// Empties the grid and lays out its frame while drawing waits: rows and columns
// counted with the one header row and column, the header row header_height twips high.
void reset_grid(QvxFlg& grid, int rows, int columns, int header_height);
// A grid column: its header, its width in twips and its number pattern (empty or
// null for a column of text).
struct GridColumn {
  const char* header;
  int width;
  const char* format;
};
// Sets the columns' widths and headers from the first column on, and the patterns of the numeric ones.
void lay_out_columns(QvxFlg& grid, std::span<const GridColumn> columns);
// The grid or list under the window by its name; nullptr when there is none.
QvxFlg* find_grid(const QWidget& window, const char* name);
QListWidget* find_list(const QWidget& window, const char* name);
// A caption without a name (headers of two-by-two inputs, units).
QLabel* caption_at(QWidget* parent, const QString& caption, const Twips& at);

}  // namespace kpz
