#pragma once
// Result dialog of the anchor-slab check ("控え版断面計算結果"): pages 0 and 1
// the allowable-stress results of the horizontal and vertical bars, pages 2
// and 3 the limit-state results; only the method's two pages are shown. Each
// value and mark is a label lblKekka_N (○ within its limit, × not, ─ for a state
// the run leaves out), placed in twips as the form was drawn.

#include <QDialog>
#include <QString>

class QFont;
class QLabel;
class QTabWidget;
class QWidget;

namespace kpz {

struct AnchorSlabDesign;

class frmHkBanKekka : public QDialog {
 public:
  static constexpr const char* kCaption = "控え版断面計算結果";
  static constexpr int kLabelCount = 108;
  frmHkBanKekka(const AnchorSlabDesign& design, QWidget* owner);

  QTabWidget* tabs() const { return tabs_; }
  // Pixels per 15 twips: above 1 where this platform's font needs more room
  // than the form was drawn with.
  double scale() const { return scale_; }
  static double layout_scale(const QFont& font);
  QLabel* lblKekka(int index) const { return kekka_[index]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int px(int twips) const;
  void rule(int page, int x1, int y1, int x2, int y2, bool heavy);
  void box(int page, int x, int y, int w, int h);
  QLabel* add_label(int page, int x, int y, int w, int h, const QString& text, Qt::Alignment align);
  void kekka(int index, int page, int x, int y, int kind);
  void title(int page, int x, int y, int w, int h, const QString& text);
  void build_sigma_page(int page);
  void build_ganma_page(int page);
  void fill_sigma_page(int i);
  void fill_ganma_page(int i);

  const AnchorSlabDesign& design_;
  QTabWidget* tabs_ = nullptr;
  QWidget* pages_[4] = {};
  QLabel* kekka_[kLabelCount] = {};
  int titles_ = 0;
  int lines_ = 0;
  int shapes_ = 0;
  double scale_ = 1;
  int strip_ = 0;  // height of the tab strip (pixels)
};

// Shows the dialog modally over the main window (headless: takes its answer
// line and shows nothing).
void show_hk_ban_kekka(QWidget& main_window, const AnchorSlabDesign& design);

// Pass mark of a check.
QString ban_mark(bool passes);

}  // namespace kpz
