#pragma once
// The preview window: sheet list, the sheet at a zoom, print and save as PDF.

#include <QMainWindow>
#include <QWidget>

#include <filesystem>

#include "standins/PGSHOW/layout.h"

class QListWidget;
class QScrollArea;

namespace kpz::pgshow {

// Where PDF保存 starts: the folder of the report's project (the newest of the main
// program's recent projects with the report's project name; the home folder when
// none matches) and the project's name with ".pdf".
std::filesystem::path pdf_save_start(const Document& document);

class SheetView : public QWidget {
  Q_OBJECT
 public:
  explicit SheetView(QWidget* parent = nullptr);
  void show_sheet(const Sheet* sheet);
  void set_zoom(double pixels_per_mm);
  double zoom() const { return pixels_per_mm_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Sheet* sheet_ = nullptr;
  double pixels_per_mm_ = 3.0;
};

class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ViewerWindow(Document document, QWidget* parent = nullptr);

  void print();
  // Asks before it replaces an existing file; No offers the dialog again.
  void save_pdf();
  void zoom_by(double factor);
  void show_sheet(int index);

 private:
  static constexpr int kWindowWidth = 1000;
  // Wide enough for the longest "number  title" of the list, within two fifths of the window.
  int sheet_list_width() const;

  Document document_;
  QListWidget* list_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  SheetView* view_ = nullptr;
};

}  // namespace kpz::pgshow
