// Page 6, "土層": the soil layers of both sides and of the replacement soil, the
// backfill shape and the coefficient of subgrade reaction kh (DosouJk).
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>

#include "main/model/design_data.h"
#include "main/pages/page_kit.h"
#include "main/pages_general/general_pages.h"
#include "main/pages_general/soil_layer_grid.h"
#include "main/pages_rules/general_rules.h"
#include "main/widgets/qvx_flg.h"

namespace kpz {
namespace {

// The layer grids fill their sub-tab.
constexpr Twips kLayerGridAt = px(8, 8, 664, 370);

// The backfill behind the front wall, lettered as its four inputs: a top level,
// b bottom level, c top width, d slope 1 : n.
QPixmap backfill_sketch(int width, int height) {
  // The picture is drawn from fixed proportions and the pixmap size, never from the entered
  // values. At the 358 x 298 used by build_backfill, bottom is 298 - 70 = 228, so the backfill
  // runs from (60, 60) and (170, 60) down to (290, 228) and (60, 228).
  QPixmap picture(width, height);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const int wall = 60;
  const int top = 60;
  const int bottom = height - 70;
  const int top_width = 110;
  const int slope_run = 120;
  const QPointF corner_top(wall + top_width, top);
  const QPointF corner_bottom(wall + top_width + slope_run, bottom);

  QPainterPath backfill;
  backfill.moveTo(wall, top);
  backfill.lineTo(corner_top);
  backfill.lineTo(corner_bottom);
  backfill.lineTo(wall, bottom);
  backfill.closeSubpath();
  p.fillPath(backfill, QColor(0xF2, 0xE3, 0xB3));
  p.setPen(QPen(Qt::black, 1.5));
  p.drawPath(backfill);

  // The wall ends at the backfill's vertical edge (x 48 to 60) and reaches past it both ways: at
  // height 298 it starts at y 40 and is 228 high, so its foot lies 40 pixels below the backfill
  // bottom.
  p.fillRect(QRect(wall - 12, top - 20, 12, height - top - 10), QColor(0x70, 0x70, 0x70));
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(wall, top, width - 10, top);  // ground surface
  p.drawText(QRect(4, top - 40, 100, 18), Qt::AlignLeft, "前面矢板");

  // Dashed lines extend the bottom level and the two ends of the top width; the solid line drawn
  // after them is the dimension that c stands over.
  QPen dimension(QColor(0x20, 0x40, 0xA0), 1, Qt::DashLine);
  p.setPen(dimension);
  p.drawLine(wall + 8, bottom, width - 40, bottom);
  p.drawLine(static_cast<int>(corner_top.x()), top - 22, static_cast<int>(corner_top.x()), top);
  p.drawLine(wall, top - 22, wall, top);
  p.setPen(QPen(QColor(0x20, 0x40, 0xA0), 1));
  p.drawLine(wall, top - 16, static_cast<int>(corner_top.x()), top - 16);

  QFont letters = p.font();
  letters.setBold(true);
  letters.setPointSize(letters.pointSize() + 2);
  p.setFont(letters);
  p.setPen(QColor(0xC0, 0x20, 0x20));
  p.drawText(QPointF(width - 40, top + 5), "ａ");
  p.drawText(QPointF(width - 34, bottom + 5), "ｂ");
  p.drawText(QPointF(wall + top_width / 2 - 6, top - 22), "ｃ");
  p.drawText(QPointF(corner_top.x() + slope_run / 2 + 10, (top + bottom) / 2.0), "ｄ");
  p.setPen(Qt::black);
  // p.font() is already the enlarged letter font here, so taking 3 points off leaves the note one
  // point below the painter's starting size.
  QFont small = p.font();
  small.setBold(false);
  small.setPointSize(small.pointSize() - 3);
  p.setFont(small);
  p.drawText(QPointF(corner_top.x() + slope_run / 2 + 30, (top + bottom) / 2.0), "1 : n");
  p.drawText(QRect(wall + 10, (top + bottom) / 2 - 10, top_width, 20), Qt::AlignLeft, "裏込め");
  return picture;
}

// The object names and indices given here are the only link to set_dosou_jk and put_dosou_jk,
// which look the controls up by them. Option 20 stands for a stored 0 and option 21 for a stored
// 1.
void build_land_side(const PageHost& host, QWidget* f) {
  grid_at(f, "qvxflg_gm15", kLayerGridAt);
  QGroupBox* replacement = frame_at(f, "fra_gm15", 0, "置き換え土", px(8, 384, 300, 48));
  option_at(replacement, "opt_gm15", 20, "置き換えなし", px(14, 22, 130, 20));
  option_at(replacement, "opt_gm15", 21, "置き換えあり", px(150, 22, 130, 20));
  add_help_button(host, f, 26);
}

void build_sea_side(const PageHost& host, QWidget* f) {
  grid_at(f, "qvxflg_gm16", kLayerGridAt);
  QGroupBox* kh = frame_at(f, "fra_gm16", 0, "円弧データ", px(8, 384, 320, 48));
  caption_at(kh, "kh：地盤反力係数(kN/m3)", px(12, 22, 180, 20));
  box_at(kh, "txt_gm16", 0, px(200, 20, 100, 22));
  add_help_button(host, f, 27);
}

void build_backfill(const PageHost& host, QWidget* f) {
  // The parent f owns the label, so nothing here deletes it. The pixmap is 2 pixels smaller than
  // the label each way, which leaves room for the box frame around it.
  auto* picture = new QLabel(f);
  picture->setObjectName("img_gm18");
  place(picture, px(8, 8, 360, 300));
  picture->setFrameShape(QFrame::Box);
  picture->setPixmap(backfill_sketch(358, 298));

  // Each number is the txt_gm18 index that the set and put functions use for the same quantity.
  // Changing one here without changing it there would swap two inputs silently.
  const std::pair<const char*, int> rows[] = {{"ａ：裏込め天端高(m)", 0},
                                              {"b：裏込め下端高(m)", 1},
                                              {"c：裏込め天端幅(m)", 2},
                                              {"d：裏込め勾配          １：", 3}};
  int top = 24;
  for (auto [caption, index] : rows) {
    label_at(f, "lbl_gm18", index, caption, px(384, top + 2, 190, 20));
    box_at(f, "txt_gm18", index, px(578, top, 80, 22));
    top += 32;
  }
  add_help_button(host, f, 28);
}

void build_replacement(const PageHost& host, QWidget* f) {
  grid_at(f, "qvxflg_gm19", kLayerGridAt);
  QGroupBox* surcharge = frame_at(f, "fra_gm19", 10, "上載荷重（kN/m2）", px(8, 384, 360, 48));
  label_at(surcharge, "lbl_gm19", 9, "永続状態", px(12, 22, 64, 20));
  // Boxes 13 and 14 hold replacement_surcharge[0] and [1], the persistent and the variable
  // situation in that order.
  box_at(surcharge, "txt_gm19", 13, px(78, 20, 90, 22));
  label_at(surcharge, "lbl_gm19", 10, "変動状態", px(186, 22, 64, 20));
  box_at(surcharge, "txt_gm19", 14, px(252, 20, 90, 22));
  add_help_button(host, f, 29);
}

// Rows up to the last one holding data, counted after a pending edit is in its cell.
std::int16_t rows_in_use(QvxFlg& grid) {
  // Text still in the cell editor is not yet part of the grid, so without this step a last row
  // being typed could be missed by the count.
  grid.CommitEdit();
  // Row numbers include the headings. With one heading row and a last used row of 3, the result is
  // 3 - 1 + 1 = 3 data rows; a last used row of 0 gives 0.
  return static_cast<std::int16_t>(grid.LastUsedRow() - grid.HeaderRows() + 1);
}

}  // namespace

// The sub-tabs appear in the order of these calls. The page has to be built before set_dosou_jk or
// put_dosou_jk runs, because both find their controls by name and pass over a grid that is not
// there.
void build_soil_layers_page(const PageHost& host) {
  QWidget& form = *host.window;
  QTabWidget* page = tab_gm(form, 6);
  build_land_side(host, add_sub_tab(page, "陸側", "fra_sgm4_0"));
  build_sea_side(host, add_sub_tab(page, "海側", "fra_sgm4_1"));
  build_backfill(host, add_sub_tab(page, "裏込め形状", "fra_sgm4_2"));
  build_replacement(host, add_sub_tab(page, "置換え土層", "fra_sgm4_3"));
}

void set_dosou_jk(QWidget& form) {
  const DosouJkRecord& d = design_data().DosouJk;
  const QWidget* f = &form;
  // The sea side carries no bearing columns, yet set_dosou_grd takes a bearing array for each
  // grid; this zeroed one fills the parameter.
  const BearingRows no_bearing{};

  if (QvxFlg* land = find_grid(form, "qvxflg_gm15"))
    set_dosou_grd(kLandGrid, *land, d.active_layers, d.active_layer_bearing);
  // A nonzero value selects option 21. A stored 2 would therefore be shown as 21 and written back
  // as 1 by put_dosou_jk.
  const int replacement = d.replacement_soil == 0 ? 20 : 21;
  select_member(f, "opt_gm15", replacement);
  // The rule of the option is called directly with the choice just loaded, so that it does not
  // depend on a click signal being raised.
  opt_gm15_Click(form, replacement);
  write_box(f, "txt_gm19", 13, d.replacement_surcharge[0], "###0.000");
  write_box(f, "txt_gm19", 14, d.replacement_surcharge[1], "###0.000");
  write_box(f, "txt_gm18", 0, d.backfill_top, "###0.00");
  write_box(f, "txt_gm18", 1, d.backfill_bottom, "###0.00");
  write_box(f, "txt_gm18", 2, d.backfill_top_width, "###0.00");
  write_box(f, "txt_gm18", 3, d.backfill_slope, "###0.0");
  if (QvxFlg* soil = find_grid(form, "qvxflg_gm19"))
    set_dosou_grd(kReplacementGrid, *soil, d.replacement_layers, d.replacement_layer_bearing);
  if (QvxFlg* sea = find_grid(form, "qvxflg_gm16")) set_dosou_grd(kSeaGrid, *sea, d.passive_layers, no_bearing);
  write_box(f, "txt_gm16", 0, d.circle_kh, "###0.0");
}

// Mirror of set_dosou_jk. A grid that is not found leaves both its layers and its count in the
// record as they were.
void put_dosou_jk(QWidget& form) {
  DosouJkRecord& d = design_data().DosouJk;
  const QWidget* f = &form;

  if (QvxFlg* land = find_grid(form, "qvxflg_gm15")) {
    // The count is passed by reference: it goes in as the number of grid rows to read and comes
    // back as the number of layers kept. It must be set afresh before each call, since the value
    // left by the last call counts layers and not rows.
    d.layer_counts[0] = rows_in_use(*land);
    put_dosou_grd(kLandGrid, *land, d.active_layers, d.active_layer_bearing, d.layer_counts[0]);
  }
  // Only option 20 is asked for, so whatever else the selection may be is stored as 1.
  d.replacement_soil = selected_option(f, "opt_gm15", {20}) == 20 ? 0 : 1;
  d.replacement_surcharge[0] = read_box(f, "txt_gm19", 13);
  d.replacement_surcharge[1] = read_box(f, "txt_gm19", 14);
  d.backfill_top = read_box(f, "txt_gm18", 0);
  d.backfill_bottom = read_box(f, "txt_gm18", 1);
  d.backfill_top_width = read_box(f, "txt_gm18", 2);
  d.backfill_slope = read_box(f, "txt_gm18", 3);
  if (QvxFlg* soil = find_grid(form, "qvxflg_gm19")) {
    d.layer_counts[2] = rows_in_use(*soil);
    put_dosou_grd(kReplacementGrid, *soil, d.replacement_layers, d.replacement_layer_bearing, d.layer_counts[2]);
  }
  if (QvxFlg* sea = find_grid(form, "qvxflg_gm16")) {
    // put_dosou_grd needs a bearing array it may write to; for the sea side this local one takes
    // that place and is dropped, so no bearing data in the record is touched.
    BearingRows unused{};
    // The index into layer_counts follows the grid number (0 land, 1 sea, 2 replacement soil), not
    // the order in which the grids are read here.
    d.layer_counts[1] = rows_in_use(*sea);
    put_dosou_grd(kSeaGrid, *sea, d.passive_layers, unused, d.layer_counts[1]);
  }
  d.circle_kh = read_box(f, "txt_gm16", 0);
}

}  // namespace kpz
