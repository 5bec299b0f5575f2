/*
 * Builds the splash window and the about box, and gives the paths of their pictures and the help
 * page under the program folder. Both windows read the version text once, in their constructors,
 * so AppState.program_version must be set before either is created. A click on the about box's
 * link travels from LinkText's signal to Text5_Click, which recolours the link and opens the page.
 */
#include "main/shell/about.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "main/model/app_state.h"
#include "main/shell/twips.h"
#include "platform/desktop.h"
#include "platform/help_window.h"
#include "platform/paths.h"

namespace kpz {
namespace {

QFont ui_font(int points, bool bold, bool italic) {
  QFont font;
  // Qt tries the families in order, so the Japanese Windows fonts win where they are installed and
  // the later ones stand in elsewhere.
  font.setFamilies({"ＭＳ Ｐゴシック", "MS PGothic", "Noto Sans CJK JP", "IPAPGothic", "VL PGothic"});
  font.setPointSize(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QPixmap load_picture(const std::filesystem::path& path) {
  // A missing or unreadable file gives a null pixmap, which leaves the label without a picture
  // instead of failing.
  return QPixmap(QString::fromStdString(path.string()));
}

QString version_text() { return "ﾊﾞｰｼﾞｮﾝ " + QString::fromStdString(AppState.program_version); }

void centre_on_screen(QWidget* window) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Half the leftover space is added to the screen's own origin, which need not be 0: a 380
    // pixel wide dialog on a 1920 pixel wide screen starts 770 from its left edge. The window must
    // already have its final size.
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
  }
}

}  // namespace

std::filesystem::path program_picture_path() { return program_folder() / "Velkor5.png"; }
std::filesystem::path program_icon_path() { return program_folder() / "Velkor5_icon.png"; }
std::filesystem::path about_help_page_path() { return program_folder() / "help" / "製品情報.htm"; }

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("frmSplash");
  resize_twips(this, 4800, 3000);
  // Dark blue shows when the picture is missing, so the white texts stay readable.
  setStyleSheet("frmSplash { background-color: rgb(16, 40, 96); }");
  setAttribute(Qt::WA_StyledBackground, true);

  auto* picture = new QLabel(this);
  picture->setObjectName("imgLogo");
  // Takes the size set above, so the resize has to come first. As the first child, the picture
  // lies beneath the labels created after it.
  picture->setGeometry(rect());
  picture->setScaledContents(true);
  picture->setPixmap(load_picture(program_picture_path()));

  auto* product = new QLabel(kProgramTitle, this);
  product->setObjectName("lblProductName");
  product->setFont(ui_font(18, true, true));
  product->setGeometry(0, 28, width(), 40);

  auto* version = new QLabel(version_text(), this);
  version->setObjectName("lblVersion");
  version->setFont(ui_font(12, true, false));
  version->setGeometry(0, 70, width(), 28);

  for (QLabel* label : {product, version}) {
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("color: white; background: transparent;");
  }
  centre_on_screen(this);
}

void frmSplash::show_now() {
  show();
  repaint();
  // Lets queued window-system events through, since the caller may not get back to the event loop
  // while the splash is up.
  QCoreApplication::processEvents();
}

void frmSplash::keyPressEvent(QKeyEvent*) { close(); }

// Fires on the press of any mouse button, without waiting for the release.
void LinkText::mousePressEvent(QMouseEvent*) { emit clicked(); }

frmAbout::frmAbout(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmAbout");
  setWindowTitle(QString(kProgramTitle) + "のﾊﾞｰｼﾞｮﾝ情報");

  auto* icon = new QLabel(this);
  icon->setObjectName("picIcon");
  icon->setGeometry(16, 16, 32, 32);
  icon->setScaledContents(true);
  icon->setPixmap(load_picture(program_icon_path()));

  auto* title = new QLabel(kProgramTitle, this);
  title->setObjectName("lblTitle");
  title->setFont(ui_font(14, true, false));
  title->setGeometry(64, 12, 300, 28);

  auto* platform = new QLabel("for Windows", this);
  platform->setObjectName("lblPlatform");
  platform->setGeometry(64, 40, 300, 20);

  auto* version = new QLabel(version_text(), this);
  version->setObjectName("lblVersion");
  version->setGeometry(64, 68, 300, 20);

  auto* link = new LinkText("Velkor5(部分係数法) 製品情報", this);
  // Text5_Click finds the label by this name, so the two must change together.
  link->setObjectName("Text5");
  link->setGeometry(64, 100, 300, 20);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet("color: blue; text-decoration: underline;");
  connect(link, &LinkText::clicked, this, &frmAbout::Text5_Click);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  ok->setGeometry(276, 136, 88, 28);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(380, 180);
  setModal(true);
  centre_on_screen(this);
}

void frmAbout::Text5_Click() {
  findChild<QLabel*>("Text5")->setStyleSheet("color: rgb(128, 0, 128); text-decoration: underline;");
  show_help_page(about_help_page_path());
}

}  // namespace kpz
