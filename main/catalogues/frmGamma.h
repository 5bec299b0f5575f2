#pragma once
// frmGamma: the editor of the partial-factor set. It works on a copy of GammaJk
// that only OK puts back; Import and Export read and write a factor file.

#include <QDialog>

#include <filesystem>
#include <utility>
#include <vector>

#include "main/catalogues/gamma.h"

class QGroupBox;
class QLineEdit;
class QTabWidget;

namespace kpz {

// Every box of the editor with the factor it shows (indices 0-111 and 123-145).
std::vector<std::pair<int, double*>> gamma_box_map(GammaJkRecord& set);

class frmGamma : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "部分係数";
  static constexpr const char* kHelpPage = "部分係数の追加.htm";

  // owner: the main window, whose basic-conditions options decide how an old
  // file is completed on import.
  explicit frmGamma(QWidget* owner = nullptr);

  // The starting folder of both file dialogs.
  static void SetPath(const std::filesystem::path& folder);

  void cmdOk_Click();
  void cmdCancel_Click();
  void cmdImport_Click();
  void cmdExport_Click();
  void cmdHelp_Click();
  void SSTab1_Click();

  const GammaJkRecord& working_copy() const { return copy_; }
  bool confirmed() const { return confirmed_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void set_gamma_jk();
  void put_gamma_jk();
  GammaCompletionKeys completion_keys() const;
  void build_tab1(QWidget* page);
  void build_tab2(QWidget* page);
  void build_tab3(QWidget* page);

  GammaJkRecord copy_;
  QWidget* owner_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QGroupBox* page_frames_[3] = {};
  bool confirmed_ = false;
};

// edit_Ganma and the basic-conditions page's Command1: sets the starting folder
// to the program folder and shows frmGamma modally. Under the headless contract
// the answer line "OK" (the default) confirms the dialog as it opens, anything
// else cancels it.
void edit_Ganma(QWidget* owner);

// Opens a page of the installed help (the help folder of the program folder).
void open_dialog_help(const char* page);

}  // namespace kpz
