#pragma once
// Result dialog of the anchor-slab check ("控え版断面計算結果"): one tab page per
// bar direction and method, bar size and pitch, design forces and every check
// with its mark (○ within its limit, × not, ─ for a state the run leaves out).

#include <QDialog>
#include <QString>

class QGridLayout;
class QTabWidget;
class QWidget;

namespace kpz {

struct AnchorSlabDesign;

class frmHkBanKekka : public QDialog {
 public:
  static constexpr const char* kCaption = "控え版断面計算結果";
  frmHkBanKekka(const AnchorSlabDesign& design, QWidget* owner);

  QTabWidget* tabs() const { return tabs_; }
  // The text of the cell of a page (row, column), for tests.
  QString cell(int page, int row, int column) const;

 private:
  void fill_sigma_page(int page, int direction);
  void fill_ganma_page(int page, int direction);
  void put(int page, int row, int column, const QString& text, Qt::Alignment align);

  const AnchorSlabDesign& design_;
  QTabWidget* tabs_ = nullptr;
  QWidget* pages_[4] = {};
  QGridLayout* grids_[4] = {};
};

// Shows the dialog modally over the main window (headless: takes its answer
// line and shows nothing).
void show_hk_ban_kekka(QWidget& main_window, const AnchorSlabDesign& design);

// Pass mark of a check.
QString ban_mark(bool passes);

}  // namespace kpz
