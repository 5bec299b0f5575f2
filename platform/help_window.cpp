/*
 * Shows help pages and text files in one reusable window, or logs the path when headless. The open
 * functions check or read the file first, then fetch the window, fill it and bring it to the
 * front. The window can vanish between calls, by closing or with its owner dialog, so it is
 * reached through a guarded pointer and built again when needed.
 */
#include "platform/help_window.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "platform/application.h"
#include "platform/msgbox.h"
#include "platform/textio.h"

namespace kpz {
namespace {

class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    setObjectName("frmHelp");
    // Closing deletes the window, so a pointer to it must not be kept across a return to the event
    // loop except through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txtHelp");
    // Links between the installed pages stay here; addresses outside go to the desktop.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // A followed link changes the page without passing through show_page, so the title is renewed
    // here as well.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });
    resize(760, 820);
  }
  void show_page(const std::filesystem::path& page) {
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    setWindowTitle(browser_->documentTitle());
  }
  void show_text(const std::string& utf8, const QString& title) {
    browser_->setPlainText(QString::fromStdString(utf8));
    setWindowTitle(title);
  }

 private:
  QTextBrowser* browser_ = nullptr;
};

// The QPointer does not own the window; it turns null when the window is deleted, which tells
// help_window() to make a new one.
QPointer<HelpWindow>& the_window() {
  static QPointer<HelpWindow> window;
  return window;
}

// The help window, created on first use, owned by the modal dialog that asks.
HelpWindow* help_window() {
  ensure_application();
  QPointer<HelpWindow>& window = the_window();
  if (!window) window = new HelpWindow;
  // A modal dialog blocks every window but its own: help asked for from one
  // becomes that dialog's window (it goes with the dialog), else it stands alone.
  QWidget* owner = QApplication::activeModalWidget();
  // A widget cannot be its own parent.
  if (owner == window) owner = nullptr;
  // setParent hides the window, so it is called only when the owner changes, and bring_up() must
  // follow. Qt::Window keeps the help a separate window instead of embedding it in the dialog.
  if (window->parentWidget() != owner) window->setParent(owner, Qt::Window);
  return window;
}

void bring_up(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

QWidget* open_help_window(const std::filesystem::path& page) {
  std::error_code ec;
  // Checked before help_window() so that a missing page neither creates nor moves the window. With
  // the error code a failed check counts as missing instead of throwing.
  if (!std::filesystem::is_regular_file(page, ec)) return nullptr;
  HelpWindow* window = help_window();
  window->show_page(page);
  bring_up(window);
  return window;
}

QWidget* open_help_text_window(const std::filesystem::path& file) {
  const auto bytes = read_file_bytes(file);
  if (!bytes) return nullptr;
  HelpWindow* window = help_window();
  std::string text;
  for (const std::string& line : split_lines(*bytes)) text += from_cp932_lossy(line) + '\n';
  // Takes off the line end added after the last line; the test covers a file that gave no lines.
  if (!text.empty()) text.pop_back();
  window->show_text(text, QString::fromStdString(file.stem().string()));
  bring_up(window);
  return window;
}

bool show_help_text(const std::filesystem::path& file) {
  if (is_headless()) {
    std::fprintf(stderr, "KPZOPEN\t%s\n", file.c_str());
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
  }
  return open_help_text_window(file) != nullptr;
}

bool show_help_page(const std::filesystem::path& page) {
  if (is_headless()) {
    std::fprintf(stderr, "KPZOPEN\t%s\n", page.c_str());
    std::error_code ec;
    return std::filesystem::is_regular_file(page, ec);
  }
  return open_help_window(page) != nullptr;
}

}  // namespace kpz
