#pragma once
// The splash window shown while the main window loads, and the about box.

#include <QDialog>
#include <QLabel>
#include <QWidget>

#include <filesystem>

namespace kpz {

// The program's picture (background of the splash) and its icon.
std::filesystem::path program_picture_path();
std::filesystem::path program_icon_path();
// The installed help page the about box's link opens.
std::filesystem::path about_help_page_path();

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  frmSplash();
  // Shows the window and has it paint itself at once.
  void show_now();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A text that acts like a link: a click runs clicked().
class LinkText : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* owner);

  // Colours the link as visited and opens the help page; a failure is not reported.
  void Text5_Click();
};

}  // namespace kpz
