#pragma once
// frmKh_Tc_n: the proposed-model conditions before a proposed-model run (the
// single run, g_KHTFlag 0) or the seismic-coefficient trial with the proposed
// model (g_KHTFlag not 0). It edits ProposedModelParams and checks no value; its
// button 解析条件設定 rewrites PARICAL.DAT through frmPariPara at once.

#include <cstdint>

#include <QDialog>
#include <QString>

namespace kpz {

class frmKh_Tc_n : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kCaptionTrial = "震度トライアル計算(提案モデル)";
  static constexpr const char* kCaptionSingle = "提案モデル計算";

  // Builds the dialog and fills it from ProposedModelParams and the design data
  // (the Load event), laid out for the caller.
  frmKh_Tc_n(QWidget* owner, std::int16_t g_KHTFlag);

  const std::int16_t g_KHTFlag;
  // "Cancel" until OK is pressed.
  QString ButtonMessage = "Cancel";

  // Every field from its control, shown, enabled or not.
  void OKButton_Click();
  void CancelButton_Click();
  // frmPariPara; its OK rewrites PARICAL.DAT in the work folder. A file that
  // cannot be written is named in a box and the dialog ends as cancelled.
  void cmd_env_Click();

  // Headless, the answer line "OK" presses 実行 on the values as filled; no line,
  // an empty one or anything else cancels.
  int exec() override;

 private:
  void build();
  void arrange_for_caller();
  void Form_Load();
  void Option1_Click(int index);
  void opt_tn_Click(int index);
  void Check1_Click();
  bool anchorage_is_wall() const;
};

// The showing of the run commands: builds the dialog afresh, shows it modally over
// owner and unloads it. True after OK (ProposedModelParams holds the dialog's values).
bool show_frmKh_Tc_n(QWidget* owner, std::int16_t g_KHTFlag);

}  // namespace kpz
