#pragma once
// frmAPDHroks: the engineer's own wales in a grid. The dialog edits a working
// copy; the catalogue and the wales' selection flags change only at OK.

#include <QDialog>

#include <filesystem>
#include <vector>

#include "main/catalogues/section_edit.h"

namespace kpz {

class QvxFlg;

class frmAPDHroks : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "腹起しデータの追加";
  static constexpr const char* kHelpPage = "腹起しデータの追加.htm";

  explicit frmAPDHroks(QWidget* owner = nullptr);

  // Only the file dialog's starting folder: the installed wales always come
  // from the program folder.
  static void SetPath(const std::filesystem::path& folder);

  void Form_Load();
  void set_hroks_grd(const std::vector<WaleRow>& rows);
  // False when the dialog stays open (a refusal box was shown).
  bool cmdOk_Click();
  void cmdCancel_Click();
  void cmdImport_Click();
  void cmdHelp_Click();

  QvxFlg* grid() const { return grid_; }

 private:
  QvxFlg* grid_ = nullptr;
  std::vector<WaleRow> present_;
};

// edit_hroks's dialog, as show_frmAPDKouYaita.
bool show_frmAPDHroks(QWidget* owner);

}  // namespace kpz
