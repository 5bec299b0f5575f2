#pragma once
// frmKekka: the summary of a finished calculation run, read from the engines'
// trial-result files of the working folder.

#include <QDialog>
#include <filesystem>

#include "main/results/kekka_pages.h"

class QLabel;
class QTabWidget;

namespace kpz {

class frmKekka : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaption = "計算結果";

  // Reads the three files of folder and fills every page before it is shown.
  explicit frmKekka(const std::filesystem::path& folder, QWidget* owner = nullptr);

  const KekkaTexts& texts() const { return texts_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void show_texts();

  KekkaTexts texts_;
  QTabWidget* tabKekka_ = nullptr;
};

// Shows frmKekka modally over owner and returns when it is closed. Under the
// headless contract it takes one answer line (the form has only OK).
void show_calculation_summary(const std::filesystem::path& folder, QWidget* owner);

}  // namespace kpz
