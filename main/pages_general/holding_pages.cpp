// The two tab controls that are never shown: tab_gm_12 with one empty sub-tab,
// and tab_gm_13, whose one sub-tab "削除項目" holds the retired inputs of the
// basic-conditions and variable-situation pages.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "main/pages/page_kit.h"
#include "main/pages_general/general_pages.h"

namespace kpz {
namespace {

}  // namespace

void build_holding_pages(const PageHost& host) {
  QWidget& form = *host.window;
  tab_gm(form, 12)->addTab(new QWidget, "TEMP");

  auto* sheet = new QWidget;
  tab_gm(form, 13)->addTab(sheet, "削除項目");
  QGroupBox* standard = frame_at(sheet, "fra_gm1", 0, "設計基準", px(8, 8, 200, 64));
  option_at(standard, "opt_gm1", 0, "港湾基準", px(12, 20, 170, 18));
  option_at(standard, "opt_gm1", 1, "漁港基準", px(12, 40, 170, 18));

  QGroupBox* kh = frame_at(sheet, "fra_gm3", 11, "見かけの震度", px(216, 8, 200, 64));
  option_at(kh, "opt_gm3", 0, "直接入力", px(12, 20, 170, 18));
  option_at(kh, "opt_gm3", 1, "係数により計算", px(12, 40, 170, 18));

  const char* factor_labels[] = {"地域別震度", "地盤種別係数", "重要度係数"};
  for (int i = 0; i < 3; ++i) {
    label_at(sheet, "lbl_gm3", i, factor_labels[i], px(8, 84 + 28 * i, 120, 20));
    box_at(sheet, "txt_gm3", i + 1, px(130, 82 + 28 * i, 80, 22));
  }
  const QStringList rounding{"四捨五入", "二捨三入、七捨八入"};
  label_at(sheet, "lbl_gm3", 4, "設計震度丸め方法", px(8, 170, 140, 20));
  combo_at(sheet, "cbo_gm3", 1, rounding, px(150, 168, 160, 22));
  label_at(sheet, "lbl_gm3", 3, "見かけの震度丸め方法", px(8, 198, 140, 20));
  combo_at(sheet, "cbo_gm3", 0, rounding, px(150, 196, 160, 22));
}

}  // namespace kpz
