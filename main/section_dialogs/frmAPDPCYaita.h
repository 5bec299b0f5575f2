#pragma once
// frmAPDPCYaita: the engineer's own PC sheet piles in a grid. The dialog
// edits a working copy; the catalogue changes only at OK.

#include <QDialog>

#include <filesystem>
#include <vector>

#include "main/catalogues/section_edit.h"

namespace kpz {

class QvxFlg;

class frmAPDPCYaita : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "PC矢板データの追加";
  static constexpr const char* kHelpPage = "ＰＣ矢板データの追加.htm";

  explicit frmAPDPCYaita(QWidget* owner = nullptr);

  static void SetPath(const std::filesystem::path& folder);

  void Form_Load();
  void set_pcyaita_grd(const std::vector<SheetPileRow>& rows);
  // False when the dialog stays open (a refusal box was shown).
  bool cmdOk_Click();
  void cmdCancel_Click();
  void cmdImport_Click();
  void cmdHelp_Click();

  QvxFlg* grid() const { return grid_; }

 private:
  QvxFlg* grid_ = nullptr;
  // The user sections the OK numbers against: the catalogue's, or an import's.
  std::vector<SheetPileRow> present_;
};

// edit_pyit's dialog: shown modally over owner; headless, the answer line "OK"
// confirms it as it opens and anything else (the default) cancels it.
// True when the catalogue was rebuilt.
bool show_frmAPDPCYaita(QWidget* owner);

}  // namespace kpz
