/*
 * Shows the sheets of one document in a window and sends them to a printer or a PDF file. The
 * window keeps the document, and the list's current row is the one selection: the page actions
 * move that row, and its change signal hands the matching sheet to the view, which paints it at
 * the current zoom. Printing and PDF saving work from the document, not from the view; only
 * printing the current page asks the list for its row.
 */
#include "standins/PGSHOW/viewer_window.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeySequence>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/desktop.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/text_tools.h"
#include "platform/textio.h"
#include "standins/PGSHOW/render.h"

namespace kpz::pgshow {

namespace fs = std::filesystem;

fs::path pdf_save_start(const Document& document) {
  std::string name = document.project;
  // A report without a project name of its own borrows the one on its first sheet.
  if (name.empty() && !document.sheets.empty()) name = trim_blanks(document.sheets.front().project);
  // A name is a file name here, never a way into another folder.
  if (name.find('/') != std::string::npos || name == "." || name == "..") name.clear();
  fs::path folder;
  if (!name.empty()) {
    // The first match fills the folder and so ends the loop; a lower position wins over a higher
    // one.
    for (int position = 1; position <= 5 && folder.empty(); ++position) {
      // An entry without a folder part, such as the empty default, is passed over because it could
      // not say where to start. The stem drops only the last extension, so "quay.v2" matches a
      // file "quay.v2.xyz".
      const fs::path project = read_setting(kRecentFilesSection, recent_file_key(position), "");
      if (project.has_parent_path() && project.stem() == name) folder = project.parent_path();
    }
  }
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    folder = home && *home ? fs::path(home) : fs::current_path();
  }
  // The extension is appended, not substituted, so a project "quay.v2" gives "quay.v2.pdf" and
  // keeps its dot.
  return folder / ((name.empty() ? std::string("帳票") : name) + ".pdf");
}

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
  setObjectName("sheetView");
  // Gives the widget its page size before any sheet is set: at 3 pixels per mm a 210 mm width
  // takes 630 pixels.
  set_zoom(pixels_per_mm_);
}

// The sheet is borrowed, not copied, so it must outlive its display here; null leaves a blank
// white page.
void SheetView::show_sheet(const Sheet* sheet) {
  sheet_ = sheet;
  update();
}

void SheetView::set_zoom(double pixels_per_mm) {
  // Repeated zooming stops at these limits. From 3.0 the ninth step of 1.25 would reach 22.35 and
  // is held at 20, so the next step out gives 16.
  pixels_per_mm_ = std::clamp(pixels_per_mm, 0.5, 20.0);
  const SheetGeometry g;
  // The scroll area keeps the size of its widget, so this fixed size is what makes the scroll bars
  // follow the zoom.
  setFixedSize(static_cast<int>(g.width_mm * pixels_per_mm_), static_cast<int>(g.height_mm * pixels_per_mm_));
  update();
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!sheet_) return;
  // Sheets are drawn in units of 0.01 mm: at 3 pixels per mm the scale is 0.03, and 21000 units
  // become 630 pixels.
  const double scale = pixels_per_mm_ / kUnitsPerMm;
  painter.scale(scale, scale);
  render_sheet(painter, *sheet_);
}

ViewerWindow::ViewerWindow(Document document, QWidget* parent) : QMainWindow(parent), document_(std::move(document)) {
  setObjectName("frmPgShow");
  setWindowTitle(QString::fromUtf8("帳票プレビュー"));
  list_ = new QListWidget;
  list_->setObjectName("lstSheets");
  // A title too long for the list keeps both ends; the whole title is its tooltip.
  list_->setTextElideMode(Qt::ElideMiddle);
  for (const auto& sheet : document_.sheets) {
    auto* item = new QListWidgetItem(QString("%1  %2").arg(sheet.number).arg(QString::fromStdString(sheet.title)));
    item->setToolTip(QString::fromStdString(sheet.title));
    list_->addItem(item);
  }
  // The view and the panes are created without a parent; the scroll area, the splitter and the
  // window take ownership as each is put in place.
  view_ = new SheetView;
  scroll_ = new QScrollArea;
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setWidget(view_);
  scroll_->setAlignment(Qt::AlignHCenter);
  auto* splitter = new QSplitter;
  splitter->addWidget(list_);
  splitter->addWidget(scroll_);
  splitter->setStretchFactor(1, 1);
  // Measures the item texts, so the list must be filled before this call.
  const int list_width = sheet_list_width();
  splitter->setSizes({list_width, kWindowWidth - list_width});
  setCentralWidget(splitter);

  auto* tools = addToolBar(QString::fromUtf8("操作"));
  auto add = [&](const char* name, const char* text, QKeySequence key, auto slot) {
    QAction* action = tools->addAction(QString::fromUtf8(text));
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
  };
  add("actPrint", "印刷...", QKeySequence::Print, [this] { print(); });
  add("actSavePdf", "PDF保存...", QKeySequence::Save, [this] { save_pdf(); });
  // 1.25 and 0.8 are reciprocal, so one step in and one out return to the same zoom unless a limit
  // cut it.
  add("actZoomIn", "拡大", QKeySequence::ZoomIn, [this] { zoom_by(1.25); });
  add("actZoomOut", "縮小", QKeySequence::ZoomOut, [this] { zoom_by(0.8); });
  // Stepping past either end needs no check here, since show_sheet ignores an index outside the
  // list.
  add("actPrevious", "前ページ", QKeySequence(Qt::Key_PageUp), [this] { show_sheet(list_->currentRow() - 1); });
  add("actNext", "次ページ", QKeySequence(Qt::Key_PageDown), [this] { show_sheet(list_->currentRow() + 1); });
  add("actClose", "閉じる", QKeySequence::Close, [this] { close(); });
  // The view receives a pointer into document_.sheets, so that vector must not change while a
  // sheet is shown. Row -1, when nothing is selected, clears the view.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    view_->show_sheet(row >= 0 && row < static_cast<int>(document_.sheets.size()) ? &document_.sheets[row] : nullptr);
  });
  // Comes after the connection above, because the row change it causes is what puts the first
  // sheet into the view. An empty document selects nothing and the page stays blank.
  show_sheet(0);
  resize(kWindowWidth, 900);
}

int ViewerWindow::sheet_list_width() const {
  const QFontMetrics metrics(list_->font());
  int widest = 0;
  for (int row = 0; row < list_->count(); ++row)
    widest = std::max(widest, metrics.horizontalAdvance(list_->item(row)->text()));
  // Room for the item margins, the frame and a scroll bar; the sheet keeps most of the window.
  const int width = widest + 4 * metrics.averageCharWidth() + 2 * list_->frameWidth() +
                    list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The upper limit is 1000 * 2 / 5 = 400 pixels; longer titles are elided.
  return std::clamp(width, 160, kWindowWidth * 2 / 5);
}

void ViewerWindow::show_sheet(int index) {
  if (index < 0 || index >= list_->count()) return;
  list_->setCurrentRow(index);
}

void ViewerWindow::zoom_by(double factor) { view_->set_zoom(view_->zoom() * factor); }

void ViewerWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  // Puts the origin at the paper's corner instead of inside the printer's margins, matching sheet
  // coordinates that start at the sheet's corner.
  printer.setFullPage(true);
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, static_cast<int>(document_.sheets.size()));
  if (dialog.exec() != QDialog::Accepted) return;
  int first = 1, last = static_cast<int>(document_.sheets.size());
  // Page 0 means that the dialog set no page: without a first page the whole document is printed,
  // and without a last page printing runs to the end.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage();
    last = printer.toPage() > 0 ? printer.toPage() : last;
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    // List rows count from 0 and printed sheets from 1, so row 4 prints as sheet 5.
    first = last = list_->currentRow() + 1;
  }
  if (!paint_sheets(printer, document_, first, last))
    error_box("帳票印刷", "印刷できませんでした。");
}

void ViewerWindow::save_pdf() {
  fs::path start = pdf_save_start(document_);
  std::optional<fs::path> path;
  // Repeats until a path is free or its replacement is confirmed. Cancelling the file dialog
  // leaves without writing, and No reopens it at the refused file.
  for (;;) {
    path = save_file_dialog(this, "PDF保存", {{"PDFファイル(*.pdf)", {"pdf"}}}, start);
    if (!path) return;
    std::error_code ec;
    if (!fs::exists(*path, ec)) break;
    const BoxAnswer answer = message_box("PDF保存", "既存の " + path->filename().string() + " に上書きしますか？",
                                         {BoxIcon::Exclamation, BoxButtons::YesNo, BoxAnswer::No, false});
    if (answer == BoxAnswer::Yes) break;
    start = *path;
  }
  // Made only once the path is settled. If it fails, nothing is written and an existing file stays
  // as it was.
  const auto pdf = document_pdf(document_);
  // A document the person keeps, not an exchange file: synced like a project.
  const std::string error =
      pdf ? write_file_bytes_atomic(*path, std::string_view(pdf->constData(), pdf->size()), WriteKind::UserFile)
          : std::string("PDFを作成できません。");
  if (!error.empty()) error_box("PDF保存", error);
}

}  // namespace kpz::pgshow
