// The pile grids of the coupled-raked-pile page: two fixed rows, the push-in pile
// and the pull-out pile, captioned in the fixed column; no row is ever dropped.
#include <array>
#include <cstdint>

#include <QString>
#include <QStringList>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/coupled_pile_page.h"
#include "main/widgets/number_text.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// Indexed by pile, 0 for push-in and 1 for pull-out, the same index the record's pipe and H arrays
// use.
const char* const kPileCaptions[2] = {"押し込み杭", "引き抜き杭"};

// The caption and grade columns have no number pattern.
void lay_out(QvxFlg& grid, std::span<const GridColumn> columns, int grade_column, const QString& grades,
             const char* id) {
  // Drawing is switched off here and left off; the calling set function switches it on again once
  // its rows are in, so a new caller must do the same.
  grid.Redraw(false);
  grid.ClearGrid();
  grid.RowCaptionMode(true);
  // One header row and the two piles. The rows added later go to indices 1 and 2.
  grid.RowCount(3);
  grid.ColCount(static_cast<int>(columns.size()));
  grid.HeaderRows(1);
  grid.HeaderCols(1);
  grid.RowHeightOf(0, 800);
  lay_out_columns(grid, columns);
  grid.GridStyle(4);
  grid.ColAlign(0, 4);
  grid.ColAlign(grade_column, 4);
  // grade_column counts the caption column, whereas cell() does not: the pipe grade is column 6
  // here and cell 5 when it is read.
  grid.ColEditKind(grade_column, 1);
  grid.ColChoices(grade_column, grades);
  grid.GridId(id);
}

// The cells come without the caption, which is put in front so that they line up with the columns:
// cells[0] lands in column 1. The tab is the separator, so no cell may contain one.
void add_pile_row(QvxFlg& grid, int pile, QStringList cells) {
  cells.prepend(QString::fromUtf8(kPileCaptions[pile]));
  grid.AddRowText(grid.HeaderRows() + pile, cells.join('\t'));
}

// k counts from the first column after the caption, so pile 1 and k 0 mean row 2, column 1.
QString cell(const QvxFlg& grid, int pile, int k) { return grid.CellText(grid.HeaderRows() + pile, grid.HeaderCols() + k); }
double number(const QvxFlg& grid, int pile, int k) { return leading_number(cell(grid, pile, k)); }

// A grade cell that is neither name keeps the stored code.
void read_grade(const QString& text, const char* grade400, const char* grade490, std::int16_t& code) {
  // The names must be spelled exactly as in the column's choice list, since the text is the only
  // link back to the code.
  if (text == QString::fromUtf8(grade400)) code = 0;
  if (text == QString::fromUtf8(grade490)) code = 1;
}

}  // namespace

void set_kumikui_grd(QvxFlg& grid, const HikaekumiJkRecord& kumi) {
  // The number of entries sets the column count, and their order must match the cells added below
  // and the k values in put_kumikui_grd. A column inserted here shifts all three, and the grade
  // column passed to lay_out.
  static const GridColumn columns[] = {{"", 1200, ""},
                                   {"下端高(m)", 900, "#0.00"},
                                   {"外径(mm)", 900, "#0.0"},
                                   {"厚さ(mm)", 900, "#0.0"},
                                   {"断面二次ﾓｰﾒﾝﾄ I (cm4)", 1200, "#0"},
                                   {"断面係数 Z (cm3)", 1200, "#0"},
                                   {"材質", 900, ""},
                                   {"  傾斜角  (度)", 900, "#0.0"}};
  lay_out(grid, columns, 6, "SKK400|SKK490", "KumiKui");
  // Any grade code but 0 shows SKK490, so a stored 2 would be read back as 1.
  for (int i = 0; i < 2; ++i)
    add_pile_row(grid, i,
                 {format_number(kumi.pipe_bottom[i], "#0.00"), format_number(kumi.pipe_diameter[i], "#0.0"),
                  format_number(kumi.pipe_thickness[i], "#0.0"), format_number(kumi.pipe_i[i], "#0"),
                  format_number(kumi.pipe_z[i], "#0"), kumi.pipe_grade[i] != 0 ? "SKK490" : "SKK400",
                  format_number(kumi.pipe_angle[i], "#0.0")});
  grid.Redraw(true);
}

void put_kumikui_grd(QvxFlg& grid, HikaekumiJkRecord& kumi) {
  // Comes before the loop because the loop reads cell text, not an entry still being typed.
  grid.CommitEdit();
  for (int i = 0; i < 2; ++i) {
    // The spare field has no column; each store sets it to 0.
    kumi.pipe_spare[i] = 0;
    // Values return through their displayed text, so a bottom level comes back with the two
    // decimals of its pattern.
    kumi.pipe_bottom[i] = number(grid, i, 0);
    kumi.pipe_diameter[i] = number(grid, i, 1);
    kumi.pipe_thickness[i] = number(grid, i, 2);
    kumi.pipe_i[i] = number(grid, i, 3);
    kumi.pipe_z[i] = number(grid, i, 4);
    read_grade(cell(grid, i, 5), "SKK400", "SKK490", kumi.pipe_grade[i]);
    kumi.pipe_angle[i] = number(grid, i, 6);
  }
}

// The H-pile twin of set_kumikui_grd, with web and flange in place of the single thickness. That
// moves the grade to column 8 and makes ten columns in all.
void set_hkumikui_grd(QvxFlg& grid, const HikaekumiJkRecord& kumi) {
  static const GridColumn columns[] = {{"", 1200, ""},
                                   {"下端高(m)", 900, "#0.00"},
                                   {"高さＨ (mm)", 900, "#0.0"},
                                   {"幅Ｂ (mm)", 900, "#0.0"},
                                   {"ｳｴﾌﾞ長 t1 (mm)", 900, "#0.0"},
                                   {"ﾌﾗﾝｼﾞ長 t2 (mm)", 900, "#0.0"},
                                   {"断面二次ﾓｰﾒﾝﾄ I (cm4)", 1200, "#0"},
                                   {"断面係数 Z (cm3)", 1200, "#0"},
                                   {"材質", 900, ""},
                                   {"  傾斜角  (度)", 900, "#0.0"}};
  lay_out(grid, columns, 8, "SHK400|SHK490", "HKumiKui");
  // The order is bottom, height, width, web, flange, I, Z, grade, angle, which put_hkumikui_grd
  // reads back as k 0 to 8.
  for (int i = 0; i < 2; ++i)
    add_pile_row(grid, i,
                 {format_number(kumi.h_bottom[i], "#0.00"), format_number(kumi.h_height[i], "#0.0"),
                  format_number(kumi.h_width[i], "#0.0"), format_number(kumi.h_web[i], "#0.0"),
                  format_number(kumi.h_flange[i], "#0.0"), format_number(kumi.h_i[i], "#0"),
                  format_number(kumi.h_z[i], "#0"), kumi.h_grade[i] != 0 ? "SHK490" : "SHK400",
                  format_number(kumi.h_angle[i], "#0.0")});
  grid.Redraw(true);
}

void put_hkumikui_grd(QvxFlg& grid, HikaekumiJkRecord& kumi) {
  // As for the pipe grid, the open edit is closed before any cell is read.
  grid.CommitEdit();
  for (int i = 0; i < 2; ++i) {
    kumi.h_spare[i] = 0;
    kumi.h_bottom[i] = number(grid, i, 0);
    kumi.h_height[i] = number(grid, i, 1);
    kumi.h_width[i] = number(grid, i, 2);
    kumi.h_web[i] = number(grid, i, 3);
    kumi.h_flange[i] = number(grid, i, 4);
    kumi.h_i[i] = number(grid, i, 5);
    kumi.h_z[i] = number(grid, i, 6);
    // Cell 7 is grid column 8, the grade column given to lay_out, because k leaves out the
    // caption.
    read_grade(cell(grid, i, 7), "SHK400", "SHK490", kumi.h_grade[i]);
    kumi.h_angle[i] = number(grid, i, 8);
  }
}

}  // namespace kpz
