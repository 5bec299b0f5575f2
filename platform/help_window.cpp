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

namespace kpz {
namespace {

class HelpWindow : public QWidget {
 public:
  HelpWindow() {
    setObjectName("frmHelp");
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txtHelp");
    // Links between the installed pages stay here; addresses outside go to the desktop.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });
    resize(760, 820);
  }
  void show_page(const std::filesystem::path& page) {
    browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    setWindowTitle(browser_->documentTitle());
  }

 private:
  QTextBrowser* browser_ = nullptr;
};

QPointer<HelpWindow>& the_window() {
  static QPointer<HelpWindow> window;
  return window;
}

}  // namespace

QWidget* open_help_window(const std::filesystem::path& page) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(page, ec)) return nullptr;
  ensure_application();
  QPointer<HelpWindow>& window = the_window();
  if (!window) window = new HelpWindow;
  // A modal dialog blocks every window but its own: help asked for from one
  // becomes that dialog's window (it goes with the dialog), else it stands alone.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == window) owner = nullptr;
  if (window->parentWidget() != owner) window->setParent(owner, Qt::Window);
  window->show_page(page);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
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
