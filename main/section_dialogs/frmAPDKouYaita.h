#pragma once
// frmAPDKouYaita: the engineer's own steel sheet piles in a grid. The dialog
// edits a working copy; the catalogue changes only at OK.

#include <QDialog>

#include <filesystem>
#include <vector>

#include "main/catalogues/section_edit.h"

namespace kpz {

class QvxFlg;

class frmAPDKouYaita : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "鋼矢板データの追加";
  static constexpr const char* kHelpPage = "鋼矢板データの追加.htm";

  explicit frmAPDKouYaita(QWidget* owner = nullptr);

  static void SetPath(const std::filesystem::path& folder);

  void Form_Load();
  void set_kouyaita_grd(const std::vector<SheetPileRow>& rows);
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

// edit_kyit's dialog: shown modally over owner; headless, the answer line "OK"
// confirms it as it opens and anything else (the default) cancels it.
// True when the catalogue was rebuilt.
bool show_frmAPDKouYaita(QWidget* owner);

}  // namespace kpz
